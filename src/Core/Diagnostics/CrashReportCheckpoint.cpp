#include "Core/Diagnostics/CrashReportCheckpoint.h"

#include "Platform/UserDefaults.h"

#include <algorithm>
#include <optional>

namespace {

// 0001-01-01 UTC, the earliest date the defaults ever held.
constexpr double kDistantPast = -63114076800.0;

std::optional<double> storedDate(const platform::UserDefaults& defaults) {
    const auto value = defaults.object(CrashReportCheckpoint::kKey);
    if (!value) {
        return std::nullopt;
    }
    // Read strictly: a number or a text under the key is damage, not a date.
    if (const auto* date = value->asDate()) {
        return date->secondsSince2001;
    }
    return std::nullopt;
}

} // namespace

double CrashReportCheckpoint::checkedUntil(platform::UserDefaults& defaults, double now) {
    if (const auto stored = storedDate(defaults)) {
        return *stored;
    }
    defaults.set(kKey, platform::DefaultsDate{now});
    return now;
}

void CrashReportCheckpoint::markChecked(double through, platform::UserDefaults& defaults) {
    const double stored = storedDate(defaults).value_or(kDistantPast);
    defaults.set(kKey, platform::DefaultsDate{std::max(through, stored)});
}
