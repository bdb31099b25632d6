#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a segmented control decides apart from painting: its sizes, which
// parts of a segment show, the colours of each state, where the segments and
// the sliding thumb sit, and how the keys move the choice. Lengths in points,
// view coordinates (y down).
namespace SegmentedControlLayout {

inline constexpr double kTrackPadding = 3;
inline constexpr double kTrackRadius = 9;
inline constexpr double kThumbRadius = 6;
inline constexpr double kSegmentPadding = 10;
inline constexpr double kLabelSpacing = 5;
inline constexpr double kBorderWidth = 1;
inline constexpr double kThumbShadowRadius = 1.5;
inline constexpr double kThumbShadowOffsetY = 0.5;

inline constexpr TavrinTextStyle kIconStyle = TavrinTextStyle::system(10.5, TavrinFontWeight::semibold);
inline constexpr TavrinTextStyle kMetricTitleStyle =
    TavrinTextStyle::metricOf(11, TavrinFontWeight::semibold);
inline constexpr TavrinTextStyle kCountStyle = TavrinTextStyle::metric;

// The track's height: taller in the hub window than in the notch.
double trackHeight(bool isWindow);
// A segment is the track less its padding above and below.
double segmentHeight(bool isWindow);

// Which pieces one segment's label shows.
struct Parts final {
    bool icon = false;
    bool title = false;
    bool count = false;

    friend constexpr bool operator==(const Parts&, const Parts&) = default;
};
// A symbol-only segment still shows its title when it has no symbol, so a
// segment is never blank.
Parts parts(bool hasSymbol, bool hasCount, bool showsTitles);

// The measured widths of the pieces, as drawn at the current text scale.
struct PartWidths final {
    double icon = 0;
    double title = 0;
    double count = 0;
};
// The label's width: the pieces shown and the spacing between them only
// (an absent count leaves no gap behind the title).
double labelWidth(const Parts& parts, const PartWidths& widths);
// A segment's width at its content's size: the label and its side padding.
double naturalSegmentWidth(double labelWidth);

TavrinTextStyle titleStyle(bool usesMetricFont, bool selected);
// The count in plain decimal digits.
std::string countText(long long count);
// The tooltip: the help text when there is one; otherwise the title for a
// segment whose title is hidden; otherwise none (empty).
std::string tooltip(const std::optional<std::string>& help, const std::string& title, bool showsTitles);

struct Geometry final {
    platform::Rect track;
    std::vector<platform::Rect> segments;
};
// The row laid out in a widget `offeredWidth` wide. Segments sit side by
// side without gaps inside the track's padding. When `fillsWidth` they share
// the offered width equally; otherwise each is as wide as its content and
// the track, as wide as its segments plus the padding, is centred.
Geometry layout(const std::vector<double>& naturalSegmentWidths, bool fillsWidth, double offeredWidth,
                bool isWindow);
// The row's own width: its segments plus the padding (6 for an empty row).
double naturalWidth(const std::vector<double>& naturalSegmentWidths);

// The thumb on its way from one segment to another: `progress` runs from 0
// (at `from`) to 1 (at `to`); a spring may carry it a little past 1.
platform::Rect thumbFrame(const platform::Rect& from, const platform::Rect& to, double progress);

// Colours.
TavrinRGB trackFill(const TavrinTheme& theme);
TavrinRGB border(const TavrinTheme& theme);
TavrinRGB thumbFill(const TavrinTheme& theme);
// A faint shadow under the thumb in the light look only.
TavrinRGB thumbShadow(const TavrinTheme& theme);
// The icon and title colour.
TavrinRGB labelColor(const TavrinTheme& theme, bool selected);
TavrinRGB countColor(const TavrinTheme& theme);

// The segment an arrow key chooses from the current one: the neighbour in
// `step`'s direction, staying at the ends; from no choice, the first
// segment going forward and the last going back. None for an empty row.
std::optional<std::size_t> steppedIndex(std::optional<std::size_t> current, std::size_t count, int step);

} // namespace SegmentedControlLayout
