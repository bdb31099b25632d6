#pragma once

#include "Platform/Geometry.h"

#include <optional>
#include <utility>
#include <vector>

// The treemap's geometry: a rectangle divided into one rectangle per weight,
// each with an area in proportion to its weight, laid in strips along the
// shorter side of what is left for as long as a strip's worst aspect ratio
// does not get worse (the squarified method). Rectangles are in the view's
// own coordinates (origin top left, y down). Pure; safe on any thread.
namespace DiskMapLayout {

// One rectangle per weight, in the order of the weights. A weight that is
// negative or not finite counts as 0. With nothing to share out (no
// positive weight, or an empty rectangle) every weight gets (0, 0, 0, 0).
std::vector<platform::Rect> blocks(const std::vector<double>& weights, const platform::Rect& rect);

// One strip of `row` (areas in square points) against the leading or top
// edge of `rect`, whichever runs along its shorter side; also what is left.
std::pair<std::vector<platform::Rect>, platform::Rect> lay(const std::vector<double>& row,
                                                           const platform::Rect& rect);

// `rect` shrunk by `margin` on every side, when it is at least
// `minimum` + 2 × `margin` in both directions and all finite; none otherwise.
std::optional<platform::Rect> drawable(const platform::Rect& rect, double margin, double minimum);

} // namespace DiskMapLayout
