#include "Shared/UIComponents/DesignSystem/Components/ContinuousCornerOutline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using platform::Point;
using Segment = ContinuousCornerOutline::Segment;

// A point of one corner as distances, in radii, from the two edges that meet
// there: x along the edge the outline arrives on, y along the one it leaves
// by. The curve is symmetric about the corner's diagonal.
using CornerPoint = platform::Point;
struct CornerStep final {
    Segment::Kind kind;
    CornerPoint c1;
    CornerPoint c2;
    CornerPoint to;
};

constexpr std::array<CornerStep, 5> kCorner{{
    {Segment::Kind::cubic, {1.08849296, 0}, {0.86840694, 0}, {0.66993427, 0.06549600}},
    {Segment::Kind::line, {}, {}, {0.63149399, 0.07491100}},
    {Segment::Kind::cubic, {0.37282392, 0.16905899}, {0.16905899, 0.37282392}, {0.07491100, 0.63149399}},
    {Segment::Kind::line, {}, {}, {0.06549600, 0.66993427}},
    {Segment::Kind::cubic, {0, 0.86840694}, {0, 1.08849296}, {0, ContinuousCornerOutline::kCornerExtent}},
}};

enum class Corner { topRight, bottomRight, bottomLeft, topLeft };

// The rectangle with its corner radius, in view coordinates (y down: minY()
// is the top edge).
struct Frame final {
    platform::Rect rect;
    double r;

    Point place(Corner corner, CornerPoint p) const {
        switch (corner) {
        case Corner::topRight:
            return {rect.maxX() - p.x * r, rect.minY() + p.y * r};
        case Corner::bottomRight:
            return {rect.maxX() - p.y * r, rect.maxY() - p.x * r};
        case Corner::bottomLeft:
            return {rect.minX() + p.x * r, rect.maxY() - p.y * r};
        case Corner::topLeft:
            return {rect.minX() + p.y * r, rect.minY() + p.x * r};
        }
        return {};
    }
};

bool isFiniteValue(double v) {
    return std::isfinite(v);
}

} // namespace

ContinuousCornerOutline ContinuousCornerOutline::make(const platform::Rect& rect, double radius) {
    ContinuousCornerOutline outline;
    if (!isFiniteValue(rect.x) || !isFiniteValue(rect.y) || !isFiniteValue(rect.width) ||
        !isFiniteValue(rect.height) || rect.width <= 0 || rect.height <= 0) {
        return outline;
    }
    double r = isFiniteValue(radius) ? std::max(radius, 0.0) : 0.0;
    r = std::min(r, std::min(rect.width, rect.height) / 2 / kCornerExtent);
    const Frame frame{rect, r};

    const CornerPoint entry{kCornerExtent, 0};
    outline.start = frame.place(Corner::topLeft, CornerPoint{0, kCornerExtent});
    for (const Corner corner : {Corner::topRight, Corner::bottomRight, Corner::bottomLeft, Corner::topLeft}) {
        outline.segments.push_back({Segment::Kind::line, {}, {}, frame.place(corner, entry)});
        for (const auto& step : kCorner) {
            outline.segments.push_back({step.kind, frame.place(corner, step.c1), frame.place(corner, step.c2),
                                        frame.place(corner, step.to)});
        }
    }
    // The last corner's end is the start; state it exactly.
    outline.segments.back().to = outline.start;
    return outline;
}
