/*
 * Checks how a slider turns values into knob positions and back, and how keys change the value.
 * Values are limited to the range and then rounded to a step counted from its minimum, if it has
 * one. Positions map to the knob's centre, which stays half a knob away from both track ends.
 */
#include "Shared/UIComponents/DesignSystem/Components/SliderLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using SliderLayout::Range;

// Minimum, maximum and step; the second range has no step, so its values stay continuous.
const Range kWidth{460, 620, 10};
const Range kIntensity{0.1, 1.0, std::nullopt};
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SliderLayout, ValuesAreClampedSteppedAndNeverNaN) {
    struct Case {
        Range range;
        double given;
        double clamped;
        double stepped;
    };
    // Steps count from the minimum: (545 - 460) / 10 = 8.5 rounds up to 9, giving 550. Non-finite
    // input falls to the minimum, even positive infinity.
    for (const Case& c : {
             Case{kWidth, 545, 545, 550},
             Case{kWidth, 544.9, 544.9, 540},
             Case{kWidth, 700, 620, 620},
             Case{kWidth, 300, 460, 460},
             Case{kWidth, std::nan(""), 460, 460},
             Case{kWidth, kInf, 460, 460},
             Case{kWidth, -kInf, 460, 460},
             Case{kIntensity, 0.4567, 0.4567, 0.4567},
             Case{kIntensity, 2, 1.0, 1.0},
             // A step that does not divide the range: the last step is below the maximum.
             Case{Range{0, 25, 10}, 24, 24, 20},
         }) {
        EXPECT_DOUBLE_EQ(SliderLayout::clamped(c.range, c.given), c.clamped) << c.given;
        EXPECT_DOUBLE_EQ(SliderLayout::stepped(c.range, c.given), c.stepped) << c.given;
    }
}

TEST(SliderLayout, TheKnobReachesBothEndsOfTheTrack) {
    // 216 wide: the knob's centre travels 8 ... 208.
    EXPECT_DOUBLE_EQ(SliderLayout::knobCentreX(kWidth, 460, 216), 8);
    // 540 is halfway through the range, so 8 + 0.5 × 200 = 108.
    EXPECT_DOUBLE_EQ(SliderLayout::knobCentreX(kWidth, 540, 216), 108);
    EXPECT_DOUBLE_EQ(SliderLayout::knobCentreX(kWidth, 620, 216), 208);
    EXPECT_DOUBLE_EQ(SliderLayout::knobCentreX(kWidth, std::nan(""), 216), 8);

    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kWidth, 0, 216), 460);
    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kWidth, 108, 216), 540);
    // (112 - 8) / 200 × 160 + 460 = 543.2, which rounds to 540.
    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kWidth, 112, 216), 540); // nearest step
    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kWidth, 500, 216), 620);
    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kIntensity, 208, 216), 1.0);
    // A track too narrow for the knob picks the minimum rather than dividing by zero.
    EXPECT_DOUBLE_EQ(SliderLayout::valueAt(kWidth, 5, 10), 460);
}

TEST(SliderLayout, KeysMoveByAStepOrAShareOfTheRange) {
    EXPECT_DOUBLE_EQ(SliderLayout::keyStep(kWidth, 520, 1), 530);
    EXPECT_DOUBLE_EQ(SliderLayout::keyStep(kWidth, 545, -1), 540);
    EXPECT_DOUBLE_EQ(SliderLayout::keyStep(kWidth, 620, 1), 620);
    // Without a step, a key moves a twentieth of the range: 0.9 / 20 = 0.045.
    EXPECT_NEAR(SliderLayout::keyStep(kIntensity, 0.45, 1), 0.495, 1e-12);
    // 0.12 - 0.045 = 0.075 lies below the range and is raised to 0.1.
    EXPECT_DOUBLE_EQ(SliderLayout::keyStep(kIntensity, 0.12, -1), 0.1);
}

} // namespace
