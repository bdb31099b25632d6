#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string_view>

// The three looks of the interface. Persisted by raw value, the case name.
enum class TavrinAppearance { dark, light, liquid };

std::string_view rawValue(TavrinAppearance appearance);

namespace TavrinAppearances {

inline constexpr auto kRawValues = platform::rawValues<TavrinAppearance>({
    {TavrinAppearance::dark, "dark"},
    {TavrinAppearance::light, "light"},
    {TavrinAppearance::liquid, "liquid"},
});

// Exact, case-sensitive match of the case names.
std::optional<TavrinAppearance> fromRaw(std::string_view raw);
inline constexpr std::array<TavrinAppearance, 3> allCases = kRawValues.allCases();

} // namespace TavrinAppearances
