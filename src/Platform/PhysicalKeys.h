#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// One key of the keyboard by its place, whatever the layout prints on it.
struct PhysicalKey final {
    // The stored virtual key code (the positions of the ANSI keyboard).
    std::uint32_t keyCode;
    // The kernel's input code for the key at that place.
    std::uint16_t evdevCode;
    // Types a character on its own: with Shift alone it types another one.
    bool printable;

    friend bool operator==(const PhysicalKey&, const PhysicalKey&) = default;
};

// The one table between stored key codes, the kernel's input codes and X
// keycodes. The recorder reads it from a key event's scan code and the hot-key
// grab writes it back, so a shortcut names a place on the keyboard and a
// change of layout leaves it where it was. Pure and thread-free.
class PhysicalKeys final {
public:
    // X servers on the kernel's input drivers (Xorg's libinput and evdev,
    // XWayland, Xvfb) number their keys as the kernel does, plus 8.
    static constexpr std::uint32_t kXKeycodeOffset = 8;

    static std::span<const PhysicalKey> all();

    static std::optional<PhysicalKey> forKeyCode(std::uint32_t keyCode);
    static std::optional<PhysicalKey> forEvdevCode(std::uint32_t evdevCode);
    // A Qt key event's `nativeScanCode()` is such an X keycode.
    static std::optional<PhysicalKey> forXKeycode(std::uint32_t xKeycode);
    static std::optional<std::uint32_t> xKeycode(std::uint32_t keyCode);

    // Shift, Control, Alt, Super, AltGr and the locks: keys that only change
    // what another key means, so never a shortcut's key.
    static bool isModifier(std::uint32_t evdevCode);
};

} // namespace platform
