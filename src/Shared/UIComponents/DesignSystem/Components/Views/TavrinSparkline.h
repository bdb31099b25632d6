#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>
#include <vector>

// A small line chart without axes, labels or grid: the values from the left
// edge to the right edge as a line over a faint filled area, each scaled
// against a maximum the caller chooses, so the chart never rescales to its
// data. It fills whatever room its parent gives it and keeps no state or
// animation of its own. For assistive technologies it is one element named
// by `label`, with no value. Main thread only.
class TavrinSparkline final : public QWidget {
    Q_OBJECT

public:
    // `label` is used verbatim (callers pass localized text).
    TavrinSparkline(std::vector<double> values, double maxValue, QString label, QWidget* parent = nullptr);
    ~TavrinSparkline() override;

    const std::vector<double>& values() const { return values_; }
    double maxValue() const { return maxValue_; }
    QString label() const { return label_; }
    void setValues(std::vector<double> values, double maxValue);
    void setLabel(const QString& label);

    // The line's points at the current size.
    std::vector<QPointF> linePoints() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
    double maxValue_;
    QString label_;
    platform::Subscription environment_;
};
