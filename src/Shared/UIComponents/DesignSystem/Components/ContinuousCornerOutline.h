#pragma once

#include "Platform/Geometry.h"

#include <vector>

// The outline of a rounded rectangle whose corners use the continuous
// (curvature-smooth) style: each corner eases out of the straight edge over
// about 1.53 × its radius instead of meeting a circular arc abruptly.
// Coordinates are a view's (y grows downwards); the outline runs clockwise
// on screen from the top edge. Pure geometry, so painting only converts it.
struct ContinuousCornerOutline final {
    struct Segment final {
        enum class Kind { line, cubic };
        Kind kind = Kind::line;
        platform::Point control1; // cubics only
        platform::Point control2; // cubics only
        platform::Point to;
    };

    platform::Point start;
    // Closed: the last segment ends at `start`. Empty for a rectangle with no
    // area or with a non-finite edge.
    std::vector<Segment> segments;

    bool isEmpty() const { return segments.empty(); }

    // How far a corner reaches along each edge, in radii.
    static constexpr double kCornerExtent = 1.52866483;

    // The outline of `rect` with corner radius `radius`. A radius whose
    // corners would not fit on the shorter edge is reduced until they do; a
    // negative or non-finite radius counts as 0.
    static ContinuousCornerOutline make(const platform::Rect& rect, double radius);
};
