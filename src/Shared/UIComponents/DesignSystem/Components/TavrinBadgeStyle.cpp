/*
 * Picks a badge's fill and text colours from the theme by kind, and works out the capsule's width
 * from measured content. Status fills are the status colour thinned by a fixed share, paired with
 * a separate text colour from the theme.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"

#include <algorithm>

namespace TavrinBadgeStyle {

namespace {

constexpr double kSuccessOpacity = 0.14;
constexpr double kWarningOpacity = 0.16;
constexpr double kDangerOpacity = 0.14;
constexpr double kRestOpacity = 0.16;

// Scales the colour's own alpha rather than replacing it: 0.5 at opacity 0.14 becomes 0.07.
TavrinRGB atOpacity(const TavrinRGB& color, double opacity) {
    return color.withAlpha(color.alpha * opacity);
}

} // namespace

TavrinBadgeColors colors(const TavrinTheme& theme, TavrinBadgeKind kind) {
    switch (kind) {
    case TavrinBadgeKind::neutral:
        return {theme.control(), theme.textSecondary()};
    case TavrinBadgeKind::accent:
        // The soft accent always has its own alpha, whatever the accent carries.
        return {theme.accent().withAlpha(theme.brandColors.accentSoftAlpha), theme.accentText()};
    case TavrinBadgeKind::success:
        return {atOpacity(theme.success(), kSuccessOpacity), theme.successText()};
    case TavrinBadgeKind::warning:
        return {atOpacity(theme.warning(), kWarningOpacity), theme.warningText()};
    case TavrinBadgeKind::danger:
        return {atOpacity(theme.danger(), kDangerOpacity), theme.dangerText()};
    case TavrinBadgeKind::rest:
        return {atOpacity(theme.rest(), kRestOpacity), theme.restText()};
    }
    // Reached only by a value that is none of the enumerators, which then looks neutral.
    return {theme.control(), theme.textSecondary()};
}

double width(double textWidth, std::optional<double> symbolWidth) {
    double content = std::max(textWidth, 0.0);
    if (symbolWidth) {
        // The gap comes with the symbol, so a symbol measured at 0 still adds the spacing.
        content += std::max(*symbolWidth, 0.0) + spacing;
    }
    return content + 2 * horizontalInset;
}

} // namespace TavrinBadgeStyle
