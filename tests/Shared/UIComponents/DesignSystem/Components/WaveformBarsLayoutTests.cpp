/*
 * Checks the pure geometry of the four waveform bars: where layout() places them, how high they
 * rest, and how oscillatingHeight() moves them over time. Heights are computed separately and
 * passed into layout(), which centres each bar vertically.
 */
#include "Shared/UIComponents/DesignSystem/Components/WaveformBarsLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace WaveformBarsLayout;

TEST(WaveformBarsLayoutTests, BarsFillTheirFrameCentredOnFixedPositions) {
    struct Row {
        const char* size;
        Metrics metrics;
        double frameWidth;
        double frameHeight;
        std::array<double, 4> centres;
    };
    // The outer bars touch the frame's edges: regular centres run from 1.5 to 21 − 1.5 = 19.5 in
    // steps of 6, compact ones from 1.25 to 14.75 in steps of 4.5.
    const Row rows[] = {
        {"regular", regular, 21, kRegularFrameHeight, {1.5, 7.5, 13.5, 19.5}},
        {"compact", compact, 16, kCompactFrameHeight, {1.25, 5.75, 10.25, 14.75}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_DOUBLE_EQ(row.metrics.frameWidth(), row.frameWidth);
        const double h = restingHeight(row.metrics, false);
        const auto bars = layout(row.metrics, row.frameWidth, row.frameHeight, {h, h, h, h});
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_DOUBLE_EQ(bars[i].midX(), row.centres[i]);
            EXPECT_DOUBLE_EQ(bars[i].midY(), row.frameHeight / 2);
            EXPECT_DOUBLE_EQ(bars[i].width, row.metrics.barWidth);
        }
    }
    // A wider view keeps the group in its middle.
    const auto wide = layout(regular, 41, 22, {4, 4, 4, 4});
    // The group is 21 wide, so (41 − 21) / 2 = 10 is left on each side and the first centre moves
    // to 10 + 1.5.
    EXPECT_DOUBLE_EQ(wide[0].midX(), 11.5);
}

TEST(WaveformBarsLayoutTests, RestingHeights) {
    EXPECT_DOUBLE_EQ(restingHeight(regular, false), 4);
    EXPECT_DOUBLE_EQ(restingHeight(compact, false), 3);
    // Passing true selects a taller resting height.
    EXPECT_DOUBLE_EQ(restingHeight(regular, true), 11);
    EXPECT_DOUBLE_EQ(restingHeight(compact, true), 7);
}

TEST(WaveformBarsLayoutTests, BarsBounceBetweenTheirLimitsOutOfStep) {
    EXPECT_DOUBLE_EQ(oscillatingHeight(regular, 0, 0), regular.minHeight);
    EXPECT_NEAR(oscillatingHeight(regular, 0, kHalfPeriod), regular.maxHeight, 1e-9);
    // A full bounce takes two half periods: up to the maximum, then back.
    EXPECT_NEAR(oscillatingHeight(regular, 0, 2 * kHalfPeriod), regular.minHeight, 1e-9);
    EXPECT_NEAR(oscillatingHeight(regular, 0, kHalfPeriod / 2), 11, 1e-9);
    for (double t = 0; t < 2; t += 0.05) {
        const double h = oscillatingHeight(compact, 2, t);
        // The slack of 1e-9 absorbs rounding at the turning points.
        EXPECT_GE(h, compact.minHeight - 1e-9);
        EXPECT_LE(h, compact.maxHeight + 1e-9);
        // Bar i is always i × 13/75 s further into the same bounce.
        EXPECT_NEAR(oscillatingHeight(compact, 3, t), oscillatingHeight(compact, 0, t + 3 * kPhaseStep),
                    1e-9);
    }
    EXPECT_NE(oscillatingHeight(regular, 0, 0.1), oscillatingHeight(regular, 1, 0.1));
}

} // namespace
