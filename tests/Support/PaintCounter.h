#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace tavrin::testing {

// Counts the paints a widget receives: how often it is drawn, whatever the
// load, and how much of it the last one covered, for tests that hold a
// view to a number of repaints.
class PaintCounter final : public QObject {
    Q_OBJECT

public:
    explicit PaintCounter(QWidget* widget);

    int count() const { return count_; }
    // Pixels the last paint covered.
    long long lastArea() const { return lastArea_; }
    // Everything painted since the count began, or since forgetPainted().
    const QRegion& paintedRegion() const { return painted_; }
    void forgetPainted() { painted_ = QRegion(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
    long long lastArea_ = 0;
    QRegion painted_;
};

} // namespace tavrin::testing
