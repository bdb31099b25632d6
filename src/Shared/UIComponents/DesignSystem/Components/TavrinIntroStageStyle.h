#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <array>
#include <vector>

// The numbers of the intro stage's props: the miniature desktop, the window,
// the callout and the key cap. Pure; the props only draw what these give.
namespace TavrinIntroStageStyle {

// Desktop.
inline constexpr double menuBarHeight = 22;
inline constexpr double desktopRadius = 12;
inline constexpr double borderWidth = 1;
inline constexpr double menuBarOpacity = 0.72;
inline constexpr double restingZodizWidth = 150;
inline constexpr double restingZodizHeight = 22;
inline constexpr double restingZodizRadius = 8;
inline constexpr double barHeight = 5;
inline constexpr double barSpacing = 12;
inline constexpr double barInset = 12;
inline constexpr double barOpacity = 0.55;
inline constexpr std::array<double, 4> leadingBars = {30, 38, 32, 24};
inline constexpr std::array<double, 2> trailingBars = {18, 34};

// Window.
inline constexpr double titleBarHeight = 22;
inline constexpr double dividerHeight = 1;
inline constexpr double windowRadius = 10;
inline constexpr double dotSize = 7;
inline constexpr double titleSpacing = 5;
inline constexpr double titleInset = 9;
inline constexpr double dotOpacity = 0.45;
inline constexpr TavrinTextStyle titleStyle = TavrinTextStyle::system(10.5, TavrinFontWeight::medium);

// Callout.
inline constexpr TavrinTextStyle calloutStyle = TavrinTextStyle::calloutStrong;
inline constexpr double calloutVerticalInset = 6;
inline constexpr double calloutHorizontalInset = 11;

// Key cap.
inline constexpr TavrinTextStyle keyStyle = {13.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                             true};
inline constexpr double keyMinimumLabelWidth = 30;
inline constexpr double keyHeight = 28;
inline constexpr double keyInset = 4;
inline constexpr double keyRadius = 7;
// The hard edge below the cap that makes it look raised.
inline constexpr double keyEdge = 2;

// A soft shadow: its blur and how far down it falls.
struct Shadow final {
    double opacity = 0;
    double blur = 0;
    double offsetY = 0;
    friend constexpr bool operator==(const Shadow&, const Shadow&) = default;
};

// The opacity of the accent at the wallpaper's top-leading corner.
double wallpaperAccentOpacity(const TavrinTheme& theme);
// Windows and the notch cast this one; callouts a smaller one.
Shadow windowShadow(const TavrinTheme& theme);
Shadow calloutShadow(const TavrinTheme& theme);

// The menu bar's placeholders in a bar `width` wide, left to right: four at
// the leading edge, two at the trailing one, each centred vertically. Where
// the bar is too narrow the trailing group is pushed over the leading one,
// never past the leading inset.
std::vector<platform::Rect> menuBarPlaceholders(double width);
// The resting notch, centred at the top of a desktop `width` wide.
platform::Rect restingZodiz(double width);

// A window laid out at `design` and shown at `scale`: only the content
// area shrinks; the title bar and divider keep their size.
platform::Size windowContentSize(platform::Size design, double scale);
platform::Size windowSize(platform::Size design, double scale);
// The title's room between the dots and the matching clear space at the
// trailing edge, so it centres over the whole bar.
platform::Rect windowTitleRect(double windowWidth);

// The bubble around a text of `text` size.
platform::Size calloutSize(platform::Size text);
// The cap around a label of `label` size: at least 38 × 28.
platform::Size keySize(platform::Size label);

} // namespace TavrinIntroStageStyle
