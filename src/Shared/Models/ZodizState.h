#pragma once

#include <cstdint>

// The notch's state.
enum class ZodizState : std::uint8_t { closed, expanded, hud };
