/*
 * Builds 17 sine outlines for each of three waves, one cycle of phases, and makes a frame by
 * blending two neighbouring outlines, so drawing needs no sine of its own for the waves. A new
 * size enters through layout, which rebuilds at once the first time and later only moves the band
 * and sets a timer. A rebuild stores the paths, the band and two start times, which frame then
 * reads; until the first one, frame returns nothing. Fill colours arrive separately and survive
 * rebuilds.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/WaveLayerModel.h"

#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const std::array<WaveLayerModel::WaveRow, 3>& WaveLayerModel::waveTable() {
    static const std::array<WaveRow, 3> table{{
        {0.42, 7, 0.9, 9.0, false, 1.0},
        {0.58, 5, 0.6, 6.5, true, 0.7},
        {0.28, 9, 1.3, 12.0, false, 0.55},
    }};
    return table;
}

WaveLayerModel::WaveLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                               bool flipped)
    : LightEffectModel(isActive, runLoop, clock), flipped_(flipped) {}

WaveLayerModel::~WaveLayerModel() = default;

WaveLayerModel::Band WaveLayerModel::band(platform::Size bounds, bool flipped) {
    Band b;
    // A view 100 high gets a band of 40; from 180 upwards it stays at 72.
    b.height = std::min(0.4 * bounds.height, 72.0);
    // Either way the band's top lies `height` above the view's bottom edge.
    const double y = flipped ? bounds.height - b.height : -kBelowEdge;
    b.frame = {0, y, bounds.width, b.height + kBelowEdge};
    return b;
}

std::vector<WaveLayerModel::Path> WaveLayerModel::wavePaths(const WaveRow& row, double bandWidth,
                                                            double bandLayerHeight, bool flipped) {
    const double w = bandWidth;
    // The visible height without the margin: a layer of 88 gives 72, so a baseline of 0.42 lies
    // 30.24 above the view's edge.
    const double t = bandLayerHeight - kBelowEdge;
    const double b = row.baseline * t;
    const double amplitude = row.amplitude;
    double wavelength = row.wavelength * w;
    // Keeps the divisor below above zero for very narrow bands.
    if (wavelength <= 1) {
        wavelength = 1;
    }
    const double edge = flipped ? t + kBelowEdge : 0;
    std::vector<Path> paths;
    paths.reserve(kPathCount);
    for (int i = 0; i < kPathCount; ++i) {
        // Dividing by 16, not 17, brings the last path to a full turn, equal to the first, so the
        // loop closes without a jump.
        double phase = 2 * std::numbers::pi * i / (kPathCount - 1);
        // A growing phase moves the crests left; negated, it moves them right.
        if (row.reversed) {
            phase = -phase;
        }
        Path path;
        path.reserve(kPointCount + 2);
        path.push_back({0, edge});
        for (int j = 0; j < kPointCount; ++j) {
            const double x = w * j / (kPointCount - 1);
            const double rise = b + amplitude * std::sin(phase + 2 * std::numbers::pi * x / wavelength);
            // When flipped, y grows downwards, so the rise is subtracted from the visible bottom;
            // otherwise it is added above the hidden margin.
            path.push_back({x, flipped ? t - rise : kBelowEdge + rise});
        }
        path.push_back({w, edge});
        paths.push_back(std::move(path));
    }
    return paths;
}

void WaveLayerModel::applyColors(const LightEffectConfiguration& configuration) {
    // An empty list leaves the earlier fills in place.
    if (configuration.colors.empty()) {
        return;
    }
    const auto& table = waveTable();
    for (std::size_t k = 0; k < fills_.size(); ++k) {
        const TavrinRGB& c = cycledColor(configuration.colors, k);
        fills_[k] = TavrinRGB{c.red, c.green, c.blue, configuration.opacity * table[k].alphaWeight};
    }
}

void WaveLayerModel::layout(platform::Size bounds) {
    // A deferred rebuild reads the size the view has when it runs.
    currentSize_ = bounds;
    if (bounds == laidOutSize() || bounds.width <= 0) {
        return;
    }
    const platform::Size old = laidOutSize();
    setLaidOutSize(bounds);
    // The first size has no older outlines to show meanwhile, so it cannot wait for the timer.
    if (old.isZero()) {
        rebuild();
        return;
    }
    layoutFrames();
    // Rebuilding 17 paths per wave at every step of a resize would be wasted:
    // only the last size matters.
    pendingRebuild_ = platform::Timer::after(runLoop(), kRebuildDelay, [this] { rebuild(); });
}

void WaveLayerModel::layoutFrames() {
    band_ = band(currentSize_, flipped_);
}

void WaveLayerModel::rebuild() {
    // Rebuilt now, for whatever reason: a rebuild still waiting is moot.
    pendingRebuild_.cancel();
    // A view that has lost its width by the time the timer fires keeps its old paths.
    if (currentSize_.width <= 0) {
        return;
    }
    // Must come before the loop, which sizes the paths from this frame.
    band_ = band(currentSize_, flipped_);
    const auto& table = waveTable();
    for (std::size_t k = 0; k < paths_.size(); ++k) {
        paths_[k] = wavePaths(table[k], band_.frame.width, band_.frame.height, flipped_);
    }
    pathsSize_ = currentSize_;
    buildLocalTime_ = nowLocal();
    buildTime_ = clock().monotonic();
    built_ = true;
    ++rebuildCount_;
}

std::optional<WaveLayerModel::Frame> WaveLayerModel::frame(double now) const {
    if (!built_) {
        return std::nullopt;
    }
    Frame f;
    // The bob swings −2.5 → 2.5 and back over 3.4 s each way, eased, and is
    // not slowed by the tempo: it sits above the carrier.
    const double bobElapsed = std::max(0.0, now - buildTime_);
    // Runs from 0 to 2 and is folded at 1: after 5.1 s it is 1.5, which becomes 0.5 on the way
    // back.
    const double swing = std::fmod(bobElapsed, 2 * kBobDuration) / kBobDuration;
    const double progress = TavrinMotion::easeInEaseOut(swing <= 1 ? swing : 2 - swing);
    const double bob = -kBobDistance + 2 * kBobDistance * progress;
    f.band = band_.frame;
    f.band.y += bob;
    // The mask keeps the bottom of the band opaque and clears toward its top.
    f.opaqueY = f.band.y + f.band.height;
    f.clearY = f.band.y;
    if (!flipped_) {
        std::swap(f.opaqueY, f.clearY);
    }

    const double elapsed = localTime(now) - buildLocalTime_;
    const auto& table = waveTable();
    for (std::size_t k = 0; k < paths_.size(); ++k) {
        const auto& paths = paths_[k];
        // The remainder takes the sign of the elapsed time, so -0.25 is wrapped to 0.75 below.
        double p = std::fmod(elapsed / table[k].duration, 1.0);
        if (p < 0) {
            p += 1;
        }
        const double scaled = p * (kPathCount - 1);
        // Three seconds into a 9 s wave, scaled is 5.33: a third of the way from path 5 to path 6.
        // The cap keeps index + 1 valid should rounding bring p to exactly 1.
        const auto index =
            std::min(static_cast<std::size_t>(scaled), static_cast<std::size_t>(kPathCount - 2));
        const double frac = scaled - static_cast<double>(index);
        // Both outlines hold 51 points in the same order, so they can be blended index by index.
        const Path& a = paths[index];
        const Path& b = paths[index + 1];
        ShapeFrame shape;
        shape.fill = fills_[k].value_or(TavrinRGB{0, 0, 0, 1});
        shape.outline.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            shape.outline.push_back(
                {f.band.x + a[i].x + (b[i].x - a[i].x) * frac, f.band.y + a[i].y + (b[i].y - a[i].y) * frac});
        }
        f.shapes.push_back(std::move(shape));
    }
    return f;
}
