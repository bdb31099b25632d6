/*
 * Checks how a task list is split into today, upcoming, undated and completed tasks, and how the
 * quick due shortcuts turn into dates. The grouping tests build the groups from a list, a fixed
 * now and a calendar, then read them back, by id where order matters. Times are offsets in seconds
 * from a known Madrid instant and the calendar carries its own zone, so results don't depend on
 * the machine's clock or zone.
 */
#include "Features/Focus/ViewModels/FocusTaskGroups.h"

#include "Features/Focus/ViewModels/QuickDue.h"

#include <gtest/gtest.h>

namespace {

using TavrinCalendarModel::Calendar;

// 2026-03-12 15:00 in Madrid (UTC+1 then), as seconds since 2001.
constexpr double kMarch12At1500Madrid = 795016800.0;
constexpr double kHour = 3600;

Calendar madrid() {
    return Calendar(platform::Locale("es_ES"), "Europe/Madrid");
}

// The title is the same for every task, so tests tell them apart by id. A done task without
// `completedAt` is one whose completion time is unknown.
TaskItem task(std::string id, std::optional<double> due, bool done = false,
              std::optional<double> completedAt = std::nullopt, TaskPriority priority = TaskPriority::none) {
    return TaskItem(std::move(id), "t", done, priority, 0, due, 0, completedAt);
}

std::vector<std::string> ids(const std::vector<TaskItem>& tasks) {
    std::vector<std::string> out;
    for (const auto& t : tasks) {
        out.push_back(t.id);
    }
    return out;
}

using Ids = std::vector<std::string>;

TEST(FocusTaskGroups, AnEmptyListGivesFourEmptyGroups) {
    const FocusTaskGroups groups({}, kMarch12At1500Madrid, madrid());
    EXPECT_TRUE(groups.today.empty() && groups.upcoming.empty() && groups.noDate.empty() &&
                groups.completed.empty());
}

// Now is 15:00, so midnight lies 15 hours back and 9 hours ahead. Minus 15 hours and 60 seconds is
// 23:59 yesterday, which still lands in today, as do older dates. Plus 9 hours is exactly 00:00
// tomorrow and already counts as upcoming.
TEST(FocusTaskGroups, OnlyTheDayOfTheDueDateDecidesItsGroup) {
    const double now = kMarch12At1500Madrid;
    const struct {
        const char* name;
        double due;
        const char* group;
    } cases[] = {
        {"earlierToday", now - 6 * kHour, "today"},
        {"laterToday", now + 8 * kHour + 59 * 60, "today"},
        {"lastMinuteOfYesterday", now - 15 * kHour - 60, "today"},
        {"threeDaysAgo", now - 72 * kHour, "today"},
        {"midnightTomorrow", now + 9 * kHour, "upcoming"},
        {"nextWeek", now + 7 * 24 * kHour, "upcoming"},
    };
    for (const auto& c : cases) {
        const FocusTaskGroups groups({task(c.name, c.due)}, now, madrid());
        const std::string got = !groups.today.empty()      ? "today"
                                : !groups.upcoming.empty() ? "upcoming"
                                                           : "other";
        EXPECT_EQ(got, c.group) << c.name;
    }
}

// Neither priority nor due time reorders a pending group: low stays ahead of high, though high is
// due an hour sooner. Completion outweighs the due date, so doneAt12 is not in upcoming. Equal
// completion times keep the list order, and tasks without one come last.
TEST(FocusTaskGroups, PendingGroupsKeepTheListOrderAndCompletedComeNewestFirst) {
    const double now = kMarch12At1500Madrid;
    const std::vector<TaskItem> tasks{
        task("low", now, false, std::nullopt, TaskPriority::low),
        task("doneAt10", now - 5 * kHour, true, now - 5 * kHour),
        task("high", now - kHour, false, std::nullopt, TaskPriority::high),
        task("doneNoDate", std::nullopt, true),
        task("later", now + 48 * kHour),
        task("doneAt12", now + 48 * kHour, true, now - 3 * kHour),
        task("plain", std::nullopt),
        task("doneAt12Too", std::nullopt, true, now - 3 * kHour),
        task("doneNoDateToo", std::nullopt, true),
    };
    const FocusTaskGroups groups(tasks, now, madrid());
    EXPECT_EQ(ids(groups.today), (Ids{"low", "high"}));
    EXPECT_EQ(ids(groups.upcoming), (Ids{"later"}));
    EXPECT_EQ(ids(groups.noDate), (Ids{"plain"}));
    EXPECT_EQ(ids(groups.completed),
              (Ids{"doneAt12", "doneAt12Too", "doneAt10", "doneNoDate", "doneNoDateToo"}));
}

TEST(FocusTaskGroups, TheCalendarsZoneDecidesWhereTheDayEnds) {
    // 23:30 in Madrid is 08:30 the next day in Tokyo.
    const double now = kMarch12At1500Madrid;
    const std::vector<TaskItem> tasks{task("lateTonight", now + 8.5 * kHour)};
    EXPECT_EQ(FocusTaskGroups(tasks, now, madrid()).today.size(), 1U);
    // Now is 14:00 UTC, or 23:00 on the 12th in Tokyo, so a due time eight and a half hours later
    // is past midnight there.
    EXPECT_EQ(FocusTaskGroups(tasks, now, Calendar(platform::Locale("en_US"), "Asia/Tokyo")).upcoming.size(),
              1U);
}

TEST(QuickDue, ShortcutsNameTheStartOfTheirDayAcrossSummerTime) {
    // Saturday 2026-03-28 22:00 in Madrid; summer time begins that night.
    const double saturdayNight = 796424400.0;
    const double saturdayStart = saturdayNight - 22 * kHour;
    // The clocks change after Sunday's midnight, so tomorrow is still 24 hours from Saturday's
    // start, while next week's midnight is 167 hours from it.
    const struct {
        QuickDue due;
        std::optional<double> expected;
    } cases[] = {
        {QuickDue::none, std::nullopt},
        {QuickDue::today, saturdayStart},
        {QuickDue::tomorrow, saturdayStart + 24 * kHour},
        // Every day after the change is an hour shorter in UTC.
        {QuickDue::nextWeek, saturdayStart + 7 * 24 * kHour - kHour},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date(c.due, saturdayNight, madrid()), c.expected) << rawValue(c.due);
    }
    EXPECT_EQ(QuickDues::fromRaw("nextWeek"), QuickDue::nextWeek);
    // An unknown name gives an empty optional, not a default shortcut.
    EXPECT_EQ(QuickDues::fromRaw("later"), std::nullopt);
}

} // namespace
