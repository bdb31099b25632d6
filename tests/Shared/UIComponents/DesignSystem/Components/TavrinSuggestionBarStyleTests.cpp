/*
 * Checks the colours of a suggestion bar and how its width is shared between a symbol, a text and
 * two optional buttons. The buttons are placed from the right edge and the text gets what remains,
 * so leaving one out widens the text by that button and its gap of 12. Colours come from the
 * theme, and raised contrast may alter the border alone.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinSuggestionBarStyle.h"
#include "SurfaceTestThemes.h"

#include <gtest/gtest.h>

namespace {

TEST(TavrinSuggestionBarStyleTests, ContrastChangesOnlyTheBorder) {
    const TavrinTheme& theme = TavrinTheme::light();
    const TavrinSuggestionBarLook look = TavrinSuggestionBarStyle::look(theme);
    EXPECT_EQ(look, (TavrinSuggestionBarLook{theme.neutrals.windowCard, theme.neutrals.hairline,
                                             theme.neutrals.textSecondary, theme.neutrals.textSecondary}));
    // The expected look is a copy with one field replaced, so the comparison of whole looks also
    // fails if contrast alters another colour.
    TavrinSuggestionBarLook contrast = look;
    contrast.border = theme.neutrals.strongLine;
    EXPECT_EQ(TavrinSuggestionBarStyle::look(surfacetest::withContrast(theme)), contrast);
}

TEST(TavrinSuggestionBarStyleTests, ButtonsKeepTheirWidthsAndTheTextTakesTheRest) {
    struct Case {
        const char* name;
        std::optional<double> action, dismiss;
        double textWidth, actionX, dismissX;
    };
    // A bar 400 wide: 16, symbol 14, 12, text, [12, action,] [12, dismiss,] 8.
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, 400 - 42 - 8, 0, 0},
        {"action", 80.0, std::nullopt, 400 - 42 - 8 - 80 - 12, 312, 0},
        {"dismiss", std::nullopt, 28.0, 400 - 42 - 8 - 28 - 12, 0, 364},
        {"both", 80.0, 28.0, 400 - 42 - 8 - 28 - 12 - 80 - 12, 272, 364},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TavrinSuggestionBarFrames frames =
            TavrinSuggestionBarStyle::frames(400, 14, c.action, c.dismiss);
        EXPECT_DOUBLE_EQ(frames.textX, 42);
        EXPECT_DOUBLE_EQ(frames.textWidth, c.textWidth);
        if (c.action) {
            EXPECT_DOUBLE_EQ(frames.actionX, c.actionX);
        }
        if (c.dismiss) {
            EXPECT_DOUBLE_EQ(frames.dismissX, c.dismissX);
        }
    }
    // The fixed parts and buttons need 182 here, more than the bar's 100, so the text width stops
    // at zero.
    EXPECT_DOUBLE_EQ(TavrinSuggestionBarStyle::frames(100, 14, 80.0, 28.0).textWidth, 0);
    // Content of 28 is raised to the 48 minimum, and content of 52 sets the height itself.
    EXPECT_DOUBLE_EQ(TavrinSuggestionBarStyle::height(28), 48);
    EXPECT_DOUBLE_EQ(TavrinSuggestionBarStyle::height(52), 52);
    EXPECT_FALSE(TavrinSuggestionBarStyle::showsAction(true, false));
    EXPECT_FALSE(TavrinSuggestionBarStyle::showsAction(false, true));
}

} // namespace
