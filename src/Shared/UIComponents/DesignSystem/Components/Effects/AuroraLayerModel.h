#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include <array>

// Three large soft glows drifting along closed curves across the notch, each
// at its own pace. Main thread only.
class AuroraLayerModel final : public LightEffectModel {
public:
    struct SpotRow final {
        double sizeFactor;                   // side of the square spot, × view height
        std::array<platform::Point, 3> path; // unit points, y from the top edge down
        double lapDuration;                  // seconds for one lap
        double alphaWeight;
    };
    static const std::array<SpotRow, 3>& spotTable();

    struct GradientStop final {
        double location = 0;
        TavrinRGB color;
    };

    // One glow as it is to be drawn: a radial gradient filling the circle
    // inscribed in the square of `side` centred on `center`.
    struct SpotFrame final {
        platform::Point center;
        double side = 0;
        std::array<GradientStop, 3> stops;
    };

    // `flipped`: the view's vertical axis runs downwards (Qt's), so unit
    // heights are placed as they are; otherwise at 1 − y.
    AuroraLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                     bool flipped = true);

    // The spots at monotonic time `now`; none before the first build or
    // before the first non-empty colours.
    std::vector<SpotFrame> frame(double now) const;
    bool hasMotion() const override;

    // The four key positions of spot `index` (the path closed on its first
    // point), in view coordinates, as built for the current size.
    const std::array<platform::Point, 4>& keyPositions(std::size_t index) const { return spots_[index].keys; }
    double spotSide(std::size_t index) const { return spots_[index].side; }
    bool isBuilt() const { return built_; }

    // A smooth closed curve through the first three keys (the fourth repeats
    // the first), at `fraction` (0…1) of one lap.
    static platform::Point positionOnPath(const std::array<platform::Point, 4>& keys, double fraction);

private:
    struct Spot final {
        double side = 0;
        std::array<platform::Point, 4> keys{};
        std::optional<std::array<GradientStop, 3>> stops;
    };

    void applyColors(const LightEffectConfiguration& configuration) override;
    void build(platform::Size bounds) override;

    bool flipped_;
    bool built_ = false;
    double buildLocalTime_ = 0;
    std::array<Spot, 3> spots_{};
};
