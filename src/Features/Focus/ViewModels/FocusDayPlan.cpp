/*
 * Chooses the plan's sentence and the colour of the goal bars by comparing counts, with the
 * earliest matching case winning.
 */
#include "Features/Focus/ViewModels/FocusDayPlan.h"

#include "Core/Localization/Loc.h"

std::string FocusDayPlan::message() const {
    if (!hasTodayTasks) {
        return loc("focus.plan.noTasks");
    }
    if (!hasEstimates) {
        return loc("focus.plan.noEstimate");
    }
    if (pendingEstimate <= 0) {
        return loc("focus.plan.estimateDone");
    }
    const LocCount count{pendingEstimate};
    if (completedToday >= dailyGoal) {
        return loc("focus.plan.afterGoal", count, pendingEstimate);
    }
    // At least 1 here, since a reached goal has returned above. Goal 8 with 5 done leaves 3, so 4
    // pending blocks exceed it by 1.
    const int left = dailyGoal - completedToday;
    if (left < pendingEstimate) {
        return loc("focus.plan.exceeds", count, pendingEstimate, pendingEstimate - left);
    }
    return loc("focus.plan.fits", count, pendingEstimate);
}

FocusGoalBarFill goalBarFill(int index, int completedToday, int dailyGoal) {
    if (index >= completedToday) {
        return FocusGoalBarFill::track;
    }
    return completedToday < dailyGoal ? FocusGoalBarFill::accent : FocusGoalBarFill::success;
}
