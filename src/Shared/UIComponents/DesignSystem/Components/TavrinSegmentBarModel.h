#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the segment bar decides apart from painting: each part's share of
// the whole, the colour of the part at an index (the bar and the legend
// agree by index), where each part sits in the bar, and which parts the
// pointer over a legend row dims. Lengths in points, view coordinates.
namespace TavrinSegmentBarModel {

// One named part of the whole. `label` and `detail` are shown verbatim
// (callers pass localized text); only `value`'s share of the total counts.
struct Segment final {
    std::string id;
    std::string label;
    double value = 0;
    std::string detail;

    friend bool operator==(const Segment&, const Segment&) = default;
};

inline constexpr double kBarHeight = TavrinTokens::Height::segmentBar;
inline constexpr double kBarRadius = 4;
inline constexpr double kGap = 2;
inline constexpr double kDimmedOpacity = 0.3;
// Between the bar and the legend, and between legend rows.
inline constexpr double kLegendSpacing = 10;
inline constexpr double kRowSpacing = 4;
inline constexpr double kRowInset = 2;
inline constexpr double kDotSize = 8;
// Between the dot, the label, the flexible space and the detail; the
// flexible space is never narrower than kMinimumSpace.
inline constexpr double kRowItemSpacing = 8;
inline constexpr double kMinimumSpace = 4;

inline constexpr TavrinTextStyle kLabelStyle = TavrinTextStyle::callout;
inline constexpr TavrinTextStyle kDetailStyle{11.5, TavrinFontWeight::medium, TavrinFontDesign::standard,
                                              true};

// Each value's share of the total, in order. Negative values and values
// that are not finite count as 0; when nothing is left above 0 every share
// is 0.
std::vector<double> fractions(const std::vector<double>& values);

// The accent, the muted accent, then the tertiary text colour (the
// secondary one under increased contrast) fading by a quarter per index
// down to 35 %.
TavrinRGB color(const TavrinTheme& theme, std::size_t index);

// One drawn part of the bar: the segment's index, its left edge and width.
struct Piece final {
    std::size_t index = 0;
    double x = 0;
    double width = 0;

    friend bool operator==(const Piece&, const Piece&) = default;
};
// The parts with a share above 0, 2 points apart, filling `width` exactly;
// a part without a share takes neither room nor a gap.
std::vector<Piece> pieces(const std::vector<double>& fractions, double width);

// A part at full strength while nothing is highlighted or it is the one
// highlighted, dimmed otherwise.
double opacity(const std::optional<std::string>& highlighted, const std::string& id);
// The highlight after the pointer leaves the row of `id` (entering a row
// highlights it). A leave clears only its own highlight, so moving straight
// to the next row keeps that row highlighted in whichever order the two
// events come.
std::optional<std::string> highlightAfterLeave(const std::optional<std::string>& highlighted,
                                               const std::string& id);

// A legend row's height for the given line heights of label and detail.
double rowHeight(double labelLineHeight, double detailLineHeight);

// Where a legend row `size` big puts its dot, label and detail, for texts
// of the given natural widths: the detail at the trailing edge, whole; the
// label after the dot, cut short when the row leaves it too little room.
struct RowGeometry final {
    platform::Rect dot;
    platform::Rect label;
    platform::Rect detail;
};
RowGeometry rowGeometry(platform::Size size, double labelWidth, double detailWidth);
// The whole view's height: the bar, and the legend's rows when shown.
double height(std::size_t rowCount, bool showsLegend, double rowHeight);

TavrinRGB labelColor(const TavrinTheme& theme);
TavrinRGB detailColor(const TavrinTheme& theme);

} // namespace TavrinSegmentBarModel
