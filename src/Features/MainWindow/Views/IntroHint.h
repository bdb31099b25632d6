#pragma once

#include "Platform/Published.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>

class FrameClock;

// The soft highlight behind a control that replays a module's introduction,
// for as long as that introduction has not been seen: it pulses between a
// dim and a bright phase, or stands still under reduce motion. It sits
// beside the control in the control's parent, just beneath it, so a negative
// inset can reach past the control's edges; it takes no pointer, focus or
// screen reader's attention and changes neither the control's size nor its
// behaviour. Its frames come from the view-timing clock and only while it is
// shown and seen; off, hidden or standing still it runs no clock at all.
// Main thread only.
class IntroHint final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kDimOpacity = 0.4;
    static constexpr double kBrightOpacity = 1.0;
    static constexpr double kSteadyOpacity = 0.8;
    // Seconds from one phase to the other.
    static constexpr double kHalfPeriod = 1.6;
    static constexpr double kCornerRadius = 10;

    // The opacity `elapsed` seconds after the pulse began from its dim phase.
    static double opacityAt(double elapsed, bool reduceMotion);
    // The highlight's rectangle around a control's: `inset` in from the left
    // and right, half of it from the top and bottom.
    static QRectF area(const QRectF& control, double inset);

    // The highlight a control carries, if it was ever marked.
    static IntroHint* of(const QWidget* target);

    bool isOn() const { return isOn_; }
    double inset() const { return inset_; }
    // What is drawn now.
    double opacity() const;
    // Whether frames are asked for.
    bool isPulsing() const { return frames_.has_value(); }
    FrameClock& frameClock() const { return *clock_; }

    ~IntroHint() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend void introHint(QWidget* target, bool isOn, double inset);
    explicit IntroHint(QWidget* target);
    void set(bool isOn, double inset);
    // Follows the control: its parent, place, visibility and stacking.
    void follow();
    void startOrStop();

    QPointer<QWidget> target_;
    bool isOn_ = false;
    double inset_ = 0;
    double pulseStart_ = 0;
    std::unique_ptr<FrameClock> clock_;
    std::optional<platform::Subscription> frames_;
    platform::Subscription reduceMotion_;
};

// Marks `target`, a control that replays a module's introduction: while
// `isOn` it carries the highlight, `inset` points in from its sides (half of
// it from its top and bottom; negative reaches beyond it). Called again at
// every change of the flag; the pulse restarts from its dim phase only when
// the flag turns on.
void introHint(QWidget* target, bool isOn, double inset);
