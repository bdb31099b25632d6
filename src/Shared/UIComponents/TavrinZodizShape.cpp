/*
 * Builds the notch outline from two radii and a rectangle. Both ways of setting the radii clean
 * them first, so the path can use them unchecked.
 */
#include "Shared/UIComponents/TavrinZodizShape.h"

#include <cmath>

namespace {

// A negative radius, or one that is not a number, draws nothing sensible.
double sanitized(double radius) {
    // NaN needs its own test because it compares false with 0 and would otherwise pass through.
    return std::isnan(radius) || radius < 0 ? 0.0 : radius;
}

} // namespace

TavrinZodizShape::TavrinZodizShape(double topRadius, double bottomRadius)
    : upper_(sanitized(topRadius)), lower_(sanitized(bottomRadius)) {}

void TavrinZodizShape::setAnimatableData(std::pair<double, double> radii) {
    upper_ = sanitized(radii.first);
    lower_ = sanitized(radii.second);
}

std::vector<TavrinZodizShape::Element> TavrinZodizShape::path(const platform::Rect& rect) const {
    // Written as a negated comparison so that a NaN width or height is also turned away.
    if (!(rect.width > 0) || !(rect.height > 0)) {
        return {};
    }
    using Kind = Element::Kind;
    const double x0 = rect.x;
    const double x1 = rect.x + rect.width;
    const double y0 = rect.y;
    const double y1 = rect.y + rect.height;
    const double u = upper_;
    const double l = lower_;
    // Runs down the left side, along the bottom and up the right; the close draws the top edge.
    // For a 100 × 40 rectangle at the origin with radii 6 and 9, the left side is at x = 6 from y
    // = 6 to 31, and the bottom runs from x = 15 to 85.
    return {
        {Kind::move, {x0, y0}, {}, {}},
        {Kind::curve, {x0 + u, y0 + u}, {x0 + 2 * u / 3, y0}, {x0 + u, y0 + u / 3}},
        {Kind::line, {x0 + u, y1 - l}, {}, {}},
        {Kind::curve, {x0 + u + l, y1}, {x0 + u, y1 - l / 3}, {x0 + u + l / 3, y1}},
        {Kind::line, {x1 - u - l, y1}, {}, {}},
        {Kind::curve, {x1 - u, y1 - l}, {x1 - u - l / 3, y1}, {x1 - u, y1 - l / 3}},
        {Kind::line, {x1 - u, y0 + u}, {}, {}},
        {Kind::curve, {x1, y0}, {x1 - u, y0 + u / 3}, {x1 - 2 * u / 3, y0}},
        {Kind::close, {}, {}, {}},
    };
}

TavrinZodizShape TavrinZodizShape::interpolated(const TavrinZodizShape& from, const TavrinZodizShape& to,
                                                double t) {
    // t is not clamped, so an overshooting curve goes past the target. From 4 to 0 at t = 1.1
    // gives −0.4, which the constructor turns into 0.
    return {from.upper_ + (to.upper_ - from.upper_) * t, from.lower_ + (to.lower_ - from.lower_) * t};
}
