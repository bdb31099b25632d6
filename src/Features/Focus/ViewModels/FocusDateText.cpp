/*
 * Picks the wording for a due date and for a length of time. The due date is tested against today,
 * then tomorrow, and what is left becomes a short date, plain or overdue.
 */
#include "Features/Focus/ViewModels/FocusDateText.h"

#include "Core/Localization/Loc.h"

namespace FocusDateText {

std::string label(std::optional<TavrinCalendarModel::Date> date, bool completed,
                  TavrinCalendarModel::Date now, const TavrinCalendarModel::Calendar& calendar,
                  const platform::Locale& locale) {
    if (!date) {
        return loc("focus.due.add");
    }
    if (calendar.isSameDay(*date, now)) {
        return loc("focus.due.today");
    }
    if (const auto tomorrow = calendar.addingDays(1, now); tomorrow && calendar.isSameDay(*date, *tomorrow)) {
        return loc("focus.due.tomorrow");
    }
    const std::string shortDate = TavrinCalendarModel::Calendar(locale).format(*date, "dMMM");
    const auto dueDay = calendar.startOfDay(*date);
    const auto today = calendar.startOfDay(now);
    // If either day start is missing, the date is shown without the overdue form.
    if (!completed && dueDay && today && *dueDay < *today) {
        return loc("focus.due.overdue", shortDate);
    }
    return shortDate;
}

std::string duration(int minutes) {
    if (minutes < 60) {
        return loc("focus.duration.minutes", minutes);
    }
    // 135 minutes give 2 and 15.
    return loc("focus.duration.hours", minutes / 60, minutes % 60);
}

} // namespace FocusDateText
