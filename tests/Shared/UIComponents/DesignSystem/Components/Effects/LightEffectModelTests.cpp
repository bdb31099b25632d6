/*
 * Pins the contract that the light effects share, using a small recording subclass in place of a
 * real effect. update() passes colours on when they or the opacity change and turns a change of
 * activity into a gradual change of speed, while layout() decides when to build. The subclass
 * counts those calls, so the tests can tell a needed call from a repeated one. Virtual time drives
 * the speed ramps.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include "EffectTestClock.h"

#include <gtest/gtest.h>

namespace {

const TavrinRGB red{1, 0, 0, 1};
const TavrinRGB blue{0, 0, 1, 1};

// The smallest shaped effect: it only records what the shared contract asks of it.
class RecordingEffect final : public LightEffectModel {
public:
    RecordingEffect(bool isActive, platform::RunLoop& loop, const platform::Clock& clock)
        : LightEffectModel(isActive, loop, clock) {}

    bool hasMotion() const override { return builds > 0; }

    int applies = 0;
    int builds = 0;
    platform::Size lastBuild;

private:
    void applyColors(const LightEffectConfiguration&) override { ++applies; }
    void build(platform::Size bounds) override {
        // Records the size this build was made for; relaunch() later resets it to zero.
        setLaidOutSize(bounds);
        lastBuild = bounds;
        ++builds;
    }
};

class LightEffectModelTest : public ::testing::Test, protected EffectTestClock {};

// Reapplying without a change would be wasted work, so the second identical update must leave the
// count at 1.
TEST_F(LightEffectModelTest, RepeatedInputsApplyOnceAndOnlyRealChangesReapply) {
    RecordingEffect effect(true, loop, clock);
    effect.update({red, blue}, 0.5, true);
    effect.update({red, blue}, 0.5, true);
    EXPECT_EQ(effect.applies, 1);

    // The rows are cumulative: each is compared with the row before it, so their order matters.
    // The count therefore goes from 1 to 6 over the five rows.
    struct Case {
        const char* name;
        std::vector<TavrinRGB> colors;
        double opacity;
    };
    // Every one differs from the previous inputs in exactly one respect.
    const std::vector<Case> cases{
        {"alpha of one colour", {red, blue.withAlpha(0.5)}, 0.5},
        {"opacity", {red, blue.withAlpha(0.5)}, 0.6},
        {"one colour fewer", {red}, 0.6},
        {"a channel by a hair", {TavrinRGB{1, 1e-12, 0, 1}}, 0.6},
        {"empty list", {}, 0.6},
    };
    int expected = 1;
    for (const auto& c : cases) {
        effect.update(c.colors, c.opacity, true);
        EXPECT_EQ(effect.applies, ++expected) << c.name;
        ASSERT_TRUE(effect.configuration());
        EXPECT_EQ(effect.configuration()->colors, c.colors) << c.name;
    }
}

TEST_F(LightEffectModelTest, ActivityChangeRampsTheTempoWithoutTouchingColours) {
    RecordingEffect effect(false, loop, clock);
    // Created idle: at 0.12 at once, no ramp.
    EXPECT_FLOAT_EQ(effect.speed(), 0.12F);
    EXPECT_FALSE(effect.isRampingTempo());

    // Matches the activity given to the constructor, so this call applies colours and starts no
    // ramp. The next one changes activity alone.
    effect.update({red}, 0.5, false);
    effect.update({red}, 0.5, true);
    EXPECT_EQ(effect.applies, 1);
    EXPECT_TRUE(effect.isRampingTempo());
    // Half of the 1.6 s waited in total: the speed must lie between the two tempos here, and have
    // settled exactly at 1 after the other half.
    advance(0.8);
    EXPECT_GT(effect.speed(), 0.12F);
    EXPECT_LT(effect.speed(), 1.0F);
    advance(0.8);
    EXPECT_FLOAT_EQ(effect.speed(), 1.0F);
    EXPECT_FALSE(effect.isRampingTempo());
}

TEST_F(LightEffectModelTest, QuickToggleRampsBackFromWhereTheRampGot) {
    RecordingEffect effect(false, loop, clock);
    effect.update({red}, 0.5, true);
    // Both waits are shorter than a full ramp, so the speed turns round before 1 and again before
    // it is back at 0.12.
    advance(0.4);
    effect.update({red}, 0.5, false);
    advance(0.4);
    const float reached = effect.speed();
    EXPECT_GT(reached, 0.12F);
    EXPECT_LT(reached, 1.0F);
    effect.update({red}, 0.5, true);
    // The first step continues from the current speed, not from 0.12 or 1.
    advance(LightEffectModel::kTempoRamp / 24);
    EXPECT_GE(effect.speed(), reached);
    EXPECT_LT(effect.speed(), 1.0F);
    // A whole ramp length is enough to finish from any starting speed.
    advance(LightEffectModel::kTempoRamp);
    EXPECT_FLOAT_EQ(effect.speed(), 1.0F);
}

TEST_F(LightEffectModelTest, LayoutGateBuildsOnlyForANewPositiveWidthOrAfterRelaunch) {
    RecordingEffect effect(true, loop, clock);
    // Without a width there is nothing to build, even though the height is positive.
    effect.layout({0, 40});
    EXPECT_EQ(effect.builds, 0);
    effect.layout({300, 100});
    EXPECT_EQ(effect.builds, 1);
    effect.layout({300, 100});
    EXPECT_EQ(effect.builds, 1) << "an unchanged size leaves the animations running";
    effect.layout({320, 100});
    EXPECT_EQ(effect.builds, 2);
    effect.relaunch();
    EXPECT_TRUE(effect.laidOutSize().isZero());
    effect.layout({320, 100});
    EXPECT_EQ(effect.builds, 3) << "a relaunch rebuilds at the same size";
}

// The index wraps at the number of colours: with two, 2 gives the first again and 3 the second.
TEST(LightEffectColorCycling, ElementsTakeTheColoursInTurn) {
    const std::vector<TavrinRGB> two{red, blue};
    EXPECT_EQ(LightEffectModel::cycledColor(two, 0), red);
    EXPECT_EQ(LightEffectModel::cycledColor(two, 1), blue);
    EXPECT_EQ(LightEffectModel::cycledColor(two, 2), red);
    EXPECT_EQ(LightEffectModel::cycledColor(two, 3), blue);
}

} // namespace
