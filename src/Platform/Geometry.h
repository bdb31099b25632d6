#pragma once

#include <algorithm>

// Points, sizes and rectangles in points: the one geometry vocabulary of the
// program, from screen frames down to the layout of a single control.
//
// Global frames (screens, windows, the notch panel, the pointer location) keep
// the system's convention: the origin at the bottom left of the primary
// screen, y growing upwards, so minY() is a frame's bottom edge and maxY() its
// top edge. Only QtScreenCoordinates converts them to and from Qt's top-left
// coordinates.
//
// Layout maths for one view (its controls, its light effects) uses the same
// types in the view's own coordinates instead: the origin at its top left and
// y growing downwards, as Qt paints, so there minY() is the top edge. Each
// such layout says so where it is declared.
namespace platform {

struct Point final {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size final {
    double width = 0;
    double height = 0;

    // Zero in both directions: what a layout reads as "never laid out yet".
    constexpr bool isZero() const { return width == 0 && height == 0; }

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect final {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rect make(Point origin, Size size) {
        return {origin.x, origin.y, size.width, size.height};
    }

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }

    // The edges hold for negative widths and heights too.
    constexpr double minX() const { return std::min(x, x + width); }
    constexpr double maxX() const { return std::max(x, x + width); }
    constexpr double midX() const { return x + width / 2; }
    constexpr double minY() const { return std::min(y, y + height); }
    constexpr double maxY() const { return std::max(y, y + height); }
    constexpr double midY() const { return y + height / 2; }
    constexpr Point center() const { return {midX(), midY()}; }

    // The low edges inside, the high edges outside (left and bottom in global
    // coordinates), so that frames laid edge to edge never both claim a point.
    constexpr bool contains(Point p) const {
        return width != 0 && height != 0 && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
