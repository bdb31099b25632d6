/*
 * Checks the rules that choose and colour the tasks shown beside the timer: order, the cut to a
 * few rows, the count of the rest, priority colours and the hovered row. They are plain functions
 * of their arguments, so fixed times and a UTC calendar suffice.
 */
#include "Features/Focus/Pomodoro/ZodizFocusTasksRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

namespace {

namespace R = ZodizFocusTasksRules;

constexpr double kNoon = 788961600; // 2026-01-01 12:00 UTC
constexpr double kDay = 86400;

// The id doubles as the title, and only due date and completion vary.
TaskItem task(const std::string& id, std::optional<double> due, bool completed = false) {
    return TaskItem(id, id, completed, TaskPriority::none, 0, due, 0);
}

std::vector<std::string> ids(const std::vector<TaskItem>& tasks) {
    std::vector<std::string> result;
    for (const auto& t : tasks) {
        result.push_back(t.id);
    }
    return result;
}

TEST(ZodizFocusTasksRules, PendingPutsTodayThenUndatedThenLater) {
    const TavrinCalendarModel::Calendar calendar(platform::Locale("en_GB"), std::string("UTC"));
    // "today" is due at 11:00, already past at noon. It still precedes "yesterday", which shares
    // the first group, so due time alone does not decide the order.
    const std::vector<TaskItem> list{
        task("tomorrow", kNoon + kDay), task("undated", std::nullopt),   task("done", kNoon, true),
        task("today", kNoon - 3600),    task("yesterday", kNoon - kDay),
    };
    const auto pending = R::pending(list, kNoon, calendar);
    EXPECT_EQ(ids(pending), (std::vector<std::string>{"today", "yesterday", "undated", "tomorrow"}));
    EXPECT_EQ(ids(R::visible(pending)), (std::vector<std::string>{"today", "yesterday", "undated"}));
    EXPECT_EQ(R::moreCount(pending), 1);
    // Four pending tasks less three visible leave 1. When all fit, the answer is no value rather
    // than 0.
    EXPECT_EQ(R::moreCount(R::visible(pending)), std::nullopt);
}

TEST(ZodizFocusTasksRules, PriorityColoursAndRings) {
    const TavrinTheme theme = TavrinTheme::dark();
    EXPECT_EQ(R::priorityColor(theme, TaskPriority::none), std::nullopt);
    EXPECT_EQ(R::priorityColor(theme, TaskPriority::low), theme.textTertiary());
    EXPECT_EQ(R::priorityColor(theme, TaskPriority::medium), theme.warning());
    EXPECT_EQ(R::priorityColor(theme, TaskPriority::high), theme.danger());
    // None and low look alike on the ring.
    EXPECT_EQ(R::ringColor(theme, TaskPriority::none), R::ringColor(theme, TaskPriority::low));
}

TEST(ZodizFocusTasksRules, OnlyTheRowStillHoveredIsCleared) {
    EXPECT_EQ(R::afterLeaving(std::string("a"), "a"), std::nullopt);
    // The pointer has already entered "b", so a late leave from "a" must not clear it.
    EXPECT_EQ(R::afterLeaving(std::string("b"), "a"), "b");
    EXPECT_EQ(R::afterLeaving(std::nullopt, "a"), std::nullopt);
}

} // namespace
