#include "Platform/Linux/X11KeyMapping.h"

#include <array>

namespace platform::x11 {
namespace {

struct KeyRow {
    std::uint32_t keyCode;
    std::uint32_t keysym;
};

// Virtual key code → keysym. The codes are key positions, so the symbol keys
// are those of the US layout; X translates them to whatever the user's layout
// puts there when the keysym is looked up in the keymap.
constexpr std::array<KeyRow, 92> kKeys{{
    // letters
    {0, 'a'},
    {1, 's'},
    {2, 'd'},
    {3, 'f'},
    {4, 'h'},
    {5, 'g'},
    {6, 'z'},
    {7, 'x'},
    {8, 'c'},
    {9, 'v'},
    {11, 'b'},
    {12, 'q'},
    {13, 'w'},
    {14, 'e'},
    {15, 'r'},
    {16, 'y'},
    {17, 't'},
    {31, 'o'},
    {32, 'u'},
    {34, 'i'},
    {35, 'p'},
    {37, 'l'},
    {38, 'j'},
    {40, 'k'},
    {45, 'n'},
    {46, 'm'},
    // digits
    {18, '1'},
    {19, '2'},
    {20, '3'},
    {21, '4'},
    {22, '6'},
    {23, '5'},
    {25, '9'},
    {26, '7'},
    {28, '8'},
    {29, '0'},
    // punctuation
    {24, '='},
    {27, '-'},
    {30, ']'},
    {33, '['},
    {39, '\''},
    {41, ';'},
    {42, '\\'},
    {43, ','},
    {44, '/'},
    {47, '.'},
    {50, '`'},
    {10, 0x00a7 /* section */},
    // editing and whitespace
    {36, 0xff0d /* Return */},
    {48, 0xff09 /* Tab */},
    {49, 0x0020 /* space */},
    {51, 0xff08 /* BackSpace */},
    {53, 0xff1b /* Escape */},
    {117, 0xffff /* Delete */},
    {114, 0xff6a /* Help */},
    // navigation
    {115, 0xff50 /* Home */},
    {119, 0xff57 /* End */},
    {116, 0xff55 /* Prior */},
    {121, 0xff56 /* Next */},
    {123, 0xff51 /* Left */},
    {124, 0xff53 /* Right */},
    {125, 0xff54 /* Down */},
    {126, 0xff52 /* Up */},
    // function keys
    {122, 0xffbe /* F1 */},
    {120, 0xffbf},
    {99, 0xffc0},
    {118, 0xffc1},
    {96, 0xffc2},
    {97, 0xffc3},
    {98, 0xffc4},
    {100, 0xffc5},
    {101, 0xffc6},
    {109, 0xffc7},
    {103, 0xffc8},
    {111, 0xffc9 /* F12 */},
    // keypad
    {82, 0xffb0 /* KP_0 */},
    {83, 0xffb1},
    {84, 0xffb2},
    {85, 0xffb3},
    {86, 0xffb4},
    {87, 0xffb5},
    {88, 0xffb6},
    {89, 0xffb7},
    {91, 0xffb8},
    {92, 0xffb9 /* KP_9 */},
    {65, 0xffae /* KP_Decimal */},
    {67, 0xffaa /* KP_Multiply */},
    {69, 0xffab /* KP_Add */},
    {75, 0xffaf /* KP_Divide */},
    {76, 0xff8d /* KP_Enter */},
    {78, 0xffad /* KP_Subtract */},
    {81, 0xffbd /* KP_Equal */},
}};

} // namespace

std::optional<std::uint32_t> keysymForVirtualKeyCode(std::uint32_t keyCode) {
    for (const auto& row : kKeys) {
        if (row.keyCode == keyCode) {
            return row.keysym;
        }
    }
    return std::nullopt;
}

std::uint16_t modifiersForStoredMask(std::uint32_t modifiers) {
    std::uint16_t mask = 0;
    if ((modifiers & 0x100) != 0) {
        mask |= kMod4Mask;
    }
    if ((modifiers & 0x200) != 0) {
        mask |= kShiftMask;
    }
    if ((modifiers & 0x800) != 0) {
        mask |= kMod1Mask;
    }
    if ((modifiers & 0x1000) != 0) {
        mask |= kControlMask;
    }
    return mask;
}

} // namespace platform::x11
