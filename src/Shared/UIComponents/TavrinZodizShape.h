#pragma once

#include <utility>
#include <vector>

// The silhouette of the camera housing hanging from the top of the screen:
// a straight top edge across the whole rectangle, concave flares at the two
// top corners into the sides, and convex rounded bottom corners. Both radii
// are never negative; either can be animated.
class TavrinZodizShape final {
public:
    struct Point final {
        double x = 0;
        double y = 0;
        friend constexpr bool operator==(const Point&, const Point&) = default;
    };

    struct Element final {
        enum class Kind { move, line, curve, close };
        Kind kind = Kind::move;
        Point end;      // not used by close
        Point control1; // curves only
        Point control2; // curves only
        friend constexpr bool operator==(const Element&, const Element&) = default;
    };

    struct Rect final {
        double x = 0;
        double y = 0; // top edge; y grows downwards
        double width = 0;
        double height = 0;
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
    std::vector<Element> path(const Rect& rect) const;

    // The shape between two others at fraction t of an animation.
    static TavrinZodizShape interpolated(const TavrinZodizShape& from, const TavrinZodizShape& to, double t);

    friend bool operator==(const TavrinZodizShape&, const TavrinZodizShape&) = default;

private:
    double upper_ = 0;
    double lower_ = 0;
};
