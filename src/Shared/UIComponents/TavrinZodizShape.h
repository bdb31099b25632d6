#pragma once

#include "Platform/Geometry.h"

#include <utility>
#include <vector>

// The silhouette of the camera housing hanging from the top of the screen:
// a straight top edge across the whole rectangle, concave flares at the two
// top corners into the sides, and convex rounded bottom corners. Both radii
// are never negative; either can be animated. In the coordinates of the view
// that draws it: y grows downwards, so the rectangle's y is its top edge.
class TavrinZodizShape final {
public:
    struct Element final {
        enum class Kind { move, line, curve, close };
        Kind kind = Kind::move;
        platform::Point end;      // not used by close
        platform::Point control1; // curves only
        platform::Point control2; // curves only
        friend constexpr bool operator==(const Element&, const Element&) = default;
    };

    TavrinZodizShape(double topRadius, double bottomRadius);

    double upperCornerRadius() const { return upper_; }
    double lowerCornerRadius() const { return lower_; }

    // Both radii as one pair, the way an animation interpolates them.
    std::pair<double, double> animatableData() const { return {upper_, lower_}; }
    void setAnimatableData(std::pair<double, double> radii);

    // The closed outline for `rect`, made of cubic curves whose handles are
    // two thirds of the radius; empty when the rectangle has no area. The
    // radii are not limited to the rectangle's size.
    std::vector<Element> path(const platform::Rect& rect) const;

    // The shape between two others at fraction t of an animation.
    static TavrinZodizShape interpolated(const TavrinZodizShape& from, const TavrinZodizShape& to, double t);

    friend bool operator==(const TavrinZodizShape&, const TavrinZodizShape&) = default;

private:
    double upper_ = 0;
    double lower_ = 0;
};
