/*
 * Checks the wave effect's model without any view, first its static geometry and then its
 * behaviour over time. Layout sets the band at once and decides when the wave paths are rebuilt,
 * configure sets the fills, and frame combines both for a given moment. The timed tests share a
 * manual loop and clock, so the rebuild delay can be measured exactly, while the animation is
 * sampled by passing later times to frame.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/WaveLayerModel.h"

#include "EffectTestClock.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const TavrinRGB sea{0.1, 0.4, 0.9, 1};

class WaveLayerModelTest : public ::testing::Test, protected EffectTestClock {};

TEST(WaveGeometry, BandIsCappedAndReachesBelowTheView) {
    const auto tall = WaveLayerModel::band({400, 250}, true);
    // At 250 high the band hits its cap of 72, whereas the 100 high view below gets 40.
    EXPECT_DOUBLE_EQ(tall.height, 72);
    // The top is 250 - 72 = 178, and the layer is 72 + 16 = 88 high because it reaches 16 below
    // the view.
    EXPECT_EQ(tall.frame, (platform::Rect{0, 178, 400, 88}));
    // Without flipping, y grows upward from the view's bottom, so the same overhang appears as a
    // negative origin.
    EXPECT_DOUBLE_EQ(WaveLayerModel::band({400, 250}, false).frame.y, -16);
    EXPECT_DOUBLE_EQ(WaveLayerModel::band({400, 100}, true).height, 40);
}

TEST(WaveGeometry, PathsFollowTheWaveTable) {
    const auto& table = WaveLayerModel::waveTable();
    // 400 × 250, shape 1: 30.24 ± 7 above the bottom edge, wavelength 360.
    const auto paths = WaveLayerModel::wavePaths(table[0], 400, 88, /*flipped=*/false);
    // Sixteen steps make one cycle, and the seventeenth path repeats the first so that looping
    // shows no jump.
    ASSERT_EQ(paths.size(), 17U);
    for (std::size_t i = 0; i < paths.front().size(); ++i) {
        EXPECT_NEAR(paths.front()[i].y, paths.back()[i].y, 1e-9) << "the loop is seamless";
    }
    // The 49 samples across the width are enclosed by two corner points, so sample j is found at
    // index j + 1.
    ASSERT_EQ(paths[0].size(), 51U);
    EXPECT_EQ(paths[0].front(), (platform::Point{0, 0}));
    EXPECT_EQ(paths[0].back(), (platform::Point{400, 0}));
    // Not flipped, a y is the height above the band layer's bottom, 16 below the view.
    EXPECT_NEAR(paths[0][1].y - 16, 30.24, 1e-9);
    for (int j = 0; j < 49; ++j) {
        const double x = 400.0 * j / 48;
        EXPECT_NEAR(paths[0][j + 1].y - 16, 30.24 + 7 * std::sin(2 * M_PI * x / 360), 1e-9);
    }

    // 400 × 100, shape 2 (flipped): baseline 23.2 above the bottom, wavelength 240, reversed phase.
    const auto second = WaveLayerModel::wavePaths(table[1], 400, 56, /*flipped=*/true);
    EXPECT_DOUBLE_EQ(second[0].front().y, 56) << "the outline closes along the layer's bottom";
    // The band is 40 high inside a layer of 56. With y pointing down, 40 - y is the height above
    // the view's bottom edge.
    const double t = 40;
    EXPECT_NEAR(t - second[0][1].y, 23.2, 1e-9);
    // Path 4 of 16 is a quarter cycle: the sine is -1 at the left edge, which puts the wave at
    // 23.2 - 5 = 18.2.
    EXPECT_NEAR(t - second[4][1].y, 23.2 + 5 * std::sin(-2 * M_PI * 4 / 16), 1e-9);
    const double x = 400.0 * 6 / 48;
    EXPECT_NEAR(t - second[0][7].y, 23.2 + 5 * std::sin(2 * M_PI * x / 240), 1e-9);
}

TEST_F(WaveLayerModelTest, FillsTakeOpacityTimesWeightAndDefaultToBlack) {
    WaveLayerModel waves(true, loop, clock);
    waves.layout({400, 100});
    // With no colours the fallback is opaque black, and the opacity of 0.8 is not applied to it.
    waves.configure({}, 0.8);
    auto frame = waves.frame(now());
    ASSERT_TRUE(frame);
    for (const auto& shape : frame->shapes) {
        EXPECT_EQ(shape.fill, (TavrinRGB{0, 0, 0, 1}));
    }
    waves.configure({sea}, 0.8);
    frame = waves.frame(now());
    EXPECT_DOUBLE_EQ(frame->shapes[0].fill.alpha, 0.8);
    // The single colour is reused for the other shapes with weights 0.7 and 0.55, giving alphas of
    // 0.56 and 0.44.
    EXPECT_DOUBLE_EQ(frame->shapes[1].fill.alpha, 0.8 * 0.7);
    EXPECT_DOUBLE_EQ(frame->shapes[2].fill.alpha, 0.8 * 0.55);
    EXPECT_DOUBLE_EQ(frame->shapes[2].fill.blue, sea.blue);
}

