/*
 * Checks the expanding rings in three steps: where they are centred and how far they reach, how
 * one ring's opacity and scale run through a 7 s cycle, and how the model combines both into a
 * frame. Geometry and animation are static functions, so they are tested without a clock. The
 * model tests then use the same functions as their reference.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/PulseLayerModel.h"

#include "EffectTestClock.h"

#include <gtest/gtest.h>

namespace {

const TavrinRGB a{1, 0.5, 0, 1};
const TavrinRGB b{0, 0.5, 1, 1};

class PulseLayerModelTest : public ::testing::Test, protected EffectTestClock {};

TEST(PulseGeometry, RingsCoverTheFarthestCornerFromNearTheLowerLeft) {
    const auto g = PulseLayerModel::geometry({400, 100}, /*flipped=*/true);
    // The farthest corner from (48, 62) is (400, 0), hypot(352, 62) = 357.4 away; the radius is
    // 1.05 times that.
    EXPECT_NEAR(g.radius, 375.3, 0.05);
    EXPECT_DOUBLE_EQ(g.center.x, 48);
    EXPECT_DOUBLE_EQ(g.center.y, 62);
    EXPECT_DOUBLE_EQ(g.inset, 1);
    EXPECT_DOUBLE_EQ(PulseLayerModel::geometry({400, 100}, false).center.y, 38);

    const auto tiny = PulseLayerModel::geometry({0.5, 0.5}, true);
    EXPECT_LE(tiny.radius, 1);
    EXPECT_DOUBLE_EQ(tiny.inset, 0) << "no room for an inset: the ring uses its whole square";
}

TEST(PulseAnimation, EachRingFlashesInThenFadesWhileGrowing) {
    struct Case {
        double elapsed;
        double opacity;
    };
    for (const auto& c :
         std::vector<Case>{{0, 0}, {0.56, 1}, {3.15, 0.75}, {6.9999, 0}, {7.0, 0}, {7.56, 1}}) {
        EXPECT_NEAR(PulseLayerModel::animation(0, c.elapsed).opacity, c.opacity, 1e-3) << c.elapsed;
    }
    EXPECT_NEAR(PulseLayerModel::animation(0, 0).scale, 0.04, 1e-9);
    EXPECT_NEAR(PulseLayerModel::animation(0, 6.9999).scale, 1, 1e-3);
    // Eased out: most of the growth happens early.
    EXPECT_GT(PulseLayerModel::animation(0, 1.75).scale, 0.04 + 0.96 * 0.25);
    // An offset starts the ring that far into its cycle.
    EXPECT_DOUBLE_EQ(PulseLayerModel::animation(1.75, 0).scale, PulseLayerModel::animation(0, 1.75).scale);
}

TEST_F(PulseLayerModelTest, RingsAlternateColoursAndStartAQuarterCycleApart) {
    PulseLayerModel pulse(true, loop, clock);
    pulse.configure({a, b}, 0.6);
    EXPECT_TRUE(pulse.frame(now()).empty()) << "nothing before the first build";
    pulse.layout({400, 100});
    const auto rings = pulse.frame(now());
    ASSERT_EQ(rings.size(), 4U);
    EXPECT_EQ(rings[0].stroke, a.withAlpha(0.6));
    EXPECT_EQ(rings[1].stroke, b.withAlpha(0.6));
    EXPECT_EQ(rings[2].stroke, a.withAlpha(0.6));
    EXPECT_EQ(rings[3].stroke, b.withAlpha(0.6));
    EXPECT_DOUBLE_EQ(rings[0].opacity, 0) << "ring 1 starts its cycle invisible";
    // Four rings share the 7 s cycle, so neighbours are 7 / 4 = 1.75 s apart.
    EXPECT_DOUBLE_EQ(rings[1].opacity, PulseLayerModel::animation(1.75, 0).opacity);
    EXPECT_GT(rings[1].radius, rings[0].radius);
    // The transform scales the line with the ring.
    EXPECT_DOUBLE_EQ(rings[1].lineWidth, 2 * PulseLayerModel::animation(1.75, 0).scale);
}

TEST_F(PulseLayerModelTest, RunningRingsGrowAndIdleOnesCrawl) {
    PulseLayerModel active(true, loop, clock);
    PulseLayerModel idle(false, loop, clock);
    for (auto* p : {&active, &idle}) {
        p->configure({a}, 0.6);
        p->layout({400, 100});
    }
    const double t0 = now();
    EXPECT_GT(active.frame(t0 + 1)[0].radius, active.frame(t0)[0].radius);
    // 1 / 0.12, about 8.33 s of idle time, brings a ring as far as one second at full tempo.
    EXPECT_NEAR(idle.frame(t0 + 1 / 0.12)[0].radius, active.frame(t0 + 1)[0].radius, 1e-3);
}

} // namespace
