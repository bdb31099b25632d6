#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string_view>

// The colours of a suggestion bar.
struct TavrinSuggestionBarLook final {
    TavrinRGB fill;
    // 1 point inside the rounded edge.
    TavrinRGB border;
    TavrinRGB symbol;
    TavrinRGB text;

    friend bool operator==(const TavrinSuggestionBarLook&, const TavrinSuggestionBarLook&) = default;
};

// Where the bar's pieces go across its width (origin at its left edge).
struct TavrinSuggestionBarFrames final {
    double symbolX = 0;
    double textX = 0;
    double textWidth = 0;
    double actionX = 0;
    double dismissX = 0;
};

// The home page's one-row offer: a symbol, a sentence of up to two lines,
// an optional action button and an optional dismiss button.
namespace TavrinSuggestionBarStyle {

inline constexpr double spacing = TavrinTokens::Space::l;
inline constexpr double leadingPadding = TavrinTokens::Space::xl;
inline constexpr double trailingPadding = TavrinTokens::Space::s;
inline constexpr double minimumHeight = TavrinTokens::Height::suggestion;
inline constexpr double cornerRadius = TavrinTokens::Radius::small;
inline constexpr double borderWidth = 1;
inline constexpr double actionHeight = TavrinTokens::Height::secondaryButtonWindow;
inline constexpr int maximumLines = 2;
inline constexpr TavrinTextStyle symbolStyle = TavrinTextStyle::system(14, TavrinFontWeight::medium);
inline constexpr TavrinTextStyle textStyle = TavrinTextStyle::body;
inline constexpr std::string_view dismissSymbol = "xmark";

// Only the border follows increased contrast.
TavrinSuggestionBarLook look(const TavrinTheme& theme);

constexpr bool showsAction(bool hasTitle, bool hasAction) {
    return hasTitle && hasAction;
}

// The buttons keep their own widths; the text takes the rest of the bar.
TavrinSuggestionBarFrames frames(double barWidth, double symbolWidth, std::optional<double> actionWidth,
                                 std::optional<double> dismissWidth);

// At least 48; taller only when a piece needs more.
double height(double contentHeight);

} // namespace TavrinSuggestionBarStyle
