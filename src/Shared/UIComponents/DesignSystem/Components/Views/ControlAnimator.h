#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <optional>

class FrameClock;

// One number a control moves along a motion curve (a knob's position, a
// thumb's progress, how far a hover or a press has gone). Its value is
// worked out from the clock whenever it is read, so a picture taken at any
// moment is right; the owner's frame clock ticks only while the move is
// under way, so a resting control keeps no timer. Main thread only.
class ControlAnimator final {
public:
    // `clock` is the owning widget's frame clock and must outlive this.
    // While it moves it asks the clock for `maxRate` frames a second (0:
    // the screen's rate).
    explicit ControlAnimator(FrameClock& clock, double initial = 0, double maxRate = 0);

    ControlAnimator(const ControlAnimator&) = delete;
    ControlAnimator& operator=(const ControlAnimator&) = delete;

    // From where the value stands now to `to`, along `curve`. Heading for
    // the value it already heads for changes nothing, so a repeated hover or
    // press never restarts its run; a change of mind mid-way turns back from
    // where the value stands, without a jump.
    void animateTo(double to, const TavrinAnimationCurve& curve);
    // The same, or at once when there is no curve (again changing nothing
    // when `to` is already the target).
    void moveTo(double to, const std::optional<TavrinAnimationCurve>& curve);
    // From `from` to `to`, along `curve`, starting now.
    void animate(double from, double to, const TavrinAnimationCurve& curve);
    // At `to` at once, ending any move.
    void jumpTo(double to);

    double value() const;
    double target() const { return motion_.to; }
    bool isAnimating() const;

private:
    void finishIfSettled(double now);

    FrameClock& clock_;
    double maxRate_;
    TavrinAnimatedValue motion_;
    bool running_ = false;
    platform::Subscription frames_;
};
