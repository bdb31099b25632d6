#pragma once

#include "Platform/RawValues.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The due shortcuts offered when a task is added: no date, today, tomorrow or
// a week from today. Raw values are the case names.
enum class QuickDue { none, today, tomorrow, nextWeek };

namespace QuickDues {

inline constexpr auto kRawValues = platform::rawValues<QuickDue>({
    {QuickDue::none, "none"},
    {QuickDue::today, "today"},
    {QuickDue::tomorrow, "tomorrow"},
    {QuickDue::nextWeek, "nextWeek"},
});

inline constexpr std::array<QuickDue, 4> allCases = kRawValues.allCases();

std::optional<QuickDue> fromRaw(std::string_view raw);

} // namespace QuickDues

std::string_view rawValue(QuickDue due);
// The key of the shortcut's menu text.
std::string_view titleKey(QuickDue due);
// The menu text in the current language.
std::string title(QuickDue due);
// The start of the day the shortcut names, counted from the day that holds
// `now` with the calendar's own day arithmetic (so a day across a change of
// summer time is still one day). `none`, or a day the calendar cannot
// compute, gives no date.
std::optional<TavrinCalendarModel::Date> date(QuickDue due, TavrinCalendarModel::Date now,
                                              const TavrinCalendarModel::Calendar& calendar);
