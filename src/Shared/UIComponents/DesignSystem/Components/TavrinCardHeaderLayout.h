#pragma once

#include "Platform/Geometry.h"

#include <optional>

// Where the pieces of a card's heading row go: the icon tile, the title over
// the subtitle, and trailing content pushed to the right edge. Widget
// coordinates: the origin top left, y down, in points.
namespace TavrinCardHeaderLayout {

struct Frames final {
    platform::Rect tile;
    platform::Rect title;
    platform::Rect subtitle;
    // Empty without trailing content.
    platform::Rect trailing;
    double height = 0;
};

inline constexpr double tileSize = 30;
// Between the children of the row: tile, text column, spacer, trailing.
inline constexpr double spacing = 12;
// Between the title and the subtitle.
inline constexpr double lineSpacing = 2;
// The spacer before the trailing content never gets shorter than this.
inline constexpr double minimumSpacer = 8;

// Where the text column starts: the tile and one gap.
constexpr double textLeading() {
    return tileSize + spacing;
}

// The width the text column gets in a row `rowWidth` wide: its ideal width
// when that fits, else what remains once the tile, the spacer with its gaps
// and the trailing content (which keeps its own width) have theirs. Never
// negative.
double columnWidth(double rowWidth, double idealColumnWidth, std::optional<double> trailingWidth);

// The frames for a column of that width whose title and subtitle, wrapped to
// it, are these heights. The row is as high as its highest child, and the
// tile, the column and the trailing content are centred on it.
Frames frames(double rowWidth, double columnWidth, double titleHeight, double subtitleHeight,
              std::optional<platform::Size> trailing);

} // namespace TavrinCardHeaderLayout
