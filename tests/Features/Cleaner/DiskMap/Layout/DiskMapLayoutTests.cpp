/*
 * Checks the geometry that divides a rectangle among weights. DiskMapLayout::blocks is tested with
 * fixed examples and then with generated weights, for which areas, bounds, overlap and aspect
 * ratio are measured instead of exact positions. The single strip step, lay, and the margin step,
 * drawable, are also tested directly. Results match the weights by index, so a weight that gets no
 * area still has its entry.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <vector>

using platform::Rect;

namespace platform {
// Has to stand in the namespace of Rect, since GoogleTest finds PrintTo by argument-dependent
// lookup. It makes failures show the four numbers.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
} // namespace platform

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The size check must come first, as the loop indexes both vectors by the length of one. A failed
// ASSERT leaves only this helper, so the calling test goes on to its next case. The tolerance of
// 1e-4 lets expected values be written to four decimals, such as 171.4286 for 1200 / 7.
void expectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << what << " #" << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << what << " #" << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-4) << what << " #" << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-4) << what << " #" << i;
    }
}

// The vectors weights and expected run in parallel: a weight that is refused still needs a
// rectangle here, either empty or of zero height.
struct LayoutCase {
    const char* what;
    std::vector<double> weights;
    Rect rect;
    std::vector<Rect> expected;
};

// To check a case by hand, divide the area by the sum of the weights. In the classic example 600 *
// 400 / 24 gives 10,000 square points per unit, so the two 6s need 120,000; in a column 400 high
// that makes a width of 300, with 200 of height for each.
TEST(DiskMapLayout, BlocksAreLaidInSquarifiedStripsInTheOrderGiven) {
    const LayoutCase cases[] = {
        {"no weights", {}, {0, 0, 300, 200}, {}},
        {"nothing to share out", {0, -3, kInf, kNaN}, {0, 0, 300, 200}, {{}, {}, {}, {}}},
        {"a rectangle of no width", {1, 2}, {5, 5, 0, 200}, {{}, {}}},
        {"a rectangle of no height", {1, 2}, {5, 5, 300, 0}, {{}, {}}},
        {"a rectangle of unknown size", {1}, {0, 0, kNaN, 200}, {{}}},
        {"one weight fills it all", {7}, {0, 0, 300, 200}, {{0, 0, 300, 200}}},
        // The first strip is a column, since the width equals the height.
        {"four equal weights in a square",
         {1, 1, 1, 1},
         {0, 0, 100, 100},
         {{0, 0, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}, {50, 50, 50, 50}}},
        // A column of the two 6s, a row of 4 and 3 along the top of what is
        // left, then one strip each for the last three.
        {"the classic example",
         {6, 6, 4, 3, 2, 2, 1},
         {0, 0, 600, 400},
         {{0, 0, 300, 200},
          {0, 200, 300, 200},
          {300, 0, 171.4286, 233.3333},
          {471.4286, 0, 128.5714, 233.3333},
          {300, 233.3333, 120, 166.6667},
          {420, 233.3333, 120, 166.6667},
          {540, 233.3333, 60, 166.6667}}},
        // The empty weight shares the last strip and keeps its place.
        {"a zero between positive weights",
         {3, 0, 1},
         {0, 0, 40, 10},
         {{0, 0, 30, 10}, {30, 0, 10, 0}, {30, 0, 10, 10}}},
        {"invalid weights count as zero",
         {3, kNaN, 1},
         {0, 0, 40, 10},
         {{0, 0, 30, 10}, {30, 0, 10, 0}, {30, 0, 10, 10}}},
        {"an offset rectangle", {1, 1}, {10, 20, 100, 50}, {{10, 20, 50, 50}, {60, 20, 50, 50}}},
    };
    for (const auto& c : cases) {
        expectRects(DiskMapLayout::blocks(c.weights, c.rect), c.expected, c.what);
    }
}

// The two small weights own about 0.002 points of width between them, too little to divide
// further. They get sizes of exactly zero at the edge where the first block ends, and the result
// still has three entries so that indexes keep matching the weights.
TEST(DiskMapLayout, ItemsLeftForASliverGetNoRoomButKeepTheirPlace) {
    // The first block takes all but 0.002 points of the width.
    const auto rects = DiskMapLayout::blocks({1e6, 10, 10}, {0, 0, 100, 100});
    ASSERT_EQ(rects.size(), 3U);
    EXPECT_NEAR(rects[0].width, 100, 0.01);
    const double left = rects[0].x + rects[0].width;
    for (const std::size_t i : {1U, 2U}) {
        EXPECT_EQ(rects[i].width, 0);
        EXPECT_EQ(rects[i].height, 0);
        EXPECT_NEAR(rects[i].x, left, 1e-9);
        EXPECT_EQ(rects[i].y, 0);
    }
}

// Ratio of the longer side to the shorter, so 1 is a square and 50 by 100 gives 2 whichever way it
// is turned. Both sides must be above zero, or the division yields infinity or NaN.
double aspect(const Rect& r) {
    return std::max(r.width / r.height, r.height / r.width);
}

// Sizes as a home folder has them: a few large ones, a long tail of small.
std::vector<double> weightsOf(int count, unsigned seed) {
    // The same seed gives the same sizes on every run, since unsigned arithmetic wraps in a
    // defined way. The shift drops the low bits, which vary least in a generator of this kind.
    // Every size is at least 1000, while the random part shrinks with i: below 1,000,000 for the
    // first and below 24,391 for the 41st.
    std::vector<double> weights;
    unsigned state = seed;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245U + 12345U;
        weights.push_back(1000.0 + static_cast<double>((state >> 8U) % 1'000'000U) / (1.0 + i));
    }
    // The shrinking divisor does not guarantee falling sizes, because a small draw can come before
    // a large one. The sort supplies the largest-first order.
    std::sort(weights.begin(), weights.end(), std::greater<>());
    return weights;
}

TEST(DiskMapLayout, AreasFollowTheWeightsAndTileTheRectangleWithoutOverlap) {
    // A wide, a tall and an offset square area start with different strip directions, and the
    // offset one shows that positions count from the rectangle's own corner.
    for (const Rect rect : {Rect{0, 0, 800, 500}, Rect{0, 0, 300, 900}, Rect{12, 7, 640, 640}}) {
        for (const int count : {1, 2, 7, 20, 41}) {
            const auto weights = weightsOf(count, static_cast<unsigned>(count) * 7U + 1U);
            const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
            const auto rects = DiskMapLayout::blocks(weights, rect);
            ASSERT_EQ(rects.size(), weights.size());
            double covered = 0;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const double expected = rect.width * rect.height * weights[i] / total;
                const double area = rects[i].width * rects[i].height;
                // One percent is allowed for a single block, while the sum of all areas is held to
                // one part in a billion further down. Space lost or counted twice can't hide in
                // the looser limit.
                EXPECT_NEAR(area, expected, expected * 0.01) << count << " weights, #" << i;
                EXPECT_GE(rects[i].x, rect.x - 1e-6);
                EXPECT_GE(rects[i].y, rect.y - 1e-6);
                EXPECT_LE(rects[i].x + rects[i].width, rect.x + rect.width + 1e-6);
                EXPECT_LE(rects[i].y + rects[i].height, rect.y + rect.height + 1e-6);
                // Compares each pair once. The values w and h are the lengths the two rectangles
                // share on each axis, negative when they lie apart. Neighbours at x 0 to 50 and 50
                // to 100 have w = 0 with a positive h, so only both being positive counts as
                // overlap.
                for (std::size_t j = 0; j < i; ++j) {
                    const double w = std::min(rects[i].x + rects[i].width, rects[j].x + rects[j].width) -
                                     std::max(rects[i].x, rects[j].x);
                    const double h = std::min(rects[i].y + rects[i].height, rects[j].y + rects[j].height) -
                                     std::max(rects[i].y, rects[j].y);
                    EXPECT_FALSE(w > 1e-6 && h > 1e-6) << "#" << i << " overlaps #" << j;
                }
                covered += area;
            }
            EXPECT_NEAR(covered, rect.width * rect.height, rect.width * rect.height * 1e-9);
        }
    }
}

TEST(DiskMapLayout, StripsKeepBlocksCloseToSquare) {
    // Equal sizes make near squares; a long tail still reads as blocks,
    // where slicing the rectangle would give slivers hundreds of times
    // longer than wide.
    const struct {
        const char* what;
        std::vector<double> weights;
        double worstAllowed;
        double meanAllowed;
    } cases[] = {
        {"sixteen equal sizes", std::vector<double>(16, 5.0), 2.0, 1.4},
        {"a home folder's sizes", weightsOf(41, 3), 3.0, 1.5},
        {"halving sizes", {64, 32, 16, 8, 4, 2, 1}, 2.5, 1.5},
    };
    for (const auto& c : cases) {
        const auto rects = DiskMapLayout::blocks(c.weights, {0, 0, 800, 500});
        // The worst ratio catches a single sliver, and the mean catches a layout where many blocks
        // are moderately stretched yet none passes the limit for the worst.
        double worst = 0;
        double sum = 0;
        for (const Rect& r : rects) {
            worst = std::max(worst, aspect(r));
            sum += aspect(r);
        }
        EXPECT_LE(worst, c.worstAllowed) << c.what;
        EXPECT_LE(sum / static_cast<double>(rects.size()), c.meanAllowed) << c.what;
    }
}

TEST(DiskMapLayout, AStripRunsAlongTheShorterSide) {
    // Wider than high: a column at the left; higher than wide: a row at the top.
    const auto [column, rightOfIt] = DiskMapLayout::lay({20, 30}, {0, 0, 20, 10});
    // The sizes given to lay are areas in square points, not weights. 20 + 30 = 50 along a side of
    // 10 makes a strip 5 thick, divided into lengths of 4 and 6. The second result is the
    // rectangle still free, here from x 5 onwards.
    expectRects(column, {{0, 0, 5, 4}, {0, 4, 5, 6}}, "column");
    expectRects({rightOfIt}, {{5, 0, 15, 10}}, "left of the column");
    const auto [row, belowIt] = DiskMapLayout::lay({20, 30}, {0, 0, 10, 20});
    expectRects(row, {{0, 0, 4, 5}, {4, 0, 6, 5}}, "row");
    expectRects({belowIt}, {{0, 5, 10, 15}}, "left below the row");
}

TEST(DiskMapLayout, OnlyBlocksLargeEnoughAreDrawableAndLoseTheirMargin) {
    const struct {
        const char* what;
        Rect rect;
        std::optional<Rect> expected;
    } cases[] = {
        {"just large enough", {0, 0, 10, 10}, Rect{2, 2, 6, 6}},
        {"elsewhere", {100, 40, 60, 30}, Rect{102, 42, 56, 26}},
        {"too narrow", {0, 0, 9.9, 50}, std::nullopt},
        {"too low", {0, 0, 50, 9.9}, std::nullopt},
        {"empty", {0, 0, 0, 0}, std::nullopt},
        {"an infinite size", {0, 0, kInf, 50}, std::nullopt},
        {"an unknown origin", {kNaN, 0, 50, 50}, std::nullopt},
        {"an unknown height", {0, 0, 50, kNaN}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The arguments are a margin of 2 and a smallest side of 6 measured after the margin is
        // taken off. So 10 - 4 = 6 is kept and 9.9 - 4 = 5.9 is refused. Infinite or NaN values
        // are refused as well.
        const auto drawn = DiskMapLayout::drawable(c.rect, 2, 6);
        // Has to stop the test on a mismatch, as the comparison below dereferences both optionals
        // after testing only one.
        ASSERT_EQ(drawn.has_value(), c.expected.has_value()) << c.what;
        if (drawn) {
            EXPECT_EQ(*drawn, *c.expected) << c.what;
        }
    }
}

} // namespace
