/*
 * Checks the collector's two steps apart: lastHour picks entries out of the process-wide log hub
 * by time and subsystem, and format turns a list of lines into text for a given zone, byte budget
 * and home folder. The first test fills the shared hub and clears it before and after, so that
 * leftover entries do not mix in. The other tests hand format lines of their own.
 */
#include "Core/Diagnostics/TavrinLogCollector.h"

#include "Platform/Logger.h"

#include <chrono>
#include <gtest/gtest.h>
#include <unicode/locid.h>

using TavrinLogCollector::Line;

namespace {

// 2026-12-30 14:05:09 UTC, in seconds since 2001-01-01 UTC.
constexpr double kAfternoon = 820332309;

double realNow() {
    using namespace std::chrono;
    // The system clock counts from 1970 and the log stamps from 2001, so the 978307200 seconds
    // between the two are taken off.
    return duration<double>(system_clock::now().time_since_epoch()).count() - 978307200;
}

platform::LogEntry entry(double at, const char* subsystem, const char* category, const char* message) {
    platform::LogEntry e;
    e.timestamp = at;
    e.subsystem = subsystem;
    e.category = category;
    e.message = message;
    return e;
}

} // namespace

TEST(TavrinLogCollectorTest, ReadsTheLastHourOfOurOwnEntriesOldestFirst) {
    auto& hub = platform::LogHub::shared();
    hub.clearRecent();
    // Stamps close to the real time, so a ring that forgets by age keeps
    // them; the window is judged against the `now` given.
    const double start = realNow() - 1800;
    // The far end of the window is included: the entry at start is exactly 3600 seconds old and is
    // kept, the one at start - 1 is 3601 seconds old and is dropped.
    const double now = start + 3600;
    hub.append(entry(start - 1, "com.tavrin.zodiz", "App", "too old"));
    hub.append(entry(start, "com.tavrin.zodiz", "App", "first"));
    hub.append(entry(start + 5, "com.example.other", "App", "not ours"));
    hub.append(entry(start + 6, "com.tavrin.zodiz.tests", "App", "not ours either"));
    hub.append(entry(start + 10, "com.tavrin.zodiz", "Media", "second"));

    auto lines = TavrinLogCollector::lastHour(now);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<Line>{{start, "App", "first"}, {start + 10, "Media", "second"}}));
    hub.clearRecent();
}

TEST(TavrinLogCollectorTest, WritesEachEntryOnOneLineInTheGivenZone) {
    struct Case {
        const char* zone;
        const char* text;
    };
    const Case cases[] = {
        {"UTC", "14:05:09 [App] Opened the hub\n14:06:09 [UI] a  b"},
        {"Europe/Madrid", "15:05:09 [App] Opened the hub\n15:06:09 [UI] a  b"},
        {"America/New_York", "09:05:09 [App] Opened the hub\n09:06:09 [UI] a  b"},
        {"Asia/Kolkata", "19:35:09 [App] Opened the hub\n19:36:09 [UI] a  b"},
    };
    // A locale with its own digits and a 12-hour clock must change nothing.
    const icu::Locale before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // The default locale is process-wide and is put back at the end; the checks in between are
    // EXPECT, which carry on after a failure and so still reach that line.
    icu::Locale::setDefault(icu::Locale("ar_EG"), status);
    // A line break inside a message becomes one space, so two in a row leave two spaces.
    const std::vector<Line> lines{{kAfternoon, "App", "Opened\nthe hub"}, {kAfternoon + 60, "UI", "a\n\nb"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TavrinLogCollector::format(lines, 150000, c.zone, "/home/bob"), c.text) << c.zone;
    }
    icu::Locale::setDefault(before, status);
}

TEST(TavrinLogCollectorTest, DropsTheOldestLinesBeyondTheBudget) {
    // Each line "14:05:09 [App] " plus 45 characters: 60 bytes, 61 counted.
    const std::string message(45, 'x');
    const std::vector<Line> three{
        {kAfternoon, "App", "1" + message.substr(1)},
        {kAfternoon, "App", "2" + message.substr(1)},
        {kAfternoon, "App", "3" + message.substr(1)},
    };
    const std::string line3 = "14:05:09 [App] 3" + message.substr(1);
    const std::string line2 = "14:05:09 [App] 2" + message.substr(1);
    const std::string line1 = "14:05:09 [App] 1" + message.substr(1);
    struct Case {
        std::size_t budget;
        std::string text;
    };
    // A line is kept if its 61 bytes still fit: 183 = 3 * 61 keeps three, 182 drops one, 122 keeps
    // two, and 60 keeps none although the newest text is 60 bytes long. The omission notice is not
    // charged to the budget, so it appears even at 0.
    const Case cases[] = {
        {100, "(2 earlier lines omitted)\n" + line3},
        {183, line1 + "\n" + line2 + "\n" + line3},
        {182, "(1 earlier lines omitted)\n" + line2 + "\n" + line3},
        {122, "(1 earlier lines omitted)\n" + line2 + "\n" + line3},
        {60, "(3 earlier lines omitted)"},
        {0, "(3 earlier lines omitted)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TavrinLogCollector::format(three, c.budget, "UTC", "/home/bob"), c.text) << c.budget;
    EXPECT_EQ(TavrinLogCollector::format({}, 100, "UTC", "/home/bob"), "");
}

TEST(TavrinLogCollectorTest, ScrubsUserPathsBeforeCountingThem) {
    const std::string home = "/srv/u/someone-with-a-long-login";
    const std::vector<Line> lines{
        {kAfternoon, "Files", "Moved " + home + "/a.txt to /media/bob/Disk/b"},
        {kAfternoon, "Files", "Read /home/amy/c"},
    };
    const std::string first = "14:05:09 [Files] Moved /srv/u/USER/a.txt to /media/USER/Disk/b";
    const std::string second = "14:05:09 [Files] Read /home/USER/c";
    // The budget is the scrubbed lengths plus one per line. The raw texts are 19 bytes longer in
    // total, so counting before scrubbing would drop the first line.
    EXPECT_EQ(TavrinLogCollector::format(lines, first.size() + second.size() + 2, "UTC", home),
              first + "\n" + second);
}
