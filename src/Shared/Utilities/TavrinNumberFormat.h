#pragma once

#include "Platform/Locale.h"

#include <string>

// Numbers on screen in one shape: callers pass the application locale so that
// digits, separators, grouping and the percent sign follow the chosen language.
// Neither helper ever prints a negative zero or a non-number. Safe on any thread.

// A fraction (1.0 = 100 %) as a whole percentage.
std::string locPercent(double value, const platform::Locale& locale);

// A decimal reading with exactly `digits` fraction digits (trailing zeros kept).
std::string locDecimal(double value, int digits, const platform::Locale& locale);
