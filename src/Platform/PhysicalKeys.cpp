#include "Platform/PhysicalKeys.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr bool kTypes = true;
constexpr bool kControls = false;

// Stored key code → the kernel's code at that place. The Help key of the
// older Apple keyboards sits where PC keyboards have Insert, and the ISO key
// beside the left Shift is the kernel's "102nd" key.
constexpr std::array<PhysicalKey, 92> kKeys{{
    // letters
    {0, 30, kTypes},
    {1, 31, kTypes},
    {2, 32, kTypes},
    {3, 33, kTypes},
    {4, 35, kTypes},
    {5, 34, kTypes},
    {6, 44, kTypes},
    {7, 45, kTypes},
    {8, 46, kTypes},
    {9, 47, kTypes},
    {11, 48, kTypes},
    {12, 16, kTypes},
    {13, 17, kTypes},
    {14, 18, kTypes},
    {15, 19, kTypes},
    {16, 21, kTypes},
    {17, 20, kTypes},
    {31, 24, kTypes},
    {32, 22, kTypes},
    {34, 23, kTypes},
    {35, 25, kTypes},
    {37, 38, kTypes},
    {38, 36, kTypes},
    {40, 37, kTypes},
    {45, 49, kTypes},
    {46, 50, kTypes},
    // digits
    {18, 2, kTypes},
    {19, 3, kTypes},
    {20, 4, kTypes},
    {21, 5, kTypes},
    {22, 7, kTypes},
    {23, 6, kTypes},
    {25, 10, kTypes},
    {26, 8, kTypes},
    {28, 9, kTypes},
    {29, 11, kTypes},
    // punctuation
    {24, 13, kTypes}, // =
    {27, 12, kTypes}, // -
    {30, 27, kTypes}, // ]
    {33, 26, kTypes}, // [
    {39, 40, kTypes}, // '
    {41, 39, kTypes}, // ;
    {42, 43, kTypes}, // backslash
    {43, 51, kTypes}, // ,
    {44, 53, kTypes}, // /
    {47, 52, kTypes}, // .
    {50, 41, kTypes}, // `
    {10, 86, kTypes}, // the ISO key
    {49, 57, kTypes}, // Space
    // editing
    {36, 28, kControls},   // Return
    {48, 15, kControls},   // Tab
    {51, 14, kControls},   // BackSpace
    {53, 1, kControls},    // Escape
    {117, 111, kControls}, // forward Delete
    {114, 110, kControls}, // Help / Insert
    // navigation
    {115, 102, kControls}, // Home
    {119, 107, kControls}, // End
    {116, 104, kControls}, // Page Up
    {121, 109, kControls}, // Page Down
    {123, 105, kControls}, // Left
    {124, 106, kControls}, // Right
    {125, 108, kControls}, // Down
    {126, 103, kControls}, // Up
    // function keys
    {122, 59, kControls}, // F1
    {120, 60, kControls},
    {99, 61, kControls},
    {118, 62, kControls},
    {96, 63, kControls}, // F5
    {97, 64, kControls},
    {98, 65, kControls},
    {100, 66, kControls},
    {101, 67, kControls},
    {109, 68, kControls}, // F10
    {103, 87, kControls},
    {111, 88, kControls}, // F12
    // keypad
    {82, 82, kTypes}, // 0
    {83, 79, kTypes},
    {84, 80, kTypes},
    {85, 81, kTypes},
    {86, 75, kTypes},
    {87, 76, kTypes},
    {88, 77, kTypes},
    {89, 71, kTypes},
    {91, 72, kTypes},
    {92, 73, kTypes},    // 9
    {65, 83, kTypes},    // decimal point
    {67, 55, kTypes},    // *
    {69, 78, kTypes},    // +
    {75, 98, kTypes},    // /
    {76, 96, kControls}, // Enter
    {78, 74, kTypes},    // -
    {81, 117, kTypes},   // =
}};

// Left and right Control, Shift, Alt (the right one is AltGr on most layouts)
// and Super, then Caps Lock, Num Lock and Scroll Lock, as the kernel numbers them.
constexpr std::array<std::uint16_t, 11> kModifiers{29, 97, 42, 54, 56, 100, 125, 126, 58, 69, 70};

} // namespace

std::span<const PhysicalKey> PhysicalKeys::all() {
    return kKeys;
}

std::optional<PhysicalKey> PhysicalKeys::forKeyCode(std::uint32_t keyCode) {
    const auto it = std::find_if(kKeys.begin(), kKeys.end(),
                                 [keyCode](const PhysicalKey& k) { return k.keyCode == keyCode; });
    return it != kKeys.end() ? std::optional(*it) : std::nullopt;
}

std::optional<PhysicalKey> PhysicalKeys::forEvdevCode(std::uint32_t evdevCode) {
    const auto it = std::find_if(kKeys.begin(), kKeys.end(),
                                 [evdevCode](const PhysicalKey& k) { return k.evdevCode == evdevCode; });
    return it != kKeys.end() ? std::optional(*it) : std::nullopt;
}

std::optional<PhysicalKey> PhysicalKeys::forXKeycode(std::uint32_t xKeycode) {
    if (xKeycode < kXKeycodeOffset) {
        return std::nullopt;
    }
    return forEvdevCode(xKeycode - kXKeycodeOffset);
}

std::optional<std::uint32_t> PhysicalKeys::xKeycode(std::uint32_t keyCode) {
    if (const auto key = forKeyCode(keyCode)) {
        return key->evdevCode + kXKeycodeOffset;
    }
    return std::nullopt;
}

bool PhysicalKeys::isModifier(std::uint32_t evdevCode) {
    return std::find(kModifiers.begin(), kModifiers.end(), evdevCode) != kModifiers.end();
}

} // namespace platform
