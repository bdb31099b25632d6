/*
 * Checks the calculations behind the focus page: the day plan, the ranking of tasks by minutes,
 * the week window and the values of the hero area. The functions get hand-built tasks, session
 * records and summaries along with a fixed time, so no store or timer takes part. Summaries map a
 * task id to its finished blocks and their minutes, and both the plan and the hero values look
 * tasks up in them.
 */
#include "Features/Focus/ViewModels/FocusPageModel.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using FocusPageModel::TopTask;
using TopTasks = std::vector<TopTask>;

constexpr double kNow = 795016800.0; // 2026-03-12 15:00 in Madrid

// The id doubles as the title, which is why the hero test can expect "linked" as the task title.
TaskItem task(const std::string& id, std::int64_t estimate) {
    return TaskItem(id, id, false, TaskPriority::none, 0, kNow, estimate);
}

// Records share one id and one time, so they differ just in task, title and minutes.
FocusSessionRecord block(std::optional<std::string> taskID, std::string title, std::int64_t minutes) {
    return FocusSessionRecord("ID", std::move(taskID), std::move(title), kNow, minutes);
}

// English texts are set up for each test, since undoText is compared with English wording.
class FocusPageModelTest : public ::testing::Test {
protected:
    tavrin::testing::AppTexts texts{"en"};
};

TEST_F(FocusPageModelTest, ThePlanAddsOnlyWhatEachEstimateStillLacks) {
    const FocusPageModel::Summaries summaries{{"over", {5, 125}}, {"started", {1, 25}}};
    const auto plan = FocusPageModel::dayPlan(
        3, 8, {task("over", 3), task("fresh", 2), task("started", 2), task("none", 0)}, summaries);
    // The remaining 3 blocks are 0 for "over" (5 done of 3, not counted as -2), 2 for "fresh", 1
    // for "started" and 0 for "none". The two flags tell whether there are tasks and whether one
    // of them has an estimate.
    EXPECT_EQ(plan, (FocusDayPlan{3, 8, 3, true, true}));
    EXPECT_EQ(FocusPageModel::dayPlan(0, 8, {task("none", 0)}, {}), (FocusDayPlan{0, 8, 0, true, false}));
    EXPECT_EQ(FocusPageModel::dayPlan(0, 8, {}, {}), (FocusDayPlan{0, 8, 0, false, false}));
}

TEST_F(FocusPageModelTest, TopTasksSumPerTaskUnderItsCurrentTitleAndPerTitleWithout) {
    // Stands in for the lookup of a task's present title; an empty result means the task no longer
    // exists.
    const auto current = [](const std::string& id) -> std::optional<std::string> {
        if (id == "renamed") {
            return std::string("Renamed now");
        }
        if (id == "untitledBlock") {
            return std::string("Has a title");
        }
        return std::nullopt; // deleted
    };
    const std::vector<FocusSessionRecord> records{
        block("renamed", "Old name", 25),      block("renamed", "Middle name", 25),
        block("renamed", "Renamed now", 25),   block("deleted", "First stored", 10),
        block("deleted", "Second stored", 10), block(std::nullopt, "Reading", 20),
        block(std::nullopt, "Reading", 20),    block(std::nullopt, "Other", 5),
        block("untitledBlock", "", 500),
    };
    // Blocks of one task add up whatever title they stored: 3 x 25 = 75 under the present title.
    // The deleted task falls back to its first stored title. "Other" with 5 minutes is fourth and
    // drops out. The 500 minutes do not count, because a block without a stored title is skipped
    // even when its task has one.
    EXPECT_EQ(FocusPageModel::topTasks(records, current),
              (TopTasks{{"Renamed now", 75}, {"Reading", 40}, {"First stored", 20}}));
    EXPECT_EQ(FocusPageModel::topTasks({block(std::nullopt, "", 30)}, current), TopTasks{});
    EXPECT_EQ(FocusPageModel::undoText(1), "Task deleted");
    EXPECT_EQ(FocusPageModel::undoText(3), "3 tasks deleted");
}

TEST_F(FocusPageModelTest, TheWeekStartsSevenCalendarDaysBackAndReachesASecondPastNow) {
    const TavrinCalendarModel::Calendar madrid(platform::Locale("es_ES"), "Europe/Madrid");
    const auto window = FocusPageModel::topTasksWindow(kNow, madrid);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->first, kNow - 7 * 86400);
    // The end lies a second past now, so a block stamped exactly now is still before it.
    EXPECT_EQ(window->second, kNow + 1);
    // Across the change to summer time the week is an hour shorter.
    const double april2 = kNow + 21 * 86400 - 3600;
    // 15:00 on 2 April is summer time, hence the hour taken off 21 full days. Seven calendar days
    // back is 15:00 winter time on 26 March, 167 hours earlier and not 168.
    EXPECT_EQ(FocusPageModel::topTasksWindow(april2, madrid)->first, april2 - 7 * 86400 + 3600);
}

TEST_F(FocusPageModelTest, TheHeroTakesTheLinkedTasksBlocksAndATrimmedIntention) {
    auto linked = task("linked", 12);
    const auto values = FocusPageModel::heroValues(PomodoroState::work(), 0.5, "12:30", linked, "  \n",
                                                   {{"linked", {3, 75}}}, 4, 4);
    EXPECT_EQ(values.taskTitle, "linked");
    EXPECT_EQ(values.intention, std::nullopt);
    EXPECT_EQ(values.blocks, (FocusHeroModel::Blocks{3, 12}));
    // With all 4 blocks of the cycle done the index stays at 4 and does not run on to 5.
    EXPECT_EQ(values.cycleIndex, 4);
    // An estimate of 0 means none was made, so there is no block count to show.
    linked.estimatedSessions = 0;
    EXPECT_EQ(FocusPageModel::heroValues(PomodoroState::idle(), 0, "25:00", linked, "x", {}, 0, 4).blocks,
              std::nullopt);
}

} // namespace
