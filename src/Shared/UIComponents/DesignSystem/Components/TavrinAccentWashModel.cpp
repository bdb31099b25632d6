/*
 * Computes the glow's colour at a point: the appearance picks a starting opacity, and the distance
 * from the centre lowers it linearly to zero without changing the hue.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinAccentWashModel.h"

#include <algorithm>
#include <cmath>

namespace TavrinAccentWashModel {

namespace {
constexpr double kLightOpacity = 0.14;
constexpr double kDarkOpacity = 0.22;
} // namespace

double startOpacity(TavrinAppearance appearance) {
    return appearance == TavrinAppearance::light ? kLightOpacity : kDarkOpacity;
}

TavrinRGB startColor(const TavrinTheme& theme) {
    const TavrinRGB accent = theme.accent();
    return accent.withAlpha(accent.alpha * startOpacity(theme.appearance));
}

double gradientPosition(double u, double v) {
    // A point that is not finite counts as past the end, so it comes out fully transparent.
    if (!std::isfinite(u) || !std::isfinite(v)) {
        return 1;
    }
    // At (0.22, 0) the distance is 0.1, so the position is 0.1 / 0.75, about 0.13.
    return std::min(std::hypot(u - centreU, v - centreV) / endRadius, 1.0);
}

TavrinRGB colorAt(const TavrinTheme& theme, double u, double v) {
    const TavrinRGB start = startColor(theme);
    return start.withAlpha(start.alpha * (1 - gradientPosition(u, v)));
}

} // namespace TavrinAccentWashModel
