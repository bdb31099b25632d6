/*
 * Checks how a list of values becomes the points of a small line chart, and how that line is
 * closed into an area. Each value is divided by the maximum, limited to the range 0 to 1 and
 * placed in a band that stays 4 points from the top and bottom, with y growing downwards. The
 * points are then the input of the area function, so they have to be finite even when the values
 * are not.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinSparklineModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

namespace M = TavrinSparklineModel;
using platform::Point;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(TavrinSparklineModel, PointsSpanTheWidthAndKeepFourPointsOffTheEdges) {
    struct Case {
        const char* name;
        std::vector<double> values;
        double maxValue;
        platform::Size size;
        std::vector<Point> points;
    };
    // In a frame 40 high the band is 32, so y = 36 - ratio * 32: 25 of 100 gives 28 and 50 gives
    // 20. The horizontal step is the width over one less than the count, as in 80 / 4 = 20, and a
    // single value sits at x = 0. An empty list or a maximum that is zero, negative or NaN yields
    // no points.
    const Case cases[] = {
        {"empty", {}, 100, {100, 40}, {}},
        {"zero-maximum", {1, 2}, 0, {100, 40}, {}},
        {"negative-maximum", {1, 2}, -5, {100, 40}, {}},
        {"nan-maximum", {1, 2}, nan, {100, 40}, {}},
        {"single-value-at-left", {50}, 100, {100, 40}, {{0, 20}}},
        {"two-at-the-edges", {0, 100}, 100, {100, 40}, {{0, 36}, {100, 4}}},
        {"evenly-spaced",
         {25, 50, 75, 100, 0},
         100,
         {80, 40},
         {{0, 28}, {20, 20}, {40, 12}, {60, 4}, {80, 36}}},
        // Above the maximum lies on the top of the band, at or below zero on its bottom.
        {"clamped", {150, inf, -20, -inf}, 100, {30, 40}, {{0, 4}, {10, 4}, {20, 36}, {30, 36}}},
        // No room for a band: a flat line 4 points above the bottom.
        {"flat-in-a-low-frame", {0, 50, 100}, 100, {20, 8}, {{0, 4}, {10, 4}, {20, 4}}},
        {"flat-lower-still", {0, 100}, 100, {20, 5}, {{0, 1}, {20, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::points(c.values, c.maxValue, c.size), c.points) << c.name;
    }
}

TEST(TavrinSparklineModel, ARatioThatIsNotANumberLiesOnTheBottom) {
    // NaN itself, and an infinite value against an infinite maximum (inf/inf).
    const auto points = M::points({nan, 100, inf, -inf}, 100, {30, 40});
    EXPECT_EQ(points, (std::vector<Point>{{0, 36}, {10, 4}, {20, 4}, {30, 36}}));
    // An infinite maximum is accepted, unlike a NaN one. The value 5 gives a ratio of 0, and inf /
    // inf is NaN, so all three points land on y = 36.
    const auto unbounded = M::points({inf, 5, nan}, inf, {20, 40});
    EXPECT_EQ(unbounded, (std::vector<Point>{{0, 36}, {10, 36}, {20, 36}}));
    for (const auto& point : M::area(unbounded, 40)) {
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    }
}

TEST(TavrinSparklineModel, AreaRunsDownToTheBottomEdgeUnderTheEnds) {
    const std::vector<Point> line{{0, 28}, {40, 12}, {80, 36}};
    EXPECT_EQ(M::area(line, 40), (std::vector<Point>{{0, 40}, {0, 28}, {40, 12}, {80, 36}, {80, 40}}));
    // An empty line has no ends to run down from, so no corner points are added.
    EXPECT_TRUE(M::area({}, 40).empty());
}

} // namespace
