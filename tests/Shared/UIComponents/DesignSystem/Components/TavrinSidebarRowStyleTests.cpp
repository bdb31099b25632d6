/*
 * Checks how a sidebar row is coloured, styled and measured, by calling functions that take a
 * theme or plain widths; no view is created. Expected colours are read from the theme under test
 * rather than written as literals, so they follow a palette change. The layout checks use literal
 * numbers instead, so a changed padding or gap has to be changed here too.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinSidebarRowStyle.h"
#include "SurfaceTestThemes.h"

#include <gtest/gtest.h>

namespace {

using surfacetest::withContrast;

TEST(TavrinSidebarRowStyleTests, SelectionWinsOverHoverAndOnlyTheWeightChanges) {
    for (const TavrinTheme& theme : {TavrinTheme::dark(), TavrinTheme::light(), TavrinTheme::liquid()}) {
        struct Case {
            bool selected, hovered;
            std::optional<TavrinRGB> fill;
        };
        // All four state pairs are listed. With both flags set the fill is controlOn, not
        // hoverFill, and with neither set there is no fill at all, which is different from a
        // transparent colour.
        const Case cases[] = {{false, false, std::nullopt},
                              {false, true, theme.hoverFill()},
                              {true, false, theme.neutrals.controlOn},
                              {true, true, theme.neutrals.controlOn}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.selected << c.hovered);
            const TavrinSidebarRowLook look = TavrinSidebarRowStyle::look(theme, c.selected, c.hovered);
            EXPECT_EQ(look.fill, c.fill);
            EXPECT_EQ(look.title, theme.neutrals.textPrimary);
            EXPECT_EQ(look.symbol, c.selected ? theme.brandColors.accentText : theme.neutrals.textSecondary);
            EXPECT_EQ(look.titleStyle, c.selected ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body);
        }
    }
}

TEST(TavrinSidebarRowStyleTests, ALiveValueStaysAccentUnderContrast) {
    const TavrinTheme& theme = TavrinTheme::dark();
    const TavrinTheme contrast = withContrast(theme);
    EXPECT_EQ(TavrinSidebarRowStyle::valueColor(theme, true), theme.brandColors.accentText);
    // The contrast theme is compared with the base theme's accentText, so a live value must keep
    // the very same colour. Only the value that is not live moves, from textTertiary to
    // textSecondary.
    EXPECT_EQ(TavrinSidebarRowStyle::valueColor(contrast, true), theme.brandColors.accentText);
    EXPECT_EQ(TavrinSidebarRowStyle::valueColor(theme, false), theme.neutrals.textTertiary);
    EXPECT_EQ(TavrinSidebarRowStyle::valueColor(contrast, false), theme.neutrals.textSecondary);
    EXPECT_EQ(TavrinSidebarRowStyle::valueStyle, TavrinTextStyle::metricOf(11, TavrinFontWeight::medium));
}

TEST(TavrinSidebarRowStyleTests, TheTitleTakesWhatTheTrailingValueLeaves) {
    // 10 padding, 18 symbol, 10, title, 10, spacer >= 4, [10, trailing,] 10.
    const TavrinSidebarRowFrames roomy = TavrinSidebarRowStyle::frames(220, 60, 30);
    EXPECT_DOUBLE_EQ(roomy.symbolX, 10);
    EXPECT_DOUBLE_EQ(roomy.titleX, 38);
    EXPECT_DOUBLE_EQ(roomy.titleWidth, 60);
    EXPECT_DOUBLE_EQ(roomy.trailingX, 180);

    // The fixed parts with a trailing view of 30 add up to 10 + 18 + 10 + 10 + 4 + 10 + 30 + 10 =
    // 102. A title of 200 is therefore cut to 48, while the trailing view keeps its place at 150 -
    // 10 - 30 = 110.
    const TavrinSidebarRowFrames cut = TavrinSidebarRowStyle::frames(150, 200, 30);
    EXPECT_DOUBLE_EQ(cut.titleWidth, 150 - 102);
    EXPECT_DOUBLE_EQ(cut.trailingX, 110);
    EXPECT_DOUBLE_EQ(cut.titleX + cut.titleWidth + 10 + 4 + 10, cut.trailingX);

    // Without a trailing view the title may run to the spacer's minimum.
    EXPECT_DOUBLE_EQ(TavrinSidebarRowStyle::frames(150, 200, std::nullopt).titleWidth, 150 - 62);
    // Here 40 - 62 would be -22, so the title width stops at zero.
    EXPECT_DOUBLE_EQ(TavrinSidebarRowStyle::frames(40, 200, std::nullopt).titleWidth, 0);
    EXPECT_DOUBLE_EQ(TavrinSidebarRowStyle::idealWidth(60, 30), 60 + 102);
}

} // namespace
