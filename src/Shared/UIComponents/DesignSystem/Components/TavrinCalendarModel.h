#pragma once

#include "Platform/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The dates behind the month calendar and the date picker. A date is a
// Clock time: seconds since 2001-01-01 00:00 UTC. Every day, month and
// weekday is worked out by ICU in the calendar's time zone, and days and
// months are stepped by calendar addition, so a day across a change of
// summer time is still one day. Weekdays are numbered as in the Gregorian
// calendar: 1 = Sunday ... 7 = Saturday. Nothing here fails: what ICU cannot
// compute comes back empty.
namespace TavrinCalendarModel {

// Seconds since 2001-01-01 00:00 UTC.
using Date = double;

// A calendar as the views compute with it: the calendar system of a locale
// (Gregorian unless the locale names another), its first weekday, its
// texts, and a time zone. A value; copies share what they built. Main
// thread only.
class Calendar final {
public:
    // `timeZone` is an IANA name ("Europe/Madrid"); without one, the
    // system's time zone.
    explicit Calendar(platform::Locale locale, std::optional<std::string> timeZone = std::nullopt);

    const platform::Locale& locale() const { return locale_; }
    // The IANA name of the zone in use.
    std::string timeZoneID() const;
    // The first day of the week of the locale's region (1 = Sunday).
    int firstWeekday() const;

    // 00:00 of the day that contains `date` (the first instant of the day
    // where midnight is skipped).
    std::optional<Date> startOfDay(Date date) const;
    // 00:00 of the first day of the month that contains `date`.
    std::optional<Date> firstOfMonth(Date date) const;
    std::optional<Date> addingDays(int days, Date date) const;
    std::optional<Date> addingMonths(int months, Date date) const;
    // 1 = Sunday ... 7 = Saturday.
    std::optional<int> weekday(Date date) const;
    std::optional<int> dayOfMonth(Date date) const;
    // The year (of its era) and the month (1 = the first) of `date`.
    std::optional<int> year(Date date) const;
    std::optional<int> month(Date date) const;
    // The first and last day number of the month that contains `date`.
    std::optional<std::pair<int, int>> dayRange(Date date) const;
    // Both dates fall on the same day of this calendar's zone.
    bool isSameDay(Date a, Date b) const;

    // `date` in the locale's best pattern for an ICU skeleton ("yMMMM").
    std::string format(Date date, std::string_view skeleton) const;
    // The narrow stand-alone weekday names, Sunday first.
    std::vector<std::string> narrowWeekdaySymbols() const;

private:
    struct Impl;

    platform::Locale locale_;
    std::shared_ptr<Impl> impl_;
};

// The user's calendar (the system's calendar and time zone) speaking the
// application's locale: the app language with the user's region, as
// LocalizationManager::appLocale() gives it. Made afresh on each call.
Calendar appCalendar();

// 00:00 of the first day of `date`'s month; the start of `date`'s own day
// when the month's start cannot be built; `date` itself when neither can.
Date startOfMonth(Date date, const Calendar& calendar);
// One entry per grid cell of the month that contains `month`, row after row,
// each row starting on the calendar's first weekday; empty entries before
// the first and after the last day. Its length is a multiple of 7 (or 0 when
// the month has no days the calendar can name).
std::vector<std::optional<Date>> days(Date month, const Calendar& calendar);
// The seven one-letter weekday headers, upper-cased in the calendar's
// locale, starting at its first weekday.
std::vector<std::string> weekdaySymbols(const Calendar& calendar);
// The month and year ("Febrero de 2026"), first letter upper-cased in the
// calendar's locale.
std::string monthTitle(Date month, const Calendar& calendar);
// The spoken name of a day: weekday, day and month without the year
// ("Domingo, 1 de febrero"), first letter upper-cased like the title.
std::string dayLabel(Date day, const Calendar& calendar);
// The day of the month as decimal digits.
std::string dayNumber(Date day, const Calendar& calendar);
// The month `delta` months away, or nothing when it cannot be computed.
std::optional<Date> shiftedMonth(Date month, int delta, const Calendar& calendar);

// How a day cell shows, first match wins.
enum class DayState { selected, today, past, other };
// `now` is the current time; a day before the start of today is past (it
// stays choosable).
DayState dayState(Date day, Date selection, Date now, const Calendar& calendar);

} // namespace TavrinCalendarModel
