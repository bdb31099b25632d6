/*
 * Checks what the monitor page derives from traces and metrics before anything is drawn: layout
 * width, processor ring and legend, chart overlay, gauges, network rows and battery. A processor
 * or network trace carries its values as parts by position, and the functions differ in how they
 * treat a missing part. Tables of cases sit on the limits, such as 90 percent load or 20 seconds
 * of samples. Tests that compare displayed text hold a MonitorTexts and pass its locale.
 */
#include "Features/Monitor/ViewModels/MonitorPageModel.h"

#include "MonitorTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace MonitorPageModel;
using Level = MonitorTrace::Level;

// Samples start at 1000 and lie step seconds apart, at normal level. An empty inner list makes a
// sample without parts, which differs from an empty trace.
MonitorTrace traceOf(const std::vector<std::vector<double>>& parts, double step = 1) {
    std::vector<MonitorTrace::Sample> samples;
    double date = 1000;
    for (const auto& p : parts) {
        samples.push_back({date, p, Level::normal});
        date += step;
    }
    return MonitorTrace(samples);
}

TEST(MonitorPageModelTests, ReaderWidthOf748IsTheFirstWideOne) {
    // 48 points go to margins, 748 − 48 = 700, and a content width of 700 already counts as wide;
    // 747 leaves 699.
    EXPECT_DOUBLE_EQ(contentWidth(748), 700);
    EXPECT_TRUE(isWide(748));
    EXPECT_FALSE(isWide(747));
}

