/*
 * Checks a toast's symbol, colours, choice of theme and size. For a toast in a window, windowTheme
 * first picks a theme of contrasting appearance, and look then derives the colours from that
 * theme, so the two calls belong in this order. The frame functions work on sizes measured
 * beforehand and do not depend on the theme.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinToastStyle.h"
#include "SurfaceTestThemes.h"

#include <gtest/gtest.h>

namespace {

using surfacetest::withContrast;

TEST(TavrinToastStyleTests, EachKindHasItsSymbolAndOnlyInfoIsSecondary) {
    const TavrinTheme& theme = TavrinTheme::light();
    struct Case {
        TavrinToastKind kind;
        std::string_view symbol;
        TavrinRGB color;
    };
    // Success, warning and danger take their text colour from the brand colours, while info takes
    // a neutral one. The symbol names are compared letter by letter.
    const Case cases[] = {
        {TavrinToastKind::success, "checkmark.circle.fill", theme.brandColors.successText},
        {TavrinToastKind::warning, "exclamationmark.triangle.fill", theme.brandColors.warningText},
        {TavrinToastKind::danger, "xmark.octagon.fill", theme.brandColors.dangerText},
        {TavrinToastKind::info, "info.circle.fill", theme.neutrals.textSecondary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(TavrinToastStyle::icon(theme, c.kind), (TavrinToastIcon{c.symbol, c.color}));
    }
}

TEST(TavrinToastStyleTests, LookFollowsTheThemeAndContrast) {
    for (const TavrinTheme& theme : {TavrinTheme::dark(), TavrinTheme::light(), TavrinTheme::liquid()}) {
        const TavrinToastLook look = TavrinToastStyle::look(theme);
        EXPECT_EQ(look.fill, theme.neutrals.cardRaised);
        EXPECT_EQ(look.outline, theme.neutrals.hairline);
        EXPECT_EQ(look.text, theme.neutrals.textPrimary);
        EXPECT_EQ(look.actionText, theme.brandColors.accentText);
        // Contrast strengthens the outline from hairline to strongLine.
        EXPECT_EQ(TavrinToastStyle::look(withContrast(theme)).outline, theme.neutrals.strongLine);
    }
    EXPECT_DOUBLE_EQ(TavrinToastStyle::look(TavrinTheme::light()).shadow.alpha, 0.12);
    EXPECT_DOUBLE_EQ(TavrinToastStyle::look(TavrinTheme::dark()).shadow.alpha, 0.35);
}

TEST(TavrinToastStyleTests, TheWindowToastTakesTheOppositeAppearance) {
    struct Case {
        TavrinAppearance window, toast;
        double shadow;
    };
    // Liquid has no opposite of its own and is paired with light, like dark. The shadow belongs to
    // the toast's appearance and not the window's, so a light window gives the stronger 0.35.
    const Case cases[] = {{TavrinAppearance::light, TavrinAppearance::dark, 0.35},
                          {TavrinAppearance::dark, TavrinAppearance::light, 0.12},
                          {TavrinAppearance::liquid, TavrinAppearance::light, 0.12}};
    for (const Case& c : cases) {
        const TavrinTheme toast = TavrinToastStyle::windowTheme(TavrinTheme::builtIn(c.window));
        EXPECT_EQ(toast.appearance, c.toast);
        EXPECT_EQ(TavrinToastStyle::look(toast).fill, TavrinTheme::builtIn(c.toast).neutrals.cardRaised);
        EXPECT_DOUBLE_EQ(TavrinToastStyle::look(toast).shadow.alpha, c.shadow);
    }
    // The switch to the other appearance must carry the contrast setting along, or the toast would
    // lose its strong outline.
    EXPECT_TRUE(TavrinToastStyle::windowTheme(withContrast(TavrinTheme::light())).increaseContrast);
}

TEST(TavrinToastStyleTests, TheActionNeedsBothATitleAndSomethingToRun) {
    EXPECT_TRUE(TavrinToastStyle::showsAction(true, true));
    EXPECT_FALSE(TavrinToastStyle::showsAction(true, false));
    EXPECT_FALSE(TavrinToastStyle::showsAction(false, true));
}

TEST(TavrinToastStyleTests, ThePillHugsItsContentAndTheTextGivesWay) {
    // 12 + symbol 11 + 8 + text + 12; with an action, 8 + the action more.
    const TavrinToastFrames plain = TavrinToastStyle::frames(11, 11, 100, 15, std::nullopt);
    // The text starts at 12 + 11 + 8 = 31 and the pill ends 12 after it, at 31 + 100 + 12 = 143.
    // The height is the text's 15 plus 14 of padding.
    EXPECT_DOUBLE_EQ(plain.textX, 31);
    EXPECT_DOUBLE_EQ(plain.width, 143);
    EXPECT_DOUBLE_EQ(plain.height, 29);
    const TavrinToastFrames twoLines = TavrinToastStyle::frames(11, 11, 100, 30, platform::Size{40, 15});
    // The action follows the text after a gap of 8, at 31 + 100 + 8 = 139, and 139 + 40 + 12 = 191
    // closes the pill. The text of 30 is taller than the action of 15 and sets the height, 30 + 14
    // = 44.
    EXPECT_DOUBLE_EQ(twoLines.actionX, 139);
    EXPECT_DOUBLE_EQ(twoLines.width, 191);
    EXPECT_DOUBLE_EQ(twoLines.height, 44);

    // This is the reverse calculation, from the available width to the text: 200 - 43 = 157, and
    // 48 less with an action of 40. If the fixed parts already exceed the width, the result is
    // zero.
    EXPECT_DOUBLE_EQ(TavrinToastStyle::textWidth(200, 11, std::nullopt), 157);
    EXPECT_DOUBLE_EQ(TavrinToastStyle::textWidth(200, 11, 40), 109);
    EXPECT_DOUBLE_EQ(TavrinToastStyle::textWidth(30, 11, 40), 0);
}

} // namespace
