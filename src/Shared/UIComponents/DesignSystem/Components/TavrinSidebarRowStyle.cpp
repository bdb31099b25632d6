#include "Shared/UIComponents/DesignSystem/Components/TavrinSidebarRowStyle.h"

#include <algorithm>

namespace TavrinSidebarRowStyle {

TavrinSidebarRowLook look(const TavrinTheme& theme, bool isSelected, bool isHovered) {
    TavrinSidebarRowLook result;
    if (isSelected) {
        result.fill = theme.controlOn();
    } else if (isHovered) {
        result.fill = theme.hoverFill();
    }
    result.symbol = isSelected ? theme.accentText() : theme.textSecondary();
    result.title = theme.textPrimary();
    result.titleStyle = isSelected ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body;
    return result;
}

TavrinRGB valueColor(const TavrinTheme& theme, bool isLive) {
    return isLive ? theme.accentText() : theme.textTertiary();
}

namespace {

// Everything but the title: padding, symbol, the gaps around the title and
// the spacer, and the trailing view with its gap.
double fixedWidth(std::optional<double> trailingWidth) {
    double width = 2 * horizontalPadding + symbolFrameWidth + spacing + spacing + minimumSpacer;
    if (trailingWidth) {
        width += spacing + std::max(*trailingWidth, 0.0);
    }
    return width;
}

} // namespace

TavrinSidebarRowFrames frames(double rowWidth, double idealTitleWidth, std::optional<double> trailingWidth) {
    TavrinSidebarRowFrames result;
    result.symbolX = horizontalPadding;
    result.titleX = horizontalPadding + symbolFrameWidth + spacing;
    result.titleWidth = std::clamp(rowWidth - fixedWidth(trailingWidth), 0.0, std::max(idealTitleWidth, 0.0));
    if (trailingWidth) {
        result.trailingX = std::max(rowWidth - horizontalPadding - std::max(*trailingWidth, 0.0),
                                    result.titleX + result.titleWidth + spacing + minimumSpacer + spacing);
    }
    return result;
}

double idealWidth(double idealTitleWidth, std::optional<double> trailingWidth) {
    return fixedWidth(trailingWidth) + std::max(idealTitleWidth, 0.0);
}

} // namespace TavrinSidebarRowStyle
