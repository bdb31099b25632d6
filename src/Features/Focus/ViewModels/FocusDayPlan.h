#pragma once

#include <string>

// The day measured against the daily goal, as the day plan card shows it.
// The focus page fills it from today's group of tasks on every redraw.
struct FocusDayPlan final {
    // Focus blocks completed today.
    int completedToday = 0;
    // Blocks the day aims for (1...16).
    int dailyGoal = 1;
    // Blocks still estimated for today's open tasks, never negative per task.
    int pendingEstimate = 0;
    bool hasTodayTasks = false;
    // Some task of today's group carries an estimate above 0.
    bool hasEstimates = false;

    // The one-sentence verdict: no tasks, no estimate, estimate done, after
    // the goal, more than the goal leaves, or fits.
    std::string message() const;

    bool isGoalReached() const { return completedToday >= dailyGoal; }
    // The estimates need more blocks than the goal has left: the verdict
    // then reads as a warning.
    bool exceedsGoal() const {
        return completedToday < dailyGoal && dailyGoal - completedToday < pendingEstimate;
    }

    friend bool operator==(const FocusDayPlan&, const FocusDayPlan&) = default;
};

// How one of the day plan's goal bars is filled.
enum class FocusGoalBarFill { track, accent, success };

// Bar `index` (from 0) of the goal row: done blocks in the accent until the
// goal is reached, then every bar in the success colour.
FocusGoalBarFill goalBarFill(int index, int completedToday, int dailyGoal);
