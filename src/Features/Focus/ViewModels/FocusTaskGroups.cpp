/*
 * Puts each task in exactly one of four lists, testing completion before the due date, so a
 * finished task with a date never counts as due.
 */
#include "Features/Focus/ViewModels/FocusTaskGroups.h"

#include <algorithm>
#include <limits>

FocusTaskGroups::FocusTaskGroups(const std::vector<TaskItem>& tasks, TavrinCalendarModel::Date now,
                                 const TavrinCalendarModel::Calendar& calendar) {
    // A moment the calendar cannot place still has a day: its own instant.
    const double startOfToday = calendar.startOfDay(now).value_or(now);
    for (const auto& task : tasks) {
        if (task.isCompleted) {
            completed.push_back(task);
        } else if (!task.dueDate) {
            noDate.push_back(task);
        } else if (calendar.startOfDay(*task.dueDate).value_or(*task.dueDate) <= startOfToday) {
            today.push_back(task);
        } else {
            upcoming.push_back(task);
        }
    }
    // Standing in for a missing completion date, this value lies below any finite one and so sorts
    // last; the stable sort leaves equal dates in list order.
    static constexpr double kDistantPast = -std::numeric_limits<double>::infinity();
    std::stable_sort(completed.begin(), completed.end(), [](const TaskItem& a, const TaskItem& b) {
        return a.completedAt.value_or(kDistantPast) > b.completedAt.value_or(kDistantPast);
    });
}
