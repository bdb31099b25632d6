/*
 * Checks an outline that narrows through two upper curves and rounds off below, built from a
 * rectangle and two radii. The tests cover the limits on the radii, rectangles without area, the
 * exact points of one outline, and blending between two shapes for animation.
 */
#include "Shared/UIComponents/TavrinZodizShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Kind = TavrinZodizShape::Element::Kind;
using platform::Point;

TEST(TavrinZodizShapeTests, RadiiAreNeverNegative) {
    const TavrinZodizShape shape(-4, 10);
    EXPECT_DOUBLE_EQ(shape.upperCornerRadius(), 0);
    EXPECT_DOUBLE_EQ(shape.lowerCornerRadius(), 10);
    TavrinZodizShape animated(6, 14);
    animated.setAnimatableData({-1, -1});
    EXPECT_EQ(animated.animatableData(), std::make_pair(0.0, 0.0));
    // NaN becomes 0 on its own; the other radius, 3, is still taken over.
    animated.setAnimatableData({std::numeric_limits<double>::quiet_NaN(), 3});
    EXPECT_EQ(animated.animatableData(), std::make_pair(0.0, 3.0));
}

TEST(TavrinZodizShapeTests, ARectangleWithoutAreaHasNoOutline) {
    const TavrinZodizShape shape(6, 14);
    EXPECT_TRUE(shape.path({0, 0, 0, 30}).empty());
    EXPECT_TRUE(shape.path({0, 0, 200, 0}).empty());
    EXPECT_TRUE(shape.path({0, 0, -5, 30}).empty());
}

TEST(TavrinZodizShapeTests, OutlineFlaresAtTheTopAndRoundsAtTheBottom) {
    // The sides stand in by the upper radius, at 10 + 6 = 16 and 210 - 6 = 204. The lower curves
    // start 12 above the bottom, at y = 20, and meet it 12 further in, at x = 28 and 192.
    const auto path = TavrinZodizShape(6, 12).path({10, 0, 200, 32});
    ASSERT_EQ(path.size(), 9U);
    const Kind kinds[] = {Kind::move,  Kind::curve, Kind::line,  Kind::curve, Kind::line,
                          Kind::curve, Kind::line,  Kind::curve, Kind::close};
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].kind, kinds[i]) << "step " << i + 1;
    }
    EXPECT_EQ(path[0].end, (Point{10, 0}));
    EXPECT_EQ(path[1].end, (Point{16, 6}));
    // Control points lie two thirds of the way from each end to the corner: 10 + 4 = 14 along the
    // top, and 6 - 4 = 2 up the side.
    EXPECT_EQ(path[1].control1, (Point{14, 0}));
    EXPECT_EQ(path[1].control2, (Point{16, 2}));
    EXPECT_EQ(path[2].end, (Point{16, 20}));
    EXPECT_EQ(path[3].end, (Point{28, 32}));
    EXPECT_EQ(path[3].control1, (Point{16, 28}));
    EXPECT_EQ(path[3].control2, (Point{20, 32}));
    EXPECT_EQ(path[4].end, (Point{192, 32}));
    EXPECT_EQ(path[5].end, (Point{204, 20}));
    EXPECT_EQ(path[5].control1, (Point{200, 32}));
    EXPECT_EQ(path[6].end, (Point{204, 6}));
    EXPECT_EQ(path[7].end, (Point{210, 0}));
    EXPECT_EQ(path[7].control2, (Point{206, 0}));
}

TEST(TavrinZodizShapeTests, ZeroRadiiTraceAPlainRectangleDownTheLeftSideFirst) {
    const auto path = TavrinZodizShape(0, 0).path({0, 0, 100, 40});
    // The curves stay in the list with radius 0 but end where they began, which is why each corner
    // appears twice.
    const Point corners[] = {{0, 0}, {0, 0}, {0, 40}, {0, 40}, {100, 40}, {100, 40}, {100, 0}, {100, 0}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(path[i].end, corners[i]) << "step " << i + 1;
    }
}

TEST(TavrinZodizShapeTests, InterpolationMovesBothRadiiTogether) {
    const TavrinZodizShape from(6, 14);
    const TavrinZodizShape to(10, 20);
    EXPECT_EQ(TavrinZodizShape::interpolated(from, to, 0), from);
    // Halfway between 6 and 10 is 8, and between 14 and 20 it is 17. At 1.2 the last case would
    // reach -2 and -4, which are held at 0.
    EXPECT_EQ(TavrinZodizShape::interpolated(from, to, 0.5), TavrinZodizShape(8, 17));
    EXPECT_EQ(TavrinZodizShape::interpolated(from, to, 1), to);
    // A spring that overshoots below zero still never draws a negative radius.
    EXPECT_EQ(TavrinZodizShape::interpolated(to, TavrinZodizShape(0, 0), 1.2), TavrinZodizShape(0, 0));
}

} // namespace
