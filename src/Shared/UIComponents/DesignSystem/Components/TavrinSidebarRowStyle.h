#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>

// What a sidebar row shows in one state.
struct TavrinSidebarRowLook final {
    // None: the row's ground shows through.
    std::optional<TavrinRGB> fill;
    TavrinRGB symbol;
    TavrinRGB title;
    TavrinTextStyle titleStyle;

    friend bool operator==(const TavrinSidebarRowLook&, const TavrinSidebarRowLook&) = default;
};

// Where a row's pieces go across its width (origin at the row's left edge).
struct TavrinSidebarRowFrames final {
    double symbolX = 0;
    double titleX = 0;
    double titleWidth = 0;
    // Only meaningful with a trailing view.
    double trailingX = 0;
};

// One entry of the hub window's sidebar, and the small value modules put
// at its right end.
namespace TavrinSidebarRowStyle {

inline constexpr double height = TavrinTokens::Height::sidebarRow;
inline constexpr double horizontalPadding = TavrinTokens::Space::m;
inline constexpr double spacing = TavrinTokens::Space::m;
inline constexpr double symbolFrameWidth = 18;
inline constexpr double minimumSpacer = TavrinTokens::Space::xxs;
inline constexpr double cornerRadius = 8;
inline constexpr TavrinTextStyle symbolStyle = TavrinTextStyle::system(14, TavrinFontWeight::medium);
inline constexpr TavrinTextStyle valueStyle{11.5, TavrinFontWeight::medium, TavrinFontDesign::standard, true};

// The selected fill wins over the hover fill; an idle row is clear. The
// title keeps its colour and only turns semibold when selected.
TavrinSidebarRowLook look(const TavrinTheme& theme, bool isSelected, bool isHovered);

// A live value takes the accent text; a quiet one the tertiary text, the
// secondary one under increased contrast.
TavrinRGB valueColor(const TavrinTheme& theme, bool isLive);

// The title takes what the symbol, the gaps, the spacer's minimum and the
// trailing view (which keeps its width) leave; the trailing view sits at
// the right end.
TavrinSidebarRowFrames frames(double rowWidth, double idealTitleWidth, std::optional<double> trailingWidth);

// The width at which nothing is cut.
double idealWidth(double idealTitleWidth, std::optional<double> trailingWidth);

} // namespace TavrinSidebarRowStyle
