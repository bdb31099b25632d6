#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string_view>

// Where the player colours come from. The settings keep the raw value, the case name.
enum class PlayerColorMode { artwork, accent, mono };

std::string_view rawValue(PlayerColorMode mode);

namespace PlayerColorModes {

inline constexpr auto kRawValues = platform::rawValues<PlayerColorMode>({
    {PlayerColorMode::artwork, "artwork"},
    {PlayerColorMode::accent, "accent"},
    {PlayerColorMode::mono, "mono"},
});

std::optional<PlayerColorMode> fromRaw(std::string_view raw);
inline constexpr std::array<PlayerColorMode, 3> allCases = kRawValues.allCases();

} // namespace PlayerColorModes