TEST(MonitorPageModelTests, HighLoadIsTheLastSampleSummingToNinety) {
    struct Case {
        const char* name;
        MonitorTrace trace;
        bool high;
    };
    // The limit includes 90: 30 + 60 is high, 30 + 59.9 is not. Only the newest sample is summed,
    // so an earlier peak leaves no trace in the answer, and a sample without parts sums to 0.
    const Case cases[] = {
        {"empty", MonitorTrace(), false},
        {"30 + 60", traceOf({{5, 5}, {30, 60}}), true},
        {"30 + 59.9", traceOf({{30, 60}, {30, 59.9}}), false},
        {"only the last counts", traceOf({{50, 50}, {10, 10}}), false},
        {"a sample without parts", traceOf({{50, 50}, {}}), false},
        {"a single part", traceOf({{95}}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCPUHigh(c.trace), c.high) << c.name;
        // The ring must agree with isCPUHigh for every case, or the page could show two different
        // answers for one load.
        EXPECT_EQ(ringInputs(c.trace).isHigh, c.high) << c.name;
    }
}

TEST(MonitorPageModelTests, RingTakesSystemFirstAndUserSecond) {
    EXPECT_EQ(ringInputs(MonitorTrace()), (RingInputs{std::nullopt, std::nullopt, false}));
    EXPECT_EQ(ringInputs(traceOf({{12, 30}})), (RingInputs{12, 30, false}));
    // A missing user part stays empty here instead of becoming 0, unlike in the legend.
    EXPECT_EQ(ringInputs(traceOf({{12}})), (RingInputs{12, std::nullopt, false}));
}

TEST(MonitorPageModelTests, LegendShowsUserThenSystemOfTheLastSample) {
    tavrin::testing::MonitorTexts texts;
    EXPECT_EQ(legend(MonitorTrace(), texts.locale), std::nullopt);
    // The parts hold system first, the legend names user first, so the order is swapped on the
    // way.
    EXPECT_EQ(legend(traceOf({{12, 30}}), texts.locale), (Legend{"User 30%", "System 12%"}));
    // An empty trace gives no legend, but a sample without parts gives one with zeros.
    EXPECT_EQ(legend(traceOf({{}}), texts.locale), (Legend{"User 0%", "System 0%"}));
}

TEST(MonitorPageModelTests, CeilingMarkNeedsTwentySecondsOfSamples) {
    EXPECT_EQ(chartOverlay(MonitorTrace()), ChartOverlay::warming);
    EXPECT_EQ(chartOverlay(traceOf({{1, 1}})), ChartOverlay::warming);
    // What counts is the time from the first to the last sample, not their number: 120 − 100
    // reaches 20 seconds, 119.9 − 100 does not. A single sample spans 0.
    const MonitorTrace exactly(
        std::vector<MonitorTrace::Sample>{{100, {1}, Level::normal}, {120, {1}, Level::normal}});
    const MonitorTrace short_(
        std::vector<MonitorTrace::Sample>{{100, {1}, Level::normal}, {119.9, {1}, Level::normal}});
    EXPECT_EQ(chartOverlay(exactly), ChartOverlay::ceilingMark);
    EXPECT_EQ(chartOverlay(short_), ChartOverlay::warming);
}

TEST(MonitorPageModelTests, HighPillSaysWhetherTheNotchIsTold) {
    EXPECT_EQ(highPillKey(true), "monitor.page.cpuHighZodiz");
    EXPECT_EQ(highPillKey(false), "monitor.page.cpuHigh");
}

// Values that agree with each other: 9.8 of 16 GB is 61.25 percent, and 125 of 500 GB free means
// 75 percent used. The remaining fields keep their placeholder values.
SystemMetricsData measuredMetrics() {
    SystemMetricsData m = SystemMetricsData::placeholder();
    m.ramTotalGB = 16;
    m.ramUsedGB = 9.8;
    m.ramPressurePercentage = 61.25;
    m.diskTotalGB = 500;
    m.diskAvailableGB = 125;
    return m;
}

TEST(MonitorPageModelTests, GaugeRowOfGraphicsMemoryAndDisk) {
    tavrin::testing::MonitorTexts texts;
    // The second argument is memory pressure, the third graphics use in percent. Gauge values are
    // fractions, so 37 becomes 0.37.
    const auto row = gauges(measuredMetrics(), std::nullopt, 37.0, texts.locale);
    ASSERT_EQ(row.size(), 3U);
    EXPECT_EQ(row[0], (Gauge{"Graphics", 0.37, "37%", "Busiest card", false}));
    EXPECT_EQ(row[1], (Gauge{"Memory", 0.6125, "61%", "9.8 GB of 16.0 GB", false}));
    EXPECT_EQ(row[2].title, "Disk");
    // The disk gauge fills with the used share, (500 − 125) / 500, while its figure and detail
    // speak of free space.
    EXPECT_DOUBLE_EQ(*row[2].value, 0.75);
    EXPECT_EQ(row[2].figure, "125.0 GB");
    EXPECT_EQ(row[2].detail, "free of 500.0 GB");
    EXPECT_FALSE(row[2].isWarning);
}

TEST(MonitorPageModelTests, GaugesWithoutGraphicsOrBeforeTheFirstMeasure) {
    tavrin::testing::MonitorTexts texts;
    const auto unmeasured =
        gauges(SystemMetricsData::placeholder(), std::nullopt, std::nullopt, texts.locale);
    // Without a graphics value that gauge is left out, not shown empty, so memory moves to index
    // 0.
    ASSERT_EQ(unmeasured.size(), 2U);
    EXPECT_EQ(unmeasured[0].title, "Memory");
    // A total of 0 gives no value at all, since a share of it would be 0 / 0. The texts still
    // appear with zeros.
    EXPECT_EQ(unmeasured[0].value, std::nullopt);
    EXPECT_EQ(unmeasured[0].detail, "0.0 GB of 0.0 GB");
    EXPECT_EQ(unmeasured[1].value, std::nullopt);
    EXPECT_EQ(unmeasured[1].figure, "0 KB");
}

TEST(MonitorPageModelTests, MemoryPressureTurnsTheGaugeToAWarning) {
    tavrin::testing::MonitorTexts texts;
    struct Case {
        std::optional<Level> pressure;
        std::string detail;
        bool warning;
    };
    const Case cases[] = {
        {std::nullopt, "9.8 GB of 16.0 GB", false},
        {Level::normal, "9.8 GB of 16.0 GB", false},
        {Level::warning, "memory pressure", true},
        {Level::critical, "critical memory pressure", true},
    };
    for (const auto& c : cases) {
        // at(0) is memory because no graphics value is passed. Warning and critical replace the
        // amounts in the detail; unknown pressure is treated like normal.
        const auto memory = gauges(measuredMetrics(), c.pressure, std::nullopt, texts.locale).at(0);
        EXPECT_EQ(memory.detail, c.detail);
        EXPECT_EQ(memory.isWarning, c.warning);
    }
}

TEST(MonitorPageModelTests, FirstAppIsHighlightedOnlyUnderProcessorAtHighLoad) {
    ProcessUsage half;
    half.cpuPercent = 50;
    ProcessUsage less;
    less.cpuPercent = 49.9;
    struct Case {
        const char* name;
        MonitorFocus focus;
        bool high;
        std::vector<ProcessUsage> ranked;
        bool highlighted;
    };
    // Three conditions must hold together: processor focus, high load, and a first application at
    // 50 percent or more. An empty ranking has no first entry to test and gives false.
    const Case cases[] = {
        {"busy and at half", MonitorFocus::cpu, true, {half}, true},
        {"below half", MonitorFocus::cpu, true, {less}, false},
        {"load not high", MonitorFocus::cpu, false, {half}, false},
        {"ranked by memory", MonitorFocus::memory, true, {half}, false},
        {"graphics is not the processor here", MonitorFocus::gpu, true, {half}, false},
        {"no applications", MonitorFocus::cpu, true, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(highlightsFirst(c.focus, c.high, c.ranked), c.highlighted) << c.name;
    }
}

TEST(MonitorPageModelTests, RateRowsTakeValuesAndHistoriesApart) {
    tavrin::testing::MonitorTexts texts;
    // Parts are download, then upload. Missing parts count as 0, so both histories keep one entry
    // per sample and stay aligned.
    const MonitorTrace trace = traceOf({{100, 10}, {200}, {}});
    const auto none = rateRows(std::nullopt, trace, texts.locale);
    EXPECT_EQ(none.down, std::nullopt);
    EXPECT_EQ(none.up, std::nullopt);
    EXPECT_EQ(none.downHistory, (std::vector<double>{100, 200, 0}));
    EXPECT_EQ(none.upHistory, (std::vector<double>{10, 0, 0}));

    // The reverse case: current rates come from the first argument alone, so an empty trace does
    // not hide them.
    const auto rows = rateRows(NetworkRate{1'500'000, 1000}, MonitorTrace(), texts.locale);
    EXPECT_EQ(rows.down, NetworkRate::format(1'500'000, texts.locale));
    EXPECT_EQ(rows.up, NetworkRate::format(1000, texts.locale));
    EXPECT_TRUE(rows.downHistory.empty());
}

TEST(MonitorPageModelTests, BatteryBarIsClampedButItsTextIsNot) {
    tavrin::testing::MonitorTexts texts;
    struct Case {
        double level;
        bool charging;
        bool plugged;
        std::string text;
        std::string_view state;
        double bar;
    };
    // Charging is asked before plugged in, so the first row, where both hold, says charging. A
    // level of 104 still reads "104%" while its bar stops at 1, and −3 stops at 0.
    const Case cases[] = {
        {80, true, true, "80%", "monitor.page.charging", 0.8},
        {100, false, true, "100%", "monitor.page.pluggedIn", 1},
        {35, false, false, "35%", "monitor.page.onBattery", 0.35},
        {104, false, true, "104%", "monitor.page.pluggedIn", 1},
        {-3, false, false, "-3%", "monitor.page.onBattery", 0},
    };
    for (const auto& c : cases) {
        SystemMetricsData m = SystemMetricsData::placeholder();
        m.hasBattery = true;
        m.batteryLevelPercentage = c.level;
        m.batteryIsCharging = c.charging;
        m.batteryIsPluggedIn = c.plugged;
        const auto b = battery(m, texts.locale);
        EXPECT_EQ(b.level, c.text) << c.level;
        EXPECT_EQ(b.stateKey, c.state) << c.level;
        EXPECT_DOUBLE_EQ(b.bar, c.bar) << c.level;
    }
}

} // namespace
