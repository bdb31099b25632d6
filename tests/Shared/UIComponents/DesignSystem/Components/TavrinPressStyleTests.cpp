/*
 * Checks how a pressed control looks and moves, and when a symbol's colour change skips its
 * animation. The look is a blend from rest at 0 to held at 1, and its brightness is an offset that
 * brightened() adds to the colour channels.
 */
#include "Shared/UIComponents/DesignSystem/Components/SymbolColorChangesInstantly.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinPressStyle.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TavrinPressStyleTests, HeldFacesShrinkAndDarkenAndPartWayLooksBlend) {
    EXPECT_EQ(TavrinPressStyle::look(true), (TavrinPressLook{0.98, -0.06}));
    EXPECT_EQ(TavrinPressStyle::look(false), (TavrinPressLook{1, 0}));
    // Halfway takes half of both changes: 1 - 0.02 / 2 = 0.99 and -0.06 / 2 = -0.03.
    const auto half = TavrinPressStyle::look(0.5);
    EXPECT_DOUBLE_EQ(half.scale, 0.99);
    EXPECT_DOUBLE_EQ(half.brightness, -0.03);
    // Never larger or brighter than at rest, never past the held look.
    EXPECT_EQ(TavrinPressStyle::look(-0.4), TavrinPressStyle::look(false));
    EXPECT_EQ(TavrinPressStyle::look(1.2), TavrinPressStyle::look(true));
    // NaN fails ordinary comparisons and could slip through a clamp into the scale, so it has to
    // end as the resting look.
    EXPECT_EQ(TavrinPressStyle::look(std::numeric_limits<double>::quiet_NaN()),
              TavrinPressStyle::look(false));
}

TEST(TavrinPressStyleTests, PressAnimatesOnTheHoverCurveOrTheReducedOne) {
    EXPECT_EQ(TavrinPressStyle::curve(false), TavrinMotion::hover());
    EXPECT_EQ(TavrinPressStyle::curve(true), TavrinMotion::reduced());
}

TEST(TavrinPressStyleTests, BrightnessShiftsChannelsWithinRangeAndKeepsAlpha) {
    // Green would fall to -0.03 and is held at 0. Below, red would reach 1.04 and is held at 1.
    // Alpha must stay out of the shift, or a press would also change how transparent the colour
    // is.
    const auto darker = TavrinPressStyle::brightened({0.5, 0.03, 1.0, 0.7}, -0.06);
    EXPECT_DOUBLE_EQ(darker.red, 0.44);
    EXPECT_DOUBLE_EQ(darker.green, 0.0);
    EXPECT_DOUBLE_EQ(darker.blue, 0.94);
    EXPECT_DOUBLE_EQ(darker.alpha, 0.7);
    EXPECT_DOUBLE_EQ(TavrinPressStyle::brightened({0.98, 0, 0, 1}, 0.06).red, 1.0);
}

TEST(TavrinPressStyleTests, SymbolColourDropsTheAnimationOnlyWhenItsKeyChanges) {
    const std::optional<TavrinAnimationCurve> animated = TavrinMotion::standard();
    // The first two arguments are the old and new key. If they differ, the result is empty and the
    // new colour appears at once; if they are equal, the given animation passes through, and an
    // empty one stays empty.
    EXPECT_FALSE(symbolColorChangesInstantly(false, true, animated).has_value());
    EXPECT_FALSE(symbolColorChangesInstantly(1, 2, animated).has_value());
    EXPECT_EQ(symbolColorChangesInstantly(true, true, animated), animated);
    EXPECT_FALSE(symbolColorChangesInstantly(true, true, std::optional<TavrinAnimationCurve>{}).has_value());
}

} // namespace
