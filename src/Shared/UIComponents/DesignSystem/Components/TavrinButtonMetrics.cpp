/*
 * Turns a button's context (window or not, requested height, caption or not) into the lengths and
 * fonts of its face. Each layout settles its height first through resolvedHeight; the minimum
 * width of a button without a caption and the choice of title font then follow from that height,
 * so a requested size changes more than the height. Nothing is stored between calls.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"

#include <algorithm>
#include <cmath>

double TavrinButtonLayout::idealWidth(double contentWidth) const {
    // A negative content width counts as 0, so the padding is never eaten up: content 50 wide with
    // padding 14 asks for 50 + 28 = 78.
    return std::max(minimumWidth, std::max(contentWidth, 0.0) + 2 * horizontalPadding);
}

namespace TavrinButtonMetrics {

double defaultHeight(Kind kind, bool isWindow) {
    namespace H = TavrinTokens::Height;
    switch (kind) {
    case Kind::primary:
        return isWindow ? H::primaryButtonWindow : H::primaryButton;
    case Kind::secondary:
        return isWindow ? H::secondaryButtonWindow : H::secondaryButton;
    case Kind::icon:
        return isWindow ? H::iconButtonWindow : H::iconButton;
    }
    // Reached only by a value that is none of the enumerators, since every case above returns.
    return H::primaryButton;
}

double resolvedHeight(Kind kind, bool isWindow, std::optional<double> requested) {
    if (requested && std::isfinite(*requested) && *requested > 0) {
        return *requested;
    }
    return defaultHeight(kind, isWindow);
}

TavrinButtonLayout primary(bool isWindow, std::optional<double> fixedHeight, bool hasTitle, bool fillsWidth) {
    TavrinButtonLayout layout;
    layout.height = resolvedHeight(Kind::primary, isWindow, fixedHeight);
    layout.minimumWidth = hasTitle ? 0 : layout.height;
    layout.horizontalPadding = hasTitle ? 14 : 0;
    layout.spacing = 7;
    layout.symbolStyle = TavrinTextStyle::system(11, TavrinFontWeight::bold);
    // A low button cannot carry the body size comfortably.
    layout.titleStyle = layout.height < 30 ? TavrinTextStyle::calloutStrong : TavrinTextStyle::bodyStrong;
    layout.fillsWidth = fillsWidth;
    return layout;
}

TavrinButtonLayout secondary(bool isWindow, std::optional<double> fixedHeight, bool hasTitle,
                             bool fillsWidth) {
    TavrinButtonLayout layout;
    layout.height = resolvedHeight(Kind::secondary, isWindow, fixedHeight);
    // Judged on the resolved height, so a requested 27 takes padding 9 and the callout font, while
    // 28 takes 12 and the body font.
    const bool isLow = layout.height < 28;
    layout.minimumWidth = hasTitle ? 0 : layout.height;
    layout.horizontalPadding = hasTitle ? (isLow ? 9 : 12) : 0;
    layout.spacing = 6;
    layout.symbolStyle = TavrinTextStyle::system(11, TavrinFontWeight::semibold);
    layout.titleStyle = isLow ? TavrinTextStyle::calloutStrong : TavrinTextStyle::bodyMedium;
    layout.fillsWidth = fillsWidth;
    return layout;
}

double iconDiameter(bool isWindow, std::optional<double> size) {
    return resolvedHeight(Kind::icon, isWindow, size);
}

double iconSymbolSize(double diameter) {
    return roundHalfAwayFromZero(diameter * iconSymbolFraction);
}

double contentWidth(double leadingWidth, double titleWidth, double spacing) {
    const double leading = std::max(leadingWidth, 0.0);
    const double title = std::max(titleWidth, 0.0);
    // The gap counts only between two visible items: 11 and 40 with spacing 7 make 58, but 0 and
    // 40 make 40.
    const double gap = leading > 0 && title > 0 ? spacing : 0;
    return leading + gap + title;
}

double roundHalfAwayFromZero(double value) {
    return std::round(value);
}

} // namespace TavrinButtonMetrics
