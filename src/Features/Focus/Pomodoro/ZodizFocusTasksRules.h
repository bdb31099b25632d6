#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <optional>
#include <vector>

struct TavrinTheme;

// What the notch's task column shows, apart from drawing it. Pure: the
// present moment and the calendar come in as arguments.
namespace ZodizFocusTasksRules {

inline constexpr int kVisibleRows = 3;

// The open tasks in the column's order: due today or earlier, then without
// a date, then due later, each group in list order.
std::vector<TaskItem> pending(const std::vector<TaskItem>& tasks, TavrinCalendarModel::Date now,
                              const TavrinCalendarModel::Calendar& calendar);
// The first three of them.
std::vector<TaskItem> visible(const std::vector<TaskItem>& pending);
// The tasks beyond the three rows, for the header's button; none below four.
std::optional<int> moreCount(const std::vector<TaskItem>& pending);

// The colour of a task's priority mark: none for `none`, the tertiary text
// for `low`, the warning and danger colours for `medium` and `high`.
std::optional<TavrinRGB> priorityColor(const TavrinTheme& theme, TaskPriority priority);
// The completion ring's stroke: the priority colour, else the tertiary text.
TavrinRGB ringColor(const TavrinTheme& theme, TaskPriority priority);

// The hovered row after the pointer leaves `left`: cleared only when it
// still names that row, so a late exit does not undo the next row's enter.
std::optional<std::string> afterLeaving(const std::optional<std::string>& hovered, const std::string& left);

} // namespace ZodizFocusTasksRules
