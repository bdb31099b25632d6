/*
 * Checks the pure functions that turn processor, gauge, swatch and rate readings into arc
 * fractions, colours, texts and repaint boxes, without building a widget. cpuFractions sets the
 * base for the processor ring: it bounds the two shares, and the centre text and spoken label must
 * agree with the arcs it yields. cpuArcChange then takes two such pairs of arcs and returns the
 * boxes to repaint between them. The remaining tests cover the gauge, the legend swatches and the
 * rate row, each by a table or a few fixed values.
 */
#include "Features/Monitor/ViewModels/MonitorRingsModel.h"

#include "MonitorTexts.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using namespace MonitorRingsModel;

TEST(MonitorRingsModelTests, ProcessorArcsNeverOverrunTheCircle) {
    struct Case {
        const char* name;
        std::optional<double> system;
        std::optional<double> user;
        double userArc;
        double systemArc;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"system gives way to user", 50, 70, 0.7, 0.3},
        {"user alone above 100 fills the ring", 10, 150, 1.0, 0.0},
        {"negatives count as 0", -20, -5, 0.0, 0.0},
        {"no user reading keeps the system arc", 40, std::nullopt, 0.0, 0.4},
        {"no system reading", std::nullopt, 25, 0.25, 0.0},
        {"not a number counts as 0", nan, 30, 0.3, 0.0},
    };
    for (const auto& c : cases) {
        // The user share is bounded to 0..1 first and the system share gets what is left of the
        // circle: 50 and 70 give 0.7 for user and min(0.5, 1 - 0.7) = 0.3 for system.
        const auto arcs = cpuFractions(c.system, c.user);
        EXPECT_NEAR(arcs.user, c.userArc, 1e-12) << c.name;
        EXPECT_NEAR(arcs.system, c.systemArc, 1e-12) << c.name;
        // No tolerance here, unlike the two checks above: the sum must not pass a full turn even
        // by a rounding step.
        EXPECT_LE(arcs.total(), 1.0) << c.name;
    }
}

TEST(MonitorRingsModelTests, CentreAndSpokenTextsFollowTheClampedArcs) {
    tavrin::testing::MonitorTexts texts;
    // The figure is the sum of the bounded arcs, not of the readings: 50 and 70 would add up to
    // 120, but 70% plus the remaining 30% gives 100%.
    EXPECT_EQ(cpuCentreText(50, 70, texts.locale), "100%");
    EXPECT_EQ(cpuAccessibilityLabel(50, 70, texts.locale), "Processor 100%, user 70%, system 30%");
    EXPECT_EQ(cpuCentreText(12, 30, texts.locale), "42%");

    // A system reading alone makes no figure, although cpuFractions still yields a system arc of
    // 0.4 for the same input; the text and the arc part ways here on purpose of the test.
    EXPECT_EQ(cpuCentreText(40, std::nullopt, texts.locale), "Measuring…");
    EXPECT_EQ(cpuAccessibilityLabel(40, std::nullopt, texts.locale), "Measuring…");
}

TEST(MonitorRingsModelTests, OnlyTheCentreFigureMarksHighLoad) {
    const TavrinTheme theme = TavrinTheme::dark();
    // The first flag outranks the second: once it is false the colour is textTertiary, even with
    // the high load flag set.
    EXPECT_EQ(cpuCentreColor(theme, true, true), theme.accentText());
    EXPECT_EQ(cpuCentreColor(theme, true, false), theme.textPrimary());
    EXPECT_EQ(cpuCentreColor(theme, false, true), theme.textTertiary());
}

