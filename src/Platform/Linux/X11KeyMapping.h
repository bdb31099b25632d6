#pragma once

#include <cstdint>

namespace platform::x11 {

// X11 modifier bits as the core protocol numbers them.
inline constexpr std::uint16_t kShiftMask = 0x0001;
inline constexpr std::uint16_t kLockMask = 0x0002;
inline constexpr std::uint16_t kControlMask = 0x0004;
inline constexpr std::uint16_t kMod1Mask = 0x0008; // Alt
inline constexpr std::uint16_t kMod2Mask = 0x0010; // NumLock on almost every keymap
inline constexpr std::uint16_t kMod4Mask = 0x0040; // Super

// The X modifiers of a stored modifier mask: command → Mod4 (Super),
// shift → Shift, option → Mod1 (Alt), control → Control. Other bits are dropped.
std::uint16_t modifiersForStoredMask(std::uint32_t modifiers);
// The way back: the stored mask of a key event's X modifiers; the locks,
// the mouse buttons and the other modifiers are dropped.
std::uint32_t storedMaskForModifiers(std::uint16_t modifiers);

} // namespace platform::x11
