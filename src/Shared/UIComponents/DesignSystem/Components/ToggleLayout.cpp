/*
 * Gives a switch its size, knob position and colours. The on and off colours come from trackFill
 * and border; trackFillAt and borderAt blend those same pairs through crossFade, so a finished
 * slide lands exactly on the resting colours.
 */
#include "Shared/UIComponents/DesignSystem/Components/ToggleLayout.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <cmath>

namespace ToggleLayout {

Metrics metrics(bool isWindow) {
    return isWindow ? Metrics{40, 22} : Metrics{34, 20};
}

double knobX(const Metrics& metrics, double position) {
    const double at = std::isfinite(position) ? position : 0.0;
    // Not clamped, so a spring's overshoot stays visible: in the 40 by 22 size the knob runs from
    // 2 to 20, and position 1.05 puts it at 20.9.
    return Metrics::kKnobInset() + metrics.travel() * at;
}

TavrinRGB trackFill(const TavrinTheme& theme, bool isOn) {
    return isOn ? theme.accent() : theme.control();
}

TavrinRGB border(const TavrinTheme& theme, bool isOn) {
    return isOn ? TavrinRGB{0, 0, 0, 0} : theme.hairline();
}

TavrinRGB knob(const TavrinTheme& theme) {
    return theme.knob();
}

TavrinRGB crossFade(const TavrinRGB& from, const TavrinRGB& to, double amount) {
    // Unlike the knob, colours are clamped, since overshoot would push channels beyond their end
    // values.
    const double t = std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0;
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    // A clear end keeps the other end's hue, so the fade does not pass
    // through grey on its way out.
    const TavrinRGB start = from.alpha == 0 ? to.withAlpha(0) : from;
    // Tests the original from, not start. This is what lets the border, clear black when on, fade
    // out in the hairline's own hue.
    const TavrinRGB end = to.alpha == 0 ? from.withAlpha(0) : to;
    return {mix(start.red, end.red), mix(start.green, end.green), mix(start.blue, end.blue),
            mix(start.alpha, end.alpha)};
}

TavrinRGB trackFillAt(const TavrinTheme& theme, double position) {
    return crossFade(trackFill(theme, false), trackFill(theme, true), position);
}

TavrinRGB borderAt(const TavrinTheme& theme, double position) {
    return crossFade(border(theme, false), border(theme, true), position);
}

double opacity(bool isEnabled) {
    return isEnabled ? 1.0 : kDisabledOpacity;
}

std::string_view accessibilityValueKey(bool isOn) {
    // Returns a key to look up, not text to speak.
    return isOn ? locKey("a11y.on") : locKey("a11y.off");
}

} // namespace ToggleLayout
