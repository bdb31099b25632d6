/*
 * Follows a segment bar from raw values to what is drawn, together with its legend. Values become
 * fractions, fractions become pieces with a position and width, and a piece keeps the index of its
 * source value so that its colour stays matched when empty parts are left out. The remaining cases
 * cover hover highlighting by row id and the layout of the legend rows.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinSegmentBarModel.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

namespace M = TavrinSegmentBarModel;
using M::Piece;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(TavrinSegmentBarModel, FractionsAreSharesOfWhatIsAboveZero) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<double> fractions;
    };
    // The result has one entry per value, zeros included, so positions still line up with the
    // input. In {2, 0, -6, 2} the total is 4, as the negative value neither counts nor reduces it.
    const Case cases[] = {
        {"empty", {}, {}},
        {"shares", {3, 1}, {0.75, 0.25}},
        {"zero-and-negative-count-as-zero", {2, 0, -6, 2}, {0.5, 0, 0, 0.5}},
        {"nothing-above-zero", {0, -1, 0}, {0, 0, 0}},
        {"nan-counts-as-zero", {nan, 1}, {0, 1}},
        // An infinite value would make the total infinite and its own share inf/inf.
        {"infinity-counts-as-zero", {inf, 1, 3}, {0, 0.25, 0.75}},
        {"only-infinities", {inf, -inf}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fractions = M::fractions(c.values);
        // Has to stop on a mismatch, since the loop below reads both vectors by one index.
        ASSERT_EQ(fractions.size(), c.fractions.size());
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            EXPECT_DOUBLE_EQ(fractions[i], c.fractions[i]) << i;
        }
    }
    // The infinite part takes neither width nor a gap in the bar.
    EXPECT_EQ(M::pieces(M::fractions({inf, 1, 3}), 102).size(), 2U);
}

TEST(TavrinSegmentBarModel, ColoursByIndex) {
    const TavrinTheme& theme = TavrinTheme::dark();
    EXPECT_EQ(M::color(theme, 0), theme.accent());
    EXPECT_EQ(M::color(theme, 1), theme.accentMuted());
    const TavrinRGB tertiary = theme.textTertiary();
    // From index 2 on, the tertiary text colour fades and then holds at 0.35, so later parts share
    // a colour. The factor multiplies the alpha the colour already has.
    const double fades[] = {1.0, 0.75, 0.5, 0.35, 0.35, 0.35};
    for (std::size_t i = 0; i < 6; ++i) {
        const TavrinRGB expected = tertiary.withAlpha(tertiary.alpha * fades[i]);
        EXPECT_EQ(M::color(theme, i + 2), expected) << "index " << i + 2;
    }
    TavrinTheme contrast = TavrinTheme::light();
    contrast.increaseContrast = true;
    // Index 3 is the second fade step, 0.75, here applied to the secondary text colour that
    // contrast puts in place of the tertiary one.
    EXPECT_EQ(M::color(contrast, 3),
              contrast.textSecondary().withAlpha(contrast.textSecondary().alpha * 0.75));
    EXPECT_EQ(M::color(contrast, 0), contrast.accent());
}

TEST(TavrinSegmentBarModel, PiecesFillTheWidthWithGapsOnlyBetweenShownParts) {
    struct Case {
        const char* name;
        std::vector<double> fractions;
        double width;
        std::vector<Piece> pieces;
    };
    // Gaps of 2 are taken off the width before it is shared out: 104 - 2 * 2 = 100 gives 50, 25
    // and 25, starting at 0, 52 and 50 + 2 + 25 + 2 = 79.
    const Case cases[] = {
        {"none", {}, 100, {}},
        {"nothing-shown", {0, 0}, 100, {}},
        {"single-fills", {0, 1, 0}, 100, {{1, 0, 100}}},
        {"zero-between-takes-no-gap", {0.5, 0, 0.5}, 102, {{0, 0, 50}, {2, 52, 50}}},
        {"three-parts", {0.5, 0.25, 0.25}, 104, {{0, 0, 50}, {1, 52, 25}, {2, 79, 25}}},
        // No minimum width, yet a sliver still takes its gap.
        {"sliver", {0.99, 0.01}, 102, {{0, 0, 99}, {1, 101, 1}}},
        {"narrower-than-the-gaps", {0.5, 0.5}, 1, {{0, 0, 0}, {1, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = M::pieces(c.fractions, c.width);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].index, c.pieces[i].index);
            EXPECT_NEAR(pieces[i].x, c.pieces[i].x, 1e-9);
            EXPECT_NEAR(pieces[i].width, c.pieces[i].width, 1e-9);
        }
    }
}

TEST(TavrinSegmentBarModel, HoverDimsTheOthersAndALeaveClearsOnlyItsOwnRow) {
    EXPECT_DOUBLE_EQ(M::opacity(std::nullopt, "a"), 1);
    EXPECT_DOUBLE_EQ(M::opacity(std::string("a"), "a"), 1);
    EXPECT_DOUBLE_EQ(M::opacity(std::string("a"), "b"), 0.3);
    // From row a straight to row b: b's enter may come before or after a's leave.
    EXPECT_EQ(M::highlightAfterLeave(std::string("a"), "a"), std::nullopt);
    // Row b has already taken the highlight when a's late leave arrives, so the leave must not
    // clear it. With the other order the leave clears a, and b's enter sets it again.
    EXPECT_EQ(M::highlightAfterLeave(std::string("b"), "a"), std::string("b"));
    EXPECT_EQ(M::highlightAfterLeave(std::nullopt, "a"), std::nullopt);
}

TEST(TavrinSegmentBarModel, LegendRowKeepsTheDetailWholeAndCutsTheLabel) {
    const auto roomy = M::rowGeometry({200, 20}, 50, 40);
    // The dot is 8 high and centred: (20 - 8) / 2 = 6. The detail is set against the right edge,
    // 200 - 40 = 160.
    EXPECT_DOUBLE_EQ(roomy.dot.y, 6);
    EXPECT_DOUBLE_EQ(roomy.label.x, 16);
    EXPECT_DOUBLE_EQ(roomy.label.width, 50);
    EXPECT_DOUBLE_EQ(roomy.detail.x, 160);
    EXPECT_DOUBLE_EQ(roomy.detail.width, 40);
    // The label gives way: dot, spacing, label, spacing, at least 4 of space, spacing, detail.
    const auto tight = M::rowGeometry({120, 20}, 200, 40);
    // The label begins at 16 and 8 + 4 + 8 = 20 must stay free before the detail, which leaves 44
    // of the 200 it asked for.
    EXPECT_DOUBLE_EQ(tight.label.width, 120 - 40 - 20 - 16);
    EXPECT_DOUBLE_EQ(tight.detail.x, 80);
    // Bar 8, space 10, three rows of 20 and two gaps of 4 make 86. With the legend off, or on but
    // without rows, the space of 10 goes too and just the bar is left.
    EXPECT_DOUBLE_EQ(M::height(3, true, 20), 8 + 10 + 3 * 20 + 2 * 4);
    EXPECT_DOUBLE_EQ(M::height(3, false, 20), 8);
    EXPECT_DOUBLE_EQ(M::height(0, true, 20), 8);
}

} // namespace