TEST_F(WaveLayerModelTest, ResizesMoveTheBandAtOnceAndRebuildOnceAfterTheLast) {
    WaveLayerModel waves(true, loop, clock);
    waves.layout({400, 100});
    EXPECT_EQ(waves.rebuildCount(), 1) << "the first layout builds at once";
    for (const double width : {410.0, 420.0, 430.0}) {
        waves.layout({width, 100});
        EXPECT_DOUBLE_EQ(waves.currentBand().frame.width, width);
        advance(0.05);
    }
    EXPECT_EQ(waves.rebuildCount(), 1);
    EXPECT_EQ(waves.pathsSize(), (platform::Size{400, 100})) << "the old waves ride along meanwhile";
    // The last resize was 0.05 ago, so this reaches 0.1199, just short of the 0.12 delay. The next
    // step crosses it.
    advance(0.0699);
    EXPECT_EQ(waves.rebuildCount(), 1);
    advance(0.0002);
    EXPECT_EQ(waves.rebuildCount(), 2);
    EXPECT_EQ(waves.pathsSize(), (platform::Size{430, 100}));
    advance(1);
    EXPECT_EQ(waves.rebuildCount(), 2);
}

TEST_F(WaveLayerModelTest, DeferredRebuildAtWidthZeroBuildsNothingAndRelaunchBuildsAtOnce) {
    WaveLayerModel waves(true, loop, clock);
    waves.layout({400, 100});
    waves.layout({300, 100});
    waves.layout({0, 100});
    // The deferred rebuild sees the width at the time it fires, which is 0, not the 300 that first
    // scheduled it.
    advance(0.2);
    EXPECT_EQ(waves.rebuildCount(), 1);
    EXPECT_FALSE(waves.hasPendingRebuild());

    // After a relaunch the next layout counts as a first one and skips the delay.
    waves.relaunch();
    waves.layout({300, 100});
    EXPECT_EQ(waves.rebuildCount(), 2);
    EXPECT_FALSE(waves.hasPendingRebuild());
}

TEST_F(WaveLayerModelTest, WavesRollAtTheTempoWhileTheBandBobsAtItsOwnPace) {
    WaveLayerModel active(true, loop, clock);
    WaveLayerModel idle(false, loop, clock);
    for (auto* w : {&active, &idle}) {
        w->configure({sea}, 0.8);
        w->layout({400, 100});
    }
    // Frames are requested for times relative to this one, so the clock itself never has to move.
    const double t0 = now();
    const auto first = active.frame(t0);
    const auto later = active.frame(t0 + 1);
    EXPECT_NE(first->shapes[0].outline, later->shapes[0].outline) << "a running effect moves";
    // One wavelength per cycle: shape 1 is back where it started after 9 s.
    const auto lap = active.frame(t0 + 9.0);
    for (std::size_t i = 0; i < first->shapes[0].outline.size(); ++i) {
        EXPECT_NEAR(lap->shapes[0].outline[i].x, first->shapes[0].outline[i].x, 1e-9);
        // The band's own offset is subtracted because 9 s is not a whole number of bob cycles.
        EXPECT_NEAR(lap->shapes[0].outline[i].y - lap->band.y, first->shapes[0].outline[i].y - first->band.y,
                    1e-6);
    }
    // After 1/16 of its cycle (one key path) a wave has moved 1/16 of its
    // wavelength: shape 1 (360 pt) 22.5 pt leftward, shape 2 (240 pt) 15 pt rightward.
    const auto riseAt = [](const WaveLayerModel::Frame& f, std::size_t shape, std::size_t j) {
        // Turns an outline point into its height above the view's bottom, free of the bob. The + 1
        // skips the leading corner point.
        return 40 - (f.shapes[shape].outline[j + 1].y - f.band.y);
    };
    const auto one = active.frame(t0 + 9.0 / 16);
    const auto two = active.frame(t0 + 6.5 / 16);
    for (const std::size_t j : {std::size_t{0}, std::size_t{7}, std::size_t{24}, std::size_t{41}}) {
        const double x = 400.0 * static_cast<double>(j) / 48;
        EXPECT_NEAR(riseAt(*one, 0, j), 16.8 + 7 * std::sin(2 * M_PI * (x + 22.5) / 360), 1e-9);
        EXPECT_NEAR(riseAt(*two, 1, j), 23.2 + 5 * std::sin(2 * M_PI * (x - 15) / 240), 1e-9);
    }

    // The bob swings between −2.5 and 2.5 over 3.4 s, whatever the tempo.
    EXPECT_NEAR(active.frame(t0)->band.y, idle.frame(t0)->band.y, 1e-9);
    EXPECT_NEAR(active.frame(t0 + 3.4)->band.y - active.frame(t0)->band.y, 5, 1e-9);
    EXPECT_NEAR(idle.frame(t0 + 3.4)->band.y - idle.frame(t0)->band.y, 5, 1e-9);
    // A full swing there and back takes twice 3.4 s.
    EXPECT_NEAR(active.frame(t0 + 6.8)->band.y, active.frame(t0)->band.y, 1e-9);
}

} // namespace
