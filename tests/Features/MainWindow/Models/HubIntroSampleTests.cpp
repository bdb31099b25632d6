/*
 * Checks the made-up data behind the intro: minute texts, a monitor trace and five weeks of focus
 * records. Nothing is random, so the same moment gives the same data, and a later moment shifts it
 * instead of redrawing it. Trace values depend on each sample's own date; the record days come
 * from the calendar passed in, including its time zone.
 */
#include "Features/MainWindow/Models/HubIntroSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>

namespace {

using TavrinCalendarModel::Calendar;

// 2026-03-15 12:00 UTC.
constexpr double kNoon = 795268800.0;

TEST(HubIntroSampleTests, MinutesReadMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are neither padded nor turned into hours, seconds have two digits: 204 s is 3 * 60 +
    // 24, "3:24". A negative time reads as zero.
    for (const Case& c : {Case{0, "0:00"}, Case{59, "0:59"}, Case{65, "1:05"}, Case{204, "3:24"},
                          Case{600, "10:00"}, Case{1500, "25:00"}, Case{-3, "0:00"}}) {
        EXPECT_EQ(HubIntroSample::minutes(c.seconds), c.text) << c.seconds;
    }
}

TEST(HubIntroSampleTests, TraceHolds121SamplesOneSecondApartEndingNow) {
    for (const double now : {kNoon, kNoon + 0.4, 0.0, -1e6}) {
        const MonitorTrace trace = HubIntroSample::trace(now);
        // Both ends are included, so 120 seconds need 121 samples. Stopping here on a wrong count
        // also keeps front() and back() below off an empty list.
        ASSERT_EQ(trace.samples().size(), 121U) << now;
        EXPECT_DOUBLE_EQ(trace.samples().front().date, now - 120);
        EXPECT_DOUBLE_EQ(trace.samples().back().date, now);
        for (std::size_t i = 0; i < trace.samples().size(); ++i) {
            const MonitorTrace::Sample& sample = trace.samples()[i];
            ASSERT_EQ(sample.parts.size(), 2U);
            EXPECT_GE(sample.parts[0], 1);
            EXPECT_GE(sample.parts[1], 1);
            EXPECT_LE(sample.parts[0], 11);
            EXPECT_LE(sample.parts[1], 40);
            EXPECT_EQ(sample.level, MonitorTrace::Level::normal);
            if (i > 0) {
                EXPECT_DOUBLE_EQ(sample.date - trace.samples()[i - 1].date, 1);
            }
        }
    }
    // A sample's parts follow its date, not its place: a trace a second
    // later holds the same samples shifted by one.
    const MonitorTrace a = HubIntroSample::trace(kNoon);
    const MonitorTrace b = HubIntroSample::trace(kNoon + 1);
    // Exact equality works because whole seconds at this size are exact in a double. Starting at 1
    // skips the oldest sample of the first trace, which has left the second.
    for (std::size_t i = 1; i < 121; ++i) {
        EXPECT_EQ(b.samples()[i - 1], a.samples()[i]) << i;
    }
    // The waves run on Unix seconds.
    const double t = kNoon + 978307200.0;
    EXPECT_NEAR(a.samples().back().parts[0], std::max(1.0, 8 + 3 * std::sin(t / 5)), 1e-9);
}

TEST(HubIntroSampleTests, RecordsRevealTheSampleTableDayByDay) {
    const Calendar calendar(platform::Locale("en_US"), std::string("UTC"));
    const std::vector<int> table = {0, 2, 0, 4, 8, 3, 0, 0, 5, 8, 2, 0, 0, 3, 4, 8, 8, 2,
                                    0, 0, 5, 2, 0, 6, 8, 4, 2, 0, 8, 5, 3, 0, 4, 8, 2};
    // The count runs from the oldest day: 5 reveals the table's first five entries and leaves 30
    // days at zero. Values below 0 act as 0 and those above 35 as 35, but the list keeps its 35
    // days.
    for (const int revealed : {-1, 0, 5, 34, 35, 80}) {
        const std::vector<FocusDayRecord> records = HubIntroSample::records(revealed, kNoon, calendar);
        ASSERT_EQ(records.size(), 35U) << revealed;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The index is cast to int because comparing -1 with an unsigned index would turn it
            // into a huge number and reveal every day.
            const int sessions = static_cast<int>(i) < revealed ? table[i] : 0;
            EXPECT_EQ(records[i].completedSessions, sessions) << revealed << " " << i;
            EXPECT_EQ(records[i].focusMinutes, sessions * 25) << revealed << " " << i;
            EXPECT_EQ(records[i].dailyGoal, 8);
        }
    }
    const std::vector<FocusDayRecord> records = HubIntroSample::records(35, kNoon, calendar);
    // 35 days ending on 15 March start 34 days earlier: 9 February plus 19 is the 28th, and index
    // 20 is 1 March.
    EXPECT_EQ(records.front().day, "2026-02-09");
    EXPECT_EQ(records[20].day, "2026-03-01") << "across the end of February";
    EXPECT_EQ(records.back().day, "2026-03-15");
}

TEST(HubIntroSampleTests, RecordDaysFollowTheCalendarsTimeZone) {
    // 23:30 UTC on the 15th is already the 16th in Madrid.
    const double lateEvening = kNoon + 11.5 * 3600;
    const Calendar utc(platform::Locale("en_US"), std::string("UTC"));
    const Calendar madrid(platform::Locale("es_ES"), std::string("Europe/Madrid"));
    EXPECT_EQ(HubIntroSample::records(0, lateEvening, utc).back().day, "2026-03-15");
    EXPECT_EQ(HubIntroSample::records(0, lateEvening, madrid).back().day, "2026-03-16");
}

} // namespace
