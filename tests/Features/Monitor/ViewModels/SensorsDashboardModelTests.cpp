/*
 * Checks how one metrics snapshot becomes the sensor dashboard's cards for memory, disk, processor
 * and battery, and how a card's level picks its badge and bar colours. The tests start from
 * SystemMetricsData::placeholder(), change the fields in question and compare the card's value,
 * share, level and detail. Each card has its own rule for the level: processor and disk go by
 * share, memory by pressure, battery by charge and charging state.
 */
#include "Features/Monitor/ViewModels/SensorsDashboardModel.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Level = MonitorTrace::Level;
namespace Model = SensorsDashboardModel;

class SensorsDashboardModelTests : public ::testing::Test {
protected:
    tavrin::testing::MonitorTexts texts;
};

// Builds on the placeholder, so readings other than the battery's keep their initial values. It
// sets hasBattery itself; a test that wants no battery clears the flag afterwards.
SystemMetricsData withBattery(double level, bool charging, bool plugged) {
    SystemMetricsData m = SystemMetricsData::placeholder();
    m.hasBattery = true;
    m.batteryLevelPercentage = level;
    m.batteryIsCharging = charging;
    m.batteryIsPluggedIn = plugged;
    return m;
}

TEST_F(SensorsDashboardModelTests, TheBatteryCardNeedsABatteryAnd540Points) {
    // The width limit is inclusive: 539 leaves the battery card out, 540 shows it.
    EXPECT_EQ(Model::cards(withBattery(50, false, false), 539).size(), 3U);
    EXPECT_EQ(Model::cards(withBattery(50, false, false), 540).size(), 4U);
    auto none = withBattery(50, false, false);
    none.hasBattery = false;
    // 900 is far above the width limit, so the missing battery alone accounts for three cards.
    EXPECT_EQ(Model::cards(none, 900).size(), 3U);
    const auto row = Model::cards(withBattery(50, false, false), 600);
    EXPECT_EQ(row[0].icon, "memorychip");
    EXPECT_EQ(row[1].icon, "internaldrive");
    EXPECT_EQ(row[2].icon, "cpu");
    // The icon does not follow the charge: 50% gives battery.75 here, and so do 9%, 15% and 20% in
    // the battery table. Charging is what changes it there.
    EXPECT_EQ(row[3].icon, "battery.75");
}

TEST_F(SensorsDashboardModelTests, BeforeTheFirstSampleEverythingReadsZeroAndNormal) {
    const auto placeholder = SystemMetricsData::placeholder();
    const auto memory = Model::memoryCard(placeholder);
    EXPECT_EQ(memory.value, "0.0");
    EXPECT_EQ(memory.unit, "GB");
    // The total reads 0.0 here, so used divided by total would be NaN; the share has to come out
    // as 0.
    EXPECT_DOUBLE_EQ(memory.percentage, 0);
    EXPECT_EQ(memory.level, MetricLevel::normal);
    EXPECT_EQ(memory.detail, loc("perf.ofGB", std::string("0.0")));
    const auto disk = Model::diskCard(placeholder);
    EXPECT_DOUBLE_EQ(disk.percentage, 0);
    EXPECT_EQ(disk.level, MetricLevel::normal);
}

TEST_F(SensorsDashboardModelTests, ProcessorLevels) {
    const struct {
        double cpu;
        MetricLevel level;
    } cases[] = {{79.99, MetricLevel::normal},
                 {80, MetricLevel::warning},
                 {90, MetricLevel::danger},
                 {130, MetricLevel::danger}};
    // Both limits belong to the higher level: 80 is already a warning and 90 already danger.
    for (const auto& c : cases) {
        auto m = SystemMetricsData::placeholder();
        m.cpuUsagePercentage = c.cpu;
        const auto card = Model::cpuCard(m);
        EXPECT_EQ(card.level, c.level) << c.cpu;
        // Passed on as it comes: the card does not clamp.
        EXPECT_DOUBLE_EQ(card.percentage, c.cpu);
        EXPECT_TRUE(card.unit.empty());
    }
}

TEST_F(SensorsDashboardModelTests, DiskShareAndLevel) {
    auto m = SystemMetricsData::placeholder();
    m.diskTotalGB = 100;
    m.diskAvailableGB = 5;
    auto card = Model::diskCard(m);
    // The bar shows the used share, (100 - 5) / 100 = 95%, while the value shows the free
    // gigabytes. The later steps give 75% for normal and, with 18 free, 82% for a warning.
    EXPECT_DOUBLE_EQ(card.percentage, 95);
    EXPECT_EQ(card.level, MetricLevel::danger);
    EXPECT_EQ(card.value, "5.0");
    EXPECT_EQ(card.detail, loc("perf.freeOfGB", std::string("100.0")));
    m.diskAvailableGB = 25;
    card = Model::diskCard(m);
    EXPECT_DOUBLE_EQ(card.percentage, 75);
    EXPECT_EQ(card.level, MetricLevel::normal);
    m.diskAvailableGB = 18;
    EXPECT_EQ(Model::diskCard(m).level, MetricLevel::warning);
    // More free than the total: no negative bar.
    m.diskAvailableGB = 120;
    EXPECT_DOUBLE_EQ(Model::diskCard(m).percentage, 0);
}

