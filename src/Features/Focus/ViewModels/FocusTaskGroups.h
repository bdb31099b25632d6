#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <vector>

// The task list split the way the focus page shows it: open tasks due today
// or earlier, open tasks due later, open tasks without a date, and the
// completed ones. The open groups keep the list's own order (the user's);
// completed tasks come newest first, those without a completion date last.
// Only whole days of `calendar` count. Copies of the tasks; built afresh on
// every redraw.
struct FocusTaskGroups final {
    std::vector<TaskItem> today;
    std::vector<TaskItem> upcoming;
    std::vector<TaskItem> noDate;
    std::vector<TaskItem> completed;

    FocusTaskGroups(const std::vector<TaskItem>& tasks, TavrinCalendarModel::Date now,
                    const TavrinCalendarModel::Calendar& calendar);
};
