/*
 * Runs a flag animation on a frame clock: set starts the change at the clock's current time and
 * holds a frame subscription while it runs, and amount samples the animation whenever asked.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAnimatedFlag.h"

#include "Shared/UIComponents/Views/FrameClock.h"

TavrinAnimatedFlag::TavrinAnimatedFlag(FrameClock& clock, bool initial)
    : clock_(clock), animation_(initial) {}

void TavrinAnimatedFlag::set(bool on, const std::optional<TavrinAnimationCurve>& curve) {
    const double now = clock_.now();
    animation_.set(on, now, curve);
    if (!animation_.isRunning(now)) {
        frames_.cancel();
        return;
    }
    // A change made mid-run keeps the existing subscription, whose callback reads the same
    // animation_.
    if (!frames_.isActive()) {
        frames_ = clock_.subscribe([this](double time) {
            if (!animation_.isRunning(time)) {
                // The clock repaints once more after this frame, at rest.
                frames_.cancel();
            }
        });
    }
}

double TavrinAnimatedFlag::amount() const {
    return animation_.amount(clock_.now());
}
