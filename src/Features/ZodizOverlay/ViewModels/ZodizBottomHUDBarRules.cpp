/*
 * Turns a HUD event and the theme into the bar's symbol, colours and percentage. Symbol and
 * percentage both start from level(), so they agree on a value out of range: 1.4 shows three waves
 * and 100 %.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizBottomHUDBarRules.h"

#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ZodizBottomHUDBarRules {

double level(const SystemHUDEvent& event) {
    const auto value = static_cast<double>(event.value);
    // Thirds of a NaN or an infinity are no whole number: such a level is
    // taken as silence before anything truncates it.
    if (!std::isfinite(value)) {
        return 0;
    }
    return std::clamp(value, 0.0, 1.0);
}

std::string iconName(const SystemHUDEvent& event) {
    const double value = level(event);
    // Thirds of the range, truncated toward zero.
    const int thirds = static_cast<int>(value * 3);
    // Brightness is settled first, so isMuted has no bearing on it. A level of 0.3 gives 0 thirds
    // and the small sun, 0.5 gives 1 and the large one.
    if (event.type == HUDType::brightness) {
        return thirds == 0 ? "sun.min.fill" : "sun.max.fill";
    }
    if (value == 0 || event.isMuted) {
        return "speaker.slash.fill";
    }
    // A full level gives 3 thirds, so the cap at 2 keeps the name within three waves: 0.2 gives
    // wave 1, 0.5 wave 2, and both 0.7 and 1.0 wave 3.
    return "speaker.wave." + std::to_string(std::min(thirds, 2) + 1) + ".fill";
}

TavrinRGB symbolColor(const TavrinTheme& theme, HUDType type) {
    return type == HUDType::brightness ? theme.rest() : theme.textSecondary();
}

TavrinRGB percentColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

TavrinRGB levelColor(const TavrinTheme& theme, HUDType type) {
    return type == HUDType::brightness ? theme.rest() : theme.textPrimary();
}

TavrinRGB pillColor(const TavrinTheme& theme) {
    return theme.cardRaised();
}

TavrinRGB outlineColor(const TavrinTheme& theme) {
    return theme.hairline();
}

double shadowOpacity(const TavrinTheme& theme) {
    return theme.isLight() ? 0.12 : 0.35;
}

std::string percentText(const SystemHUDEvent& event, const platform::Locale& locale) {
    return locPercent(level(event), locale);
}

} // namespace ZodizBottomHUDBarRules
