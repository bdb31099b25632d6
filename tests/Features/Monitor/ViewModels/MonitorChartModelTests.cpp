/*
 * Checks the chart's arithmetic without drawing anything: the scale top, the mapping of values and
 * dates to points, hover lookup, bands, dots, colours and time texts. A trace from traceOf goes
 * through the same steps a chart needs, from series values to a scale, to curves on a canvas
 * measured from a reference date, to a dot placed at the display time. Many cases use a chart 248
 * wide, where one second is two points, so expected positions can be worked out by hand. The tests
 * of time texts keep an AppTexts alive while they run, because the strings depend on the
 * application language.
 */
#include "Features/Monitor/ViewModels/MonitorChartModel.h"

#include "Core/Localization/Loc.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Level = MonitorTrace::Level;
using MonitorChartModel::niceCeiling;
using MonitorChartModel::targetScale;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sample i is dated start + step × i, so step 3 gives 1000, 1003, 1006. Samples beyond the end of
// levels count as normal, which lets tests leave levels out.
MonitorTrace traceOf(std::vector<std::vector<double>> parts, double start = 1000, double step = 1,
                     std::vector<Level> levels = {}) {
    std::vector<MonitorTrace::Sample> samples;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        samples.push_back(
            {start + step * static_cast<double>(i), parts[i], i < levels.size() ? levels[i] : Level::normal});
    }
    return MonitorTrace(std::move(samples));
}

