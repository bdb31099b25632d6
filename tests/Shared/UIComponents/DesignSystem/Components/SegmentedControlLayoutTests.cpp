/*
 * Checks the segmented control's layout rules as plain functions, then the lookup of a selected
 * segment by value. Sizes build up in stages: the parts of a segment decide its label width, the
 * label width gives the natural segment width, and the row layout places those widths inside a
 * track with an inset of 3. The thumb moves between the resulting frames, and arrow keys move an
 * index along the same row. Colours are read from the theme, with stronger ones under increased
 * contrast.
 */
#include "Shared/UIComponents/DesignSystem/Components/SegmentedControlLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSegment.h"

#include <gtest/gtest.h>

namespace {

namespace L = SegmentedControlLayout;
using platform::Rect;

// The track is 6 higher than a segment in both contexts, which leaves the inset of 3 above and
// below.
TEST(SegmentedControlLayout, HeightsFollowTheWindowContext) {
    EXPECT_EQ(L::trackHeight(false), 26);
    EXPECT_EQ(L::segmentHeight(false), 20);
    EXPECT_EQ(L::trackHeight(true), 28);
    EXPECT_EQ(L::segmentHeight(true), 22);
}

// The title shows when titles are on or when there is no symbol to stand in for it. Parts are
// separated by gaps of 5: icon, title and count give 10 + 5 + 30 + 5 + 8 = 58. Help text wins as
// tooltip; without it the title is used only when titles are switched off, even if the segment
// still shows its title for lack of a symbol.
TEST(SegmentedControlLayout, PartsTooltipAndLabelWidthOfEachKindOfSegment) {
    struct Case {
        const char* name;
        bool hasSymbol;
        bool hasCount;
        bool showsTitles;
        std::optional<std::string> help;
        L::Parts parts;
        double labelWidth; // icon 10, title 30, count 8
        std::string tooltip;
    };
    const Case cases[] = {
        {"title only", false, false, true, {}, {false, true, false}, 30, ""},
        {"symbol and title", true, false, true, {}, {true, true, false}, 45, ""},
        {"symbol, title and count", true, true, true, {}, {true, true, true}, 58, ""},
        {"title and count", false, true, true, {}, {false, true, true}, 43, ""},
        {"icon only", true, false, false, {}, {true, false, false}, 10, "Grid"},
        {"icon only with help",
         true,
         false,
         false,
         std::string("Show grid"),
         {true, false, false},
         10,
         "Show grid"},
        {"no symbol keeps its title", false, false, false, {}, {false, true, false}, 30, "Grid"},
        {"help wins with titles shown",
         false,
         false,
         true,
         std::string("Tip"),
         {false, true, false},
         30,
         "Tip"},
        {"icon and count", true, true, false, {}, {true, false, true}, 23, "Grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parts = L::parts(c.hasSymbol, c.hasCount, c.showsTitles);
        EXPECT_EQ(parts, c.parts);
        EXPECT_DOUBLE_EQ(L::labelWidth(parts, {10, 30, 8}), c.labelWidth);
        // Padding adds 10 on each side of the label.
        EXPECT_DOUBLE_EQ(L::naturalSegmentWidth(L::labelWidth(parts, {10, 30, 8})), c.labelWidth + 20);
        EXPECT_EQ(L::tooltip(c.help, "Grid", c.showsTitles), c.tooltip);
    }
}

TEST(SegmentedControlLayout, TitleStylesAndCountText) {
    EXPECT_EQ(L::titleStyle(false, true), TavrinTextStyle::calloutStrong);
    EXPECT_EQ(L::titleStyle(false, false), TavrinTextStyle::callout);
    // Metric titles use this one style whether selected or not, so selecting one does not change
    // its weight; ordinary titles do change.
    const TavrinTextStyle metric{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
    EXPECT_EQ(L::titleStyle(true, true), metric);
    EXPECT_EQ(L::titleStyle(true, false), metric);
    EXPECT_EQ(L::countText(0), "0");
    EXPECT_EQ(L::countText(12345), "12345");
    EXPECT_EQ(L::countText(-3), "-3");
}

TEST(SegmentedControlLayout, NaturalRowHugsItsSegmentsAndStandsCentred) {
    // The track is 40 + 60 plus two insets of 3, so 106, and centring leaves (200 - 106) / 2 = 47
    // on the left. The first segment starts at 47 + 3 = 50.
    const auto g = L::layout({40, 60}, false, 200, false);
    EXPECT_EQ(g.track, (Rect{47, 0, 106, 26}));
    ASSERT_EQ(g.segments.size(), 2U);
    EXPECT_EQ(g.segments[0], (Rect{50, 3, 40, 20}));
    EXPECT_EQ(g.segments[1], (Rect{90, 3, 60, 20}));
    // At its own width it starts at the left edge; squeezed, it keeps its size.
    EXPECT_EQ(L::layout({40, 60}, false, 106, true).track, (Rect{0, 0, 106, 28}));
    EXPECT_EQ(L::layout({40, 60}, false, 50, false).track.width, 106);
    // Centring 106 in 50 would give -28; the origin is held at 0 instead.
    EXPECT_EQ(L::layout({40, 60}, false, 50, false).track.x, 0);
}

// Natural widths are ignored when filling: (306 - 6) / 3 = 100 for each segment, although 40, 60
// and 20 were asked for.
TEST(SegmentedControlLayout, FillingRowSharesTheOfferedWidthEqually) {
    const auto g = L::layout({40, 60, 20}, true, 306, true);
    EXPECT_EQ(g.track, (Rect{0, 0, 306, 28}));
    ASSERT_EQ(g.segments.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.segments[i], (Rect{3 + 100.0 * static_cast<double>(i), 3, 100, 22})) << i;
    }
    // Side by side: no dead gap between neighbours.
    EXPECT_EQ(g.segments[0].maxX(), g.segments[1].x);
}

// With no segments the width is just the two insets, 3 + 3, even when the row is told to fill 300.
// There is no segment count to divide by.
TEST(SegmentedControlLayout, EmptyRowIsTheTrackAlone) {
    for (const bool fills : {false, true}) {
        const auto g = L::layout({}, fills, 300, false);
        EXPECT_TRUE(g.segments.empty());
        EXPECT_EQ(g.track.width, 6);
        EXPECT_EQ(g.track.height, 26);
    }
    EXPECT_EQ(L::naturalWidth({}), 6);
}

TEST(SegmentedControlLayout, ThumbSlidesBetweenSegmentFrames) {
    const Rect from{3, 3, 40, 20};
    const Rect to{43, 3, 60, 20};
    EXPECT_EQ(L::thumbFrame(from, to, 0), from);
    EXPECT_EQ(L::thumbFrame(from, to, 1), to);
    // Position and width are blended separately: x from 3 to 43 gives 23, width from 40 to 60
    // gives 50.
    EXPECT_EQ(L::thumbFrame(from, to, 0.5), (Rect{23, 3, 50, 20}));
    // A spring's overshoot carries it slightly past the target.
    EXPECT_GT(L::thumbFrame(from, to, 1.02).x, to.x);
}

TEST(SegmentedControlLayout, ColoursOfEachStateAndTheme) {
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light(), &TavrinTheme::liquid()}) {
        EXPECT_EQ(L::trackFill(*theme), theme->neutrals.control);
        EXPECT_EQ(L::thumbFill(*theme), theme->neutrals.controlOn);
        EXPECT_EQ(L::labelColor(*theme, true), theme->neutrals.textPrimary);
        EXPECT_EQ(L::labelColor(*theme, false), theme->neutrals.textSecondary);
        EXPECT_EQ(L::border(*theme), theme->neutrals.hairline);
        EXPECT_EQ(L::countColor(*theme), theme->neutrals.textTertiary);
    }
    // Only the light theme gives the thumb a visible shadow; for the other two an alpha of 0 is
    // what counts.
    EXPECT_EQ(L::thumbShadow(TavrinTheme::light()), (TavrinRGB{0, 0, 0, 0.15}));
    EXPECT_EQ(L::thumbShadow(TavrinTheme::dark()).alpha, 0);
    EXPECT_EQ(L::thumbShadow(TavrinTheme::liquid()).alpha, 0);

