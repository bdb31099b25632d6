#pragma once

#include <array>
#include <optional>
#include <string_view>

// Where the player colours come from. The settings keep the raw value, the case name.
enum class PlayerColorMode { artwork, accent, mono };

std::string_view rawValue(PlayerColorMode mode);

namespace PlayerColorModes {

std::optional<PlayerColorMode> fromRaw(std::string_view raw);
inline constexpr std::array<PlayerColorMode, 3> allCases{PlayerColorMode::artwork, PlayerColorMode::accent,
                                                         PlayerColorMode::mono};

} // namespace PlayerColorModes