TEST_F(SensorsDashboardModelTests, MemoryShareAndPressure) {
    auto m = SystemMetricsData::placeholder();
    m.ramTotalGB = 16;
    m.ramUsedGB = 20;
    // 20 of 16 would be 125%. The memory share is bounded to 100, unlike the processor card's,
    // which passes 130 on.
    EXPECT_DOUBLE_EQ(Model::memoryCard(m).percentage, 100);
    m.ramUsedGB = 8;
    // The level comes from the pressure and not from the share: half full with critical pressure
    // is danger. Pressure other than normal also replaces the detail line with the total.
    m.memoryPressure = Level::critical;
    const auto critical = Model::memoryCard(m);
    EXPECT_DOUBLE_EQ(critical.percentage, 50);
    EXPECT_EQ(critical.level, MetricLevel::danger);
    EXPECT_EQ(critical.detail, loc("perf.memory.pressureCritical"));
    m.memoryPressure = Level::warning;
    EXPECT_EQ(Model::memoryCard(m).level, MetricLevel::warning);
    EXPECT_EQ(Model::memoryDetail(m), loc("perf.memory.pressureWarning"));
    m.memoryPressure = Level::normal;
    EXPECT_EQ(Model::memoryCard(m).level, MetricLevel::normal);
    EXPECT_EQ(Model::memoryDetail(m), loc("perf.ofGB", std::string("16.0")));
}

TEST_F(SensorsDashboardModelTests, BatteryTable) {
    const struct {
        const char* name;
        SystemMetricsData snapshot;
        const char* icon;
        const char* detailKey;
        MetricLevel level;
    } cases[] = {
        {"chargingLow", withBattery(5, true, true), "battery.100.bolt", "perf.charging", MetricLevel::normal},
        {"pluggedNotCharging", withBattery(15, false, true), "battery.75", "perf.pluggedIn",
         MetricLevel::warning},
        {"unpluggedLow", withBattery(9, false, false), "battery.75", "perf.onBattery", MetricLevel::danger},
        {"unpluggedAt20", withBattery(20, false, false), "battery.75", "perf.onBattery", MetricLevel::normal},
    };
    for (const auto& c : cases) {
        // Charging silences the level, so 5% is normal while it charges. Being plugged in without
        // charging does not: 15% is still a warning. Unplugged, 9% is danger and 20% is already
        // normal.
        const auto card = Model::batteryCard(c.snapshot);
        EXPECT_EQ(card.icon, c.icon) << c.name;
        EXPECT_EQ(card.detail, loc(c.detailKey)) << c.name;
        EXPECT_EQ(card.level, c.level) << c.name;
    }
}

TEST_F(SensorsDashboardModelTests, InfoLineTexts) {
    auto m = SystemMetricsData::placeholder();
    m.ramInactiveGB = 2.345;
    m.appMemoryUsageMB = 84.6;
    // The cache keeps one digit, 2.345 to 2.3, while the footprint is rounded to whole megabytes,
    // 84.6 to 85.
    EXPECT_EQ(Model::inactiveCacheText(m), loc("perf.inactiveCache", std::string("2.3")));
    EXPECT_EQ(Model::footprintText(m), loc("perf.tavrinFootprint", std::string("85")));
}

TEST_F(SensorsDashboardModelTests, GaugeLevelsPickBadgeAndBarColours) {
    const TavrinTheme& theme = TavrinTheme::dark();
    // Normal uses neutral tones for badge and bar; only warning and danger bring in a signal
    // colour.
    EXPECT_EQ(MetricGauge::badgeKind(MetricLevel::normal), TavrinBadgeKind::neutral);
    EXPECT_EQ(MetricGauge::badgeKind(MetricLevel::warning), TavrinBadgeKind::warning);
    EXPECT_EQ(MetricGauge::badgeKind(MetricLevel::danger), TavrinBadgeKind::danger);
    EXPECT_EQ(MetricGauge::levelColor(theme, MetricLevel::normal), theme.textPrimary());
    EXPECT_EQ(MetricGauge::levelColor(theme, MetricLevel::warning), theme.warning());
    EXPECT_EQ(MetricGauge::levelColor(theme, MetricLevel::danger), theme.danger());
    const struct {
        double percentage;
        const char* text;
    } badges[] = {{42.4, "42%"}, {120, "120%"}, {-5, "-5%"},
                  {0.3, "0%"},   {-0.3, "0%"},  {std::numeric_limits<double>::quiet_NaN(), "0%"}};
    for (const auto& b : badges) {
        // The badge rounds but does not bound, so 120 and -5 stay as they are. -0.3 rounds to
        // negative zero, which must not be printed as "-0%".
        EXPECT_EQ(MetricGauge::badgeText(b.percentage), b.text) << b.percentage;
    }
}

} // namespace
