/*
 * Checks the notice styles as plain values worked out from a theme, with no widget or application.
 * Expected colours are read from the same theme, so a change to the palette does not break these
 * tests, while the shadow and the padding are fixed numbers.
 */
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"

#include <gtest/gtest.h>

namespace {

namespace Style = ZodizNoticeStyle;

// Changes only the flag and no colour, so a row with more contrast differs from its partner in
// nothing else.
TavrinTheme themed(TavrinAppearance appearance, bool increaseContrast) {
    TavrinTheme theme = TavrinTheme::builtIn(appearance);
    theme.increaseContrast = increaseContrast;
    return theme;
}

TEST(ZodizNoticeStyle, TheCapsuleShadowAndBorderFollowAppearanceAndContrast) {
    struct Row {
        const char* name;
        TavrinAppearance appearance;
        bool increaseContrast;
        double shadowAlpha;
    };
    // The appearance alone sets the shadow and the contrast alone picks the border: light keeps
    // 0.12 with more contrast, but its border moves from `hairline` to `strongLine`.
    const Row rows[] = {
        {"light", TavrinAppearance::light, false, 0.12},
        {"dark", TavrinAppearance::dark, false, 0.35},
        {"liquid", TavrinAppearance::liquid, false, 0.35},
        {"light, more contrast", TavrinAppearance::light, true, 0.12},
        {"dark, more contrast", TavrinAppearance::dark, true, 0.35},
    };
    for (const auto& row : rows) {
        const TavrinTheme theme = themed(row.appearance, row.increaseContrast);
        const auto look = Style::capsuleLook(theme);
        EXPECT_EQ(look.shadow, (TavrinRGB{0, 0, 0, row.shadowAlpha})) << row.name;
        EXPECT_EQ(look.border, row.increaseContrast ? theme.neutrals.strongLine : theme.neutrals.hairline)
            << row.name;
        EXPECT_EQ(look.fill, theme.cardRaised()) << row.name;
        EXPECT_EQ(look.text, theme.textPrimary()) << row.name;
    }
}

TEST(ZodizNoticeStyle, OnlyACapsuleWithAButtonTakesThePointerAndHugsItsEnd) {
    EXPECT_EQ(Style::capsuleTrailingPadding(false), 12);
    EXPECT_EQ(Style::capsuleTrailingPadding(true), 4);
    EXPECT_FALSE(Style::capsuleTakesPointer(false));
    EXPECT_TRUE(Style::capsuleTakesPointer(true));
}

TEST(ZodizNoticeStyle, TheButtonAndBadgeUseTheControlColours) {
    const TavrinTheme theme = TavrinTheme::builtIn(TavrinAppearance::dark);
    EXPECT_EQ(Style::buttonLook(theme).fill, theme.controlOn());
    EXPECT_EQ(Style::buttonLook(theme).label, theme.accentText());
    EXPECT_EQ(Style::rowLook(theme).badge, theme.control());
}

} // namespace
