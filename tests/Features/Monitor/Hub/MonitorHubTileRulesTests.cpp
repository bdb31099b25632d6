/*
 * Checks the rules that turn one metrics snapshot into what the hub tile shows: the alert, the
 * meter values, the sparkline overlay and the texts. Snapshots come from one builder with safe
 * defaults, so a case spells out just the readings it is about. The rules are static functions of
 * their arguments, so no service, clock or widget is needed. Cases that compare localized strings
 * use a fixture holding the texts; the numeric ones do without it.
 */
#include "Features/Monitor/Hub/MonitorHubTileRules.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Alert = MonitorHubTileRules::Alert;
using Level = MonitorTrace::Level;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The default total of 500 counts as having data; a case passes 0 or NaN to take that away. Memory
// is fixed at 40, which the text cases below expect back as "40%".
SystemMetricsData metrics(double cpu, std::optional<Level> pressure, double freeGB, double totalGB = 500) {
    SystemMetricsData m = SystemMetricsData::placeholder();
    m.cpuUsagePercentage = cpu;
    m.memoryPressure = pressure;
    m.diskAvailableGB = freeGB;
    m.diskTotalGB = totalGB;
    m.ramPressurePercentage = 40;
    return m;
}

// Several cases break more than one limit at once to pin the order: processor, then critical
// memory, then disk. The processor limit includes 90, while the disk limit excludes 10 GB free, so
// 9.99 is needed to raise it.
TEST(MonitorHubTileRules, AlertTable) {
    const struct {
        const char* name;
        SystemMetricsData snapshot;
        std::optional<Alert> expected;
    } cases[] = {
        {"noDataHidesABusyProcessor", metrics(95, Level::critical, 5, 0), std::nullopt},
        {"cpuAtExactly90", metrics(90, std::nullopt, 100), Alert::cpu},
        {"cpuJustBelow", metrics(89.9, std::nullopt, 100), std::nullopt},
        {"cpuWinsOverTheRest", metrics(95, Level::critical, 5), Alert::cpu},
        {"memoryBeforeDisk", metrics(50, Level::critical, 5), Alert::memory},
        {"warningPressureDoesNotCount", metrics(50, Level::warning, 5), Alert::disk},
        {"diskAtExactly10", metrics(10, std::nullopt, 10), std::nullopt},
        {"diskJustBelow", metrics(10, std::nullopt, 9.99), Alert::disk},
        {"nanReadingsRaiseNothing", metrics(kNaN, std::nullopt, kNaN), std::nullopt},
        {"nanTotalIsNoData", metrics(95, std::nullopt, 5, kNaN), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorHubTileRules::alert(c.snapshot), c.expected) << c.name;
    }
}

TEST(MonitorHubTileRules, MeterValues) {
    auto small = metrics(0, std::nullopt, 0.2, 0.5);
    // A total of 1 GB or less divides by 1.
    EXPECT_DOUBLE_EQ(MonitorHubTileRules::diskValue(small), 0.8);
    // 1 - 125 / 500 = 0.75: the meter shows the used part, not the free one.
    EXPECT_DOUBLE_EQ(MonitorHubTileRules::diskValue(metrics(0, std::nullopt, 125, 500)), 0.75);
    // More free than total gives 1 - 600 / 500 = -0.2. The rule does not clamp, so whoever draws
    // the value has to cope with a negative one.
    EXPECT_LT(MonitorHubTileRules::diskValue(metrics(0, std::nullopt, 600, 500)), 0);
    auto full = metrics(0, std::nullopt, 100);
    full.ramPressurePercentage = 100;
    EXPECT_DOUBLE_EQ(MonitorHubTileRules::memoryValue(full), 1);
}

TEST(MonitorHubTileRules, SparklineWaitsForThreeValues) {
    EXPECT_TRUE(MonitorHubTileRules::showsSparklineOverlay({}));
    EXPECT_TRUE(MonitorHubTileRules::showsSparklineOverlay({1, 2}));
    EXPECT_FALSE(MonitorHubTileRules::showsSparklineOverlay({1, 2, 3}));
}

class MonitorHubTileTexts : public ::testing::Test {
protected:
    tavrin::testing::MonitorTexts texts;
};

// The sidebar needs both a disk total and running sampling, while an alert keeps its status line
// even when sampling is off. Without an alert, the line falls back to the measuring text as soon
// as either is lacking.
TEST_F(MonitorHubTileTexts, StatusLineAndSidebarByState) {
    const auto none = metrics(95, std::nullopt, 100, 0);
    const auto calm = metrics(42, std::nullopt, 100);
    const auto busy = metrics(95, std::nullopt, 100);
    const struct {
        const char* name;
        SystemMetricsData snapshot;
        bool monitoring;
        std::string status;
        std::string line;
        std::optional<std::string> sidebar;
    } cases[] = {
        {"noData", none, true, loc("hub.monitor.calm"), loc("hub.monitor.measuring"), std::nullopt},
        {"calmMonitoring", calm, true, loc("hub.monitor.calm"),
         loc("menu.tile.monitor", std::string("42%"), std::string("40%")), std::string("42%")},
        {"alert", busy, true, loc("hub.monitor.alert.cpu"), loc("hub.monitor.alert.cpu"), std::string("95%")},
        {"alertNotMonitoring", busy, false, loc("hub.monitor.alert.cpu"), loc("hub.monitor.alert.cpu"),
         std::nullopt},
        {"calmNotMonitoring", calm, false, loc("hub.monitor.calm"), loc("hub.monitor.measuring"),
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorHubTileRules::status(c.snapshot), c.status) << c.name;
        EXPECT_EQ(MonitorHubTileRules::statusLine(c.snapshot, c.monitoring), c.line) << c.name;
        EXPECT_EQ(MonitorHubTileRules::sidebarText(c.snapshot, c.monitoring), c.sidebar) << c.name;
    }
}

// 125.25 is exact in binary, so this pins a tie: it rounds up to 125.3, not to the even 125.2.
TEST_F(MonitorHubTileTexts, DiskDetailNamesTheFreeBytes) {
    EXPECT_EQ(MonitorHubTileRules::diskDetail(metrics(0, std::nullopt, 125.25)),
              loc("hub.monitor.free", std::string("125.3 GB")));
    EXPECT_EQ(MonitorHubTileRules::diskDetail(metrics(0, std::nullopt, kNaN)),
              loc("hub.monitor.free", std::string("0 KB")));
}

} // namespace
