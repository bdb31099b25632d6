/*
 * Moves one number from a start to a target by storing the motion with its start time and
 * computing the value from the clock when asked. The frame subscription only keeps frames coming
 * and notices the end.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"

#include "Shared/UIComponents/Views/FrameClock.h"

ControlAnimator::ControlAnimator(FrameClock& clock, double initial, double maxRate)
    : clock_(clock), maxRate_(maxRate) {
    motion_.from = initial;
    motion_.to = initial;
}

void ControlAnimator::animateTo(double to, const TavrinAnimationCurve& curve) {
    if (to == motion_.to) {
        return;
    }
    // value() is read before the motion is replaced, so a hover reversed at 0.4 runs from 0.4 back
    // to 0.
    animate(value(), to, curve);
}

void ControlAnimator::moveTo(double to, const std::optional<TavrinAnimationCurve>& curve) {
    if (to == motion_.to) {
        return;
    }
    if (curve) {
        animateTo(to, *curve);
    } else {
        jumpTo(to);
    }
}

void ControlAnimator::animate(double from, double to, const TavrinAnimationCurve& curve) {
    motion_ = {from, to, clock_.now(), curve};
    running_ = from != to;
    if (!running_) {
        frames_.cancel();
        return;
    }
    // A running subscription is kept, since its callback reads motion_ and so follows the new
    // move.
    if (!frames_.isActive()) {
        frames_ = clock_.subscribe([this](double now) { finishIfSettled(now); }, maxRate_);
    }
}

void ControlAnimator::jumpTo(double to) {
    motion_ = {to, to, clock_.now(), motion_.curve};
    running_ = false;
    frames_.cancel();
}

double ControlAnimator::value() const {
    if (!isAnimating()) {
        return motion_.to;
    }
    return motion_.valueAt(clock_.now());
}

bool ControlAnimator::isAnimating() const {
    // The clock is asked too, because running_ stays true until the first tick after the motion
    // ends.
    return running_ && !motion_.isFinished(clock_.now());
}

void ControlAnimator::finishIfSettled(double now) {
    if (motion_.isFinished(now)) {
        running_ = false;
        // The clock repaints once more after this tick, drawing the end state.
        frames_.cancel();
    }
}
