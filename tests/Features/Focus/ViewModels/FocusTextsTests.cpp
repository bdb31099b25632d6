/*
 * Checks the wording built from due dates, durations and the day's plan, and the fill chosen for a
 * goal bar. The fixture loads the English texts and fixes now, calendar and locale, so a label
 * depends on nothing but the due date and the completed flag. Most tests run a table of inputs
 * against exact strings, so changing a text in the English table means changing it here too.
 */
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Features/Focus/ViewModels/FocusDayPlan.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using TavrinCalendarModel::Calendar;

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
// Thursday 2026-03-12 15:00 in Madrid, as seconds since 2001.
constexpr double kNow = 795016800.0;
constexpr double kTodayStart = kNow - 15 * kHour;

class FocusTextsTests : public ::testing::Test {
protected:
    tavrin::testing::AppTexts texts{"en"};
    Calendar calendar{platform::Locale("en_US"), "Europe/Madrid"};
    platform::Locale locale{"en_US"};

    std::string label(std::optional<double> due, bool completed = false) const {
        return FocusDateText::label(due, completed, kNow, calendar, locale);
    }
};

// Days are compared, not moments: 11:00 today is not overdue at 15:00. Completion drops the
// overdue prefix from a past date but leaves Tomorrow as it is. A date 365 days ahead shows no
// year, so it reads like one in this year.
TEST_F(FocusTextsTests, DueLabelsCountWholeDays) {
    const struct {
        const char* name;
        std::optional<double> due;
        bool completed;
        const char* expected;
    } cases[] = {
        {"noDate", std::nullopt, false, "Add date"},
        {"midnightToday", kTodayStart, false, "Today"},
        {"lastMinuteToday", kTodayStart + kDay - 60, false, "Today"},
        {"earlierTodayIsNotOverdue", kNow - 4 * kHour, false, "Today"},
        {"midnightTomorrow", kTodayStart + kDay, true, "Tomorrow"},
        // Midday, so that the short date reads the same in any test zone.
        {"dayAfterTomorrow", kTodayStart + 2 * kDay + 12 * kHour, false, "Mar 14"},
        {"yesterdayOpen", kTodayStart - kDay + 12 * kHour, false, "Overdue · Mar 11"},
        {"yesterdayDone", kTodayStart - kDay + 12 * kHour, true, "Mar 11"},
        {"nextYearHasNoYear", kTodayStart + 365 * kDay + 12 * kHour, false, "Mar 12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label(c.due, c.completed), c.expected) << c.name;
    }
}

TEST_F(FocusTextsTests, TheShortDateFollowsTheLocale) {
    EXPECT_EQ(FocusDateText::label(kTodayStart + 2 * kDay + 12 * kHour, false, kNow, calendar,
                                   platform::Locale("es_ES")),
              "14 mar");
}

// The hour form starts at exactly 60 and keeps its zero minutes. 95 splits into 1 hour and 35
// minutes, while a negative value stays in minutes with its sign.
TEST_F(FocusTextsTests, DurationsSwitchToHoursAtSixty) {
    const struct {
        int minutes;
        const char* expected;
    } cases[] = {{-5, "-5 min"},    {0, "0 min"},       {59, "59 min"},
                 {60, "1 h 0 min"}, {95, "1 h 35 min"}, {150, "2 h 30 min"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FocusDateText::duration(c.minutes), c.expected) << c.minutes;
    }
}

// Rows meet several rules at once to pin their order. noTasks has 9 of 8 blocks done and 4 still
// estimated, yet the missing tasks decide the text and nothing warns. With 8 of 8 done and none
// left, the finished estimate wins over the reached goal. Below the goal, done and estimated
// blocks are added: 3 + 6 is 9, one beyond 8, while 3 + 4 fits.
TEST_F(FocusTextsTests, ThePlanVerdictTakesTheFirstRuleThatApplies) {
    const struct {
        const char* name;
        FocusDayPlan plan;
        const char* expected;
        bool warns;
    } cases[] = {
        {"noTasks", {9, 8, 4, false, true}, "Nothing is due today. Date a task to plan the day.", false},
        {"noEstimate", {3, 8, 0, true, false}, "Estimate today's tasks to see whether they fit.", false},
        {"estimateDoneBeforeGoal", {8, 8, 0, true, true}, "Today's estimates are done.", false},
        {"afterGoal", {9, 8, 2, true, true}, "Goal reached; 2 blocks still estimated.", false},
        {"exceeds", {3, 8, 6, true, true}, "6 blocks estimated, 1 beyond the goal.", true},
        {"fits", {3, 8, 4, true, true}, "4 blocks estimated: they fit in the goal.", false},
        {"fitsOne", {3, 8, 1, true, true}, "1 block estimated: it fits in the goal.", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.plan.message(), c.expected) << c.name;
        EXPECT_EQ(c.plan.exceedsGoal(), c.warns) << c.name;
    }
}

// The arguments are the bar's index from zero, the blocks done and the goal. With 3 done, index 2
// is the last filled bar and index 3 is still track. At 8 or more, even the first bar turns to
// success.
TEST_F(FocusTextsTests, GoalBarsTurnSuccessOnceTheGoalIsReached) {
    EXPECT_EQ(goalBarFill(2, 3, 8), FocusGoalBarFill::accent);
    EXPECT_EQ(goalBarFill(3, 3, 8), FocusGoalBarFill::track);
    EXPECT_EQ(goalBarFill(7, 9, 8), FocusGoalBarFill::success);
    EXPECT_EQ(goalBarFill(0, 8, 8), FocusGoalBarFill::success);
}

} // namespace
