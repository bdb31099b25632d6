/*
 * Puts the open tasks in order, cuts them to the column's rows and picks the colours of their
 * marks, keeping no state between calls. pending() joins the groups made by FocusTaskGroups into
 * one list; visible() and moreCount() both expect that full list, so that rows and remainder add
 * up.
 */
#include "Features/Focus/Pomodoro/ZodizFocusTasksRules.h"

#include "Features/Focus/ViewModels/FocusTaskGroups.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <algorithm>

namespace ZodizFocusTasksRules {

std::vector<TaskItem> pending(const std::vector<TaskItem>& tasks, TavrinCalendarModel::Date now,
                              const TavrinCalendarModel::Calendar& calendar) {
    const FocusTaskGroups groups(tasks, now, calendar);
    std::vector<TaskItem> result;
    result.reserve(groups.today.size() + groups.noDate.size() + groups.upcoming.size());
    result.insert(result.end(), groups.today.begin(), groups.today.end());
    result.insert(result.end(), groups.noDate.begin(), groups.noDate.end());
    result.insert(result.end(), groups.upcoming.begin(), groups.upcoming.end());
    return result;
}

std::vector<TaskItem> visible(const std::vector<TaskItem>& pending) {
    // Keeps the end inside a shorter list: two tasks give two rows, five give three.
    const auto count = std::min<std::size_t>(pending.size(), kVisibleRows);
    return {pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::optional<int> moreCount(const std::vector<TaskItem>& pending) {
    const int count = static_cast<int>(pending.size());
    // Three tasks give nullopt rather than 0; five give 2.
    if (count <= kVisibleRows) {
        return std::nullopt;
    }
    return count - kVisibleRows;
}

std::optional<TavrinRGB> priorityColor(const TavrinTheme& theme, TaskPriority priority) {
    switch (priority) {
    case TaskPriority::none:
        return std::nullopt;
    case TaskPriority::low:
        return theme.textTertiary();
    case TaskPriority::medium:
        return theme.warning();
    case TaskPriority::high:
        return theme.danger();
    }
    // Reached only by a value outside the enumerators.
    return std::nullopt;
}

TavrinRGB ringColor(const TavrinTheme& theme, TaskPriority priority) {
    return priorityColor(theme, priority).value_or(theme.textTertiary());
}

std::optional<std::string> afterLeaving(const std::optional<std::string>& hovered, const std::string& left) {
    // An empty `hovered` equals no string, so it is returned unchanged, still empty.
    if (hovered == left) {
        return std::nullopt;
    }
    return hovered;
}

} // namespace ZodizFocusTasksRules
