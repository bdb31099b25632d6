#pragma once

#include "Platform/Locale.h"

#include <optional>
#include <string>

// How far a date lies from now, in words of the given locale: the largest
// whole unit the distance fills (years of 365 days, months of 30, weeks,
// days, hours, minutes, else seconds). Safe on any thread.
namespace TavrinRelativeDate {

enum class Style {
    // A word where the language has one: "yesterday", "now".
    named,
    // Always in figures: "1 day ago", "in 0 seconds".
    numeric,
};

// None when the locale's formatter cannot be made or fails; a date that is
// not a number counts as now.
std::optional<std::string> string(double date, double now, const platform::Locale& locale, Style style);

} // namespace TavrinRelativeDate
