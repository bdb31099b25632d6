/*
 * Puts the distance between two times in seconds into words. Plain arithmetic picks one unit and a
 * whole amount, and an ICU formatter then words them for the locale. An ICU failure gives an empty
 * optional.
 */
#include "Shared/Utilities/TavrinRelativeDate.h"

#include <cmath>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

namespace TavrinRelativeDate {

std::optional<std::string> string(double date, double now, const platform::Locale& locale, Style style) {
    double seconds = date - now;
    if (!std::isfinite(seconds)) {
        seconds = 0;
    }
    struct Unit {
        double length;
        URelativeDateTimeUnit unit;
    };
    // Ordered from longest to shortest, because the loop takes the first unit that the distance
    // fills.
    constexpr Unit units[] = {
        {365.0 * 86'400, UDAT_REL_UNIT_YEAR}, {30.0 * 86'400, UDAT_REL_UNIT_MONTH},
        {7.0 * 86'400, UDAT_REL_UNIT_WEEK},   {86'400, UDAT_REL_UNIT_DAY},
        {3'600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE},
    };
    const double distance = std::fabs(seconds);
    double amount = std::floor(distance);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& candidate : units) {
        if (distance >= candidate.length) {
            // Cut, not rounded: 13 days are 1 week, and 90,000 seconds are 1 day.
            amount = std::floor(distance / candidate.length);
            unit = candidate.unit;
            break;
        }
    }
    // The sign tells past from future: -1 with the day unit is "yesterday" in the named style in
    // English.
    const double offset = seconds < 0 ? -amount : amount;

    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::createFromName(locale.identifier().c_str()),
                                             nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    icu::UnicodeString text;
    if (style == Style::named) {
        formatter.format(offset, unit, text, status);
    } else {
        formatter.formatNumeric(offset, unit, text, status);
    }
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace TavrinRelativeDate
