#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/FrameClock.h"

class QWidget;

// One number a control moves along a motion curve (a knob's position, a
// thumb's progress). Its value is worked out from the clock whenever it is
// read, so a picture taken at any moment is right; the owner's frame clock
// ticks only while the move is under way. Owned by its widget; main thread.
class ControlAnimator final {
public:
    explicit ControlAnimator(QWidget* owner);

    // From where the value stands now to `to`, along `curve`.
    void animateTo(double to, const TavrinAnimationCurve& curve);
    // From `from` to `to`, along `curve`, starting now.
    void animate(double from, double to, const TavrinAnimationCurve& curve);
    // At `to` at once, ending any move.
    void jumpTo(double to);

    double value() const;
    double target() const { return motion_.to; }
    bool isAnimating() const;

    FrameClock& frameClock() { return frameClock_; }

private:
    void finishIfSettled(double now);

    FrameClock frameClock_;
    TavrinAnimatedValue motion_;
    bool running_ = false;
    platform::Subscription frames_;
};
