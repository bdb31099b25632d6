/*
 * Checks the geometry of a rounded rectangle outline without drawing it. The tests build outlines
 * with make(), collect the extent of their points through boundsOf(), and compare that extent with
 * the input rectangle. They cover an ordinary radius, radii that have to be limited or ignored,
 * and rectangles that must give an empty outline.
 */
#include "Shared/UIComponents/DesignSystem/Components/ContinuousCornerOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using platform::Point;

// Starts inverted, minimum at plus infinity and maximum at minus infinity, so the first point
// added sets all four sides. With no points added, the minimum stays above the maximum.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
};

// Every point the outline names, control points included: a cubic stays in
// the hull of its points, so these bound the drawn curve.
Bounds boundsOf(const ContinuousCornerOutline& outline) {
    Bounds b;
    auto add = [&b](const Point& p) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    };
    add(outline.start);
    for (const auto& s : outline.segments) {
        add(s.to);
        // A segment of another kind is measured by its end point alone; its control points are not
        // read.
        if (s.kind == ContinuousCornerOutline::Segment::Kind::cubic) {
            add(s.control1);
            add(s.control2);
        }
    }
    return b;
}

constexpr double k = ContinuousCornerOutline::kCornerExtent;

TEST(ContinuousCornerOutlineTests, ClosedOutlineFillsItsRectangleExactlyAndIsSymmetric) {
    const auto outline = ContinuousCornerOutline::make({0, 0, 100, 30}, 9);
    ASSERT_FALSE(outline.isEmpty());
    // Compared exactly, not within a tolerance: the last segment has to land on the start point
    // itself to close the outline.
    EXPECT_EQ(outline.segments.back().to, outline.start);
    // A radius of 9 fits this rectangle, so the corner takes its full extent of k * 9 along the
    // edge, under the limit of 15 that half the height would set.
    EXPECT_DOUBLE_EQ(outline.start.x, k * 9);
    EXPECT_DOUBLE_EQ(outline.start.y, 0);
    // The top edge runs straight until the corner begins its ease.
    EXPECT_DOUBLE_EQ(outline.segments.front().to.x, 100 - k * 9);
    EXPECT_DOUBLE_EQ(outline.segments.front().to.y, 0);

    const auto b = boundsOf(outline);
    EXPECT_DOUBLE_EQ(b.minX, 0);
    EXPECT_DOUBLE_EQ(b.minY, 0);
    EXPECT_DOUBLE_EQ(b.maxX, 100);
    EXPECT_DOUBLE_EQ(b.maxY, 30);

    // Mirrored across both centre lines, every point has a partner.
    std::vector<Point> points;
    // The start point needs no entry of its own, since the last segment ends on it.
    for (const auto& s : outline.segments) {
        points.push_back(s.to);
    }
    for (const auto& p : points) {
        for (const Point mirror : {Point{100 - p.x, p.y}, Point{p.x, 30 - p.y}}) {
            EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                    [&](const Point& q) {
                                        return std::abs(q.x - mirror.x) < 1e-9 &&
                                               std::abs(q.y - mirror.y) < 1e-9;
                                    }))
                << p.x << "," << p.y;
        }
    }
}

TEST(ContinuousCornerOutlineTests, RadiusIsLimitedToWhatTheShorterEdgeHolds) {
    struct Row {
        const char* name;
        double radius;
        double startX;
    };
    // Half the shorter edge of the 20 x 10 rectangle is 5, so a radius of 50 starts the outline at
    // x = 5. Negative and NaN radii behave like 0: the outline starts in the corner itself and is
    // not empty.
    const Row rows[] = {
        {"too large", 50, 5},
        {"negative", -3, 0},
        {"not a number", std::nan(""), 0},
        {"zero", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto outline = ContinuousCornerOutline::make({0, 0, 20, 10}, row.radius);
        ASSERT_FALSE(outline.isEmpty());
        EXPECT_NEAR(outline.start.x, row.startX, 1e-9);
        const auto b = boundsOf(outline);
        EXPECT_GE(b.minX, 0);
        EXPECT_LE(b.maxX, 20);
        EXPECT_GE(b.minY, 0);
        EXPECT_LE(b.maxY, 10);
    }
}

TEST(ContinuousCornerOutlineTests, RectanglesWithoutAreaHaveNoOutline) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The first element names the pair type, which lets the other brace lists convert to it.
    for (const auto& [w, h] : {std::pair{0.0, 10.0}, {10.0, -1.0}, {nan, 10.0}, {10.0, inf}}) {
        EXPECT_TRUE(ContinuousCornerOutline::make({0, 0, w, h}, 4).isEmpty()) << w << "x" << h;
    }
    // The size is valid here; a NaN origin alone is enough to give no outline.
    EXPECT_TRUE(ContinuousCornerOutline::make({nan, 0, 10, 10}, 4).isEmpty());
}

} // namespace
