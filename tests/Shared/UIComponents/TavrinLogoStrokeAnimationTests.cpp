#include "Shared/UIComponents/TavrinLogoStrokeAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using platform::Point;

double polylineLength(const std::vector<Point>& points) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return total;
}

TEST(TavrinLogoStrokePath, TrimsByTheFlattenedLength) {
    const TavrinLogoStrokePath path(TavrinLogoShape().path({0, 0, 120, 120}));
    ASSERT_GT(path.length(), 0);
    // The polyline closes on the outline's starting point.
    EXPECT_EQ(path.points().front(), path.points().back());
    struct Row {
        const char* name;
        double fraction;
        double share; // of the whole length
    };
    const Row rows[] = {
        {"none", 0, 0},
        {"quarter", 0.25, 0.25},
        {"half", 0.5, 0.5},
        {"whole", 1, 1},
        {"beyond", 1.7, 1},
        {"negative", -0.2, 0},
        {"notANumber", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto traced = path.trimmed(row.fraction);
        if (row.share == 0) {
            EXPECT_LT(traced.size(), 2u);
            continue;
        }
        EXPECT_EQ(traced.front(), path.points().front());
        EXPECT_NEAR(polylineLength(traced), row.share * path.length(), 1e-6 * path.length());
    }
}

TEST(TavrinLogoStrokePath, FlatteningKeepsCloseToTheCurves) {
    // A quarter circle of radius 100 as one cubic: the chords must add up to
    // its arc length to within a third of a percent.
    using Kind = TavrinLogoShape::Element::Kind;
    const double k = 0.5522847498 * 100;
    const std::vector<TavrinLogoShape::Element> arc{
        {Kind::move, {100, 0}, {}, {}},
        {Kind::curve, {0, 100}, {100, k}, {k, 100}},
    };
    EXPECT_NEAR(TavrinLogoStrokePath(arc).length(), std::numbers::pi * 50, 0.5);
    EXPECT_NEAR(TavrinLogoStrokePath({}).length(), 0, 0);
}

} // namespace
