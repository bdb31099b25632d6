/*
 * Computes four expanding rings from elapsed local time. build fixes the centre, full radius and
 * starting moment, applyColors fixes the strokes, and frame combines the two, so rings appear only
 * once both a usable size and colours have arrived. New colours leave the cycle running, while a
 * rebuild restarts it.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/PulseLayerModel.h"

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <cmath>

PulseLayerModel::PulseLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                                 bool flipped)
    : LightEffectModel(isActive, runLoop, clock), flipped_(flipped) {}

PulseLayerModel::RingAnimationState PulseLayerModel::animation(double offset, double elapsed) {
    double phase = std::fmod(elapsed + offset, kCycle);
    // fmod keeps the sign of its first argument: -1 s becomes 6 s.
    if (phase < 0) {
        phase += kCycle;
    }
    const double t = phase / kCycle;
    RingAnimationState state;
    state.scale = 0.04 + (1.0 - 0.04) * TavrinMotion::easeOutTiming(t);
    // Flash in quickly, then fade slowly while the ring keeps growing.
    if (t < 0.08) {
        state.opacity = t / 0.08;
    } else if (t < 0.45) {
        // The pieces meet at 1 and 0.75, so the fade has no jump; t = 0.265, halfway along, gives
        // 0.875.
        state.opacity = 1.0 + (0.75 - 1.0) * (t - 0.08) / (0.45 - 0.08);
    } else {
        state.opacity = 0.75 * (1.0 - (t - 0.45) / (1.0 - 0.45));
    }
    return state;
}

PulseLayerModel::Geometry PulseLayerModel::geometry(platform::Size bounds, bool flipped) {
    const double w = bounds.width;
    const double h = bounds.height;
    Geometry g;
    // Mirrored vertically: either way the farthest corner lies 0.88 w across and 0.62 h up or
    // down, so one radius formula serves both.
    g.center = {0.12 * w, (flipped ? 0.62 : 0.38) * h};
    // 5 % past the top right corner, the farthest from the centre.
    g.radius = 1.05 * std::sqrt((0.88 * w) * (0.88 * w) + (0.62 * h) * (0.62 * h));
    // Keeps the 2-point line inside its square, unless there is no room.
    g.inset = g.radius > 1 ? 1.0 : 0.0;
    return g;
}

void PulseLayerModel::applyColors(const LightEffectConfiguration& configuration) {
    if (configuration.colors.empty()) {
        return;
    }
    for (std::size_t k = 0; k < kRingCount; ++k) {
        const TavrinRGB& c = cycledColor(configuration.colors, k);
        strokes_[k] = TavrinRGB{c.red, c.green, c.blue, configuration.opacity};
    }
}

void PulseLayerModel::build(platform::Size bounds) {
    setLaidOutSize(bounds);
    geometry_ = geometry(bounds, flipped_);
    buildLocalTime_ = nowLocal();
    built_ = true;
}

std::vector<PulseLayerModel::RingFrame> PulseLayerModel::frame(double now) const {
    std::vector<RingFrame> rings;
    if (!built_) {
        return rings;
    }
    // At elapsed 0 the rings already stand at 0, 1.75, 3.5 and 5.25 s of the cycle.
    const double elapsed = localTime(now) - buildLocalTime_;
    for (std::size_t k = 0; k < kRingCount; ++k) {
        if (!strokes_[k]) {
            continue;
        }
        // The rings share one cycle, a quarter of it apart.
        const auto state = animation(static_cast<double>(k) * kCycle * 0.25, elapsed);
        RingFrame ring;
        ring.center = geometry_.center;
        ring.radius = (geometry_.radius - geometry_.inset) * state.scale;
        ring.lineWidth = kLineWidth * state.scale;
        ring.opacity = state.opacity;
        ring.stroke = *strokes_[k];
        rings.push_back(ring);
    }
    return rings;
}

bool PulseLayerModel::hasMotion() const {
    // applyColors fills all strokes or none, so the first speaks for the rest.
    return built_ && strokes_[0].has_value();
}
