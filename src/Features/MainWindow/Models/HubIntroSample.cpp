#include "Features/MainWindow/Models/HubIntroSample.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace HubIntroSample {

namespace {

constexpr std::array<int, kHistoryDays> kSessions = {0, 2, 0, 4, 8, 3, 0, 0, 5, 8, 2, 0, 0, 3, 4, 8, 8, 2,
                                                     0, 0, 5, 2, 0, 6, 8, 4, 2, 0, 8, 5, 3, 0, 4, 8, 2};
constexpr int kMinutesPerSession = 25;
constexpr int kDailyGoal = 8;
constexpr int kTraceSeconds = 120;

std::string dayKey(const TavrinCalendarModel::Calendar& calendar, double date) {
    char key[48];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", calendar.year(date).value_or(0),
                  calendar.month(date).value_or(0), calendar.dayOfMonth(date).value_or(0));
    return key;
}

} // namespace

MonitorTrace trace(double now) {
    MonitorTrace result;
    for (int n = kTraceSeconds; n >= 0; --n) {
        const double date = now - n;
        const double t = date + platform::kSecondsFrom1970To2001;
        const double first = std::max(1.0, 8 + 3 * std::sin(t / 5));
        const double second = std::max(1.0, 22 + 12 * std::sin(t / 9) + 6 * std::sin(t / 2.3));
        result.append({first, second}, date, MonitorTrace::Level::normal);
    }
    return result;
}

std::string minutes(int seconds) {
    const int s = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

std::vector<FocusDayRecord> records(int revealed, double now, const TavrinCalendarModel::Calendar& calendar) {
    std::vector<FocusDayRecord> out;
    out.reserve(kHistoryDays);
    for (int i = 0; i < kHistoryDays; ++i) {
        const double day = calendar.addingDays(i - (kHistoryDays - 1), now).value_or(now);
        const int sessions = i < revealed ? kSessions[static_cast<std::size_t>(i)] : 0;
        out.push_back({dayKey(calendar, day), sessions, sessions * kMinutesPerSession, kDailyGoal});
    }
    return out;
}

} // namespace HubIntroSample
