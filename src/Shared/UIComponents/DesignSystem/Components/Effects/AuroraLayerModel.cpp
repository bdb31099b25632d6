/*
 * Computes where three glows stand and which gradient each one carries at a given time.
 * applyColors() fills the gradients and build() scales the unit paths to the view, in either
 * order; frame() needs both before it returns a spot. Positions follow the local time elapsed
 * since the last build.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/AuroraLayerModel.h"

#include <cmath>

const std::array<AuroraLayerModel::SpotRow, 3>& AuroraLayerModel::spotTable() {
    static const std::array<SpotRow, 3> table{{
        {1.5, {{{0.12, 0.75}, {0.42, 0.55}, {0.25, 0.95}}}, 16.0, 1.0},
        {1.3, {{{0.85, 0.45}, {0.60, 0.80}, {0.95, 0.90}}}, 19.0, 0.75},
        {1.1, {{{0.50, 1.00}, {0.70, 0.60}, {0.32, 0.62}}}, 13.0, 0.55},
    }};
    return table;
}

AuroraLayerModel::AuroraLayerModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                                   bool flipped)
    : LightEffectModel(isActive, runLoop, clock), flipped_(flipped) {}

void AuroraLayerModel::applyColors(const LightEffectConfiguration& configuration) {
    // An empty list keeps whatever the glows had.
    if (configuration.colors.empty()) {
        return;
    }
    const auto& table = spotTable();
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        const TavrinRGB& c = cycledColor(configuration.colors, k);
        // Replaces the colour's own alpha. With an opacity of 0.8 the second glow gets 0.6 at its
        // centre, 0.21 at stop 0.45 and 0 at the rim.
        const double alpha = configuration.opacity * table[k].alphaWeight;
        spots_[k].stops = std::array<GradientStop, 3>{{
            {0.0, TavrinRGB{c.red, c.green, c.blue, alpha}},
            {0.45, TavrinRGB{c.red, c.green, c.blue, alpha * 0.35}},
            {1.0, TavrinRGB{c.red, c.green, c.blue, 0}},
        }};
    }
}

void AuroraLayerModel::build(platform::Size bounds) {
    setLaidOutSize(bounds);
    const auto& table = spotTable();
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        Spot& spot = spots_[k];
        spot.side = table[k].sizeFactor * bounds.height;
        for (std::size_t i = 0; i < 3; ++i) {
            const platform::Point unit = table[k].path[i];
            // In a 500 × 200 view the first key (0.12, 0.75) lands at (60, 150) when flipped and
            // at (60, 50) otherwise.
            spot.keys[i] = {unit.x * bounds.width, (flipped_ ? unit.y : 1 - unit.y) * bounds.height};
        }
        spot.keys[3] = spot.keys[0];
    }
    // Every path restarts from its first point.
    buildLocalTime_ = nowLocal();
    built_ = true;
}

platform::Point AuroraLayerModel::positionOnPath(const std::array<platform::Point, 4>& keys,
                                                 double fraction) {
    // Evenly spaced key times: three segments of a third of the lap each.
    // Catmull–Rom through the loop, so the curve is smooth at every key and
    // where the lap closes.
    double f = fraction - std::floor(fraction);
    const double scaled = f * 3.0;
    // A fraction of 0.5 scales to 1.5: segment 1 with t = 0.5, midway in time between the second
    // and third keys.
    int segment = static_cast<int>(std::floor(scaled));
    // A tiny negative fraction can round f up to exactly 1, giving segment 3; the clamp turns that
    // into the end of segment 2, which is the first key again.
    if (segment > 2) {
        segment = 2;
    }
    const double t = scaled - segment;
    // The remainder of a negative number is negative in C++, so 3 is added before the second one:
    // index −1 becomes 2, the third key.
    const auto at = [&keys](int i) { return keys[static_cast<std::size_t>(((i % 3) + 3) % 3)]; };
    const platform::Point p0 = at(segment - 1);
    const platform::Point p1 = at(segment);
    const platform::Point p2 = at(segment + 1);
    const platform::Point p3 = at(segment + 2);
    const double t2 = t * t;
    const double t3 = t2 * t;
    const auto blend = [&](double a, double b, double c, double d) {
        return 0.5 *
               ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)};
}

std::vector<AuroraLayerModel::SpotFrame> AuroraLayerModel::frame(double now) const {
    std::vector<SpotFrame> frames;
    if (!built_) {
        return frames;
    }
    const double elapsed = localTime(now) - buildLocalTime_;
    const auto& table = spotTable();
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        const Spot& spot = spots_[k];
        if (!spot.stops) {
            continue;
        }
        // Grows past 1 after the first lap; positionOnPath() keeps only the fractional part.
        const double fraction = elapsed / table[k].lapDuration;
        frames.push_back({positionOnPath(spot.keys, fraction), spot.side, *spot.stops});
    }
    return frames;
}

// Checking one spot is enough because applyColors() sets the stops of all three together.
bool AuroraLayerModel::hasMotion() const {
    return built_ && spots_[0].stops.has_value();
}
