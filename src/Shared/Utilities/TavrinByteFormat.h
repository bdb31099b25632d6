#pragma once

#include "Platform/Locale.h"

#include <cstdint>
#include <string>

// Sizes in decimal (SI) units, base 1000, in the given locale. Safe on any thread.
namespace TavrinByteFormat {

// A byte count as KB, MB, GB or TB. Nothing below kilobytes is shown: every
// positive count under 1,500 bytes is "1 KB", and zero or negative counts "0 KB".
// A count that would print as 1000 of one unit moves up to the next.
std::string string(std::int64_t bytes, const platform::Locale& locale);

// A count of gigabytes, always in GB with one fraction digit; negative or
// non-finite values show as zero.
std::string stringGigabytes(double gigabytes, const platform::Locale& locale);

} // namespace TavrinByteFormat