TEST(MonitorRingsModelTests, AMoveOfTheArcsRepaintsOnlyAroundTheEndsThatMoved) {
    // A ring of 176 with a stroke of 14: the centre line is 162 across.
    const platform::Rect circle{7, 7, 162, 162};
    // The bounds are inclusive because a point tested below, x = 176, is the very edge of the
    // ring.
    const auto contains = [](const platform::Rect& box, double x, double y) {
        return x >= box.minX() && x <= box.maxX() && y >= box.minY() && y <= box.maxY();
    };
    struct Case {
        const char* name;
        CPUFractions before;
        CPUFractions after;
        std::size_t boxes;
    };
    // The ends that count are user and user + system. Going from {0.2, 0.1} to {0.25, 0.1} moves
    // 0.2 to 0.25 and 0.3 to 0.35, so two boxes; swapping the shares leaves the total at 0.3, so
    // one.
    const Case cases[] = {
        {"nothing moved", {0.2, 0.1}, {0.2, 0.1}, 0},
        {"both ends move with the user arc", {0.2, 0.1}, {0.25, 0.1}, 2},
        {"the system arc alone moves its end", {0.2, 0.1}, {0.2, 0.15}, 1},
        {"arcs that trade places keep the total", {0.2, 0.1}, {0.1, 0.2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cpuArcChange(circle, cpuLineWidth, c.before, c.after).size(), c.boxes);
    }

    // Just past twelve o'clock the box is the stroke there, a pixel wider.
    const auto top = cpuArcChange(circle, cpuLineWidth, {0.0, 0.05}, {0.02, 0.03});
    // Only the user end moves, from 0 to 0.02; the total stays 0.05. The stroke's outer edge at
    // twelve lies at 7 - 7 = 0, hence a top of -1 with the extra pixel.
    ASSERT_EQ(top.size(), 1U);
    EXPECT_NEAR(top[0].minY(), 0 - 1, 1e-9);
    EXPECT_LT(top[0].maxY(), 7 + 14 + 2);
    EXPECT_LT(top[0].width, 20) << "a small move repaints a small box";
    // Past three o'clock it reaches the ring's right edge.
    const auto quarter = cpuArcChange(circle, cpuLineWidth, {0.2, 0.3}, {0.3, 0.2});
    // The end sweeps from 0.2 to 0.3 and crosses 0.25, where the ring is widest. At both ends the
    // outer edge reaches only about x = 172, so a box built from the two end points alone would
    // miss the strip up to 176.
    ASSERT_EQ(quarter.size(), 1U);
    EXPECT_TRUE(contains(quarter[0], 176, 88));
    EXPECT_FALSE(contains(quarter[0], 88, 88)) << "the centre stays out";

    // While the arcs move, less than the least shift along the edge is no move.
    const double edge = 2 * 3.141592653589793 * (81 + 7);
    // Shifts are measured along the outer edge, radius 88, about 553 round. A change of 0.4 / edge
    // is 0.4 there, under the threshold of 0.5; 0.6 / edge is over it. The total stays put, so one
    // box at the most.
    EXPECT_TRUE(
        cpuArcChange(circle, cpuLineWidth, {0.2, 0.3}, {0.2 + 0.4 / edge, 0.3 - 0.4 / edge}, 0.5).empty());
    EXPECT_EQ(
        cpuArcChange(circle, cpuLineWidth, {0.2, 0.3}, {0.2 + 0.6 / edge, 0.3 - 0.6 / edge}, 0.5).size(), 1U);
}

TEST(MonitorRingsModelTests, GaugeFillsWithinTheRingAndWarnsInWarningColours) {
    struct Case {
        std::optional<double> value;
        double fill;
    };
    // A missing value gives an empty ring; the others are bounded to 0..1. The -1 below only marks
    // the missing value in a failure message.
    for (const auto& c : {Case{std::nullopt, 0}, Case{-0.2, 0}, Case{0.4, 0.4}, Case{1.3, 1}}) {
        EXPECT_DOUBLE_EQ(gaugeFraction(c.value), c.fill) << (c.value ? *c.value : -1);
    }
    const TavrinTheme theme = TavrinTheme::dark();
    EXPECT_EQ(gaugeArcColor(theme, true), theme.warning());
    EXPECT_EQ(gaugeArcColor(theme, false), theme.accent());
    EXPECT_EQ(gaugeDetailColor(theme, true), theme.warningText());
    EXPECT_EQ(gaugeDetailColor(theme, false), theme.textSecondary());
}

TEST(MonitorRingsModelTests, BlockSwatchLeavesOnePointAboveAndBelow) {
    // One point, a block of 8 and one more point make the height of 10, and the line swatch runs
    // through its middle at 5.
    const auto block = blockSwatchRect(swatchWidth, swatchHeight);
    EXPECT_DOUBLE_EQ(block.x, 0);
    EXPECT_DOUBLE_EQ(block.y, 1);
    EXPECT_DOUBLE_EQ(block.width, 14);
    EXPECT_DOUBLE_EQ(block.height, 8);
    EXPECT_DOUBLE_EQ(lineSwatchY(swatchHeight), 5);
}

TEST(MonitorRingsModelTests, RateRowScaleVisibilityAndMissingValue) {
    struct Case {
        const char* name;
        std::vector<double> history;
        double scale;
        double opacity;
    };
    const Case cases[] = {
        {"empty", {}, 1, 0},
        {"one value", {5000}, 5000, 0},
        {"small values keep the unit scale", {0, 0.5}, 1, 1},
        {"the largest value sets the top", {0, 2400, 10}, 2400, 1},
    };
    for (const auto& c : cases) {
        // The scale is the largest value but at least 1, so an empty or all-zero history still
        // gives a divisor. Opacity turns to 1 from two values on, since a single one makes no
        // line.
        EXPECT_DOUBLE_EQ(rateScale(c.history), c.scale) << c.name;
        EXPECT_DOUBLE_EQ(sparklineOpacity(c.history), c.opacity) << c.name;
    }
    EXPECT_EQ(rateValueText(std::nullopt), "\u2014");
    EXPECT_EQ(rateValueText(std::string("1.2 Mbps")), "1.2 Mbps");
}

} // namespace
