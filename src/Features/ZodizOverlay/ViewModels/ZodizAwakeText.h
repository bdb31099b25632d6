#pragma once

#include "Platform/Locale.h"

#include <optional>
#include <string>
#include <string_view>

// The keep-awake status the notch's keep-awake button speaks and shows in
// its label: off, on until switched off, or on until a time of day. Dates
// are seconds since 2001-01-01 UTC.
class ZodizAwakeText final {
public:
    ZodizAwakeText() = delete;

    // In the application's locale and the time zone the desktop has now.
    static std::string status(bool isOn, std::optional<double> until);
    // The same in `locale`; an empty `timeZoneID` is the desktop's own
    // zone, read afresh at each call so a change of zone shows at once.
    static std::string status(bool isOn, std::optional<double> until, const platform::Locale& locale,
                              std::string_view timeZoneID);
    // A time of day in the locale's short form (hours and minutes, no date).
    static std::string shortTime(double date, const platform::Locale& locale, std::string_view timeZoneID);
};
