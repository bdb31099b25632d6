/*
 * Checks the falling particles at two levels: the emitter cells, one per colour, and the particles
 * that frame() derives from them for a given time. A change of colours or opacity does not edit
 * cells; it retires the old ones by setting their birth rate to 0 and appends new ones. Retired
 * cells stay listed so that their particles can live out their lives, and a timer on the shared
 * run loop removes them later. The remaining tests cover appearance, seeding and the idle tempo.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ParticleEmitterModel.h"

#include "EffectTestClock.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const TavrinRGB red{1, 0, 0, 1};
const TavrinRGB green{0, 1, 0, 1};
const TavrinRGB blue{0, 0, 1, 1};
const TavrinRGB gold{1, 0.8, 0.1, 1};

// Retired cells remain in cells() with a birth rate of 0, so the size of the list alone does not
// tell how many still emit.
std::size_t liveCells(const ParticleEmitterModel& emitter) {
    return static_cast<std::size_t>(std::count_if(emitter.cells().begin(), emitter.cells().end(),
                                                  [](const auto& c) { return c.birthRate > 0; }));
}

class ParticleEmitterModelTest : public ::testing::Test, protected EffectTestClock {
protected:
    // The fixture's base classes are constructed before this member, so loop and clock exist when
    // the emitter receives them.
    ParticleEmitterModel emitter{true, loop, clock};
};

TEST_F(ParticleEmitterModelTest, OneCellPerColourSharingTheBirthRateAndFadingFromTheOpacity) {
    emitter.configure({red, green, blue}, 0.6);
    ASSERT_EQ(emitter.cells().size(), 3U);
    for (const auto& cell : emitter.cells()) {
        // The total rate is split between the colours: 1.2 / 3 = 0.4 births a second. The fade is
        // a tenth of the opacity per second, here 0.6 / 10 = 0.06.
        EXPECT_FLOAT_EQ(cell.birthRate, 0.4F);
        EXPECT_DOUBLE_EQ(cell.color.alpha, 0.6);
        EXPECT_FLOAT_EQ(cell.alphaSpeed, -0.06F);
    }
    EXPECT_EQ(emitter.cells()[1].color, green.withAlpha(0.6));
}

TEST_F(ParticleEmitterModelTest, SameInputsChangeNothingAnotherOpacityRetiresEveryCell) {
    emitter.configure({red, green}, 0.5);
    // A copy of the cells, so their serials can be compared after the next configure().
    const auto serials = emitter.cells();
    emitter.configure({red, green}, 0.5);
    ASSERT_EQ(emitter.cells().size(), 2U);
    // An equal serial shows that the cell was kept, not replaced by a similar one.
    EXPECT_EQ(emitter.cells()[0].serial, serials[0].serial);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    emitter.configure({red, green}, 0.7);
    // Two retired cells in front and two new ones behind, which makes index 3 the new green cell.
    ASSERT_EQ(emitter.cells().size(), 4U);
    EXPECT_EQ(emitter.cells()[0].birthRate, 0.0F);
    EXPECT_EQ(emitter.cells()[1].birthRate, 0.0F);
    EXPECT_EQ(liveCells(emitter), 2U);
    EXPECT_DOUBLE_EQ(emitter.cells()[3].color.alpha, 0.7);
}

TEST_F(ParticleEmitterModelTest, RetiredSetsWaitForTheirRemovalAndTheFirstPassDropsBoth) {
    // 108.33 s is 13 / 0.12: the longest particle life, stretched by the idle tempo. A cell kept
    // that long outlasts its particles even if the effect is idle throughout.
    emitter.configure({red}, 0.5);
    emitter.configure({green}, 0.5); // retires red, removal due at +108.33 s
    advance(30);
    emitter.configure({blue}, 0.5); // retires green, removal due at +138.33 s
    ASSERT_EQ(emitter.cells().size(), 3U);
    EXPECT_EQ(emitter.cells()[0].color.red, 1.0) << "the first retired set still waits";
    EXPECT_EQ(emitter.cells()[1].color.green, 1.0);
    EXPECT_EQ(emitter.cells()[2].color.blue, 1.0);
    EXPECT_EQ(liveCells(emitter), 1U);

    // Since 30 s have already passed, this stops 0.01 s before the first removal is due; the next
    // 0.02 s crosses it.
    advance(ParticleEmitterModel::kRetiredCellLifetime - 30 - 0.01);
    EXPECT_EQ(emitter.cells().size(), 3U);
    advance(0.02);
    ASSERT_EQ(emitter.cells().size(), 1U) << "the first removal drops every retired cell";
    EXPECT_EQ(emitter.cells()[0].color.blue, 1.0);
    // Goes past the second removal at 138.33 s, which finds no retired cell left and must spare
    // the live blue one.
    advance(60);
    EXPECT_EQ(emitter.cells().size(), 1U);
}

TEST_F(ParticleEmitterModelTest, EmptyListRetiresEverythingAndEndsWithNoCells) {
    emitter.configure({red, green, blue}, 0.5);
    emitter.configure({}, 0.5);
    ASSERT_EQ(emitter.cells().size(), 3U);
    EXPECT_EQ(liveCells(emitter), 0U);
    EXPECT_TRUE(emitter.hasMotion()) << "the last particles live out their lives";
    advance(ParticleEmitterModel::kRetiredCellLifetime);
    EXPECT_TRUE(emitter.cells().empty());
    EXPECT_FALSE(emitter.hasMotion());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(ParticleEmitterModelTest, ParticlesDriftDownGrowAndFade) {
    emitter.layout({400, 100});
    emitter.configure({gold}, 0.5);
    // Longer than the longest life, so births and deaths have balanced. At 1.2 births a second and
    // 7 to 13 s of life, roughly 8 to 16 particles are alive; the limits of 6 and 18 leave room
    // for chance.
    advance(20);
    const auto frame = emitter.frame(now());
    ASSERT_FALSE(frame.empty());
    // About 1.2 births a second, each living 7–13 s.
    EXPECT_GE(frame.size(), 6U);
    EXPECT_LE(frame.size(), 18U);

    const auto later = emitter.frame(now() + 0.5);
    // Half a second later some particle sits a little lower at the same x,
    // larger and fainter.
    bool movedDown = false;
    // Particles are matched by position and not by index, as births and deaths between the two
    // frames may shift the list.
    for (const auto& p : frame) {
        for (const auto& q : later) {
            if (std::abs(q.center.x - p.center.x) < 0.5 && q.center.y > p.center.y &&
                q.center.y - p.center.y < 6 && q.radius > p.radius && q.color.alpha < p.color.alpha) {
                movedDown = true;
            }
        }
    }
    EXPECT_TRUE(movedDown);
    for (const auto& p : frame) {
        // A particle that has faded out completely must not appear in the frame, and none may
        // exceed the configured opacity.
        EXPECT_GT(p.color.alpha, 0);
        EXPECT_LE(p.color.alpha, 0.5);
        EXPECT_GE(p.radius, 32 * 0.04);
        EXPECT_EQ(p.color.red, gold.red);
    }
}

TEST_F(ParticleEmitterModelTest, TheSameSeedGivesTheSameParticlesAndAnotherDoesNot) {
    // Built without a seed argument, like the fixture's emitter, so both use the same default.
    ParticleEmitterModel same(true, loop, clock);
    ParticleEmitterModel other(true, loop, clock, 42);
    for (auto* e : {&emitter, &same, &other}) {
        e->layout({400, 100});
        e->configure({gold}, 0.5);
    }
    advance(15);
    const auto a = emitter.frame(now());
    const auto b = same.frame(now());
    const auto c = other.frame(now());
    // Fatal, because the loop indexes both lists together.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].center, b[i].center);
        EXPECT_EQ(a[i].radius, b[i].radius);
    }
    ASSERT_FALSE(c.empty());
    EXPECT_NE(a.front().center, c.front().center);
}

TEST_F(ParticleEmitterModelTest, IdleTempoBirthsAtTwelvePercent) {
    ParticleEmitterModel idle(false, loop, clock);
    idle.layout({400, 100});
    idle.configure({gold}, 0.5);
    emitter.layout({400, 100});
    emitter.configure({gold}, 0.5);
    // The idle emitter at t / 0.12 has lived what the active one lives at t.
    const double t0 = now();
    const auto active = emitter.frame(t0 + 12);
    // 12 / 0.12 = 100 s of idle time match 12 s at full tempo. Equal counts show that births slow
    // down together with the movement.
    const auto slow = idle.frame(t0 + 12 / 0.12);
    ASSERT_EQ(active.size(), slow.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        EXPECT_NEAR(active[i].center.y, slow[i].center.y, 1e-3);
    }
}

TEST_F(ParticleEmitterModelTest, RetiredCellsStopBirthsButKeepTheirParticles) {
    emitter.layout({400, 100});
    emitter.configure({gold}, 0.5);
    advance(6);
    const auto before = emitter.frame(now()).size();
    ASSERT_GT(before, 0U);
    emitter.configure({}, 0.5);
    // Taken at the same instant, so the count can differ only if retiring removed particles.
    EXPECT_EQ(emitter.frame(now()).size(), before);
    // Nobody new is born, so after the longest life nothing is left.
    EXPECT_TRUE(emitter.frame(now() + 13.01).empty());
}

} // namespace
