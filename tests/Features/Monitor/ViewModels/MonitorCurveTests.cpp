/*
 * Checks the smooth curve drawn through chart points, from the tangent at each point to lookup by
 * x and the Bézier segments of the path. The curve computes its tangents from its points, and both
 * point() and segments() are expected to describe the same line. Expected numbers are small enough
 * to derive by hand, including those for points that share one x.
 */
#include "Features/Monitor/ViewModels/MonitorCurve.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<MonitorChartPoint>;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct SlopeCase {
    const char* name;
    Points points;
    std::vector<double> slopes;
};

class MonitorCurveSlopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(MonitorCurveSlopes, FollowTheMonotoneTangents) {
    const auto& c = GetParam();
    const auto slopes = MonitorCurve::slopes(c.points);
    // Stops the test on a length mismatch, since the loop indexes both vectors.
    ASSERT_EQ(slopes.size(), c.slopes.size());
    for (std::size_t i = 0; i < slopes.size(); ++i) {
        EXPECT_NEAR(slopes[i], c.slopes[i], 1e-6) << "slope " << i;
    }
}

// End points take their only secant; an inner point takes the mean of its two, or 0 if either is
// flat or they turn. In "steepRise" the secants are 0.1 and 9.9, so the middle starts at 5.
// Relative to 0.1 the tangents are 1 and 50, and 1 + 2500 exceeds 9, so both are scaled by about
// 0.05999: 0.1 to 0.0059988 and 5 to 0.29994.
INSTANTIATE_TEST_SUITE_P(
    Table, MonitorCurveSlopes,
    ::testing::Values(SlopeCase{"none", {}, {}}, SlopeCase{"onePoint", {{3, 4}}, {0}},
                      SlopeCase{"flatTopAndTurn", {{0, 0}, {1, 1}, {2, 1}, {3, 0}}, {1, 0, 0, -1}},
                      // The first interval's tangents are cut back by 3 / sqrt(2501).
                      SlopeCase{"steepRise", {{0, 0}, {1, 0.1}, {2, 10}}, {0.0059988, 0.2999400, 9.9}},
                      // Two samples on one date: their secant counts as 0.
                      SlopeCase{"sharedX", {{0, 0}, {0, 5}, {10, 5}}, {0, 0, 0}},
                      SlopeCase{"straightLine", {{0, 0}, {1, 2}, {2, 4}}, {2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorCurve, PointAtXInterpolatesOnTheDrawnCurve) {
    const MonitorCurve curve({{0, 0}, {10, 10}, {20, 10}});
    ASSERT_EQ(curve.tangents, (std::vector<double>{1, 0, 0}));

    // Halfway along, the cubic gives the mean height 5 plus width × tangent / 8, that is 10 × 1 /
    // 8 = 1.25. A straight line would give 5.
    const auto mid = curve.point(5);
    ASSERT_TRUE(mid);
    EXPECT_DOUBLE_EQ(mid->x, 5);
    EXPECT_DOUBLE_EQ(mid->y, 6.25);
    const auto flat = curve.point(15);
    ASSERT_TRUE(flat);
    EXPECT_DOUBLE_EQ(flat->y, 10);
    EXPECT_EQ(curve.point(20), (MonitorChartPoint{20, 10}));
    // Outside the first and last x there is no value; the curve is not extended.
    EXPECT_FALSE(curve.point(25));
    EXPECT_FALSE(curve.point(-0.01));
    EXPECT_FALSE(MonitorCurve().point(0));
}

TEST(MonitorCurve, ZeroWidthIntervalGivesItsLaterPoint) {
    // The lookup must not divide by the zero width between the first two points.
    const MonitorCurve curve({{0, 0}, {0, 5}, {10, 5}});
    EXPECT_EQ(curve.point(0), (MonitorChartPoint{0, 5}));
    // And the path joins them with a vertical straight segment.
    const auto segments = curve.segments();
    ASSERT_EQ(segments.size(), 2U);
    EXPECT_EQ(segments[0].control1, (MonitorChartPoint{0, 0}));
    EXPECT_EQ(segments[0].control2, (MonitorChartPoint{0, 5}));
}

TEST(MonitorCurve, SinglePointIsFoundOnlyAtItsX) {
    const MonitorCurve curve({{4, 7}});
    EXPECT_EQ(curve.point(4), (MonitorChartPoint{4, 7}));
    EXPECT_FALSE(curve.point(4.5));
    EXPECT_TRUE(curve.segments().empty());
}

TEST(MonitorCurve, SegmentsUseATangentThirdOfTheWidth) {
    const MonitorCurve curve({{0, 0}, {3, 3}, {6, 3}});
    const auto segments = curve.segments();
    ASSERT_EQ(segments.size(), 2U);
    // h = 1; tangents [1, 0, 0].
    EXPECT_EQ(segments[0].control1, (MonitorChartPoint{1, 1}));
    EXPECT_EQ(segments[0].control2, (MonitorChartPoint{2, 3}));
    EXPECT_EQ(segments[0].to, (MonitorChartPoint{3, 3}));
    EXPECT_EQ(segments[1].control1, (MonitorChartPoint{4, 3}));
}

} // namespace
