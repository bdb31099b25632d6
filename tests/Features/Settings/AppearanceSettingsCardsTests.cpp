#include "Features/Settings/AppearanceSettingsCards.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Card = AppearanceSettingsCard;
namespace Cards = AppearanceSettingsCards;

TEST(AppearanceSettingsCards, EachScopeHasItsOwnCardsInOrder) {
    const auto app = Cards::cards(AppearanceSettingsScope::app);
    const auto zodiz = Cards::cards(AppearanceSettingsScope::zodiz);
    EXPECT_EQ(std::vector<Card>(app.begin(), app.end()), (std::vector<Card>{Card::style, Card::accent}));
    EXPECT_EQ(std::vector<Card>(zodiz.begin(), zodiz.end()),
              (std::vector<Card>{Card::size, Card::wings, Card::textSize, Card::playerColor, Card::progress,
                                 Card::light}));
    // Together they are every card once.
    EXPECT_EQ(app.size() + zodiz.size(), Cards::allCases.size());
}

TEST(AppearanceSettingsCards, ThemesAreNamedByTheirExactKind) {
    tavrin::testing::AppTexts texts;
    struct Case {
        const char* kind;
        const char* title;
        const char* descriptor;
    };
    for (const Case& c :
         {Case{"dark", "Dark", "Night"}, Case{"light", "Light", "Bright"}, Case{"liquid", "Liquid", "Glass"},
          Case{"system", "System", "Auto"}, Case{"Light", "Dark", "Night"}, Case{"", "Dark", "Night"}}) {
        EXPECT_EQ(Cards::themeTitle(c.kind), c.title) << c.kind;
        EXPECT_EQ(Cards::themeDescriptor(c.kind), c.descriptor) << c.kind;
    }
}

TEST(AppearanceSettingsCards, StoredTextsAreReadLeniently) {
    EXPECT_EQ(Cards::textSize("large"), TavrinTextSize::large);
    EXPECT_EQ(Cards::textSize("Large"), TavrinTextSize::normal);
    EXPECT_EQ(Cards::textSize("compact"), TavrinTextSize::compact);
    EXPECT_EQ(Cards::playerColorMode("mono"), PlayerColorMode::mono);
    EXPECT_EQ(Cards::playerColorMode("Mono"), PlayerColorMode::artwork);
    EXPECT_EQ(Cards::progressStyle("plain"), TavrinProgressStyle::plain);
    // No default here: a text that names no style selects neither row.
    EXPECT_EQ(Cards::progressStyle("Plain"), std::nullopt);
}

TEST(AppearanceSettingsCards, TheWarningNeedsLiquidAndADesktopWithoutTranslucency) {
    TavrinSettings settings;
    TavrinTheme theme = TavrinTheme::dark();
    settings.zodizTheme = "liquid";
    EXPECT_FALSE(Cards::showsLiquidWarning(settings, theme));
    theme.reduceTransparency = true;
    EXPECT_TRUE(Cards::showsLiquidWarning(settings, theme));
    settings.zodizTheme = "Liquid";
    EXPECT_FALSE(Cards::showsLiquidWarning(settings, theme));
}

TEST(AppearanceSettingsCards, TheShownWidthIsAlwaysOneTheNotchCanTake) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double stored;
        double shown;
    };
    for (const Case c : {Case{545, 545}, Case{460, 460}, Case{700, 620}, Case{std::nan(""), 520},
                         Case{inf, 520}, Case{-inf, 520}}) {
        TavrinSettings settings;
        settings.expandedWidth = c.stored;
        EXPECT_EQ(Cards::shownWidth(settings), c.shown) << c.stored;
    }
}

} // namespace
