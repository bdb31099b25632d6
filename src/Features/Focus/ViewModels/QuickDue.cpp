/*
 * Gives a due shortcut its raw name, its menu text and a calendar date. Both name lookups read the
 * one table in the header, so a name written by one direction is found again by the other.
 */
#include "Features/Focus/ViewModels/QuickDue.h"

#include "Core/Localization/Loc.h"

namespace QuickDues {

std::optional<QuickDue> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

} // namespace QuickDues

std::string_view rawValue(QuickDue due) {
    return QuickDues::kRawValues.rawValue(due);
}

std::string_view titleKey(QuickDue due) {
    switch (due) {
    case QuickDue::none:
        return locKey("focus.due.none");
    case QuickDue::today:
        return locKey("focus.due.today");
    case QuickDue::tomorrow:
        return locKey("focus.due.tomorrow");
    case QuickDue::nextWeek:
        return locKey("focus.due.nextWeek");
    }
    // Reached only when the enum holds a value outside its four cases, for instance through a
    // cast; such a value reads as no date.
    return locKey("focus.due.none");
}

std::string title(QuickDue due) {
    return loc(titleKey(due));
}

std::optional<TavrinCalendarModel::Date> date(QuickDue due, TavrinCalendarModel::Date now,
                                              const TavrinCalendarModel::Calendar& calendar) {
    int days = 0;
    switch (due) {
    case QuickDue::none:
        return std::nullopt;
    case QuickDue::today:
        days = 0;
        break;
    case QuickDue::tomorrow:
        days = 1;
        break;
    case QuickDue::nextWeek:
        days = 7;
        break;
    }
    // The day is cut to its start before days are added, so the time of day in `now` drops out:
    // nextWeek asked on a Wednesday at 15:00 gives the start of the following Wednesday.
    const auto start = calendar.startOfDay(now);
    if (!start) {
        return std::nullopt;
    }
    return days == 0 ? start : calendar.addingDays(days, *start);
}
