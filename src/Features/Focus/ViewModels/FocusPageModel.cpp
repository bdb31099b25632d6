/*
 * Gathers timer, task and session data into the values the focus page shows. Logged blocks are
 * looked up by task id through summaryOf, and both dayPlan and heroValues rely on its default
 * summary for tasks with nothing logged. Counts are handled as 64-bit integers and narrowed to int
 * for the view structures.
 */
#include "Features/Focus/ViewModels/FocusPageModel.h"

#include "Core/Localization/Loc.h"

#include <algorithm>

namespace FocusPageModel {

TaskFocusSummary summaryOf(const Summaries& summaries, const std::string& taskID) {
    const auto found = summaries.find(taskID);
    return found != summaries.end() ? found->second : TaskFocusSummary{};
}

FocusDayPlan dayPlan(std::int64_t completedToday, std::int64_t dailyGoal, const std::vector<TaskItem>& today,
                     const Summaries& summaries) {
    std::int64_t pending = 0;
    bool hasEstimates = false;
    for (const auto& task : today) {
        // Kept apart from the sum because finished estimates also leave pending at 0, and the
        // plan's message tells the two cases apart.
        hasEstimates = hasEstimates || task.estimatedSessions > 0;
        // Clamped per task so that overshoot on one does not hide work on another: 4 estimated
        // with 1 logged and 2 estimated with 5 logged give 3 + 0, not 0.
        pending += std::max<std::int64_t>(task.estimatedSessions - summaryOf(summaries, task.id).sessions, 0);
    }
    FocusDayPlan plan;
    plan.completedToday = static_cast<int>(completedToday);
    plan.dailyGoal = static_cast<int>(dailyGoal);
    // The cap comes before the cast so that a huge sum still fits an int.
    plan.pendingEstimate = static_cast<int>(std::min<std::int64_t>(pending, 1'000'000));
    plan.hasTodayTasks = !today.empty();
    plan.hasEstimates = hasEstimates;
    return plan;
}

FocusHeroModel::Values heroValues(PomodoroState state, double progress, std::string time,
                                  const std::optional<TaskItem>& linkedTask, std::string_view intention,
                                  const Summaries& summaries, std::int64_t completedInCycle,
                                  std::int64_t sessionsPerCycle) {
    FocusHeroModel::Values values;
    values.state = state;
    values.progress = progress;
    values.time = std::move(time);
    values.intention = FocusHeroModel::trimmedIntention(intention);
    if (linkedTask) {
        values.taskTitle = linkedTask->title;
        values.blocks = FocusHeroModel::blocks(
            static_cast<int>(std::min<std::int64_t>(linkedTask->estimatedSessions, 1000)),
            static_cast<int>(
                std::min<std::int64_t>(summaryOf(summaries, linkedTask->id).sessions, 1'000'000)));
    }
    values.cycleIndex =
        FocusHeroModel::cycleIndex(static_cast<int>(completedInCycle), static_cast<int>(sessionsPerCycle));
    values.cycleLength = static_cast<int>(sessionsPerCycle);
    return values;
}

std::string undoText(std::size_t removedCount) {
    if (removedCount == 1) {
        return loc("tasks.undo.removedOne");
    }
    return loc("tasks.undo.removedMany", static_cast<std::int64_t>(removedCount));
}

int activeDays(const std::vector<FocusDayRecord>& records) {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const FocusDayRecord& r) { return r.completedSessions > 0; }));
}

std::optional<std::pair<double, double>> topTasksWindow(TavrinCalendarModel::Date now,
                                                        const TavrinCalendarModel::Calendar& calendar) {
    const auto start = calendar.addingDays(-7, now);
    if (!start) {
        return std::nullopt;
    }
    // The extra second lets a range with an excluded end still include a block stamped exactly at
    // now.
    return std::make_pair(*start, now + 1);
}

std::vector<TopTask> topTasks(const std::vector<FocusSessionRecord>& records,
                              const TitleLookup& currentTitle) {
    // The map sorts by key, so this list preserves the order of first appearance, which the stable
    // sort below uses to break ties.
    std::vector<std::string> keys; // in the order they were first met
    std::map<std::string, TopTask> entries;
    for (const auto& record : records) {
        if (record.title.empty()) {
            continue;
        }
        const std::string key = record.taskID ? *record.taskID : record.title;
        auto found = entries.find(key);
        if (found == entries.end()) {
            std::string title = record.title;
            // An empty std::function throws when called, hence the test of currentTitle. The
            // lookup runs once per task, when its entry is created.
            if (record.taskID && currentTitle) {
                title = currentTitle(*record.taskID).value_or(record.title);
            }
            found = entries.emplace(key, TopTask{std::move(title), 0}).first;
            keys.push_back(key);
        }
        found->second.minutes += record.minutes;
    }
    std::vector<TopTask> sorted;
    sorted.reserve(keys.size());
    for (const auto& key : keys) {
        sorted.push_back(entries.at(key));
    }
    // Blocks of A 25, B 50 and A 25 become A 50 and B 50, with A first because it was met first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TopTask& a, const TopTask& b) { return a.minutes > b.minutes; });
    if (sorted.size() > 3) {
        sorted.resize(3);
    }
    return sorted;
}

} // namespace FocusPageModel
