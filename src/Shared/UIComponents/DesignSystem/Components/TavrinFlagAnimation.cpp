/*
 * Moves a flag's amount between 0 and 1: target_ holds the end state, and run_ supplies the amount
 * until it finishes.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinFlagAnimation.h"

TavrinFlagAnimation::TavrinFlagAnimation(bool initial) : target_(initial) {}

void TavrinFlagAnimation::set(bool on, double now, const std::optional<TavrinAnimationCurve>& curve) {
    if (on == target_) {
        return;
    }
    // Read before target_ changes: without an active run amount() answers from target_, and the
    // new run would start at its own end.
    const double from = amount(now);
    target_ = on;
    if (!curve) {
        run_.reset();
        return;
    }
    run_ = TavrinAnimatedValue{from, on ? 1.0 : 0.0, now, *curve};
}

void TavrinFlagAnimation::reset(bool on) {
    target_ = on;
    run_.reset();
}

double TavrinFlagAnimation::amount(double now) const {
    if (!run_ || run_->isFinished(now)) {
        return target_ ? 1.0 : 0.0;
    }
    return run_->valueAt(now);
}

bool TavrinFlagAnimation::isRunning(double now) const {
    return run_.has_value() && !run_->isFinished(now);
}
