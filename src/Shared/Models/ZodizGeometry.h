#pragma once

#include <algorithm>

// Geometry in points. Global screen coordinates keep the origin at the bottom
// left of the primary screen with y growing upwards, so "min Y" is the bottom
// edge and "max Y" the top edge of a frame.

struct ZodizPoint final {
    double x = 0;
    double y = 0;

    friend bool operator==(const ZodizPoint&, const ZodizPoint&) = default;
};

struct ZodizSize final {
    double width = 0;
    double height = 0;

    friend bool operator==(const ZodizSize&, const ZodizSize&) = default;
};

struct ZodizRect final {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr ZodizRect make(ZodizPoint origin, ZodizSize size) {
        return {origin.x, origin.y, size.width, size.height};
    }

    constexpr ZodizPoint origin() const { return {x, y}; }
    constexpr ZodizSize size() const { return {width, height}; }

    // The edges hold for negative widths and heights too.
    constexpr double minX() const { return std::min(x, x + width); }
    constexpr double maxX() const { return std::max(x, x + width); }
    constexpr double midX() const { return x + width / 2; }
    constexpr double minY() const { return std::min(y, y + height); }
    constexpr double maxY() const { return std::max(y, y + height); }
    constexpr double midY() const { return y + height / 2; }

    // Left and bottom edges inside, right and top edges outside, so that
    // frames laid edge to edge never both claim a point.
    constexpr bool contains(ZodizPoint p) const {
        return width != 0 && height != 0 && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }

    friend bool operator==(const ZodizRect&, const ZodizRect&) = default;
};
