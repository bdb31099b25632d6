/*
 * The key table is checked in both directions between the stored key codes, the kernel's input
 * codes and the X keycodes. The first test walks the whole table for rules that hold for each key,
 * the second pins single rows to known values, and the third covers codes that must give no key.
 * Lookups return an optional, because 0 is a real key code, that of A, and cannot stand for
 * "none".
 */
#include "Platform/PhysicalKeys.h"

#include <gtest/gtest.h>
#include <set>

using platform::PhysicalKeys;

namespace {

TEST(PhysicalKeys, EveryKeyGoesToItsKernelAndXCodesAndBack) {
    std::set<std::uint32_t> keyCodes;
    std::set<std::uint32_t> evdevCodes;
    for (const auto& key : PhysicalKeys::all()) {
        // insert reports false for a value already in the set, so a code used twice fails here. A
        // duplicate would make one of the reverse lookups return the wrong key.
        EXPECT_TRUE(keyCodes.insert(key.keyCode).second) << "key code " << key.keyCode << " twice";
        EXPECT_TRUE(evdevCodes.insert(key.evdevCode).second) << "input code " << key.evdevCode << " twice";
        EXPECT_EQ(PhysicalKeys::forKeyCode(key.keyCode), key);
        EXPECT_EQ(PhysicalKeys::forEvdevCode(key.evdevCode), key);
        const auto x = PhysicalKeys::xKeycode(key.keyCode);
        ASSERT_TRUE(x) << key.keyCode;
        // An X keycode is the kernel code plus 8: Space, key code 49, has input code 57 and so X
        // keycode 65.
        EXPECT_EQ(*x, key.evdevCode + 8u);
        // X keycodes are one byte, from 8 up.
        EXPECT_GE(*x, 8u);
        EXPECT_LE(*x, 255u);
        EXPECT_EQ(PhysicalKeys::forXKeycode(*x), key);
        EXPECT_FALSE(PhysicalKeys::isModifier(key.evdevCode)) << key.keyCode;
    }
}

TEST(PhysicalKeys, KnownPlaces) {
    struct Row {
        std::uint32_t keyCode;
        std::uint32_t evdevCode;
        bool printable;
        const char* name;
    };
    // Key codes do not follow the order of the digits, so 22 is the 6 and 23 the 5, a pair that is
    // easily swapped by mistake. On the keypad, 1 is printable and Enter is not.
    for (const Row& row : {
             Row{49, 57, true, "Space, the default's key"},
             Row{45, 49, true, "N"},
             Row{0, 30, true, "A"},
             Row{12, 16, true, "Q"},
             Row{22, 7, true, "6, before 5 in the stored codes"},
             Row{23, 6, true, "5"},
             Row{29, 11, true, "0"},
             Row{50, 41, true, "`"},
             Row{10, 86, true, "the ISO key beside the left Shift"},
             Row{36, 28, false, "Return"},
             Row{48, 15, false, "Tab"},
             Row{53, 1, false, "Escape"},
             Row{114, 110, false, "Insert, where Help was"},
             Row{126, 103, false, "Up"},
             Row{122, 59, false, "F1"},
             Row{96, 63, false, "F5"},
             Row{111, 88, false, "F12"},
             Row{83, 79, true, "keypad 1"},
             Row{76, 96, false, "keypad Enter"},
         }) {
        const auto key = PhysicalKeys::forKeyCode(row.keyCode);
        // Stops the test before the empty optional would be dereferenced.
        ASSERT_TRUE(key) << row.name;
        EXPECT_EQ(key->evdevCode, row.evdevCode) << row.name;
        EXPECT_EQ(key->printable, row.printable) << row.name;
    }
}

TEST(PhysicalKeys, ModifiersAndUnknownCodesAreNoKeyOfAShortcut) {
    // Left and right Control, Shift, Alt, Super; Caps, Num and Scroll Lock.
    for (const std::uint32_t modifier : {29u, 97u, 42u, 54u, 56u, 100u, 125u, 126u, 58u, 69u, 70u}) {
        // These are input codes, a different numbering from key codes: 126 is a modifier here, but
        // as a key code it is Up.
        EXPECT_TRUE(PhysicalKeys::isModifier(modifier)) << modifier;
        EXPECT_FALSE(PhysicalKeys::forEvdevCode(modifier)) << modifier;
        // The same key must also be refused when it arrives as an X keycode, hence the added 8.
        EXPECT_FALSE(PhysicalKeys::forXKeycode(modifier + 8)) << modifier;
    }
    for (const std::uint32_t keyCode : {52u, 54u, 55u, 56u, 63u, 71u, 127u, 200u, 0xffffffffu}) {
        EXPECT_FALSE(PhysicalKeys::forKeyCode(keyCode)) << keyCode;
        EXPECT_FALSE(PhysicalKeys::xKeycode(keyCode)) << keyCode;
    }
    // Below 8 no X keycode exists; 0 is no key at all.
    for (const std::uint32_t xKeycode : {0u, 7u, 300u}) {
        EXPECT_FALSE(PhysicalKeys::forXKeycode(xKeycode)) << xKeycode;
    }
}

} // namespace
