#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A fresh random (version 4) UUID in its upper-case text form.
std::string makeUUIDString();

// The upper-case text form of the UUID `bytes`, e.g. "8F1C07B2-…".
std::string uuidString(const std::array<std::uint8_t, 16>& bytes);

// The canonical (upper-case) form of a UUID written as 8-4-4-4-12
// hexadecimal digits in either case; none for any other text.
std::optional<std::string> canonicalUUIDString(std::string_view text);

// The stamp that names a damaged file kept aside: the time as an ISO 8601
// UTC date-time with ":" replaced by "-", a "-" and the first eight
// characters of a fresh UUID, e.g. "2026-12-21T04-28-00Z-9F1C07B2".
std::string setAsideStamp(double secondsSince2001);

// ISO 8601 UTC date-time without fractions, e.g. "2026-12-21T04:28:00Z".
std::string iso8601(double secondsSince2001);

} // namespace platform
