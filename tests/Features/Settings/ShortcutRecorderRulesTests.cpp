#include "Features/Settings/ShortcutRecorderRules.h"

#include <gtest/gtest.h>

using ShortcutRecorderRules::KeyPress;
using ShortcutRecorderRules::Outcome;
using Kind = ShortcutRecorderRules::Outcome::Kind;

namespace {

// X keycodes of the kernel's keys (input code + 8).
constexpr std::uint32_t kA = 38;
constexpr std::uint32_t kK = 45;
constexpr std::uint32_t kN = 57;
constexpr std::uint32_t kQ = 24;
constexpr std::uint32_t kSpace = 65;
constexpr std::uint32_t kEscape = 9;
constexpr std::uint32_t kF5 = 71;
constexpr std::uint32_t kReturn = 36;
constexpr std::uint32_t kKeypad1 = 87;
constexpr std::uint32_t kShiftL = 50;
constexpr std::uint32_t kSuperL = 133;
constexpr std::uint32_t kCapsLock = 66;

KeyPress press(std::uint32_t key, const char* mods) {
    KeyPress p;
    p.xKeycode = key;
    for (const char* m = mods; *m != '\0'; ++m) {
        p.control |= *m == 'c';
        p.alt |= *m == 'a';
        p.shift |= *m == 's';
        p.super |= *m == 'w';
    }
    return p;
}

TEST(ShortcutRecorderRules, WhatEachPressMakes) {
    struct Row {
        KeyPress press;
        Outcome outcome;
        const char* name;
    };
    const Outcome listen{};
    const Outcome end{Kind::endRecording, 0, 0};
    for (const Row& row : {
             Row{press(kSpace, "a"), {Kind::record, 49, 0x800}, "Alt+Space, the default"},
             Row{press(kK, "wa"), {Kind::record, 40, 0x900}, "Super+Alt+K"},
             Row{press(kSpace, "ca"), {Kind::record, 49, 0x1800}, "Ctrl+Alt+Space"},
             Row{press(kN, "caws"), {Kind::record, 45, 0x1b00}, "all four"},
             Row{press(kQ, "c"), {Kind::record, 12, 0x1000}, "Ctrl+Q is recorded, not quitting"},
             Row{press(kF5, "s"), {Kind::record, 96, 0x200}, "Shift+F5 types nothing: taken"},
             Row{press(kReturn, "s"), {Kind::record, 36, 0x200}, "Shift+Return"},
             Row{press(kA, "sw"), {Kind::record, 0, 0x300}, "Shift with Super on a letter"},
             // Shift alone on a key that types would take a capital away from everyone
             Row{press(kA, "s"), listen, "Shift+A"},
             Row{press(kSpace, "s"), listen, "Shift+Space"},
             Row{press(kKeypad1, "s"), listen, "Shift+keypad 1"},
             // no modifier at all
             Row{press(kF5, ""), listen, "F5"},
             Row{press(kReturn, ""), listen, "Return"},
             Row{press(kA, ""), listen, "A"},
             // a modifier key itself, as it goes down with the others held
             Row{press(kShiftL, "s"), listen, "Shift"},
             Row{press(kSuperL, "wa"), listen, "Super while Alt is held"},
             Row{press(kCapsLock, "c"), listen, "Caps Lock"},
             // keys the table does not know
             Row{press(0, "a"), listen, "no scan code (a synthetic event)"},
             Row{press(200, "a"), listen, "a media key"},
             // Escape ends, with or without modifiers, and is never recorded
             Row{press(kEscape, ""), end, "Escape"},
             Row{press(kEscape, "ca"), end, "Ctrl+Alt+Escape"},
         }) {
        EXPECT_EQ(ShortcutRecorderRules::judge(row.press), row.outcome) << row.name;
    }
    // Escape by meaning too: a layout that puts it on Caps Lock.
    KeyPress remapped = press(kCapsLock, "");
    remapped.escape = true;
    EXPECT_EQ(ShortcutRecorderRules::judge(remapped), end);
}

} // namespace
