/*
 * Checks that a blurred shadow can be drawn from a small prototype image instead of blurring the
 * full size one. An outline is described per axis, layout yields a prototype span and a list of
 * runs, and each run copies prototype pixels or repeats one of them along the target. The helpers
 * build a mask, blur it and assemble the runs, so the first test can compare the result pixel by
 * pixel with the directly blurred image. The second checks the runs alone while the outline
 * changes size.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizOutlinePatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

namespace Patch = ZodizOutlinePatch;

// The notch's shape, `offsetY` below its outline: straight top and sides,
// the two bottom corners rounded. A pixel is in when its centre is.
struct Shape {
    // A span holds the room before the outline, the outline's length and the room after it: {44,
    // 520, 44} starts the outline at pixel 44.
    Patch::Span across;
    Patch::Span down;
    double radius = 0;
    int offsetY = 0;
};

std::vector<int> mask(const Shape& s) {
    const int w = s.across.imageLength();
    const int h = s.down.imageLength();
    std::vector<int> alpha(static_cast<std::size_t>(w * h), 0);
    const double left = s.across.lead;
    const double right = left + s.across.length;
    const double top = s.down.lead + s.offsetY;
    const double bottom = top + s.down.length;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at the centre avoids ties at whole-numbered edges: with a left edge at 44,
            // pixel 44 is tested at 44.5 and is in.
            const double px = x + 0.5;
            const double py = y + 0.5;
            bool in = px >= left && px < right && py >= top && py < bottom;
            // Only rows within one radius of the bottom can be cut by a corner, so the rows above
            // keep the plain rectangle test.
            if (in && py > bottom - s.radius) {
                // Picks the centre of the nearer corner circle. Between the two corners it is px
                // itself, which marks the straight part of the bottom edge.
                const double cx =
                    px < left + s.radius ? left + s.radius : (px > right - s.radius ? right - s.radius : px);
                const double cy = bottom - s.radius;
                in = std::hypot(px - cx, py - cy) <= s.radius || cx == px;
            }
            alpha[static_cast<std::size_t>(y * w + x)] = in ? 255 : 0;
        }
    }
    return alpha;
}

std::vector<int> blurred(const Shape& s, int blur) {
    auto alpha = mask(s);
    // The blur works in place on the mask, whose size must match the two lengths passed.
    Patch::blurAlpha(alpha, s.across.imageLength(), s.down.imageLength(), blur);
    return alpha;
}

// The target laid out from the prototype along the runs; -1 where no run
// reaches (nothing is drawn there).
std::vector<int> laidOut(const std::vector<int>& prototype, const Patch::Axis& across,
                         const Patch::Axis& down, const Shape& target) {
    const int w = target.across.imageLength();
    const int h = target.down.imageLength();
    const int pw = across.prototype.imageLength();
    std::vector<int> out(static_cast<std::size_t>(w * h), -1);
    for (const auto& row : down.runs) {
        for (int y = 0; y < row.length; ++y) {
            // A source of length 1 is repeated over the whole run, and any other is copied pixel
            // for pixel. This is how a short prototype fills a long side.
            const int sy = row.source + (row.sourceLength == 1 ? 0 : y);
            for (const auto& column : across.runs) {
                for (int x = 0; x < column.length; ++x) {
                    const int sx = column.source + (column.sourceLength == 1 ? 0 : x);
                    auto& pixel = out[static_cast<std::size_t>((row.target + y) * w + column.target + x)];
                    // The pixel must still hold -1, since drawing a translucent shadow twice would
                    // darken it.
                    EXPECT_EQ(pixel, -1) << "two runs draw one pixel";
                    pixel = prototype[static_cast<std::size_t>(sy * pw + sx)];
                }
            }
        }
    }
    return out;
}

TEST(ZodizOutlinePatch, AShadowLaidOutFromItsPrototypeIsTheWholeImageBlurred) {
    struct Case {
        const char* name;
        Shape shape;
        int blur;
    };
    const Case cases[] = {
        {"open notch", {{44, 520, 44}, {0, 220, 44}, 20, 6}, 8},
        {"closed notch, too short for a middle", {{44, 200, 44}, {0, 32, 44}, 14, 6}, 8},
        {"no room at all: the edges repeat", {{0, 300, 0}, {0, 140, 0}, 20, 6}, 8},
        // Wider than the reach but not than the reach and the offset below.
        {"neon glow", {{20, 260, 20}, {0, 120, 20}, 20, 4}, 5},
        {"room narrower than the reach", {{10, 400, 3}, {0, 150, 7}, 20, 6}, 8},
        {"no blur", {{44, 300, 44}, {0, 100, 44}, 14, 6}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int reach = Patch::blurReach(c.blur);
        // The ends must be long enough to hold everything the corner and the blur affect. Beyond
        // them neighbouring pixels are alike, so one can stand for the rest. Vertically the offset
        // counts as well.
        const auto across =
            Patch::layout(c.shape.across, Patch::horizontalEnds(c.shape.radius, reach), false);
        const auto down =
            Patch::layout(c.shape.down, Patch::verticalEnds(c.shape.radius, c.shape.offsetY, reach), false);
        // Radius and offset are carried over unscaled, and only the lengths shrink.
        const Shape prototype{across.prototype, down.prototype, c.shape.radius, c.shape.offsetY};
        // The bound depends on the reach and not on the target's width. A reach of 10 would allow
        // 105 pixels, however wide the notch is.
        EXPECT_LE(across.prototype.imageLength(), 2 * (21 + 2 * reach) + 1 + 2 * (reach + 1));
        const auto whole = blurred(c.shape, c.blur);
        const auto patch = laidOut(blurred(prototype, c.blur), across, down, c.shape);
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Nothing drawn is as good as clear.
            differing += (patch[i] < 0 ? 0 : patch[i]) != whole[i] ? 1 : 0;
        }
        // No tolerance is given: the assembled shadow must match the full blur in each pixel.
        EXPECT_EQ(differing, 0);
    }
}

TEST(ZodizOutlinePatch, InMotionEveryFrameSharesOnePrototypeAndIsCoveredOnce) {
    const int reach = Patch::blurReach(8);
    const auto acrossEnds = Patch::horizontalEnds(20, reach);
    const auto downEnds = Patch::verticalEnds(20, 6, reach);
    std::set<std::tuple<int, int, int, int, int, int>> prototypes;
    // A notch growing from closed to open inside a window that lags behind
    // it or runs ahead, the room on each side anywhere from none to 60.
    for (int frame = 0; frame <= 20; ++frame) {
        // The remainder keeps the room between 0 and 60, with a different stride per side so that
        // the sides do not change in step. Frame 10 has 9 before and 50 after an outline of 360.
        const Patch::Span across{(frame * 7) % 61, 200 + frame * 16, (frame * 5) % 61};
        // The top never has room, so only three sides can vary.
        const Patch::Span down{0, 32 + frame * 9, (frame * 11) % 61};
        const auto a = Patch::layout(across, acrossEnds, true);
        const auto d = Patch::layout(down, downEnds, true);
        // Equal tuples collapse in the set, so its size is the number of different prototypes
        // needed.
        prototypes.emplace(a.prototype.lead, a.prototype.length, a.prototype.trail, d.prototype.lead,
                           d.prototype.length, d.prototype.trail);
        for (const auto* axis : {&a, &d}) {
            const auto& target = axis == &a ? across : down;
            ASSERT_FALSE(axis->runs.empty());
            // Room beyond the prototype's is left clear; the outline is not.
            EXPECT_LE(axis->runs.front().target, target.lead) << "frame " << frame;
            int covered = axis->runs.front().target;
            for (const auto& run : axis->runs) {
                // Each run has to start where the one before it ended, which rules out both gaps
                // and overlaps.
                EXPECT_EQ(run.target, covered) << "frame " << frame;
                EXPECT_GE(run.source, 0);
                EXPECT_LE(run.source + run.sourceLength, axis->prototype.imageLength());
                covered = run.target + run.length;
            }
            // The runs may stop before the image does, but must not run past it or end inside the
            // outline.
            EXPECT_LE(covered, target.imageLength());
            EXPECT_GE(covered, target.lead + target.length);
        }
    }
    // Room or none on each of the three sides, whatever the frame.
    EXPECT_LE(prototypes.size(), 8U);
}

} // namespace
