/*
 * Checks the texts at the top of the hub's home page: a greeting chosen by hour, and a status line
 * with the module count and free disk space. The pure steps behind them are tested on their own:
 * the hour in a time zone, gigabytes to whole bytes, and whether a disk reading counts at all. An
 * empty optional means there is nothing to show, and it carries through from reading to line.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubHomeText.h"
#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <limits>

TEST(HubHomeText, GreetingByHour) {
    tavrin::testing::EnglishTexts texts;
    // Each pair of hours marks the first and last of a range: morning is 5 to 11, afternoon 12 to
    // 18, and evening wraps over midnight from 19 to 4.
    const std::pair<int, const char*> cases[] = {
        {0, "hub.home.greeting.evening"},    {4, "hub.home.greeting.evening"},
        {5, "hub.home.greeting.morning"},    {11, "hub.home.greeting.morning"},
        {12, "hub.home.greeting.afternoon"}, {18, "hub.home.greeting.afternoon"},
        {19, "hub.home.greeting.evening"},   {23, "hub.home.greeting.evening"},
    };
    for (const auto& [hour, key] : cases) {
        EXPECT_EQ(HubHomeText::greetingKey(hour), key) << hour;
        EXPECT_EQ(HubHomeText::greeting(hour), loc(key)) << hour;
    }
    EXPECT_EQ(HubHomeText::greeting(9), "Good morning");
}

TEST(HubHomeText, HourInAZone) {
    // 2026-01-15 06:30 UTC as seconds since 2001-01-01 UTC.
    const double date = 789'114'600;
    EXPECT_EQ(HubHomeText::hour(date, "UTC"), 6);
    EXPECT_EQ(HubHomeText::hour(date, "Europe/Madrid"), 7);
    EXPECT_EQ(HubHomeText::hour(date, "America/New_York"), 1);
    // A date that is not a number gives no hour rather than a made-up one.
    EXPECT_EQ(HubHomeText::hour(std::numeric_limits<double>::quiet_NaN(), "UTC"), std::nullopt);
    EXPECT_TRUE(HubHomeText::hour(date).has_value()) << "the system's zone";
}

TEST(HubHomeText, FreeBytesStayWithinSixtyFourBits) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<double> gigabytes;
        std::optional<std::int64_t> bytes;
    };
    // One gigabyte is 10^9 bytes and fractions of a byte are cut off: 0.0000000019 GB is 1.9 bytes
    // and gives 1. Negative readings become 0 and finite ones too large for the type stop at its
    // maximum, because converting an out-of-range double to an integer is undefined. Infinities
    // and NaN count as no reading, not as the maximum.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {12.5, 12'500'000'000},
        {0.5, 500'000'000},
        {0.0000000019, 1},
        {0, 0},
        {-2, 0},
        {18'446'744'073.709, kMax},
        {9'223'372'036.854775807, kMax},
        {1e300, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubHomeText::freeBytes(c.gigabytes), c.bytes) << c.gigabytes.value_or(-1);
    }
}

TEST(HubHomeText, StatusLine) {
    tavrin::testing::EnglishTexts texts;
    const std::string free12 =
        loc("hub.monitor.free", TavrinByteFormat::string(12'500'000'000, texts.locale));
    struct Case {
        int count;
        std::optional<double> free;
        std::string line;
    };
    // Only a count of 1 takes the singular. An infinite reading drops the separator along with the
    // free space, while the finite 1.8e10 GB is 1.8e19 bytes and is shown as the 64-bit maximum.
    const Case cases[] = {
        {0, std::nullopt, "0 modules on"},
        {1, std::nullopt, "1 module on"},
        {2, std::nullopt, "2 modules on"},
        {5, 12.5, "5 modules on \u00B7 " + free12},
        {5, 0.5,
         "5 modules on \u00B7 " +
             loc("hub.monitor.free", TavrinByteFormat::string(500'000'000, texts.locale))},
        {3, std::numeric_limits<double>::infinity(), "3 modules on"},
        {3, 1.8e10,
         "3 modules on \u00B7 " +
             loc("hub.monitor.free",
                 TavrinByteFormat::string(std::numeric_limits<std::int64_t>::max(), texts.locale))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubHomeText::statusLine(c.count, c.free, texts.locale), c.line) << c.count;
    }
    // The expected lines are built with the same lookup and formatter, so this looks for the
    // literal figure to prove the text really contains it.
    EXPECT_NE(free12.find("12.5 GB"), std::string::npos) << free12;
}

TEST(HubHomeText, FreeDiskOnlyFromTheMonitorWithASample) {
    SystemMetricsData metrics = SystemMetricsData::placeholder();
    metrics.diskAvailableGB = 42;
    // A total of 0 marks metrics without a sample, so the 42 GB already set must be ignored until
    // the total is filled in.
    EXPECT_EQ(HubHomeText::freeDiskGB(true, metrics), std::nullopt) << "no sample yet: total 0";
    metrics.diskTotalGB = 500;
    EXPECT_EQ(HubHomeText::freeDiskGB(true, metrics), 42);
    EXPECT_EQ(HubHomeText::freeDiskGB(false, metrics), std::nullopt) << "monitor off";
}
