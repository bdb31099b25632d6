#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of the focus activity heatmap: which weekday heads each column,
// how many empty squares come before the first day, and how strongly a day
// is filled. Pure.
namespace FocusActivityModel {

// The seven column labels starting at the calendar's first weekday
// (1 = Sunday). `sundayFirstList` is the comma-separated list of the table,
// Sunday first; any count other than seven gives seven empty labels.
std::vector<std::string> weekdaySymbols(std::string_view sundayFirstList, int firstWeekday);
// The labels of the current language's table for `calendar`.
std::vector<std::string> weekdaySymbols(const TavrinCalendarModel::Calendar& calendar);

// Empty squares before `firstDay` ("yyyy-MM-dd") in its week row, 0...6. No
// day, or one that does not parse, gives 0.
int leadingBlanks(const std::optional<std::string>& firstDay, const TavrinCalendarModel::Calendar& calendar);

// The accent's opacity for a day with `completedSessions` of `dailyGoal`:
// none for an empty day (drawn in the control colour), 0.3...0.8 on the way
// to the goal, 1 once it is met.
std::optional<double> fillOpacity(int completedSessions, int dailyGoal);

// The legend's five levels, from less to more; 0 is the empty day.
inline constexpr double kLegendLevels[] = {0.0, 0.3, 0.55, 0.8, 1.0};

} // namespace FocusActivityModel
