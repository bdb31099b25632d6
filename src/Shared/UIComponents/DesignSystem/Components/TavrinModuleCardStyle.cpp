/*
 * Maps a module card's theme and hero flag to its colours and padding, and settles the glow's
 * starting opacity and the open button's label.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleCardStyle.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinAccentWashModel.h"

namespace TavrinModuleCardStyle {

double padding(bool isHero) {
    return isHero ? TavrinTokens::Space::hero : TavrinTokens::Space::card;
}

// Scales the glow's own alpha instead of replacing it, so a half-transparent glow starts half as
// strong as an opaque one.
TavrinRGB glowStart(const TavrinRGB& glow, TavrinAppearance appearance) {
    // The card's glow is a wash of its own colour and starts as strong.
    return glow.withAlpha(glow.alpha * TavrinAccentWashModel::startOpacity(appearance));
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
    // Only an absent label falls back to the title; one given as an empty string is returned
    // empty.
    return openLabel ? *openLabel : title;
}

} // namespace TavrinModuleCardStyle
