#pragma once

#include "Shared/UIComponents/DesignSystem/Components/AnimationLayer.h"

#include "Platform/RunLoop.h"

#include <memory>

namespace platform {
class Clock;
}

// Changes the playback speed of one animation layer, at once or along a
// smooth ramp, without any of its animations jumping. The light effects run
// at 1.0 while the notch is active and crawl at 0.12 while it idles.
// Holds its layer weakly; destroying the tempo ends its ramp. Main thread only.
class LayerTempo final {
public:
    static constexpr int kRampSteps = 24;
    static constexpr float kActiveSpeed = 1.0F;
    static constexpr float kIdleSpeed = 0.12F;
    static constexpr double kRampDuration = 1.6;

    LayerTempo(std::weak_ptr<AnimationLayer> layer, platform::RunLoop& runLoop, const platform::Clock& clock);
    ~LayerTempo();

    LayerTempo(const LayerTempo&) = delete;
    LayerTempo& operator=(const LayerTempo&) = delete;

    // Ends any ramp in progress, then moves to `speed`: over `duration`
    // seconds in 24 smoothstep steps when the duration is positive and the
    // speed differs, otherwise at once. A ramp started while another runs
    // begins from wherever the first had got to.
    void set(float speed, double duration);

    bool isRamping() const { return rampTimer_.isScheduled(); }

    // The speed of step `step` (1…24) of a ramp from `start` to `target`.
    static float rampSpeed(float start, float target, int step);

private:
    void scheduleStep(int step);

    std::weak_ptr<AnimationLayer> layer_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    platform::Timer rampTimer_;
    float rampStart_ = 0;
    float rampTarget_ = 0;
    double stepInterval_ = 0;
};