TEST(MonitorChartModel, NiceCeilingTable) {
    // Nice numbers are 1, 2 or 5 times a power of ten. For 21 the base is 10, 2.1 goes up to 5,
    // and the result is 50. Zero, negative and non-finite input gives 1, so the result can be used
    // as a divisor.
    const struct {
        double x;
        double expected;
    } cases[] = {
        {0, 1},
        {-3, 1},
        {kInf, 1},
        {kNaN, 1},
        {7, 10},
        {0.03, 0.05},
        {1'000'000, 1'000'000},
        {1'100'000, 2'000'000},
        // Within a billionth of the base of a nice number.
        {5'000'000.0005, 5'000'000},
        {20, 20},
        {21, 50},
        {51, 100},
        {1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(niceCeiling(c.x), c.expected) << "x = " << c.x;
    }
}

TEST(MonitorChartModel, TargetScaleTable) {
    // The peak is multiplied by 1.1 and passed through the nice ceiling, with 1,000,000 as the
    // lowest result. "quiet" would reach only 50 and is lifted to that floor. In "singleSums"
    // 1,500,000 × 1.1 = 1,650,000 becomes 2,000,000. Non-finite values must be skipped before the
    // peak is taken, or one infinite sample would decide the scale.
    const struct {
        const char* name;
        MonitorTrace trace;
        MonitorChartStyle style;
        double expected;
    } cases[] = {
        {"empty", MonitorTrace(), MonitorChartStyle::single, 1'000'000},
        {"quiet", traceOf({{10}, {20}}), MonitorChartStyle::stacked, 1'000'000},
        // 1.1 × 2,000,000 = 2,200,000, rounded up to the next nice number.
        {"sumsPeakAt2M", traceOf({{500'000, 1'500'000}, {100, 0}}), MonitorChartStyle::stacked, 5'000'000},
        {"pairTakesTheLargerPart", traceOf({{300'000, 1'200'000}}), MonitorChartStyle::pair, 2'000'000},
        {"singleSums", traceOf({{300'000, 1'200'000}}), MonitorChartStyle::single, 2'000'000},
        {"nonFiniteDropped", traceOf({{kInf}, {kNaN}, {3'000'000}}), MonitorChartStyle::single, 5'000'000},
        {"onlyNonFinite", traceOf({{kInf}}), MonitorChartStyle::single, 1'000'000},
        {"noParts", traceOf({{}, {}}), MonitorChartStyle::pair, 1'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(targetScale(c.trace, c.style), c.expected) << c.name;
    }
}

TEST(MonitorChartModel, SeriesOfEachStyle) {
    // Three parts tell the styles apart: single draws the sum, stacked the first part and then the
    // total, pair the first two parts without the third. A pair keeps two values even for a sample
    // without parts, so its curves stay equally long.
    const MonitorTrace::Sample sample{0, {3, 4, 5}, Level::normal};
    EXPECT_EQ(MonitorChartModel::seriesValues(sample, MonitorChartStyle::single), (std::vector<double>{12}));
    EXPECT_EQ(MonitorChartModel::seriesValues(sample, MonitorChartStyle::stacked),
              (std::vector<double>{3, 12}));
    EXPECT_EQ(MonitorChartModel::seriesValues(sample, MonitorChartStyle::pair), (std::vector<double>{3, 4}));
    const MonitorTrace::Sample empty{0, {}, Level::normal};
    EXPECT_EQ(MonitorChartModel::seriesValues(empty, MonitorChartStyle::pair), (std::vector<double>{0, 0}));
}

// y grows downwards, so y = 92 − 84 × value / top, held between 8 and 92. A value of 50 lands at
// 92 − 42 = 50.
TEST(MonitorChartModel, ValuesMapIntoTheInsetPlot) {
    // 100 high: 8-point insets, 84 points of plot.
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(0, 100, 100), 92);
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(50, 100, 100), 50);
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(100, 100, 100), 8);
    // Above the top, below the bottom, not a number.
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(250, 100, 100), 8);
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(-5, 100, 100), 92);
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(kNaN, 100, 100), 92);
    // A scale top of 0 puts every positive value at the top.
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(0.001, 0, 100), 8);
    // Under 16 points the inset is half the height: everything at mid-height.
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(0, 100, 10), 5);
    EXPECT_DOUBLE_EQ(MonitorChartModel::valueY(100, 100, 10), 5);
}

TEST(MonitorChartModel, A248WideChartMovesTwoPointsASecond) {
    // 248 less 8 points leaves 240 for 120 seconds, hence two points a second.
    EXPECT_DOUBLE_EQ(MonitorChartModel::plotWidth(248), 240);
    EXPECT_DOUBLE_EQ(MonitorChartModel::canvasX(1001, 1000, 248), 2);
    EXPECT_DOUBLE_EQ(MonitorChartModel::canvasX(1120, 1000, 248), 240);
    // 3 − 8 would be negative; the width stays at least 1 so that positions on a tiny chart remain
    // defined.
    EXPECT_DOUBLE_EQ(MonitorChartModel::plotWidth(3), 1);
}

TEST(MonitorChartModel, DisplayTimeLagsWhileAnimatedAndRestsOnTheNewestOtherwise) {
    const auto trace = traceOf({{1}, {2}}, 1000);
    // While animated the time shown is now less the lag, 1010 − 1.5. Otherwise the clock is
    // ignored in favour of the newest sample, 1001, and only an empty trace falls back to now.
    EXPECT_DOUBLE_EQ(MonitorChartModel::displayTime(trace, 1010, 1.5, true), 1008.5);
    EXPECT_DOUBLE_EQ(MonitorChartModel::displayTime(trace, 1010, 0, false), 1001);
    EXPECT_DOUBLE_EQ(MonitorChartModel::displayTime(MonitorTrace(), 1010, 0, false), 1010);
}

TEST(MonitorChartModel, HoverFindsTheNearestSampleWithinHalfAnInterval) {
    // Samples at 1000...1010, one a second; now 1011.5 with interval 1 puts
    // the display time at 1010, drawn at x = 240 of a 248-wide chart.
    const auto trace = traceOf({{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}});
    const double now = 1011.5;
    // Gives the date of the sample found at x, or nothing. The pointer's time is 1010 − (240 − x)
    // / 2, so x = 230 means 1005. The last argument of sample() is reduced motion, the opposite
    // sense of the animated flag of displayTime().
    auto dateAt = [&](double x) {
        const auto sample = MonitorChartModel::sample(trace, x, 248, 1, now, false);
        return sample ? std::optional<double>(sample->date) : std::nullopt;
    };
    EXPECT_EQ(dateAt(240), 1010);
    EXPECT_EQ(dateAt(239.5), 1010);
    // 1009.5 lies between two samples: the older wins.
    EXPECT_EQ(dateAt(239), 1009);
    EXPECT_EQ(dateAt(230), 1005);
    // Right of the newest by more than half an interval.
    EXPECT_FALSE(dateAt(242));
    // Left of the oldest (1000) by more than half an interval: x for 999.4.
    EXPECT_FALSE(dateAt(240 - 10.6 * 2));
    // 10.4 seconds back is 999.6, which is 0.4 from the oldest sample and still within half an
    // interval.
    EXPECT_TRUE(dateAt(240 - 10.4 * 2));
    EXPECT_FALSE(MonitorChartModel::sample(MonitorTrace(), 100, 248, 1, now, false));
    // A chart without width has no time under the pointer, so the lookup ends with no sample.
    EXPECT_FALSE(MonitorChartModel::sample(trace, 100, 0, 1, now, false));
}

TEST(MonitorChartModel, UnderReducedMotionTheNewestSampleSitsAtTheRightEnd) {
    const auto trace = traceOf({{1}, {2}, {3}}, 1000, 3);
    // Far from now: only the newest sample's date counts.
    const auto sample = MonitorChartModel::sample(trace, 248 - 8, 248, 3, 99999, true);
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->date, 1006);
}

TEST(MonitorChartModel, TooltipStaysInsideTheChart) {
    // The tooltip is centred on x, 100 − 60 / 2 = 70, then held between 0 and 248 − 60 = 188.
    EXPECT_DOUBLE_EQ(MonitorChartModel::tooltipLeft(100, 60, 248), 70);
    EXPECT_DOUBLE_EQ(MonitorChartModel::tooltipLeft(5, 60, 248), 0);
    EXPECT_DOUBLE_EQ(MonitorChartModel::tooltipLeft(240, 60, 248), 188);
    // Wider than the chart: at its left edge.
    EXPECT_DOUBLE_EQ(MonitorChartModel::tooltipLeft(100, 300, 248), 0);
}

TEST(MonitorChartModel, GuidesSitAtTheQuarterLevels) {
    // Lowest guide first: 92 − 84 × 0.25 = 71, then 50 and 29. They follow the same inset plot as
    // valueY.
    EXPECT_EQ(MonitorChartModel::guideYs(100), (std::vector<double>{71, 50, 29}));
}

TEST(MonitorChartModel, BandsCoverTheirSamplesUpToTheNext) {
    const auto trace = traceOf({{1}, {2}, {3}, {4}}, 1000, 1,
                               {Level::warning, Level::normal, Level::critical, Level::warning});
    const auto warning = MonitorChartModel::bands(trace, Level::warning, 1000, 248);
    // A band starts at its sample's canvas x and ends at the next sample, whatever that one's
    // level. The critical sample at 1002 is absent here: a call returns bands of the asked level
    // alone.
    ASSERT_EQ(warning.size(), 2U);
    EXPECT_EQ(warning[0], (MonitorChartModel::Band{0, 2}));
    // The newest stretches 2 points.
    EXPECT_EQ(warning[1], (MonitorChartModel::Band{6, 2}));
    const auto critical = MonitorChartModel::bands(trace, Level::critical, 1000, 248);
    ASSERT_EQ(critical.size(), 1U);
    EXPECT_EQ(critical[0], (MonitorChartModel::Band{4, 2}));
    // Two samples on one date still make a band a point wide.
    const auto same = MonitorTrace({{1000, {1}, Level::warning}, {1000, {1}, Level::normal}});
    // The next sample starts at the same x, so the plain width would be 0 and the band invisible.
    EXPECT_DOUBLE_EQ(MonitorChartModel::bands(same, Level::warning, 1000, 248)[0].width, 1);
}

TEST(MonitorChartModel, DotsRideTheTotalOfAStackAndEveryPairLine) {
    // The numbers are indices into the curves, in the order of seriesValues. For a stack, index 1
    // is therefore the total.
    EXPECT_EQ(MonitorChartModel::dotCurves(MonitorChartStyle::single), (std::vector<int>{0}));
    EXPECT_EQ(MonitorChartModel::dotCurves(MonitorChartStyle::stacked), (std::vector<int>{1}));
    EXPECT_EQ(MonitorChartModel::dotCurves(MonitorChartStyle::pair), (std::vector<int>{0, 1}));
}

TEST(MonitorChartModel, DotRidesTheCurveAtThePlotEdgeThenRestsOnItsEnd) {
    // Points every 2 canvas points (1 s on a 248-wide chart), reference 1000.
    const auto trace = traceOf({{0}, {100}, {100}}, 1000);
    // The samples land at canvas x 0, 2 and 4. With a scale top of 100 and a height of 100, their
    // y values are 92, 8 and 8.
    const auto curves = MonitorChartModel::curves(trace, MonitorChartStyle::single, 100, 1000, 248, 100);
    ASSERT_EQ(curves.size(), 1U);
    // Display time 1000.5: the canvas sits at 240 − 1 = 239, the dot at x = 240 on the curve.
    const auto riding = MonitorChartModel::dotPosition(curves[0], 1000.5, 1000, 248, 100);
    EXPECT_DOUBLE_EQ(riding.x, 240);
    // Canvas x 1 lies under the plot edge, halfway between the first two samples. The height must
    // come from the curve's own interpolation, or the dot would leave the drawn line between
    // samples.
    EXPECT_DOUBLE_EQ(riding.y, curves[0].point(1)->y);
    // Past the newest sample: on the curve's end, left of the edge.
    const auto resting = MonitorChartModel::dotPosition(curves[0], 1005, 1000, 248, 100);
    // Five seconds after the reference the edge is at canvas x 10, while the newest sample is at
    // 4, so the dot rests 6 points to its left.
    EXPECT_DOUBLE_EQ(resting.x, 240 - 6);
    EXPECT_DOUBLE_EQ(resting.y, 8);
}

TEST(MonitorChartModel, PaletteFadesTheAccentAndWarningTokens) {
    const TavrinTheme& theme = TavrinTheme::dark();
    const MonitorChartPalette palette(theme);
    EXPECT_EQ(palette.line, theme.brandColors.accent);
    // The factors multiply the token's own alpha instead of replacing it, so a token that is
    // already translucent becomes fainter still.
    EXPECT_DOUBLE_EQ(palette.secondLine.alpha, theme.brandColors.accent.alpha * 0.55);
    EXPECT_DOUBLE_EQ(palette.fill.alpha, theme.brandColors.accent.alpha * 0.10);
    EXPECT_DOUBLE_EQ(palette.baseFill.alpha, theme.brandColors.accent.alpha * 0.22);
    EXPECT_EQ(palette.dotBorder, theme.neutrals.windowCard);
    EXPECT_DOUBLE_EQ(palette.band.red, theme.brandColors.warning.red);
    EXPECT_DOUBLE_EQ(palette.strongBand.alpha, theme.brandColors.warning.alpha * 0.22);
    // Palettes compare by their colours, so a change of theme shows up as an unequal palette.
    EXPECT_FALSE(palette == MonitorChartPalette(TavrinTheme::light()));
}

// Puts the English texts in place for the length of each test. GoogleTest builds a new fixture
// object per test, so no text state carries over.
class MonitorChartTexts : public ::testing::Test {
protected:
    tavrin::testing::AppTexts texts{"en"};
};

TEST_F(MonitorChartTexts, AgoSaysNowUnderTwoSeconds) {
    EXPECT_EQ(MonitorChartModel::ago(1.9), loc("monitor.chart.now"));
    EXPECT_EQ(MonitorChartModel::ago(2), loc("monitor.chart.ago", MonitorChartModel::duration(2)));
    // Without this line, two keys that resolved to one and the same text would pass.
    EXPECT_NE(MonitorChartModel::ago(2), MonitorChartModel::ago(1.9));
}

TEST_F(MonitorChartTexts, DurationTable) {
    // Values are rounded to whole seconds, and a minute without remaining seconds drops that part:
    // 60 gives "1m", 119 gives 60 + 59. Negative input and NaN count as zero.
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {0, "0s"},
        {-5, "0s"},
        {44.4, "44s"},
        // The unit choice looks at the value as given: 59.6 s stays in seconds.
        {59.6, "60s"},
        {60, "1m"},
        {65, "1m 5s"},
        {119, "1m 59s"},
        {kNaN, "0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorChartModel::duration(c.seconds), c.expected) << c.seconds;
    }
}

TEST(MonitorChartTextsSpanish, DurationFollowsTheApplicationLanguage) {
    // Created in a plain TEST because the fixture above would set English. The checks avoid the
    // exact wording: the text must differ from the English one and still contain the 5 of 65 = 60
    // + 5.
    tavrin::testing::AppTexts texts{"es"};
    EXPECT_NE(MonitorChartModel::duration(65), "1m 5s");
    EXPECT_NE(MonitorChartModel::duration(65).find('5'), std::string::npos);
}

} // namespace
