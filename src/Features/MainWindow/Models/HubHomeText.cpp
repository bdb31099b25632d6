#include "Features/MainWindow/Models/HubHomeText.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <memory>

namespace HubHomeText {

namespace {

// ICU counts milliseconds from 1970; the Clock counts seconds from 2001.
constexpr double kSecondsFrom1970To2001 = 978307200;

} // namespace

std::optional<std::int64_t> freeBytes(std::optional<double> gigabytes) {
    if (!gigabytes || !std::isfinite(*gigabytes)) {
        return std::nullopt;
    }
    const double bytes = *gigabytes * 1e9;
    if (!(bytes > 0)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or past it would not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (bytes >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(bytes);
}

std::optional<double> freeDiskGB(bool monitorActive, const SystemMetricsData& metrics) {
    if (!monitorActive || !(metrics.diskTotalGB > 0)) {
        return std::nullopt;
    }
    return metrics.diskAvailableGB;
}

std::optional<int> hour(double date, const std::optional<std::string>& timeZone) {
    if (!std::isfinite(date)) {
        return std::nullopt;
    }
    std::unique_ptr<icu::TimeZone> zone(
        timeZone ? icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZone))
                 : icu::TimeZone::createDefault());
    if (!zone) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(zone.release(), icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !calendar) {
        return std::nullopt;
    }
    calendar->setTime((date + kSecondsFrom1970To2001) * 1000.0, status);
    const int32_t value = calendar->get(UCAL_HOUR_OF_DAY, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return value;
}

std::string greetingKey(int hour) {
    if (hour >= 5 && hour <= 11) {
        return "hub.home.greeting.morning";
    }
    if (hour >= 12 && hour <= 18) {
        return "hub.home.greeting.afternoon";
    }
    return "hub.home.greeting.evening";
}

std::string greeting(int hour) {
    return loc(greetingKey(hour));
}

std::string freeSpace(std::int64_t bytes, const platform::Locale& locale) {
    return TavrinByteFormat::string(bytes, locale);
}

std::string statusLine(int activeCount, std::optional<double> freeDiskGB, const platform::Locale& locale) {
    std::string line = loc("hub.home.activeModules", LocCount{activeCount}, activeCount);
    if (const auto bytes = freeBytes(freeDiskGB)) {
        line += " \u00B7 ";
        line += loc("hub.monitor.free", freeSpace(*bytes, locale));
    }
    return line;
}

} // namespace HubHomeText
