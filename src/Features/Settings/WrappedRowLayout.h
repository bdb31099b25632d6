#pragma once

#include "Platform/Geometry.h"

#include <vector>

// Where the pieces of a row go when the width may not hold them all on one
// line: in their order, left to right, on as few lines as that width allows,
// and with those lines as even as they can be, so that a row that just misses
// fitting does not leave one piece alone below the others. Each line is as
// high as its highest piece, and its pieces are centred on it. Widget
// coordinates: the origin top left, y down, in points.
namespace WrappedRowLayout {

struct Frames final {
    // One frame for each piece, in the order given.
    std::vector<platform::Rect> pieces;
    // The widest line and all the lines with the gaps between them.
    platform::Size size;
    std::size_t lineCount = 0;
};

// The width the pieces take side by side on one line.
double singleLineWidth(const std::vector<platform::Size>& pieces, double spacing);

// The frames in a row `width` wide, with `spacing` between two pieces of a
// line and `lineSpacing` between two lines. A piece wider than the row has a
// line of its own and is given the row's width.
Frames frames(double width, const std::vector<platform::Size>& pieces, double spacing, double lineSpacing);

} // namespace WrappedRowLayout
