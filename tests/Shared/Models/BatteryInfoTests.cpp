/*
 * Checks how BatteryInfo turns a list of power source descriptions, maps from text keys to loosely
 * typed values, into one battery state. The first entry whose type is an internal battery is used,
 * and a list without one gives the unknown state. A missing value, or one of the wrong type, falls
 * back to a default instead of failing, and most cases here pin down those defaults.
 */
#include "Shared/Models/BatteryInfo.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// emplace leaves an existing key alone, so a "Type" passed in by the caller would win over this
// one.
PowerSourceDescription battery(PowerSourceDescription extra = {}) {
    extra.emplace("Type", std::string("InternalBattery"));
    return extra;
}

PowerSourceDescription capacity(std::int64_t current, std::int64_t maximum) {
    return battery({{"Current Capacity", current}, {"Max Capacity", maximum}});
}

TEST(BatteryInfo, UnknownStandsForAMachineOnMainsWithoutBattery) {
    const BatteryInfo unknown = BatteryInfo::unknown();
    // The defaults describe a full, plugged-in machine that is not charging; only the last
    // argument, false, says there is no battery.
    EXPECT_EQ(unknown, BatteryInfo(100, false, true, "AC Power", false));
    EXPECT_EQ(BatteryInfo::internalBattery({}), unknown);
    const std::vector<PowerSourceDescription> upsOnly{
        {{"Type", std::string("UPS")}, {"Current Capacity", std::int64_t{40}}},
        {{"Current Capacity", std::int64_t{40}}},
        // A "Type" that is not a text is no internal battery either.
        {{"Type", std::int64_t{1}}},
    };
    EXPECT_EQ(BatteryInfo::internalBattery(upsOnly), unknown);
}

TEST(BatteryInfo, InitialiserClampsThePercentage) {
    EXPECT_EQ(BatteryInfo(-3, false, false, "Battery Power", true).percentage, 0);
    EXPECT_EQ(BatteryInfo(250, false, false, "Battery Power", true).percentage, 100);
    EXPECT_EQ(BatteryInfo(42, true, true, "AC Power", true).percentage, 42);
}

TEST(BatteryInfo, PercentageIsTruncatedAndClamped) {
    struct Case {
        PowerSourceDescription description;
        int percentage;
    };
    // Multiplying this by 100 does not fit in 64 bits, so the percentage has to be worked out and
    // clamped without overflowing.
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {capacity(4321, 5000), 86},
        {capacity(2, 3), 66},
        {capacity(100, 100), 100},
        {capacity(120, 100), 100},
        {capacity(-5, 100), 0},
        {capacity(50, 0), 100},
        {capacity(50, -10), 100},
        {capacity(huge, 1), 100},
        {capacity(-huge, 1), 0},
        {battery(), 100},
        {battery({{"Current Capacity", std::int64_t{30}}}), 30},
        {battery({{"Max Capacity", std::int64_t{200}}}), 50},
        // Only integers count: a double or a Boolean capacity is missing.
        {battery({{"Current Capacity", 30.0}, {"Max Capacity", std::int64_t{100}}}), 100},
        {battery({{"Current Capacity", true}, {"Max Capacity", std::int64_t{100}}}), 100},
        {battery({{"Current Capacity", std::int64_t{30}}, {"Max Capacity", std::string("100")}}), 30},
    };
    // The fraction is cut, not rounded: 4321 of 5000 is 86.42 and gives 86, and 2 of 3 gives 66. A
    // missing capacity counts as 100, so 30 alone gives 30 and a maximum of 200 alone gives 50. A
    // maximum of zero or less gives 100 rather than a division.
    for (const auto& c : cases) {
        const BatteryInfo info = BatteryInfo::internalBattery({c.description});
        EXPECT_EQ(info.percentage, c.percentage);
        // Holds even for the entry with no capacities at all: the type alone decides that there is
        // a battery.
        EXPECT_TRUE(info.hasBattery);
    }
}

TEST(BatteryInfo, PluggedInOnlyOnTheExactMainsState) {
    const auto onBattery =
        BatteryInfo::internalBattery({battery({{"Power Source State", std::string("Battery Power")}})});
    EXPECT_FALSE(onBattery.isPluggedIn);
    EXPECT_EQ(onBattery.powerSource, "Battery Power");

    const auto missing = BatteryInfo::internalBattery({battery()});
    EXPECT_TRUE(missing.isPluggedIn);
    EXPECT_EQ(missing.powerSource, "AC Power");

    // The comparison is exact, so a state in other letter case counts as not plugged in, whereas a
    // missing state counts as mains.
    const auto lowerCase =
        BatteryInfo::internalBattery({battery({{"Power Source State", std::string("ac power")}})});
    EXPECT_FALSE(lowerCase.isPluggedIn);

    // A value that is not a text is treated like a missing one.
    const auto notText = BatteryInfo::internalBattery({battery({{"Power Source State", true}})});
    EXPECT_EQ(notText.powerSource, "AC Power");
    EXPECT_TRUE(notText.isPluggedIn);
}

TEST(BatteryInfo, ChargingOnlyFromABoolean) {
    EXPECT_TRUE(BatteryInfo::internalBattery({battery({{"Is Charging", true}})}).isCharging);
    EXPECT_FALSE(BatteryInfo::internalBattery({battery({{"Is Charging", false}})}).isCharging);
    // The integer 1 is not converted to true; only a stored Boolean counts.
    EXPECT_FALSE(BatteryInfo::internalBattery({battery({{"Is Charging", std::int64_t{1}}})}).isCharging);
    EXPECT_FALSE(BatteryInfo::internalBattery({battery({{"Is Charging", std::string("Yes")}})}).isCharging);
    EXPECT_FALSE(BatteryInfo::internalBattery({battery()}).isCharging);
}

TEST(BatteryInfo, TheFirstInternalBatteryInTheListIsUsed) {
    const std::vector<PowerSourceDescription> list{
        {{"Type", std::string("UPS")}, {"Current Capacity", std::int64_t{10}}},
        battery({{"Current Capacity", std::int64_t{70}},
                 {"Is Charging", true},
                 {"Power Source State", std::string("AC Power")}}),
        battery(
            {{"Current Capacity", std::int64_t{20}}, {"Power Source State", std::string("Battery Power")}}),
    };
    // The UPS is passed over although it comes first, and the later battery at 20 is ignored. With
    // no maximum given, 70 is read out of 100.
    EXPECT_EQ(BatteryInfo::internalBattery(list), BatteryInfo(70, true, true, "AC Power", true));
}

} // namespace
