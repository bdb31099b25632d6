#include "Shared/UIComponents/DesignSystem/Components/TavrinSuggestionBarStyle.h"

#include <algorithm>

namespace TavrinSuggestionBarStyle {

TavrinSuggestionBarLook look(const TavrinTheme& theme) {
    return {theme.windowCard(), theme.hairline(), theme.textSecondary(), theme.textSecondary()};
}

TavrinSuggestionBarFrames frames(double barWidth, double symbolWidth, std::optional<double> actionWidth,
                                 std::optional<double> dismissWidth) {
    TavrinSuggestionBarFrames result;
    result.symbolX = leadingPadding;
    result.textX = leadingPadding + std::max(symbolWidth, 0.0) + spacing;
    // Laid out from the right end: dismiss, then action, then the text.
    double right = barWidth - trailingPadding;
    if (dismissWidth) {
        result.dismissX = right - std::max(*dismissWidth, 0.0);
        right = result.dismissX - spacing;
    }
    if (actionWidth) {
        result.actionX = right - std::max(*actionWidth, 0.0);
        right = result.actionX - spacing;
    }
    result.textWidth = std::max(right - result.textX, 0.0);
    return result;
}

double height(double contentHeight) {
    return std::max(minimumHeight, contentHeight);
}

} // namespace TavrinSuggestionBarStyle
