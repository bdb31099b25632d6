#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string_view>

// What the single-line text field decides, apart from painting: its fixed
// metrics, the colour of each of its parts and where the parts of its row go.
namespace TavrinTextFieldStyle {

inline constexpr double kHeight = TavrinTokens::Height::field;
inline constexpr double kCornerRadius = TavrinTokens::Radius::field;
// Leading and trailing padding of the row; nothing pads it vertically, the
// parts are centred in the fixed height instead.
inline constexpr double kHorizontalPadding = TavrinTokens::Space::m;
inline constexpr double kSpacing = 7;

inline constexpr TavrinTextStyle kInputStyle = TavrinTextStyle::body;
inline constexpr TavrinTextStyle kSymbolStyle = TavrinTextStyle::system(11, TavrinFontWeight::semibold);
inline constexpr TavrinTextStyle kClearGlyphStyle = TavrinTextStyle::system(11, TavrinFontWeight::regular);
inline constexpr std::string_view kClearSymbol = "xmark.circle.fill";

inline constexpr double kFocusedBorderWidth = 1.5;
inline constexpr double kFocusedBorderOpacity = 0.55;
inline constexpr double kBorderWidth = 1;

struct Border final {
    TavrinRGB color;
    double width = kBorderWidth;

    friend bool operator==(const Border&, const Border&) = default;
};

// The accent ring while the input has keyboard focus, the plain line
// otherwise; both lie inside the shape, so the field's size never changes.
Border border(const TavrinTheme& theme, bool isFocused);
TavrinRGB fill(const TavrinTheme& theme);
// The typed text.
TavrinRGB textColor(const TavrinTheme& theme);
// The placeholder, the leading symbol and the clear glyph share one muted ink.
TavrinRGB mutedInk(const TavrinTheme& theme);

// One part of the row along the field's width.
struct Span final {
    double x = 0;
    double width = 0;

    double maxX() const { return x + width; }
    friend bool operator==(const Span&, const Span&) = default;
};

struct Row final {
    std::optional<Span> symbol;
    Span input;
    std::optional<Span> clear;
};

// The row in a field `fieldWidth` wide: the symbol (when it has a width), the
// input taking whatever width remains, the clear button (when it has a width)
// at the trailing end. A field too narrow for its parts leaves the input
// 0 wide; a negative or non-finite width counts as 0.
Row row(double fieldWidth, std::optional<double> symbolWidth, std::optional<double> clearWidth);

// Where a part `partHeight` tall starts so that it sits centred in the field.
double centredTop(double partHeight);

} // namespace TavrinTextFieldStyle
