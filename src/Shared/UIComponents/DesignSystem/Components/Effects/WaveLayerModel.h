#pragma once

#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include <array>

// Three translucent sine waves rolling along the bottom edge of the notch,
// the band fading out toward its top and bobbing gently. While the notch is
// being resized the band follows every size at once with its old wave
// shapes, and the waves are rebuilt once, 0.12 s after the last change.
// Main thread only.
class WaveLayerModel final : public LightEffectModel {
public:
    static constexpr double kRebuildDelay = 0.12;
    static constexpr int kPathCount = 17;    // one cycle of phases, first = last
    static constexpr int kPointCount = 49;   // points along each wave line
    static constexpr double kBelowEdge = 16; // the band reaches this far under the view
    static constexpr double kBobDistance = 2.5;
    static constexpr double kBobDuration = 3.4;

    struct WaveRow final {
        double baseline;   // fraction of the band height
        double amplitude;  // points
        double wavelength; // fraction of the view width
        double duration;   // seconds for one wavelength
        bool reversed;     // travels rightward
        double alphaWeight;
    };
    static const std::array<WaveRow, 3>& waveTable();

    // The band's layer: its frame in the view, before bobbing.
    struct Band final {
        double height = 0;    // the visible band: min(0.4 H, 72)
        platform::Rect frame; // reaches 16 points below the view
    };
    static Band band(platform::Size bounds, bool flipped);

    // One closed outline in the band's own coordinates: from (0, edge) along
    // the wave line and back down to (width, edge).
    using Path = std::vector<platform::Point>;
    static std::vector<Path> wavePaths(const WaveRow& row, double bandWidth, double bandLayerHeight,
                                       bool flipped);

    struct ShapeFrame final {
        TavrinRGB fill;                       // opaque black until colours arrive, like a new shape
        std::vector<platform::Point> outline; // in view coordinates
    };
    struct Frame final {
        platform::Rect band; // the band's layer in view coordinates, bobbing included
        // The fade runs from fully shown at `opaqueY` to clear at `clearY`.
        double opaqueY = 0;
        double clearY = 0;
        std::vector<ShapeFrame> shapes;
    };

    WaveLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                   bool flipped = true);
    ~WaveLayerModel() override;

    void layout(platform::Size bounds) override;
    std::optional<Frame> frame(double now) const;
    bool hasMotion() const override { return built_; }

    bool isBuilt() const { return built_; }
    bool hasPendingRebuild() const { return pendingRebuild_.isScheduled(); }
    int rebuildCount() const { return rebuildCount_; }
    const Band& currentBand() const { return band_; }
    // The size the wave paths were last built for.
    platform::Size pathsSize() const { return pathsSize_; }
    const std::optional<TavrinRGB>& fill(std::size_t index) const { return fills_[index]; }

private:
    void applyColors(const LightEffectConfiguration& configuration) override;
    void layoutFrames();
    void rebuild();

    bool flipped_;
    platform::Timer pendingRebuild_;
    bool built_ = false;
    int rebuildCount_ = 0;
    platform::Size currentSize_;
    platform::Size pathsSize_;
    Band band_;
    double buildLocalTime_ = 0; // the rolling, at the tempo
    double buildTime_ = 0;      // the bobbing, at its own pace
    std::array<std::vector<Path>, 3> paths_{};
    std::array<std::optional<TavrinRGB>, 3> fills_{};
};
