/*
 * Moves a number to a target at constant speed over a fixed time and passes each value to a
 * callback on the frame clock. Each value is worked out from the start time, not added up, so late
 * or skipped frames do not delay the end.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizLinearGlide.h"

#include "Shared/UIComponents/Views/FrameClock.h"

#include <algorithm>
#include <cmath>

ZodizLinearGlide::ZodizLinearGlide(FrameClock& clock, double seconds, std::function<void(double)> onFrame)
    : ZodizLinearGlide(clock, seconds, 0, std::move(onFrame)) {}

ZodizLinearGlide::ZodizLinearGlide(FrameClock& clock, double seconds, double smallestStep,
                                   std::function<void(double)> onFrame)
    : clock_(clock), seconds_(seconds), smallestStep_(std::max(0.0, smallestStep)),
      onFrame_(std::move(onFrame)) {}

void ZodizLinearGlide::glideTo(double to) {
    if (to == to_) {
        return;
    }
    const double now = clock_.now();
    // Must be read before to_ and start_ change: a move redirected midway goes on from where it
    // stands.
    from_ = valueAt(now);
    to_ = to;
    start_ = now;
    // Moving 100 in steps of 0.5 over 2 seconds gives a rate of 100 frames a second.
    const double distance = std::abs(to_ - from_);
    if (seconds_ <= 0 || distance == 0 || distance < smallestStep_) {
        jumpTo(to);
        return;
    }
    // No more frames than visible steps; 0 lets the clock run at the screen's rate.
    const double rate = smallestStep_ > 0 ? distance / smallestStep_ / seconds_ : 0;
    // A move that starts anew always subscribes again, at its own rate.
    frames_.cancel();
    frames_ = clock_.subscribe(
        [this](double time) {
            const double v = valueAt(time);
            if (time - start_ >= seconds_) {
                // Ends before the handler, which may start the next move.
                frames_.cancel();
            }
            if (onFrame_) {
                onFrame_(v);
            }
        },
        rate);
}

void ZodizLinearGlide::jumpTo(double to) {
    frames_.cancel();
    from_ = to;
    to_ = to;
    start_ = clock_.now();
    if (onFrame_) {
        onFrame_(to);
    }
}

double ZodizLinearGlide::value() const {
    return valueAt(clock_.now());
}

double ZodizLinearGlide::valueAt(double now) const {
    // No active subscription means no move is running, so the value is the target.
    if (!frames_.isActive() || seconds_ <= 0) {
        return to_;
    }
    const double t = std::clamp((now - start_) / seconds_, 0.0, 1.0);
    return from_ + (to_ - from_) * t;
}
