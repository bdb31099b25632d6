/*
 * Checks how a layer's speed is changed, either at once or through a timed ramp, without making
 * its local time jump. A fake clock driven by a manual loop supplies the time, so the ramp's steps
 * fire only when a test advances the loop.
 */
#include "Shared/UIComponents/DesignSystem/Components/LayerTempo.h"

#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::testing::FakeClock;
using platform::testing::ManualRunLoop;

class LayerTempoTests : public ::testing::Test {
protected:
    FakeClock clock;
    ManualRunLoop loop{&clock};
    std::shared_ptr<AnimationLayer> layer = std::make_shared<AnimationLayer>();
    // Must stay last: members are built in the order declared, and this one takes the layer, loop
    // and clock above it.
    LayerTempo tempo{layer, loop, clock};

    double now() const { return clock.monotonic(); }
};

TEST_F(LayerTempoTests, AnImmediateChangeKeepsEveryAnimationWhereItIs) {
    loop.advance(2.0);
    const double before = layer->localTime(now());
    tempo.set(LayerTempo::kIdleSpeed, 0);
    EXPECT_FALSE(tempo.isRamping());
    EXPECT_FLOAT_EQ(layer->speed(), 0.12F);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), before);
    loop.advance(1.0);
    // One second at speed 0.12 adds only 0.12 to the local time.
    EXPECT_NEAR(layer->localTime(now()), before + 0.12, 1e-6);
}

TEST_F(LayerTempoTests, ASpeedTheLayerAlreadyHasStartsNoRamp) {
    // A new layer runs at speed 1, so this asks for no change in spite of the duration.
    tempo.set(1.0F, 1.6);
    EXPECT_FALSE(tempo.isRamping());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(LayerTempoTests, ARampEasesInTwentyFourStepsAndEndsExactlyOnTarget) {
    tempo.set(LayerTempo::kIdleSpeed, LayerTempo::kRampDuration);
    EXPECT_TRUE(tempo.isRamping());
    EXPECT_FLOAT_EQ(layer->speed(), 1.0F);

    // The extra microsecond keeps rounding from leaving the twelfth step just ahead of the clock.
    loop.advance(0.8 + 1e-6); // twelve steps
    // Half of the 24 steps covers half of the way from 1 to 0.12.
    EXPECT_NEAR(layer->speed(), 0.56F, 1e-6);
    // Local time never jumps while the speed changes.
    const double local = layer->localTime(now());
    loop.advance(0.0);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), local);

    loop.advance(0.8);
    // Compared exactly, because rounding left over from the steps must not remain in the final
    // speed.
    EXPECT_EQ(layer->speed(), 0.12F);
    EXPECT_FALSE(tempo.isRamping());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(LayerTempoTests, ANewRequestMidRampStartsFromWhereTheFirstGotTo) {
    tempo.set(LayerTempo::kIdleSpeed, LayerTempo::kRampDuration);
    loop.advance(0.8 + 1e-6);
    ASSERT_NEAR(layer->speed(), 0.56F, 1e-6);

    tempo.set(1.0F, LayerTempo::kRampDuration);
    // The second ramp starts at 0.56, so halfway to 1 it is at 0.78.
    EXPECT_FLOAT_EQ(LayerTempo::rampSpeed(0.56F, 1.0F, 12), 0.78F);
    loop.advance(0.8 + 1e-6);
    EXPECT_NEAR(layer->speed(), 0.78F, 1e-5);
    loop.advance(0.8);
    EXPECT_EQ(layer->speed(), 1.0F);
}

TEST_F(LayerTempoTests, ARampStopsWhenItsLayerOrItsTempoGoes) {
    tempo.set(LayerTempo::kIdleSpeed, LayerTempo::kRampDuration);
    loop.advance(0.2);
    // The layer goes away in the middle of a ramp, while the tempo still has steps to come.
    layer.reset();
    loop.advance(2.0); // nothing left to drive, and no crash
    EXPECT_FALSE(tempo.isRamping());

    auto other = std::make_shared<AnimationLayer>();
    {
        // Here it is the other way round: the layer outlives its tempo and must keep the speed it
        // had reached.
        LayerTempo shortLived(other, loop, clock);
        shortLived.set(LayerTempo::kIdleSpeed, LayerTempo::kRampDuration);
        loop.advance(0.2);
    }
    const float reached = other->speed();
    loop.advance(2.0);
    EXPECT_EQ(other->speed(), reached);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
