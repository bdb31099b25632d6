/*
 * Chooses the keep-awake text and formats its end time with ICU. The short status() fills in the
 * application's locale and an empty zone, then goes through the full one.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizAwakeText.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Clock.h"

#include <cmath>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

std::string ZodizAwakeText::status(bool isOn, std::optional<double> until) {
    return status(isOn, until, LocalizationManager::appLocale(), {});
}

std::string ZodizAwakeText::status(bool isOn, std::optional<double> until, const platform::Locale& locale,
                                   std::string_view timeZoneID) {
    // Off wins: an end time passed along with it is ignored.
    if (!isOn) {
        return loc("widgets.caffeine.inactiveStatus");
    }
    // An infinite or NaN end cannot be written as a time of day and reads as on without an end.
    if (until && std::isfinite(*until)) {
        return loc("widgets.caffeine.activeUntil", shortTime(*until, locale, timeZoneID));
    }
    return loc("widgets.caffeine.activeStatus");
}

std::string ZodizAwakeText::shortTime(double date, const platform::Locale& locale,
                                      std::string_view timeZoneID) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(
        icu::DateFormat::kShort, icu::Locale(locale.identifier().c_str())));
    if (!format) {
        return {};
    }
    std::unique_ptr<icu::TimeZone> zone(
        timeZoneID.empty() ? icu::TimeZone::detectHostTimeZone()
                           : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                 timeZoneID.data(), static_cast<int32_t>(timeZoneID.size())))));
    // adoptTimeZone() takes ownership, hence release(): keeping the pointer here too would delete
    // the zone twice.
    if (zone) {
        format->adoptTimeZone(zone.release());
    }
    icu::UnicodeString text;
    // ICU counts milliseconds from 1970. A date of 60 becomes 978307260 seconds, then 978307260000
    // milliseconds: 00:01 UTC on 1 January 2001.
    format->format((date + platform::kSecondsFrom1970To2001) * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}
