#pragma once

#include "Features/Monitor/ViewModels/MonitorRingsModel.h"
#include "Platform/Published.h"

#include <QString>
#include <QWidget>

// A chart legend entry: a small mark (a line or a block, in the accent) and
// the series' text. The mark is decoration; screen readers hear the text.
// As large as its content. Main thread only.
class MonitorLegendItem final : public QWidget {
    Q_OBJECT
public:
    using Swatch = MonitorRingsModel::Swatch;

    MonitorLegendItem(Swatch swatch, const QString& text, QWidget* parent = nullptr);
    ~MonitorLegendItem() override;

    Swatch swatch() const { return swatch_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    // Where the mark's canvas lies.
    QRectF swatchRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    Swatch swatch_;
    QString text_;
    platform::Subscription environment_;
};
