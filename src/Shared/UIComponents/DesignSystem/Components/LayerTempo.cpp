#include "Shared/UIComponents/DesignSystem/Components/LayerTempo.h"

#include "Platform/Clock.h"

#include <cmath>

LayerTempo::LayerTempo(std::weak_ptr<AnimationLayer> layer, platform::RunLoop& runLoop,
                       const platform::Clock& clock)
    : layer_(std::move(layer)), runLoop_(runLoop), clock_(clock) {}

LayerTempo::~LayerTempo() = default;

void LayerTempo::set(float speed, double duration) {
    rampTimer_.cancel();
    const auto layer = layer_.lock();
    if (!layer) {
        return;
    }
    // Only finite positive durations ramp; anything else changes at once
    // rather than scheduling steps that could never be timed.
    if (std::isfinite(duration) && duration > 0 && layer->speed() != speed) {
        rampStart_ = layer->speed();
        rampTarget_ = speed;
        // The steps are timed in whole nanoseconds, as a sleep would be.
        stepInterval_ = std::trunc(duration / kRampSteps * 1e9) / 1e9;
        scheduleStep(1);
        return;
    }
    layer->reanchor(clock_.monotonic(), speed);
}

float LayerTempo::rampSpeed(float start, float target, int step) {
    // The last step lands on the target itself, not on a rounding of it.
    if (step >= kRampSteps) {
        return target;
    }
    const float t = static_cast<float>(step) / static_cast<float>(kRampSteps);
    const float eased = t * t * (3.0F - 2.0F * t);
    return start + (target - start) * eased;
}

void LayerTempo::scheduleStep(int step) {
    // The timer belongs to this tempo, so a destroyed tempo never steps again.
    rampTimer_ = platform::Timer::after(runLoop_, stepInterval_, [this, step] {
        const auto layer = layer_.lock();
        if (!layer) {
            return;
        }
        layer->reanchor(clock_.monotonic(), rampSpeed(rampStart_, rampTarget_, step));
        if (step < kRampSteps) {
            scheduleStep(step + 1);
        }
    });
}
