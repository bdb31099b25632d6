/*
 * Takes the field's colours from the theme and lays out its row from measured widths. The row is
 * worked out inwards from both padded ends, the symbol from the left and the clear button from the
 * right, and the input gets what lies between.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinTextFieldStyle.h"

#include <algorithm>
#include <cmath>

namespace TavrinTextFieldStyle {

namespace {

// NaN and infinity become 0 just as negatives do, so a bad measurement can't spread into the
// positions computed from it.
double length(double value) {
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

} // namespace

Border border(const TavrinTheme& theme, bool isFocused) {
    if (isFocused) {
        const TavrinRGB& accent = theme.brandColors.accent;
        // Scales the accent's own alpha instead of replacing it: 0.8 becomes 0.44.
        return {accent.withAlpha(accent.alpha * kFocusedBorderOpacity), kFocusedBorderWidth};
    }
    return {theme.hairline(), kBorderWidth};
}

TavrinRGB fill(const TavrinTheme& theme) {
    return theme.neutrals.control;
}

TavrinRGB textColor(const TavrinTheme& theme) {
    return theme.neutrals.textPrimary;
}

TavrinRGB mutedInk(const TavrinTheme& theme) {
    return theme.textTertiary();
}

Row row(double fieldWidth, std::optional<double> symbolWidth, std::optional<double> clearWidth) {
    const double width = length(fieldWidth);
    Row result;
    double x = kHorizontalPadding;
    if (symbolWidth) {
        result.symbol = Span{x, length(*symbolWidth)};
        x = result.symbol->maxX() + kSpacing;
    }
    double end = width - kHorizontalPadding;
    if (clearWidth) {
        const double w = length(*clearWidth);
        // The clear button keeps the trailing padding even when space runs
        // out, so it never slides under the rounded edge.
        result.clear = Span{end - w, w};
        end = result.clear->x - kSpacing;
    }
    // When the parts collide, end lies left of x; the width stops at 0 and the input still starts
    // after the symbol.
    result.input = Span{x, std::max(end - x, 0.0)};
    return result;
}

double centredTop(double partHeight) {
    return (kHeight - length(partHeight)) / 2;
}

} // namespace TavrinTextFieldStyle
