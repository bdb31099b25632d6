/*
 * Fixes the geometry and shading of the small stage that imitates a menu bar, a window, keys and
 * callouts. Positions are worked out from the stage or window width, and sizes from a design size
 * or a measured label. Window content is scaled first and the title bar is added afterwards, so
 * the bar keeps its height at any scale.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"

#include <gtest/gtest.h>

namespace Style = TavrinIntroStageStyle;

namespace {

TEST(TavrinIntroStageStyleTests, MenuBarPlaceholdersSitInTwoGroupsAtTheEdges) {
    const std::vector<platform::Rect> bars = Style::menuBarPlaceholders(736);
    // Must stop the test on a mismatch, because the loop indexes the expected arrays by the same
    // count.
    ASSERT_EQ(bars.size(), 6U);
    // The leading group runs from the left with gaps of 12: 12 + 30 + 12 = 54, then 54 + 38 + 12 =
    // 104. The trailing two are measured back from the right edge, giving 660 and 690.
    const double expectedX[] = {12, 54, 104, 148, 736 - 12 - 34 - 12 - 18, 736 - 12 - 34};
    const double expectedWidth[] = {30, 38, 32, 24, 18, 34};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_DOUBLE_EQ(bars[i].x, expectedX[i]) << i;
        EXPECT_DOUBLE_EQ(bars[i].width, expectedWidth[i]) << i;
        EXPECT_DOUBLE_EQ(bars[i].height, 5) << i;
        EXPECT_DOUBLE_EQ(bars[i].midY(), 11) << i;
    }
    // Too narrow for the spacer: the trailing group follows the leading one.
    const std::vector<platform::Rect> narrow = Style::menuBarPlaceholders(100);
    // The leading group ends at 148 + 24 = 172 whatever the width, so at 100 the fifth bar starts
    // at 184, beyond the stage, instead of overlapping.
    EXPECT_DOUBLE_EQ(narrow[4].x, 148 + 24 + 12);
}

TEST(TavrinIntroStageStyleTests, RestingZodizHangsFromTheMiddleOfTheMenuBar) {
    // (736 - 150) / 2 = 293. The height of 22 agrees with the placeholders' centre line at 11.
    EXPECT_EQ(Style::restingZodiz(736), (platform::Rect{293, 0, 150, 22}));
}

TEST(TavrinIntroStageStyleTests, OnlyTheWindowContentScales) {
    struct Case {
        platform::Size design;
        double scale;
        platform::Size content;
        platform::Size window;
    };
    // The window is 23 taller than its content at any scale: 330 * 0.72 = 237.6, then 260.6. A
    // negative design width counts as zero while the height is still used.
    for (const Case& c : {
             Case{{250, 104}, 1, {250, 104}, {250, 127}},
             Case{{760, 330}, 0.72, {547.2, 237.6}, {547.2, 260.6}},
             Case{{800, 440}, 0.66, {528, 290.4}, {528, 313.4}},
             Case{{-5, 40}, 1, {0, 40}, {0, 63}},
         }) {
        const platform::Size content = Style::windowContentSize(c.design, c.scale);
        const platform::Size window = Style::windowSize(c.design, c.scale);
        EXPECT_NEAR(content.width, c.content.width, 1e-9) << c.design.width << " " << c.scale;
        EXPECT_NEAR(content.height, c.content.height, 1e-9) << c.design.width << " " << c.scale;
        EXPECT_NEAR(window.width, c.window.width, 1e-9) << c.design.width << " " << c.scale;
        EXPECT_NEAR(window.height, c.window.height, 1e-9) << c.design.width << " " << c.scale;
    }
    // The title is centred over the whole bar: as much room right as left.
    const platform::Rect title = Style::windowTitleRect(300);
    // The 45 taken on the left is left free on the right as well, so the title is 300 - 90 = 210
    // wide and its middle stays at 150.
    EXPECT_DOUBLE_EQ(title.x, 9 + 31 + 5);
    EXPECT_DOUBLE_EQ(title.midX(), 150);
}

TEST(TavrinIntroStageStyleTests, KeysAreAtLeast38By28AndGrowWithTheLabel) {
    // A label adds 8 to its width: 9 gives 17, raised to 38; 30 gives exactly 38; 41 passes the
    // minimum with 49.
    EXPECT_EQ(Style::keySize({9, 17}), (platform::Size{38, 28}));
    EXPECT_EQ(Style::keySize({30, 17}), (platform::Size{38, 28}));
    EXPECT_EQ(Style::keySize({41, 17}), (platform::Size{49, 28}));
    EXPECT_EQ(Style::calloutSize({80, 15}), (platform::Size{102, 27}));
}

TEST(TavrinIntroStageStyleTests, LightThemesWashAndShadeLess) {
    struct Case {
        const TavrinTheme& theme;
        double wash;
        double shadow;
    };
    for (const Case& c : {Case{TavrinTheme::light(), 0.22, 0.12}, Case{TavrinTheme::dark(), 0.32, 0.35},
                          Case{TavrinTheme::liquid(), 0.32, 0.35}}) {
        EXPECT_DOUBLE_EQ(Style::wallpaperAccentOpacity(c.theme), c.wash);
        // Window and callout share the theme's shadow opacity and differ only in the other two
        // values.
        EXPECT_EQ(Style::windowShadow(c.theme), (Style::Shadow{c.shadow, 14, 6}));
        EXPECT_EQ(Style::calloutShadow(c.theme), (Style::Shadow{c.shadow, 8, 3}));
    }
}

} // namespace
