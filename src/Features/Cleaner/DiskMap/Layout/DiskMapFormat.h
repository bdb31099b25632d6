#pragma once

#include "Platform/Locale.h"

#include <cstdint>
#include <string>

// How the disk map words a part of a whole. Safe on any thread.
namespace DiskMapFormat {

// `bytes` as a percentage of `total` with at most one fraction digit (none
// when whole), rounded half to even, in `locale`'s digits and percent sign:
// "12.3%", "50%"; the percent text of zero when `total` is below 1.
std::string share(std::int64_t bytes, std::int64_t total, const platform::Locale& locale);
// The same in the application's locale.
std::string share(std::int64_t bytes, std::int64_t total);

} // namespace DiskMapFormat