    // A copy is changed because the built-in themes are shared constant objects.
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    EXPECT_EQ(L::border(contrast), contrast.neutrals.strongLine);
    EXPECT_EQ(L::countColor(contrast), contrast.neutrals.textSecondary);
    // Fills and primary texts keep their colours.
    EXPECT_EQ(L::labelColor(contrast, true), contrast.neutrals.textPrimary);
}

// Steps stop at both ends without wrapping. With no current index, forward enters at the first
// segment and backward at the last. An index outside the row, such as 7 of 3, is treated as no
// selection, so a forward step gives 0.
TEST(SegmentedControlLayout, ArrowKeysStepWithinTheRow) {
    struct Case {
        std::optional<std::size_t> current;
        int step;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {1, 1, 2}, {1, -1, 0}, {2, 1, 2}, {0, -1, 0}, {std::nullopt, 1, 0}, {std::nullopt, -1, 2}, {7, 1, 0},
    };
    for (const auto& c : cases) {
        // The 99 only stands for "none" in the failure message; it is not passed to the function.
        EXPECT_EQ(L::steppedIndex(c.current, 3, c.step), c.expected)
            << c.current.value_or(99) << " step " << c.step;
    }
    // An empty row has no index to offer, so the result is empty rather than 0.
    EXPECT_EQ(L::steppedIndex(std::nullopt, 0, 1), std::nullopt);
}

// Options are pairs of title and value, and lookup compares the value, not the title. A value that
// no segment carries gives no index, which differs from index 0.
TEST(TavrinSegment, SelectionFindsTheSegmentCarryingTheValue) {
    const auto segments =
        TavrinSegments::fromOptions<std::string>({{"Day", "day"}, {"Week", "week"}, {"Month", "month"}});
    ASSERT_EQ(segments.size(), 3U);
    EXPECT_EQ(segments[1].title, "Week");
    EXPECT_EQ(segments[1].id(), "week");
    EXPECT_FALSE(segments[1].systemImage || segments[1].count || segments[1].help);
    EXPECT_EQ(TavrinSegments::selectedIndex(segments, std::string("month")), 2U);
    EXPECT_EQ(TavrinSegments::selectedIndex(segments, std::string("year")), std::nullopt);
}

} // namespace
