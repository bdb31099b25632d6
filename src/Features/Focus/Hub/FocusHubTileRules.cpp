/*
 * Derives display values from the timer state, cycle counts and task list passed in, and keeps
 * nothing between calls. `stateClass` reduces a state to idle, paused or running and so selects
 * the button, while the two text functions only test for idle.
 */
#include "Features/Focus/Hub/FocusHubTileRules.h"

#include <algorithm>

namespace FocusHubTileRules {

StateClass stateClass(PomodoroState state) {
    if (state.isIdle()) {
        return StateClass::idle;
    }
    return state.isPaused() ? StateClass::paused : StateClass::running;
}

Button button(PomodoroState state) {
    switch (stateClass(state)) {
    case StateClass::running:
        return {"hub.focus.pause", "pause.fill", false};
    case StateClass::paused:
        return {"hub.focus.resume", "play.fill", true};
    // Idle leaves the switch and takes the return below it.
    case StateClass::idle:
        break;
    }
    return {"hub.focus.start", "play.fill", true};
}

Blocks blocks(int sessionsPerCycle, int completedInCycle) {
    // The length is bounded first because `std::clamp` needs an upper bound no lower than its
    // lower one. With 4 sessions and 5 completed the result is 4 and 4; with 0 and 3 it is 1 and
    // 1.
    const int length = std::max(sessionsPerCycle, 1);
    return {length, std::clamp(completedInCycle, 0, length)};
}

std::optional<TaskItem> currentTask(const std::vector<TaskItem>& tasks,
                                    const std::optional<std::string>& activeTaskID) {
    if (activeTaskID) {
        const auto linked = std::find_if(tasks.begin(), tasks.end(),
                                         [&](const TaskItem& task) { return task.id == *activeTaskID; });
        // A linked id that is missing from the list, or whose task is completed, falls through to
        // the first open task.
        if (linked != tasks.end() && !linked->isCompleted) {
            return *linked;
        }
    }
    const auto open =
        std::find_if(tasks.begin(), tasks.end(), [](const TaskItem& task) { return !task.isCompleted; });
    if (open != tasks.end()) {
        return *open;
    }
    return std::nullopt;
}

std::optional<std::string> sidebarText(PomodoroState state, const std::string& formattedTime) {
    if (state.isIdle()) {
        return std::nullopt;
    }
    return formattedTime;
}

std::string statusLine(PomodoroState state, const std::string& formattedTime) {
    std::string line = state.localizedTitle();
    if (!state.isIdle()) {
        line += " \u00B7 ";
        line += formattedTime;
    }
    return line;
}

} // namespace FocusHubTileRules
