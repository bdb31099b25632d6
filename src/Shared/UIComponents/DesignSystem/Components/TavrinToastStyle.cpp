/*
 * Maps a toast's kind and theme to its symbol and colours, and computes the pill's geometry.
 * textWidth starts from the widest allowed pill and subtracts the fixed pieces; frames goes the
 * other way and builds the pill around a given text column. Both count the same paddings and gaps,
 * so a change to one must be made in the other, or the pill outgrows the width it was allowed.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinToastStyle.h"

#include <algorithm>

namespace TavrinToastStyle {

TavrinToastIcon icon(const TavrinTheme& theme, TavrinToastKind kind) {
    switch (kind) {
    case TavrinToastKind::success:
        return {"checkmark.circle.fill", theme.successText()};
    case TavrinToastKind::warning:
        return {"exclamationmark.triangle.fill", theme.warningText()};
    case TavrinToastKind::danger:
        return {"xmark.octagon.fill", theme.dangerText()};
    case TavrinToastKind::info:
        // Leaves the switch for the final return, which also covers a value outside the
        // enumerators.
        break;
    }
    return {"info.circle.fill", theme.textSecondary()};
}

TavrinToastLook look(const TavrinTheme& theme) {
    return {theme.cardRaised(), theme.hairline(), theme.floatingShadow(), theme.textPrimary(),
            theme.accentText()};
}

TavrinTheme windowTheme(const TavrinTheme& environment) {
    return environment.inverted();
}

double textWidth(double availableWidth, double symbolWidth, std::optional<double> actionWidth) {
    double taken = 2 * horizontalPadding + std::max(symbolWidth, 0.0) + spacing;
    if (actionWidth) {
        // An action costs its gap even when its width is 0; only an absent one is free.
        taken += spacing + std::max(*actionWidth, 0.0);
    }
    return std::max(availableWidth - taken, 0.0);
}

TavrinToastFrames frames(double symbolWidth, double symbolHeight, double textWidth, double textHeight,
                         std::optional<platform::Size> action) {
    TavrinToastFrames result;
    result.textX = horizontalPadding + std::max(symbolWidth, 0.0) + spacing;
    result.textWidth = std::max(textWidth, 0.0);
    double right = result.textX + result.textWidth;
    double content = std::max(symbolHeight, textHeight);
    if (action) {
        result.actionX = right + spacing;
        right = result.actionX + std::max(action->width, 0.0);
        content = std::max(content, action->height);
    }
    result.width = right + horizontalPadding;
    // The symbol, text and action compete for the height: a highest piece of 16 gives a pill 30
    // high.
    result.height = std::max(content, 0.0) + 2 * verticalPadding;
    return result;
}

} // namespace TavrinToastStyle
