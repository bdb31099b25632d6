/*
 * Pins down how chips, icon tiles and card headers turn a theme and some sizes into colours, text
 * and frames. Chip and tile looks are compared with the theme's own accessors, so a palette change
 * passes while a wrong choice of role fails. The header cases go in two steps: columnWidth decides
 * how much room the text gets, and frames then places tile, text and trailing content with that
 * width.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCardHeaderLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinChipStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinIconTileStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Copies the light theme's fields and passes a literal true in seventh place, which is what turns
// its outlines strong. The cases below that expect strongLine() depend on it.
TavrinTheme contrastTheme() {
    const TavrinTheme& base = TavrinTheme::light();
    return TavrinTheme(base.appearance, base.player, base.progressStyle, base.isTintEnabled, base.neon,
                       base.dimsDuringFocus, true, base.zodizTextScale, base.accentVivid, std::nullopt);
}

TEST(TavrinChipStyleTests, OnAndOffLooks) {
    for (const TavrinTheme& theme : {TavrinTheme::dark(), contrastTheme()}) {
        const auto on = TavrinChipStyle::look(theme, true);
        EXPECT_EQ(on.text, theme.accentText());
        EXPECT_EQ(on.fill, theme.accentSoft());
        EXPECT_FALSE(on.border.has_value());
        EXPECT_EQ(on.titleStyle, TavrinTextStyle::calloutStrong);
        const auto off = TavrinChipStyle::look(theme, false);
        EXPECT_EQ(off.text, theme.textSecondary());
        EXPECT_EQ(off.fill, theme.control());
        EXPECT_EQ(off.border, theme.hairline());
        EXPECT_EQ(off.titleStyle, TavrinTextStyle::callout);
    }
    // The loop has already matched this border with hairline(), so for the contrast theme
    // hairline() itself must give strongLine().
    EXPECT_EQ(TavrinChipStyle::look(contrastTheme(), false).border, contrastTheme().strongLine());
}

TEST(TavrinChipStyleTests, CountTextAndWidth) {
    EXPECT_EQ(TavrinChipStyle::countText(std::nullopt), "");
    EXPECT_EQ(TavrinChipStyle::countText(0), "0");
    EXPECT_EQ(TavrinChipStyle::countText(1234567890123LL), "1234567890123");
    EXPECT_EQ(TavrinChipStyle::countText(-3), "-3");
    // A title of 40 gets 22 of fixed extra width. The one-digit count on the next line adds 13
    // more, while an absent count adds nothing, not even a gap.
    EXPECT_DOUBLE_EQ(TavrinChipStyle::width(40, std::nullopt), 62);
    EXPECT_DOUBLE_EQ(TavrinChipStyle::width(40, 7), 75);
}

TEST(TavrinIconTileStyleTests, RadiusAndGlyphFollowTheSize) {
    struct Case {
        double size, radius, glyph;
    };
    // The radius scales from 7 at size 26 and is not rounded, whereas the glyph comes out whole
    // even for a size of 37.5.
    const Case cases[] = {{26, 7, 11},
                          {30, 30.0 * 7 / 26, 13},
                          {40, 40.0 * 7 / 26, 18},
                          {37.5, 37.5 * 7 / 26, 17},
                          {25, 25.0 * 7 / 26, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto look = TavrinIconTileStyle::look(TavrinTheme::dark(), c.size, false);
        EXPECT_DOUBLE_EQ(look.cornerRadius, c.radius);
        EXPECT_DOUBLE_EQ(look.glyphSize, c.glyph);
    }
    const TavrinTheme contrast = contrastTheme();
    const auto selected = TavrinIconTileStyle::look(contrast, 30, true);
    EXPECT_EQ(selected.fill, contrast.accentSoft());
    EXPECT_EQ(selected.glyph, contrast.accentText());
    EXPECT_EQ(selected.border, contrast.strongLine());
    const auto plain = TavrinIconTileStyle::look(contrast, 30, false);
    EXPECT_EQ(plain.fill, contrast.control());
    EXPECT_EQ(plain.glyph, contrast.textSecondary());
    EXPECT_EQ(plain.border, contrast.strongLine());
}

TEST(TavrinCardHeaderLayoutTests, TextStartsAfterTheTileAndTheRowCentresOnItsTallestChild) {
    using namespace TavrinCardHeaderLayout;
    // No trailing content: the column keeps its ideal width.
    const double column = columnWidth(400, 150, std::nullopt);
    EXPECT_DOUBLE_EQ(column, 150);
    const auto plain = frames(400, column, 18, 15, std::nullopt);
    EXPECT_DOUBLE_EQ(plain.title.x, 42);
    EXPECT_DOUBLE_EQ(plain.subtitle.x, 42);
    // Title 18, gap 2 and subtitle 15 make 35, taller than the 30 tile, which therefore starts at
    // (35 - 30) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(plain.height, 35);
    EXPECT_DOUBLE_EQ(plain.subtitle.y, plain.title.y + 18 + 2);
    EXPECT_DOUBLE_EQ(plain.tile.y, 2.5);
    EXPECT_DOUBLE_EQ(plain.tile.width, 30);

    // A wrapped three-line subtitle: tile and trailing centre on the column.
    const auto tall = frames(300, 120, 18, 45, platform::Size{60, 28});
    // 18 + 2 + 45 = 65 sets the row height, so the tile starts at (65 - 30) / 2 and the trailing
    // content at (65 - 28) / 2. Its x of 240 is 300 - 60, flush with the right edge.
    EXPECT_DOUBLE_EQ(tall.height, 65);
    EXPECT_DOUBLE_EQ(tall.tile.y, 17.5);
    EXPECT_DOUBLE_EQ(tall.trailing.y, 18.5);
    EXPECT_DOUBLE_EQ(tall.trailing.x, 240);
    EXPECT_DOUBLE_EQ(tall.title.y, 0);
}

TEST(TavrinCardHeaderLayoutTests, TheTextGivesWayButNeverCrowdsTheTrailingContent) {
    using namespace TavrinCardHeaderLayout;
    // 42 before the column, then gap, spacer, gap and the trailing 80.
    EXPECT_DOUBLE_EQ(columnWidth(300, 500, 80.0), 300 - 42 - 12 - 8 - 12 - 80);
    EXPECT_DOUBLE_EQ(columnWidth(300, 50, 80.0), 50);
    // 100 - 154 is negative, so the column stops at zero.
    EXPECT_DOUBLE_EQ(columnWidth(100, 500, 80.0), 0);
    // At 120 the column is already zero and the text starts at 42, so the gap can hold only if the
    // trailing content starts at 74 or later and runs past the row's edge. At 200 the column is 46
    // and the gap exactly 200 - 80 - 88 = 32.
    for (const double width : {120.0, 200.0, 260.0, 600.0}) {
        SCOPED_TRACE(width);
        const double column = columnWidth(width, 500, 80.0);
        const auto result = frames(width, column, 18, 30, platform::Size{80, 28});
        const double gap = result.trailing.x - (result.title.x + result.title.width);
        EXPECT_GE(gap, 8 + 2 * 12);
    }
}

} // namespace
