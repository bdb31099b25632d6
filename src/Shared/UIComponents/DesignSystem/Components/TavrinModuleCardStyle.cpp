#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleCardStyle.h"

namespace TavrinModuleCardStyle {

namespace {
constexpr double kLightGlowOpacity = 0.14;
constexpr double kDarkGlowOpacity = 0.22;
} // namespace

double padding(bool isHero) {
    return isHero ? TavrinTokens::Space::hero : TavrinTokens::Space::card;
}

double glowOpacity(TavrinAppearance appearance) {
    return appearance == TavrinAppearance::light ? kLightGlowOpacity : kDarkGlowOpacity;
}

TavrinRGB glowStart(const TavrinRGB& glow, TavrinAppearance appearance) {
    return glow.withAlpha(glow.alpha * glowOpacity(appearance));
}

TavrinRGB fill(const TavrinTheme& theme) {
    return theme.windowCard();
}

TavrinRGB border(const TavrinTheme& theme) {
    return theme.hairline();
}

TavrinRGB titleColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

TavrinRGB statusColor(const TavrinTheme& theme) {
    return theme.textSecondary();
}

std::string openLabel(const std::optional<std::string>& openLabel, const std::string& title) {
    return openLabel ? *openLabel : title;
}

} // namespace TavrinModuleCardStyle
