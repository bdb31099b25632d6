#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/Components/AnimationLayer.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class LayerTempo;

namespace platform {
class Clock;
class RunLoop;
} // namespace platform

// The colours and strength last applied to a light effect. Two are the same
// only when every colour matches in all four channels exactly and the
// opacities are exactly equal.
struct LightEffectConfiguration final {
    std::vector<TavrinRGB> colors;
    double opacity = 0;

    friend bool operator==(const LightEffectConfiguration&, const LightEffectConfiguration&) = default;
};

// What every light effect of the notch shares: the inputs (colours, opacity,
// activity), the carrier layer whose playback speed is the effect's tempo,
// and, for the shaped effects, the layout gate that rebuilds the animations
// only when the size really changed or after a relaunch.
//
// The effect's own geometry and motion are pure functions of the carrier's
// local time, so a view only asks for a frame and draws it. Its points and
// rectangles are in the view's coordinates: x grows to the right and y
// downwards from the view's top left, as Qt paints, unless an effect is
// built unflipped for a view whose y grows upwards. Main thread only.
class LightEffectModel {
public:
    static constexpr double kTempoRamp = 1.6;

    virtual ~LightEffectModel();

    LightEffectModel(const LightEffectModel&) = delete;
    LightEffectModel& operator=(const LightEffectModel&) = delete;

    // What the view does whenever its inputs are given: apply the colours
    // (skipped when nothing changed), then ramp the tempo over 1.6 s if the
    // activity changed.
    void update(const std::vector<TavrinRGB>& colors, double opacity, bool isActive);
    void configure(const std::vector<TavrinRGB>& colors, double opacity);

    // Called with the view's size on every layout pass. The shaped effects
    // rebuild only when the size differs from the one they were built for and
    // the width is positive; a pass at an unchanged size leaves everything running.
    virtual void layout(platform::Size bounds);
    // After a window event or a move to a window: the next layout pass
    // rebuilds everything from the start.
    virtual void relaunch();

    // Whether there is anything on screen that moves; a view stops its frame
    // clock while this is false.
    virtual bool hasMotion() const = 0;

    const std::optional<LightEffectConfiguration>& configuration() const { return configuration_; }
    bool isActive() const { return isActive_; }
    platform::Size laidOutSize() const { return laidOutSize_; }
    float speed() const { return carrier_->speed(); }
    bool isRampingTempo() const;
    // The carrier's local time at monotonic time `now`: every animation
    // beneath it reads its position from here.
    double localTime(double now) const { return carrier_->localTime(now); }

    // Element k of an effect takes colors[k mod count]. `colors` must not be empty.
    static const TavrinRGB& cycledColor(const std::vector<TavrinRGB>& colors, std::size_t k);

protected:
    // The effect starts at its tempo at once, without a ramp.
    LightEffectModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock);

    // Paints the stored configuration into the effect's elements.
    virtual void applyColors(const LightEffectConfiguration& configuration) = 0;
    // Builds geometry and animations for a new size (shaped effects).
    virtual void build(platform::Size /*bounds*/) {}

    void setLaidOutSize(platform::Size size) { laidOutSize_ = size; }
    platform::RunLoop& runLoop() const { return runLoop_; }
    const platform::Clock& clock() const { return clock_; }
    double nowLocal() const;

private:
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    std::shared_ptr<AnimationLayer> carrier_;
    std::unique_ptr<LayerTempo> tempo_;
    std::optional<LightEffectConfiguration> configuration_;
    bool isActive_ = false;
    platform::Size laidOutSize_;
};
