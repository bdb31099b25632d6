#include "Platform/Linux/X11KeyMapping.h"

#include <gtest/gtest.h>
#include <set>

namespace x11 = platform::x11;

namespace {

TEST(X11KeyMapping, StoredKeyCodesBecomeKeysyms) {
    struct Row {
        std::uint32_t keyCode;
        std::uint32_t keysym;
        const char* name;
    };
    for (const Row& row : {
             Row{49, 0x0020, "space"},
             Row{0, 'a', "A"},
             Row{45, 'n', "N"},
             Row{12, 'q', "Q"},
             Row{22, '6', "6 (before 5 on the ANSI row)"},
             Row{23, '5', "5"},
             Row{29, '0', "0"},
             Row{36, 0xff0d, "Return"},
             Row{48, 0xff09, "Tab"},
             Row{51, 0xff08, "BackSpace"},
             Row{53, 0xff1b, "Escape"},
             Row{117, 0xffff, "forward Delete"},
             Row{123, 0xff51, "Left"},
             Row{124, 0xff53, "Right"},
             Row{125, 0xff54, "Down"},
             Row{126, 0xff52, "Up"},
             Row{122, 0xffbe, "F1"},
             Row{111, 0xffc9, "F12"},
             Row{76, 0xff8d, "KP_Enter"},
         }) {
        EXPECT_EQ(x11::keysymForVirtualKeyCode(row.keyCode), row.keysym) << row.name;
    }
    for (const std::uint32_t unknown : {52u, 54u, 55u, 56u, 63u, 127u, 200u, 0xffffffffu}) {
        EXPECT_FALSE(x11::keysymForVirtualKeyCode(unknown)) << unknown;
    }
}

TEST(X11KeyMapping, NoTwoKeyCodesShareAKeysym) {
    std::set<std::uint32_t> seen;
    for (std::uint32_t code = 0; code < 256; ++code) {
        if (const auto sym = x11::keysymForVirtualKeyCode(code)) {
            EXPECT_TRUE(seen.insert(*sym).second) << "key code " << code;
        }
    }
}

TEST(X11KeyMapping, StoredModifiersBecomeXModifiers) {
    struct Row {
        std::uint32_t stored;
        std::uint16_t x;
    };
    for (const Row& row : {
             Row{0, 0},
             Row{0x800, x11::kMod1Mask},
             Row{0x100, x11::kMod4Mask},
             Row{0x200, x11::kShiftMask},
             Row{0x1000, x11::kControlMask},
             Row{0x300, x11::kShiftMask | x11::kMod4Mask},
             Row{0x1800, x11::kControlMask | x11::kMod1Mask},
             // caps lock and unknown bits never turn into a modifier a grab would demand
             Row{0x400 | 0x2000 | 0x1, 0},
         }) {
        EXPECT_EQ(x11::modifiersForStoredMask(row.stored), row.x) << std::hex << row.stored;
    }
}

} // namespace
