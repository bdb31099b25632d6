/*
 * Checks the metrics snapshot as a value: its placeholder, the percentages derived from it and its
 * JSON form. Encoding and decoding are tested as a pair, so a snapshot must come back equal with
 * or without the optional pressure, and damaged input must give no value at all.
 */
#include "Features/Monitor/Models/SystemMetricsData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SystemMetricsData sample() {
    auto data = SystemMetricsData::placeholder();
    data.ramTotalGB = 16;
    data.ramUsedGB = 4;
    data.diskTotalGB = 500;
    data.diskAvailableGB = 125;
    data.cpuUsagePercentage = 12.5;
    data.memoryPressure = MonitorTrace::Level::warning;
    return data;
}

TEST(SystemMetricsDataTests, PlaceholderIsAFullBatteryOnExternalPower) {
    const auto data = SystemMetricsData::placeholder();
    EXPECT_EQ(data.batteryLevelPercentage, 100);
    EXPECT_TRUE(data.batteryIsPluggedIn);
    EXPECT_FALSE(data.batteryIsCharging);
    EXPECT_FALSE(data.hasBattery);
    EXPECT_FALSE(data.memoryPressure.has_value());
    EXPECT_EQ(data.ramTotalGB, 0);
}

// Results are held between 0 and 100: 20 used of 16 would be 125 and becomes 100, while 600 free
// of 500 would be -20 and becomes 0. A total of 0 or NaN gives 0, so the division never shows
// through.
TEST(SystemMetricsDataTests, PercentagesStayWithinBounds) {
    struct Case {
        const char* name;
        double used, total, ramPercent;
        double diskTotal, diskAvailable, diskPercent;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"ordinary", 4, 16, 25, 500, 125, 75},
        {"no total", 8, 0, 0, 0, 5, 0},
        {"over the total", 20, 16, 100, 500, 600, 0},
        {"not a number", 4, nan, 0, nan, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = SystemMetricsData::placeholder();
        data.ramUsedGB = c.used;
        data.ramTotalGB = c.total;
        data.diskTotalGB = c.diskTotal;
        data.diskAvailableGB = c.diskAvailable;
        EXPECT_DOUBLE_EQ(data.ramUsedPercentage(), c.ramPercent);
        EXPECT_DOUBLE_EQ(data.diskUsedPercentage(), c.diskPercent);
    }
}

// A missing pressure leaves its key out instead of writing null, hence 15 keys against 16. The
// warning level is stored as the number 1.
TEST(SystemMetricsDataTests, JSONRoundTripsWithAndWithoutPressure) {
    const auto withPressure = sample();
    const auto json = withPressure.toJSON();
    EXPECT_EQ(json.size(), 16U);
    EXPECT_EQ(json.at("memoryPressure"), 1);
    EXPECT_EQ(SystemMetricsData::fromJSON(json), withPressure);

    auto without = sample();
    without.memoryPressure.reset();
    EXPECT_NE(without, withPressure);
    const auto json15 = without.toJSON();
    EXPECT_EQ(json15.size(), 15U);
    EXPECT_FALSE(json15.contains("memoryPressure"));
    EXPECT_EQ(SystemMetricsData::fromJSON(json15), without);
}

// Decoding converts nothing: 1 is no boolean and "12" is no number. One bad key rejects the whole
// object, and an array is refused outright.
TEST(SystemMetricsDataTests, DecodingRefusesMissingOrMistypedKeys) {
    const auto good = sample().toJSON();
    auto missing = good;
    missing.erase("ramWiredGB");
    auto mistyped = good;
    mistyped["hasBattery"] = 1;
    auto textNumber = good;
    textNumber["cpuUsagePercentage"] = "12";
    auto badLevel = good;
    badLevel["memoryPressure"] = 3;
    auto hugeLevel = good;
    // This is 2 to the power of 32, which becomes 0 when cut to 32 bits. The range has to be
    // checked before narrowing, or it would pass as a valid level.
    hugeLevel["memoryPressure"] = 4294967296LL;
    for (const auto& json : {missing, mistyped, textNumber, badLevel, hugeLevel, nlohmann::json::array()}) {
        EXPECT_FALSE(SystemMetricsData::fromJSON(json).has_value()) << json.dump();
    }
}

} // namespace
