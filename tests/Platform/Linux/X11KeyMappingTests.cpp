#include "Platform/Linux/X11KeyMapping.h"

#include <gtest/gtest.h>

namespace x11 = platform::x11;

namespace {

TEST(X11KeyMapping, StoredModifiersBecomeXModifiersAndBack) {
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
             Row{0x1b00, x11::kControlMask | x11::kMod1Mask | x11::kShiftMask | x11::kMod4Mask},
         }) {
        EXPECT_EQ(x11::modifiersForStoredMask(row.stored), row.x) << std::hex << row.stored;
        EXPECT_EQ(x11::storedMaskForModifiers(row.x), row.stored) << std::hex << row.x;
    }
    // Caps lock and unknown bits never turn into a modifier a grab would
    // demand, nor do the locks and buttons of an event's state into a stored one.
    EXPECT_EQ(x11::modifiersForStoredMask(0x400 | 0x2000 | 0x1), 0);
    EXPECT_EQ(x11::storedMaskForModifiers(x11::kLockMask | x11::kMod2Mask | 0x0100 /* button 1 */), 0u);
}

} // namespace
