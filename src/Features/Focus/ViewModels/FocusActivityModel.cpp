/*
 * Lets the calendar's first weekday drive both the order of the column labels and the blanks
 * before the first day, so headings and squares shift together. Date text passes through number
 * and weekdayOfDay, and text rejected there yields zero blanks. The shading of a day depends on
 * neither.
 */
#include "Features/Focus/ViewModels/FocusActivityModel.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <charconv>

namespace FocusActivityModel {

std::vector<std::string> weekdaySymbols(std::string_view sundayFirstList, int firstWeekday) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The last piece has no comma after it: min turns the failed find into the text's length, and
    // start then passes the end and stops the loop. Empty pieces are skipped.
    while (start <= sundayFirstList.size()) {
        const std::size_t comma = std::min(sundayFirstList.find(',', start), sundayFirstList.size());
        if (comma > start) {
            pieces.emplace_back(sundayFirstList.substr(start, comma - start));
        }
        start = comma + 1;
    }
    if (pieces.size() != 7) {
        return std::vector<std::string>(7);
    }
    const int first = std::clamp(firstWeekday, 1, 7) - 1;
    std::rotate(pieces.begin(), pieces.begin() + first, pieces.end());
    return pieces;
}

std::vector<std::string> weekdaySymbols(const TavrinCalendarModel::Calendar& calendar) {
    return weekdaySymbols(loc("focus.activity.weekdays"), calendar.firstWeekday());
}

namespace {

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The weekday (1 = Sunday ... 7 = Saturday) of "yyyy-MM-dd", read the way a
// strict date formatter reads it: four, two and two digits of a day that
// exists. A calendar day keeps its weekday in every time zone, so the date's
// civil day number decides it.
std::optional<int> weekdayOfDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = number(text.substr(0, 4));
    const auto month = number(text.substr(5, 2));
    const auto day = number(text.substr(8, 2));
    // The month test must come before daysInMonth, which indexes its table with month - 1.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    // Days since 1970-01-01 (a Thursday) of a proleptic Gregorian date.
    const int y = *year - (*month <= 2 ? 1 : 0);
    // January of year 0000 gives y = -1; taking off 399 first makes the truncating division round
    // down to era -1, which keeps yearOfEra at 399 instead of negative.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (*month + (*month > 2 ? -3 : 9)) + 2) / 5 + *day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 2024-03-01, era is 5 and dayOfEra 8766, so days is 19783, one past a Thursday, and the
    // result is 6, Friday.
    const long days = static_cast<long>(era) * 146097 + dayOfEra - 719468;
    const long fromThursday = ((days % 7) + 7) % 7;
    return static_cast<int>((fromThursday + 4) % 7) + 1;
}

} // namespace

int leadingBlanks(const std::optional<std::string>& firstDay, const TavrinCalendarModel::Calendar& calendar) {
    if (!firstDay) {
        return 0;
    }
    const auto weekday = weekdayOfDay(*firstDay);
    if (!weekday) {
        return 0;
    }
    // Adding 7 keeps the remainder from going negative: Sunday (1) in a week starting on Monday
    // (2) gives 6.
    return (*weekday - calendar.firstWeekday() + 7) % 7;
}

std::optional<double> fillOpacity(int completedSessions, int dailyGoal) {
    if (completedSessions < 1) {
        return std::nullopt;
    }
    // This also catches a goal of zero or less, so the division below has a positive divisor. One
    // of four gives 0.425.
    if (completedSessions >= dailyGoal) {
        return 1.0;
    }
    const double share = static_cast<double>(completedSessions) / static_cast<double>(dailyGoal);
    return 0.3 + 0.5 * std::min(share, 1.0);
}

} // namespace FocusActivityModel
