/*
 * Turns a raw progress value and a bar's size into lengths, colours and a spoken percentage. The
 * fill, the knob and the spoken value all take the value through one clamp, so they agree on the
 * fraction shown. Nothing is stored, and colours are read from the theme on each call.
 */
#include "Shared/UIComponents/DesignSystem/Components/ProgressBarLayout.h"

#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ProgressBarLayout {

double fraction(double value) {
    // Tested first because std::clamp would hand a NaN straight back; the infinities do clamp, to
    // 0 and 1.
    if (std::isnan(value)) {
        return 0;
    }
    return std::clamp(value, 0.0, 1.0);
}

double frameHeight(double height, bool showsKnob) {
    const double own = std::isfinite(height) ? std::max(height, 0.0) : 0.0;
    return showsKnob && own <= kKnobDiameter ? kKnobDiameter : own;
}

double fillWidth(double width, double value, double height) {
    const double offered = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    const double shown = fraction(value);
    // The minimum applies only above zero, so an empty bar has no fill: 100 wide and 6 high, 0.02
    // gives 6 and 0 gives 0.
    const double minimum = shown > 0 && std::isfinite(height) ? std::max(height, 0.0) : 0.0;
    // A bar narrower than it is high still keeps its fill inside the track.
    return std::min(std::max(offered * shown, minimum), offered);
}

double knobX(double width, double value) {
    const double offered = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    // The right-hand limit is applied last: 100 wide at 1.0, the knob starts at 90, not 95.
    return std::min(std::max(offered * fraction(value) - kKnobDiameter / 2, 0.0), offered - kKnobDiameter);
}

std::pair<TavrinRGB, TavrinRGB> fillColors(const TavrinTheme& theme, TavrinAccentRole role,
                                           const std::optional<TavrinRGB>& overrideColor) {
    if (overrideColor.has_value()) {
        return {*overrideColor, *overrideColor};
    }
    return theme.progressColors(role);
}

TavrinRGB trackColor(const TavrinTheme& theme) {
    return theme.track();
}

TavrinRGB knobColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

std::string accessibilityValue(double value, const platform::Locale& locale) {
    return locPercent(fraction(value), locale);
}

} // namespace ProgressBarLayout
