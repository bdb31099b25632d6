#pragma once

#include <cstdint>
#include <optional>

namespace platform::x11 {

// X11 modifier bits as the core protocol numbers them.
inline constexpr std::uint16_t kShiftMask = 0x0001;
inline constexpr std::uint16_t kLockMask = 0x0002;
inline constexpr std::uint16_t kControlMask = 0x0004;
inline constexpr std::uint16_t kMod1Mask = 0x0008; // Alt
inline constexpr std::uint16_t kMod2Mask = 0x0010; // NumLock on almost every keymap
inline constexpr std::uint16_t kMod4Mask = 0x0040; // Super

// The keysym of the key at a stored virtual key code (ANSI positions), or
// none for a code no X keyboard names. Letters give their lower-case keysym,
// which is what a keymap lists first.
std::optional<std::uint32_t> keysymForVirtualKeyCode(std::uint32_t keyCode);

// The X modifiers of a stored modifier mask: command → Mod4 (Super),
// shift → Shift, option → Mod1 (Alt), control → Control. Other bits are dropped.
std::uint16_t modifiersForStoredMask(std::uint32_t modifiers);

} // namespace platform::x11
