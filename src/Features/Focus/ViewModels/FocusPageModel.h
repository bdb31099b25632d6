#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Pomodoro/Models/FocusDayRecord.h"
#include "Features/Focus/Pomodoro/Models/FocusSessionRecord.h"
#include "Features/Focus/ViewModels/FocusDayPlan.h"
#include "Features/Focus/ViewModels/FocusHeroModel.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the focus page computes from the services on every redraw, apart
// from its widgets: the day plan, the undo offer's text, the heatmap's
// active days and the week's top tasks.
namespace FocusPageModel {

using Summaries = std::map<std::string, TaskFocusSummary>;

// The summary of one task; none logged is zero blocks and zero minutes.
TaskFocusSummary summaryOf(const Summaries& summaries, const std::string& taskID);

// The plan of today's group: each task adds what its estimate still lacks
// after the blocks logged on it, never less than nothing.
FocusDayPlan dayPlan(std::int64_t completedToday, std::int64_t dailyGoal, const std::vector<TaskItem>& today,
                     const Summaries& summaries);

// The hero's values from the timer and the linked task (none when no task
// is linked or it is gone).
FocusHeroModel::Values heroValues(PomodoroState state, double progress, std::string time,
                                  const std::optional<TaskItem>& linkedTask, std::string_view intention,
                                  const Summaries& summaries, std::int64_t completedInCycle,
                                  std::int64_t sessionsPerCycle);

// "Task deleted" for one, "3 tasks deleted" for more.
std::string undoText(std::size_t removedCount);

// Days of the records with at least one block.
int activeDays(const std::vector<FocusDayRecord>& records);

// One row of the top tasks card.
struct TopTask final {
    std::string title;
    std::int64_t minutes = 0;
    friend bool operator==(const TopTask&, const TopTask&) = default;
};

// The range of the week's blocks: from seven calendar days before `now`
// (included) to a second past it (excluded). None when the calendar cannot
// step back.
std::optional<std::pair<double, double>> topTasksWindow(TavrinCalendarModel::Date now,
                                                        const TavrinCalendarModel::Calendar& calendar);

// The current title of a task still in the list, or none.
using TitleLookup = std::function<std::optional<std::string>(const std::string& taskID)>;

// At most three entries, most minutes first. Blocks without a title are
// left out; blocks of one task add up under its current title (or the
// first stored one once the task is gone), blocks without a task under
// their title.
std::vector<TopTask> topTasks(const std::vector<FocusSessionRecord>& records,
                              const TitleLookup& currentTitle);

} // namespace FocusPageModel
