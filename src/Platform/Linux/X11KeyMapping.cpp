/*
 * Translates modifier masks both ways through one table, so that a row changed there changes both
 * functions together.
 */
#include "Platform/Linux/X11KeyMapping.h"

#include <array>

namespace platform::x11 {
namespace {

struct ModifierRow {
    std::uint32_t stored;
    std::uint16_t x;
};

// Command is the Super key here, option is Alt.
constexpr std::array<ModifierRow, 4> kModifiers{{
    {0x100, kMod4Mask},
    {0x200, kShiftMask},
    {0x800, kMod1Mask},
    {0x1000, kControlMask},
}};

} // namespace

std::uint16_t modifiersForStoredMask(std::uint32_t modifiers) {
    std::uint16_t mask = 0;
    // Bits add up: 0x300 matches two rows and gives 0x0040 | 0x0001 = 0x0041; a bit without a row
    // adds nothing.
    for (const auto& row : kModifiers) {
        if ((modifiers & row.stored) != 0) {
            mask |= row.x;
        }
    }
    return mask;
}

std::uint32_t storedMaskForModifiers(std::uint16_t modifiers) {
    std::uint32_t mask = 0;
    for (const auto& row : kModifiers) {
        if ((modifiers & row.x) != 0) {
            mask |= row.stored;
        }
    }
    return mask;
}

} // namespace platform::x11
