/*
 * Checks the functions that turn a ProcessUsage into what a row of the applications card shows:
 * figure, bar, column widths, highlight and spoken label. Rows come from usage(), and tables of
 * cases are run through the functions. Tests that compare text create a MonitorTexts first, keep
 * it for the whole test and pass its locale on, so expected strings built with loc come from the
 * same texts.
 */
#include "Features/Monitor/ViewModels/MonitorAppsCardModel.h"

#include "Core/Localization/Loc.h"
#include "MonitorTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace MonitorAppsCardModel;

ProcessUsage usage(std::int32_t id, double cpu, std::uint64_t memory, double disk, std::string name = "App") {
    ProcessUsage u;
    u.id = id;
    u.name = std::move(name);
    u.cpuPercent = cpu;
    u.memoryBytes = memory;
    u.diskBytesPerSecond = disk;
    return u;
}

TEST(MonitorAppsCardModelTests, FigureFollowsTheMeasureAndGraphicsRanksLikeTheProcessor) {
    tavrin::testing::MonitorTexts texts;
    const ProcessUsage u = usage(1, 42.4, 1'500'000'000, 2'500'000);
    struct Case {
        MonitorFocus focus;
        std::string figure;
        double measure;
    };
    // Graphics reads cpuPercent too, so both rows expect the same result. The figure is rounded
    // for display (42.4 gives 42%), while measure keeps the raw value. Sizes are decimal:
    // 1,500,000,000 bytes are 1.5 GB.
    const Case cases[] = {
        {MonitorFocus::cpu, "42%", 42.4},
        {MonitorFocus::gpu, "42%", 42.4},
        {MonitorFocus::memory, "1.5 GB", 1.5e9},
        {MonitorFocus::disk, loc("monitor.page.perSecond", std::string("2.5 MB")), 2.5e6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(figure(u, c.focus, texts.locale), c.figure) << rawValue(c.focus);
        EXPECT_DOUBLE_EQ(measure(u, c.focus), c.measure) << rawValue(c.focus);
    }
}

TEST(MonitorAppsCardModelTests, MemoryPastTheSignedRangeShowsAsItsLargestValue) {
    tavrin::testing::MonitorTexts texts;
    // 2^63 − 1. Cast to a signed number, the largest unsigned value would become −1, so memoryText
    // has to cap it first.
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(memoryText(std::numeric_limits<std::uint64_t>::max(), texts.locale),
              memoryText(largest, texts.locale));
    // Rules out that the two texts above agree only because both fell to zero.
    EXPECT_NE(memoryText(largest, texts.locale), "0 KB");
}

TEST(MonitorAppsCardModelTests, BarsAreSharesOfTheFirstRowWithAStub) {
    const std::vector<ProcessUsage> rows{usage(1, 60, 0, 0), usage(2, 20, 0, 0), usage(3, 0, 0, 0)};
    // Shares are 60/60, 20/60 and 0/60; barValue then lifts the last one to minimumBar.
    const auto s = shares(rows, MonitorFocus::cpu);
    ASSERT_EQ(s.size(), 3U);
    EXPECT_DOUBLE_EQ(barValue(s[0]), 1.0);
    EXPECT_NEAR(barValue(s[1]), 1.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(barValue(s[2]), minimumBar);

    // Every application idle: no division by zero, every bar a stub.
    const std::vector<ProcessUsage> idle{usage(1, 0, 0, 0), usage(2, 0, 0, 0)};
    for (const double share : shares(idle, MonitorFocus::cpu)) {
        EXPECT_DOUBLE_EQ(barValue(share), minimumBar);
    }
    // With no rows there is no first row to divide by, and the result is empty.
    EXPECT_TRUE(shares({}, MonitorFocus::memory).empty());
}

TEST(MonitorAppsCardModelTests, OnlyTheFirstRowIsEverHighlighted) {
    EXPECT_TRUE(isHighlighted(0, true));
    EXPECT_FALSE(isHighlighted(1, true));
    EXPECT_FALSE(isHighlighted(0, false));
}

TEST(MonitorAppsCardModelTests, EmptyListSaysDiskIdleOnlyOnceMeasuredUnderDisk) {
    struct Case {
        bool measured;
        MonitorFocus focus;
        std::string_view key;
    };
    // Only a measured, empty list under disk means idleness. Under the other measures an empty
    // list still reads as measuring.
    const Case cases[] = {
        {false, MonitorFocus::disk, "hub.monitor.measuring"},
        {false, MonitorFocus::cpu, "hub.monitor.measuring"},
        {true, MonitorFocus::disk, "monitor.page.diskIdle"},
        {true, MonitorFocus::cpu, "hub.monitor.measuring"},
        {true, MonitorFocus::memory, "hub.monitor.measuring"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(emptyKey(c.measured, c.focus), c.key) << c.measured << rawValue(c.focus);
    }
}

TEST(MonitorAppsCardModelTests, SpokenRowNamesProcessorAndMemoryExceptUnderDisk) {
    tavrin::testing::MonitorTexts texts;
    const ProcessUsage u = usage(7, 12, 300'000'000, 0, "Editor");
    EXPECT_EQ(rowAccessibilityLabel(u, MonitorFocus::memory, texts.locale),
              "Editor, processor 12%, memory 300.0 MB");
    EXPECT_EQ(rowAccessibilityLabel(u, MonitorFocus::cpu, texts.locale),
              "Editor, processor 12%, memory 300.0 MB");
    // Under disk the processor part gives way to the disk figure; memory stays.
    EXPECT_EQ(rowAccessibilityLabel(u, MonitorFocus::disk, texts.locale),
              "Editor, disk " + figure(u, MonitorFocus::disk, texts.locale) + ", memory 300.0 MB");
}

TEST(MonitorAppsCardModelTests, TheBarGivesWayToTheNameAndTheFigureToNothing) {
    using MonitorAppsCardModel::RowColumns;
    using MonitorAppsCardModel::rowColumns;
    // Expected widths are name, bar, figure. With a bar, 58 points go to spacing: 524 − 260 − 130
    // − 76. Without it 46 do, so at 263 the name gets 263 − 46 − 76 = 141. The bar goes once less
    // than 40 would be left beside a 90-point name. The figure column is at least 76 and rounds
    // up, 83.2 to 84.
    struct Case {
        double width;
        double widestFigure;
        RowColumns expected;
    } const cases[] = {
        {524, 40, {260, 130, 76}},   // wide: the full bar
        {524, 83.2, {252, 130, 84}}, // a wider figure widens its column
        {264, 40, {90, 40, 76}},     // narrow: the bar shrinks to keep the name
        {263, 40, {141, 0, 76}},     // narrower still: the bar goes with its spacing
        {100, 40, {0, 0, 76}},       // no room: nothing below zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowColumns(c.width, c.widestFigure), c.expected) << c.width << " " << c.widestFigure;
    }
}

} // namespace
