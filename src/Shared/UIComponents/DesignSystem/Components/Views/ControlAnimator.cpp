#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"

ControlAnimator::ControlAnimator(QWidget* owner) : frameClock_(owner) {}

void ControlAnimator::animateTo(double to, const TavrinAnimationCurve& curve) { animate(value(), to, curve); }

void ControlAnimator::animate(double from, double to, const TavrinAnimationCurve& curve) {
    motion_ = {from, to, frameClock_.now(), curve};
    running_ = from != to;
    if (!running_) {
        frames_.cancel();
        return;
    }
    if (!frames_.isActive()) {
        frames_ = frameClock_.subscribe([this](double now) { finishIfSettled(now); });
    }
}

void ControlAnimator::jumpTo(double to) {
    motion_ = {to, to, frameClock_.now(), motion_.curve};
    running_ = false;
    frames_.cancel();
}

double ControlAnimator::value() const {
    if (!isAnimating()) {
        return motion_.to;
    }
    return motion_.valueAt(frameClock_.now());
}

bool ControlAnimator::isAnimating() const { return running_ && !motion_.isFinished(frameClock_.now()); }

void ControlAnimator::finishIfSettled(double now) {
    if (motion_.isFinished(now)) {
        running_ = false;
        // The clock repaints once more after this tick, drawing the end state.
        frames_.cancel();
    }
}
