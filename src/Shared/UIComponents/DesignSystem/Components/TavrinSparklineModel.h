#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <vector>

// The sparkline's shape apart from painting: a line through the values
// from the left edge to the right edge, each scaled against a fixed maximum
// (never against the other values), over a faint area down to the bottom
// edge. Lengths in points, view coordinates (origin top left, y down).
namespace TavrinSparklineModel {

// The line keeps this much room above the bottom edge and below the top.
inline constexpr double kInset = 4;
inline constexpr double kLineWidth = 1.6;
inline constexpr double kMiterLimit = 10;

// One point per value, in order, for an area of `size`. Nothing when there
// are no values or the maximum is not above 0. A ratio of value to maximum
// beyond 0...1 lies on the nearer end of the band; one that is not a number
// (a NaN value, or infinity against an infinite maximum) counts as 0.
std::vector<platform::Point> points(const std::vector<double>& values, double maxValue, platform::Size size);
// The filled area's outline: from the bottom edge under the first point,
// through every point, down to the bottom edge under the last; nothing
// without points.
std::vector<platform::Point> area(const std::vector<platform::Point>& points, double height);

TavrinRGB lineColor(const TavrinTheme& theme);
TavrinRGB fillColor(const TavrinTheme& theme);

} // namespace TavrinSparklineModel
