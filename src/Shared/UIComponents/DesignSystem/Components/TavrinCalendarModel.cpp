/*
 * Does the calendar's date arithmetic and texts with ICU, behind a Calendar whose copies share one
 * Impl. A query clones the prototype calendar, sets the clone to the date and reads or changes its
 * fields, so the prototype keeps its state; any ICU failure turns into an empty result. The
 * functions after the class build the month grid, the headings and the day states from those
 * queries alone. Only the formatters are kept between calls, in a map filled on first use.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace TavrinCalendarModel {

namespace {

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Clock seconds since 2001 to ICU's milliseconds since 1970 and back.
UDate toICU(Date date) {
    return (date + platform::kSecondsFrom1970To2001) * 1000.0;
}

Date fromICU(UDate millis) {
    return millis / 1000.0 - platform::kSecondsFrom1970To2001;
}

// Languages that write month and weekday names in lower case still start a
// title with a capital: the first letter as the locale upper-cases it.
icu::UnicodeString capitalisedFirstLetter(const icu::UnicodeString& text, const icu::Locale& locale) {
    // An empty text, such as a failed format, has no first letter to take and passes through.
    if (text.isEmpty()) {
        return text;
    }
    // Steps over one whole code point, so a letter stored as a surrogate pair is not cut in half.
    // Upper-casing may change its length, which is why the result is joined anew rather than
    // patched in place.
    const int32_t end = text.moveIndex32(0, 1);
    icu::UnicodeString first = text.tempSubString(0, end);
    first.toUpper(locale);
    return first + text.tempSubString(end);
}

} // namespace

struct Calendar::Impl {
    icu::Locale locale;
    // Stays null when ICU could not build the calendar; whoever reads it must check first. It is
    // not changed after construction, only cloned or copied from.
    std::unique_ptr<icu::Calendar> prototype;
    // Formatters cost far more to build than to use; the title and the
    // thirty-odd day names of a month reuse one per skeleton.
    std::mutex formatLock;
    // The transparent std::less<> lets format() look up a string_view without building a string
    // for it.
    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> formats;

    // A working calendar set to `date`, or nothing when ICU cannot hold it.
    std::unique_ptr<icu::Calendar> at(Date date) const {
        // NaN and infinities are turned away here, so the queries that go through at() need no
        // check of their own.
        if (!prototype || !std::isfinite(date)) {
            return nullptr;
        }
        std::unique_ptr<icu::Calendar> calendar(prototype->clone());
        if (!calendar) {
            return nullptr;
        }
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(toICU(date), status);
        return U_SUCCESS(status) ? std::move(calendar) : nullptr;
    }

    // `date` moved by `amount` of `unit`, carrying into the larger fields.
    std::optional<Date> adding(UCalendarDateFields unit, int amount, Date date) const {
        // The change is made on a clone, and ICU's add keeps the local time of day where it
        // exists, which a fixed number of seconds would not do across a clock change.
        auto calendar = at(date);
        if (!calendar) {
            return std::nullopt;
        }
        UErrorCode status = U_ZERO_ERROR;
        calendar->add(unit, amount, status);
        return U_SUCCESS(status) ? time(*calendar) : std::nullopt;
    }

    // Reading the time makes ICU work out fields that were set before, so an impossible
    // combination may show up only here, as an empty result.
    static std::optional<Date> time(icu::Calendar& calendar) {
        UErrorCode status = U_ZERO_ERROR;
        const UDate millis = calendar.getTime(status);
        if (U_FAILURE(status)) {
            return std::nullopt;
        }
        return fromICU(millis);
    }

    // Changes only the time fields; the day stays as set, and the new instant is computed when the
    // calendar is next read.
    static void toMidnight(icu::Calendar& calendar) {
        calendar.set(UCAL_HOUR_OF_DAY, 0);
        calendar.set(UCAL_MINUTE, 0);
        calendar.set(UCAL_SECOND, 0);
        calendar.set(UCAL_MILLISECOND, 0);
    }

    static std::optional<int> field(icu::Calendar& calendar, UCalendarDateFields which) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t value = calendar.get(which, status);
        if (U_FAILURE(status)) {
            return std::nullopt;
        }
        return value;
    }
};

Calendar::Calendar(platform::Locale locale, std::optional<std::string> timeZone)
    : locale_(std::move(locale)), impl_(std::make_shared<Impl>()) {
    impl_->locale = icu::Locale(locale_.identifier().c_str());
    // ICU does not reject an unknown zone name: it hands back its unknown zone, which behaves like
    // GMT.
    icu::TimeZone* zone = timeZone ? icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZone))
                                   : icu::TimeZone::createDefault();
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, also when it fails.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone, impl_->locale, status));
    if (U_SUCCESS(status)) {
        impl_->prototype = std::move(calendar);
    }
}

std::string Calendar::timeZoneID() const {
    if (!impl_->prototype) {
        return {};
    }
    icu::UnicodeString id;
    impl_->prototype->getTimeZone().getID(id);
    return toUtf8(id);
}

// Falls back to Sunday when ICU has no answer, so the row of weekdays still has a starting point.
int Calendar::firstWeekday() const {
    if (!impl_->prototype) {
        return UCAL_SUNDAY;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarDaysOfWeek first = impl_->prototype->getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? static_cast<int>(first) : static_cast<int>(UCAL_SUNDAY);
}

std::optional<Date> Calendar::startOfDay(Date date) const {
    auto calendar = impl_->at(date);
    if (!calendar) {
        return std::nullopt;
    }
    Impl::toMidnight(*calendar);
    return Impl::time(*calendar);
}

std::optional<Date> Calendar::firstOfMonth(Date date) const {
    auto calendar = impl_->at(date);
    if (!calendar) {
        return std::nullopt;
    }
    calendar->set(UCAL_DATE, 1);
    Impl::toMidnight(*calendar);
    return Impl::time(*calendar);
}

std::optional<Date> Calendar::addingDays(int days, Date date) const {
    return impl_->adding(UCAL_DATE, days, date);
}

// ICU pins the day to the length of the target month: 31 January plus one month gives the last day
// of February, not a date in March.
std::optional<Date> Calendar::addingMonths(int months, Date date) const {
    return impl_->adding(UCAL_MONTH, months, date);
}

std::optional<int> Calendar::weekday(Date date) const {
    auto calendar = impl_->at(date);
    return calendar ? Impl::field(*calendar, UCAL_DAY_OF_WEEK) : std::nullopt;
}

std::optional<int> Calendar::dayOfMonth(Date date) const {
    auto calendar = impl_->at(date);
    return calendar ? Impl::field(*calendar, UCAL_DATE) : std::nullopt;
}

std::optional<int> Calendar::year(Date date) const {
    auto calendar = impl_->at(date);
    return calendar ? Impl::field(*calendar, UCAL_YEAR) : std::nullopt;
}

std::optional<int> Calendar::month(Date date) const {
    auto calendar = impl_->at(date);
    if (!calendar) {
        return std::nullopt;
    }
    // ICU counts months from 0.
    auto month = Impl::field(*calendar, UCAL_MONTH);
    return month ? std::optional<int>(*month + 1) : std::nullopt;
}

std::optional<std::pair<int, int>> Calendar::dayRange(Date date) const {
    auto calendar = impl_->at(date);
    if (!calendar) {
        return std::nullopt;
    }
    // One status serves both calls, since ICU functions do nothing once it holds a failure; a
    // single check afterwards is enough. February 2026 gives 1 and 28.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t first = calendar->getActualMinimum(UCAL_DATE, status);
    const int32_t last = calendar->getActualMaximum(UCAL_DATE, status);
    if (U_FAILURE(status) || last < first) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(first), static_cast<int>(last));
}

bool Calendar::isSameDay(Date a, Date b) const {
    auto first = impl_->at(a);
    auto second = impl_->at(b);
    // A date ICU cannot hold matches no day, not even itself.
    if (!first || !second) {
        return false;
    }
    // The Julian day number is counted in the calendar's own zone.
    const auto dayA = Impl::field(*first, UCAL_JULIAN_DAY);
    const auto dayB = Impl::field(*second, UCAL_JULIAN_DAY);
    return dayA && dayB && *dayA == *dayB;
}

std::string Calendar::format(Date date, std::string_view skeleton) const {
    if (!impl_->prototype || !std::isfinite(date)) {
        return {};
    }
    // Copies of a calendar share the map, so the lock is held for the lookup, the building and the
    // formatting alike.
    std::lock_guard guard(impl_->formatLock);
    auto found = impl_->formats.find(skeleton);
    if (found == impl_->formats.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(impl_->locale, status));
        if (U_FAILURE(status) || !generator) {
            return {};
        }
        const icu::UnicodeString pattern =
            generator->getBestPattern(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                          skeleton.data(), static_cast<int32_t>(skeleton.size()))),
                                      status);
        auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, impl_->locale, status);
        // Also catches a failure from getBestPattern, as the status is passed on. Nothing has been
        // stored by then, so the next call with this skeleton tries again.
        if (U_FAILURE(status)) {
            return {};
        }
        // The formatter counts in this calendar's system and zone.
        formatter->setCalendar(*impl_->prototype);
        found = impl_->formats.emplace(std::string(skeleton), std::move(formatter)).first;
    }
    icu::UnicodeString out;
    found->second->format(toICU(date), out);
    return toUtf8(out);
}

std::vector<std::string> Calendar::narrowWeekdaySymbols() const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(impl_->locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
    // ICU's weekday arrays are indexed by weekday number, 1 = Sunday; entry
    // 0 is an empty placeholder.
    std::vector<std::string> result;
    // The bound on count keeps the loop inside a shorter array. The names belong to `symbols`, so
    // they are copied out before it goes away.
    for (int32_t day = UCAL_SUNDAY; day <= UCAL_SATURDAY && day < count; ++day) {
        result.push_back(toUtf8(names[day]));
    }
    return result;
}

// Passes no zone, so each call takes the system's zone as it is then, and starts with an empty
// formatter map.
Calendar appCalendar() {
    return Calendar(LocalizationManager::appLocale());
}

Date startOfMonth(Date date, const Calendar& calendar) {
    if (const auto first = calendar.firstOfMonth(date)) {
        return *first;
    }
    return calendar.startOfDay(date).value_or(date);
}

std::vector<std::optional<Date>> days(Date month, const Calendar& calendar) {
    const Date start = startOfMonth(month, calendar);
    const auto range = calendar.dayRange(start);
    const auto weekday = calendar.weekday(start);
    if (!range || !weekday) {
        return {};
    }
    // Counts the empty cells before the first day. A month starting on Sunday (1) in a week
    // starting on Monday (2) gives -1 % 7 = -1, since C++ keeps the sign; adding 7 makes it 6, and
    // the outer % 7 brings sums of 7 or more back into 0 to 6.
    const int leading = ((*weekday - calendar.firstWeekday()) % 7 + 7) % 7;
    std::vector<std::optional<Date>> cells(static_cast<std::size_t>(leading));
    for (int day = range->first; day <= range->second; ++day) {
        // Each day is counted from the first of the month, not from the day before, so a day whose
        // midnight is skipped does not pass its later start on to the next ones.
        if (const auto date = calendar.addingDays(day - range->first, start)) {
            cells.emplace_back(*date);
        }
    }
    // Fills up the last row with empty entries: 6 leading cells and 28 days make 34, remainder 6,
    // so one more brings it to 35. A full last row gets none.
    const std::size_t remainder = cells.size() % 7;
    if (remainder != 0) {
        cells.resize(cells.size() + 7 - remainder);
    }
    return cells;
}

std::vector<std::string> weekdaySymbols(const Calendar& calendar) {
    const icu::Locale locale(calendar.locale().identifier().c_str());
    std::vector<std::string> symbols;
    for (const auto& name : calendar.narrowWeekdaySymbols()) {
        icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
        // The locale matters here: Turkish, for one, upper-cases i to a dotted capital.
        text.toUpper(locale);
        symbols.push_back(toUtf8(text));
    }
    // Anything but seven names cannot be rotated by weekday number, so the list goes back in the
    // order it came.
    if (symbols.size() != 7) {
        return symbols;
    }
    // The calendar's own order starts on Sunday; the row starts on the first weekday.
    const auto first = static_cast<std::size_t>(std::clamp(calendar.firstWeekday(), 1, 7) - 1);
    // With Monday first (2), `first` is 1: the names from Monday to Saturday are copied, then
    // Sunday is added at the end. The clamp above keeps both iterators inside the list.
    std::vector<std::string> rotated(symbols.begin() + static_cast<std::ptrdiff_t>(first), symbols.end());
    rotated.insert(rotated.end(), symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(first));
    return rotated;
}

namespace {

std::string capitalisedFormat(Date date, std::string_view skeleton, const Calendar& calendar) {
    const icu::Locale locale(calendar.locale().identifier().c_str());
    return toUtf8(
        capitalisedFirstLetter(icu::UnicodeString::fromUTF8(calendar.format(date, skeleton)), locale));
}

} // namespace

// The skeleton only names the wanted fields; their order and the words between them come from the
// locale's pattern.
std::string monthTitle(Date month, const Calendar& calendar) {
    return capitalisedFormat(month, "yMMMM", calendar);
}

std::string dayLabel(Date day, const Calendar& calendar) {
    return capitalisedFormat(day, "EEEEdMMMM", calendar);
}

std::string dayNumber(Date day, const Calendar& calendar) {
    const auto number = calendar.dayOfMonth(day);
    // std::to_string writes plain ASCII digits whatever numerals the locale uses.
    return number ? std::to_string(*number) : std::string();
}

std::optional<Date> shiftedMonth(Date month, int delta, const Calendar& calendar) {
    return calendar.addingMonths(delta, month);
}

DayState dayState(Date day, Date selection, Date now, const Calendar& calendar) {
    // Tested before today, so the current day shows as selected once it is chosen.
    if (calendar.isSameDay(day, selection)) {
        return DayState::selected;
    }
    if (calendar.isSameDay(day, now)) {
        return DayState::today;
    }
    const auto today = calendar.startOfDay(now);
    // Today itself has returned above, so this compares only other days. Without a computable
    // start of today, the day counts as other, not past.
    if (today && day < *today) {
        return DayState::past;
    }
    return DayState::other;
}

} // namespace TavrinCalendarModel
