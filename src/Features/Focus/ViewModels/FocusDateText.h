#pragma once

#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <optional>
#include <string>

// The two texts the focus page writes about time: a task's due day relative
// to today, and a number of focus minutes. Pure: the present moment, the
// calendar and the locale come in as arguments.
namespace FocusDateText {

// "Today", "Tomorrow", or the day and short month ("3 mar"), the latter in
// its overdue form while an open task's day has passed. Days are whole days
// of `calendar`; the short date is written in `locale` on the system's own
// calendar and zone. No date gives the "add a date" text.
std::string label(std::optional<TavrinCalendarModel::Date> date, bool completed,
                  TavrinCalendarModel::Date now, const TavrinCalendarModel::Calendar& calendar,
                  const platform::Locale& locale);

// Under an hour (0 and negatives included) in minutes, else hours and the
// minutes left over.
std::string duration(int minutes);

} // namespace FocusDateText
