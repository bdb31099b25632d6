/*
 * Checks the drifting glow spots of the aurora as plain data: positions, sizes and gradient stops.
 * A test lays the model out, gives it colours, then asks frame() for the spots at a chosen time.
 * Because frame() takes that time as an argument, later moments can be inspected without moving
 * the clock; advance() is used where the model itself has to live through the time.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/AuroraLayerModel.h"

#include "EffectTestClock.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const TavrinRGB teal{0.1, 0.7, 0.6, 1};
const TavrinRGB pink{0.9, 0.3, 0.6, 0.2}; // its own alpha is never used

double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class AuroraLayerModelTest : public ::testing::Test, protected EffectTestClock {};

// Spot 1 begins at 0.12 of the width and 0.75 of the height measured from the top. For 300 x 100
// that is x = 36 and y = 75 when flipped, and y = 100 - 75 = 25 when not.
TEST_F(AuroraLayerModelTest, SpotsArePlacedFromTheTopDownUnitTableInEitherOrientation) {
    AuroraLayerModel upward(true, loop, clock, /*flipped=*/false);
    upward.layout({300, 100});
    ASSERT_TRUE(upward.isBuilt());
    EXPECT_DOUBLE_EQ(upward.spotSide(0), 150);
    EXPECT_DOUBLE_EQ(upward.keyPositions(0)[0].x, 36);
    EXPECT_NEAR(upward.keyPositions(0)[0].y, 25, 1e-9);
    EXPECT_NEAR(upward.keyPositions(2)[0].x, 150, 1e-9);
    EXPECT_NEAR(upward.keyPositions(2)[0].y, 0, 1e-9);
    // The path closes on its first point.
    EXPECT_EQ(upward.keyPositions(1)[3], upward.keyPositions(1)[0]);

    AuroraLayerModel downward(true, loop, clock, /*flipped=*/true);
    downward.layout({300, 100});
    EXPECT_NEAR(downward.keyPositions(0)[0].y, 75, 1e-9);
}

TEST_F(AuroraLayerModelTest, GradientAlphasFollowOpacityWeightsAndColourCycling) {
    AuroraLayerModel aurora(true, loop, clock);
    aurora.layout({300, 100});
    aurora.configure({teal, pink}, 0.5);
    const auto spots = aurora.frame(now());
    ASSERT_EQ(spots.size(), 3U);
    // Spot 3 takes the first colour again.
    EXPECT_DOUBLE_EQ(spots[0].stops[0].color.red, teal.red);
    EXPECT_DOUBLE_EQ(spots[1].stops[0].color.red, pink.red);
    EXPECT_DOUBLE_EQ(spots[2].stops[0].color.red, teal.red);
    // Spot 2 has weight 0.75, so its centre is 0.5 * 0.75 = 0.375. The middle stop keeps 0.35 of
    // that, 0.13125, and the outer stop is fully transparent. The 0.2 alpha of pink takes no part.
    EXPECT_DOUBLE_EQ(spots[1].stops[0].color.alpha, 0.375);
    EXPECT_DOUBLE_EQ(spots[1].stops[1].color.alpha, 0.13125);
    EXPECT_DOUBLE_EQ(spots[1].stops[1].location, 0.45);
    EXPECT_DOUBLE_EQ(spots[1].stops[2].color.alpha, 0);

    aurora.configure({teal}, 1.0);
    const auto single = aurora.frame(now());
    // At opacity 1 the stops show the bare spot weights: 1, 0.75 and 0.55.
    EXPECT_DOUBLE_EQ(single[0].stops[0].color.alpha, 1.0);
    EXPECT_DOUBLE_EQ(single[1].stops[0].color.alpha, 0.75);
    EXPECT_DOUBLE_EQ(single[2].stops[0].color.alpha, 0.55);

    // An empty list keeps the colours the glows had.
    aurora.configure({}, 1.0);
    EXPECT_DOUBLE_EQ(aurora.frame(now())[2].stops[0].color.alpha, 0.55);
}

TEST_F(AuroraLayerModelTest, NothingShowsBeforeABuildWithColours) {
    AuroraLayerModel aurora(true, loop, clock);
    // Colours may arrive before the first layout; they are kept, and the spots built later use
    // them.
    aurora.configure({teal}, 0.5);
    EXPECT_TRUE(aurora.frame(now()).empty());
    EXPECT_FALSE(aurora.hasMotion());
    // A zero height still counts as a build, because the width is positive.
    aurora.layout({300, 0});
    ASSERT_TRUE(aurora.isBuilt());
    EXPECT_DOUBLE_EQ(aurora.frame(now())[0].side, 0) << "height 0 builds invisible spots";
}

TEST_F(AuroraLayerModelTest, SpotsDriftThroughTheirKeysAtTheirLapTimesAndSlowWhenIdle) {
    AuroraLayerModel aurora(true, loop, clock);
    aurora.layout({300, 100});
    aurora.configure({teal}, 0.5);
    const auto keys = aurora.keyPositions(0);
    const double start = now();
    EXPECT_LT(distance(aurora.frame(start)[0].center, keys[0]), 1e-9);
    // Evenly spaced keys: spot 1 reaches its second point a third into its 16 s lap.
    EXPECT_LT(distance(aurora.frame(start + 16.0 / 3)[0].center, keys[1]), 1e-9);
    EXPECT_LT(distance(aurora.frame(start + 16.0)[0].center, keys[0]), 1e-9);
    // Between keys the curve leaves the straight line: it is smooth, not a polygon.
    const platform::Point mid = aurora.frame(start + 16.0 / 6)[0].center;
    const platform::Point chordMid{(keys[0].x + keys[1].x) / 2, (keys[0].y + keys[1].y) / 2};
    EXPECT_GT(distance(mid, chordMid), 0.5);

    // A change of colours leaves the motion running.
    advance(2);
    const platform::Point before = aurora.frame(now())[0].center;
    // Compared exactly at the same instant, so even a slight shift of the path caused by the new
    // colour would fail.
    aurora.configure({pink}, 0.5);
    EXPECT_EQ(aurora.frame(now())[0].center, before);

    AuroraLayerModel idle(false, loop, clock);
    idle.layout({300, 100});
    idle.configure({teal}, 0.5);
    // At 0.12 the lap takes 16 / 0.12 s.
    EXPECT_LT(distance(idle.frame(now() + 16.0 / 3 / 0.12)[0].center, idle.keyPositions(0)[1]), 1e-3);
}

TEST_F(AuroraLayerModelTest, RelaunchRestartsThePathsFromTheirFirstPoints) {
    AuroraLayerModel aurora(true, loop, clock);
    aurora.layout({300, 100});
    aurora.configure({teal}, 0.5);
    advance(5);
    EXPECT_GT(distance(aurora.frame(now())[0].center, aurora.keyPositions(0)[0]), 1);
    aurora.relaunch();
    // Same size as before, yet it builds again, because relaunch() has forgotten the laid out
    // size. The paths then count from the present time, not from 5 s ago.
    aurora.layout({300, 100});
    EXPECT_LT(distance(aurora.frame(now())[0].center, aurora.keyPositions(0)[0]), 1e-9);
}

} // namespace
