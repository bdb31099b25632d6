#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include <array>

// Thin rings growing out of a point near the lower left of the notch until
// they pass its farthest corner, a new one every 1.75 s. Main thread only.
class PulseLayerModel final : public LightEffectModel {
public:
    static constexpr std::size_t kRingCount = 4;
    static constexpr double kCycle = 7.0;
    static constexpr double kLineWidth = 2.0;

    // Where one ring's animation stands: its scale about its centre and the
    // opacity the animation gives it.
    struct RingAnimationState final {
        double scale = 0;
        double opacity = 0;
    };
    // The ring animation started `offset` seconds into its 7 s cycle, after
    // `elapsed` seconds: scale 0.04 → 1 eased out, opacity 0, 1, 0.75, 0 at
    // 0, 8 %, 45 % and 100 % of the cycle.
    static RingAnimationState animation(double offset, double elapsed);

    struct Geometry final {
        platform::Point center;
        double radius = 0; // of the square each ring fills, before scaling
        double inset = 0;  // of the circle inside that square
    };
    static Geometry geometry(platform::Size bounds, bool flipped);

    struct RingFrame final {
        platform::Point center;
        double radius = 0;    // of the stroked circle, scaled
        double lineWidth = 0; // the scale applies to the stroke too
        double opacity = 0;   // the animation's opacity
        TavrinRGB stroke;     // alpha = the effect's opacity
    };

    PulseLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                    bool flipped = true);

    std::vector<RingFrame> frame(double now) const;
    bool hasMotion() const override;
    bool isBuilt() const { return built_; }
    const Geometry& builtGeometry() const { return geometry_; }

private:
    void applyColors(const LightEffectConfiguration& configuration) override;
    void build(platform::Size bounds) override;

    bool flipped_;
    bool built_ = false;
    double buildLocalTime_ = 0;
    Geometry geometry_;
    std::array<std::optional<TavrinRGB>, kRingCount> strokes_{};
};
