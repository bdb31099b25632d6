#pragma once

#include <memory>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

// The system time zone as the calendars see it (ICU's default zone), pinned
// for the length of one test and put back afterwards, so that "today" and
// "00:00" mean the same wherever the tests run.
class PinnedTimeZone final {
public:
    explicit PinnedTimeZone(const char* id) : previous_(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    }
    ~PinnedTimeZone() { icu::TimeZone::adoptDefault(previous_.release()); }
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> previous_;
};

// Clock times (seconds since 2001-01-01 UTC) of a few instants the tests use.
namespace testdates {
inline constexpr double kDay = 86400;
inline constexpr double kHour = 3600;
// 2026-01-01 00:00 UTC.
inline constexpr double kJanuary2026 = 788918400;
// 00:00 UTC of a day of 2026 (1-based day of the year).
constexpr double utcDay2026(int dayOfYear) {
    return kJanuary2026 + (dayOfYear - 1) * kDay;
}
inline constexpr double kFebruary1 = utcDay2026(32);
inline constexpr double kMarch1 = utcDay2026(60);
} // namespace testdates
