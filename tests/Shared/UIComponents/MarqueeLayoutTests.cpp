/*
 * Checks the timing and geometry of a text line that scrolls when it is wider than its strip. A
 * form is chosen first; the text, size, width, speed and hold then make a cycle, the cycle gives a
 * timeline, and the timeline is sampled for the text offset and the four fade stops at a given
 * time. Loops that cannot run and strips too narrow for full fades are covered as well.
 */
#include "Shared/UIComponents/MarqueeLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace MarqueeLayout;

// The default tolerance suits stops written to four decimals, such as 0.9333 for 14/15.
void expectStops(const std::array<double, 4>& actual, const std::array<double, 4>& expected,
                 double tolerance = 1e-4) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "stop " << i;
    }
}

TEST(MarqueeLayoutTests, OnlyAStrictlyWiderLineMoves) {
    // Equal widths still fit, so 150 in 150 stays still. The third argument matters only for a
    // line that is too wide: it gives truncated text in place of scrolling.
    EXPECT_EQ(form(150, 150, false), Form::still);
    EXPECT_EQ(form(100, 150, true), Form::still);
    EXPECT_EQ(form(151, 150, false), Form::scrolling);
    EXPECT_EQ(form(151, 150, true), Form::truncated);
    EXPECT_DOUBLE_EQ(lineHeight(13), 18);
    EXPECT_DOUBLE_EQ(roundedTextWidth(120.01), 121);
    EXPECT_DOUBLE_EQ(roundedTextWidth(120), 120);
}

TEST(MarqueeLayoutTests, ContentKeyNamesTheTextAndItsSize) {
    EXPECT_EQ(contentKey("Song", 11), "Song|11.0");
    EXPECT_EQ(contentKey("Song", 11.5), "Song|11.5");
    EXPECT_EQ(contentKey("Song", 0.1), "Song|0.1");
    // A change of text or size is a different loop; speed and hold are part of it too.
    const auto base = cycleFor("Song", 13, 200, 35, 2);
    EXPECT_EQ(base, cycleFor("Song", 13, 200, 35, 2));
    EXPECT_NE(base, cycleFor("Song!", 13, 200, 35, 2));
    EXPECT_NE(base, cycleFor("Song", 12, 200, 35, 2));
    EXPECT_NE(base, cycleFor("Song", 13, 200, 40, 2));
    EXPECT_NE(base, cycleFor("Song", 13, 200, 35, 3));
}

TEST(MarqueeLayoutTests, WorkedExampleOfOneLoop) {
    // 200 points of text in a 150-point strip at 35 points per second with a 2 s hold.
    const auto cycle = cycleFor("x", 13, 200, 35, 2);
    // The distance is the 200 of text plus 28. Travel takes 228 / 35 = 6.5143 s, and the 2 s hold
    // makes the loop 8.5143 s.
    EXPECT_DOUBLE_EQ(cycle.distance, 228);
    const auto t = timeline(cycle);
    ASSERT_TRUE(t.runs);
    EXPECT_NEAR(t.travel, 6.5143, 1e-4);
    EXPECT_NEAR(t.duration, 8.5143, 1e-4);
    EXPECT_DOUBLE_EQ(t.fadeRamp, 0.15);
    EXPECT_NEAR(t.travelKeyTimes[1], 0.2349, 1e-4);
    // Fractions of the whole loop: the hold ends at 2 / 8.5143 = 0.2349, the fade is fully in 0.15
    // s later at 0.2525, and it starts to go 0.15 s before the end at 0.9824.
    const std::array<double, 5> fadeTimes{0, 0.2349, 0.2525, 0.9824, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(t.fadeKeyTimes[i], fadeTimes[i], 1e-4);
    }
    expectStops(fadeLocations(150, false), {0, 0, 0.9333, 1});
    expectStops(fadeLocations(150, true), {0, 0.04, 0.9333, 1});

    // Resting through the hold, then sliding left at constant speed, then back to 0.
    EXPECT_DOUBLE_EQ(offsetAt(t, 228, 1.9), 0);
    EXPECT_NEAR(offsetAt(t, 228, 3.0), -35, 1e-9);
    EXPECT_NEAR(offsetAt(t, 228, t.duration - 1e-6), -228, 1e-3);
    // One second past the end falls into the hold of the next round, so the text is back at 0.
    EXPECT_NEAR(offsetAt(t, 228, t.duration + 1.0), 0, 1e-9);
    expectStops(fadeAt(t, 150, 1.0), {0, 0, 0.9333, 1});
    // Halfway through the 0.15 s ramp after the hold, so the leading stop is at half of its 0.04.
    expectStops(fadeAt(t, 150, 2.075), {0, 0.02, 0.9333, 1});
    expectStops(fadeAt(t, 150, 5.0), {0, 0.04, 0.9333, 1});
}

TEST(MarqueeLayoutTests, FadeRampIsAQuarterOfAShortTravel) {
    EXPECT_NEAR(timeline({"k", 14, 28, 35, 0}).fadeRamp, 0.1, 1e-12); // 0.4 s of travel
    EXPECT_DOUBLE_EQ(timeline({"k", 21, 28, 35, 0}).fadeRamp, 0.15);  // 0.6 s
    // Hold 0: the travel starts at once and the leading fade grows in meanwhile.
    const auto t = timeline({"k", 228, 28, 35, 0});
    EXPECT_LT(offsetAt(t, 228, 0.01), 0);
    expectStops(fadeAt(t, 150, 0.075), {0, 0.02, 0.9333, 1});
}

TEST(MarqueeLayoutTests, LoopsThatCannotRunRestAtTheStart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A distance or speed that is zero or negative gives no usable travel time. Such a cycle
    // reports that it does not run and keeps the offset and fades of the start.
    for (const Cycle& cycle : {Cycle{"k", 0, 28, 35, 2}, Cycle{"k", 228, 28, 0, 2}, Cycle{"k", -5, 28, 35, 2},
                               Cycle{"k", 228, 28, -35, 2}}) {
        const auto t = timeline(cycle);
        EXPECT_FALSE(t.runs);
        EXPECT_DOUBLE_EQ(offsetAt(t, cycle.distance, 3), 0);
        expectStops(fadeAt(t, 150, 3), fadeLocations(150, false));
    }
    EXPECT_DOUBLE_EQ(timeline({"k", 228, 28, 35, -3}).hold, 0);
    EXPECT_DOUBLE_EQ(timeline({"k", 228, 28, 35, nan}).hold, 0);
}

TEST(MarqueeLayoutTests, NarrowStripsCapTheirFades) {
    // On 16 points the trailing fade of 10 would take 0.625 of the strip and is capped at half;
    // the leading 6 / 16 = 0.375 still fits. On 10 points both are capped, and a strip without
    // width gets no fade.
    expectStops(fadeLocations(16, false), {0, 0, 0.5, 1});
    expectStops(fadeLocations(16, true), {0, 0.375, 0.5, 1});
    expectStops(fadeLocations(10, true), {0, 0.5, 0.5, 1});
    expectStops(fadeLocations(0, true), {0, 0, 1, 1});
    expectStops(fadeLocations(-4, false), {0, 0, 1, 1});
}

} // namespace
