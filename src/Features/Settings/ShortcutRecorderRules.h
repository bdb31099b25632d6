#pragma once

#include <cstdint>

// What the shortcut recorder makes of one key press while it listens. The key
// is read by place (the X keycode of the event, see `PhysicalKeys`), the
// modifiers as the desktop names them. Any thread.
namespace ShortcutRecorderRules {

struct KeyPress final {
    // A Qt key event's native scan code: the X keycode, the kernel's code + 8.
    std::uint32_t xKeycode = 0;
    // The key means Escape in the current layout.
    bool escape = false;
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool super = false;
};

struct Outcome final {
    enum class Kind {
        // Not a shortcut (a modifier alone, a key without Ctrl, Alt, Super or
        // Shift, Shift alone on a key that types): recording goes on.
        keepListening,
        // Escape, with or without modifiers: recording ends with nothing.
        endRecording,
        // A shortcut: stored key code and modifier mask.
        record,
    };
    Kind kind = Kind::keepListening;
    std::uint32_t keyCode = 0;
    std::uint32_t modifiers = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The stored mask (control 0x1000, option 0x800, shift 0x200, command 0x100)
// of the desktop's modifiers; Super stands for command.
std::uint32_t modifierMask(bool control, bool alt, bool shift, bool super);

Outcome judge(const KeyPress& press);

} // namespace ShortcutRecorderRules
