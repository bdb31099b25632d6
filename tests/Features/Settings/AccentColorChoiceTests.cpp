#include "Features/Settings/AccentColorChoice.h"

#include "Shared/Models/TavrinSettings.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tavrin::testing::InMemorySettings;

TEST(AccentColorChoiceTest, TheStoredTextRingsTheEntryTheWindowShows) {
    struct Case {
        std::string stored;
        std::optional<std::size_t> selected;
        TavrinRGB color;
    };
    const TavrinRGB cobalt = TavrinRGB::fromHex(0x007AFF, 1);
    const Case cases[] = {
        {"#007AFF", 7, cobalt},
        {"007aff", 7, cobalt},
        {"  #007aff ", 7, cobalt},
        {"#FF3B30", 11, TavrinRGB::fromHex(0xFF3B30, 1)},
        // Valid but outside the palette: the window shows it, nothing is ringed.
        {"#123456", std::nullopt, TavrinRGB::fromHex(0x123456, 1)},
        // Not a colour: the mandarina is in force, so its swatch is ringed.
        {"#12345", 0, TavrinTokens::mandarina},
        {"#GGGGGG", 0, TavrinTokens::mandarina},
        {"", 0, TavrinTokens::mandarina},
        {std::string(10 * 1024, '#'), 0, TavrinTokens::mandarina},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 12));
        TavrinSettings settings;
        settings.accentColorHex = c.stored;
        EXPECT_EQ(AccentColorChoice::currentColor(settings), c.color);
        EXPECT_EQ(AccentColorChoice::selectedIndex(settings), c.selected);
        const auto key = AccentColorChoice::selectedNameKey(settings);
        EXPECT_EQ(key.has_value(), c.selected.has_value());
        if (key && c.selected) {
            EXPECT_EQ(*key, TavrinTokens::accentPalette()[*c.selected].key);
        }
    }
    EXPECT_EQ(AccentColorChoice::selectedNameKey(TavrinSettings{}), "color.cobaltBlue");
}

TEST(AccentColorChoiceTest, ChoosingStoresUpperCaseHexAndNothingElseEveryTime) {
    InMemorySettings store;
    store.edit([](TavrinSettings& s) {
        s.accentColorHex = "e8833a";
        s.neonIntensity = 0.7;
    });
    int writes = 0;
    auto counting = store.settingsPublisher().subscribeChanges([&writes](const auto&) { ++writes; });
    const auto& palette = TavrinTokens::accentPalette();
    const char* const stored[] = {"#E8833A", "#FFA000", "#FFD600", "#1DB954", "#00E676", "#00BFA5",
                                  "#00F0FF", "#007AFF", "#B39DFF", "#9D4EDD", "#FF007F", "#FF3B30"};
    ASSERT_EQ(palette.size(), std::size(stored));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        AccentColorChoice::choose(store, palette[i]);
        EXPECT_EQ(store.settings().accentColorHex, stored[i]);
        EXPECT_EQ(AccentColorChoice::selectedIndex(store.settings()), i);
    }
    TavrinSettings expected = store.settings();
    // The colour already in force is written again, as every click is.
    AccentColorChoice::choose(store, palette.back());
    EXPECT_EQ(writes, 13);
    expected.accentColorHex = "#FF3B30";
    EXPECT_EQ(store.settings(), expected);
    EXPECT_EQ(store.settings().neonIntensity, 0.7);
}

TEST(AccentColorChoiceTest, OnlyTheChosenSwatchIsRingedAndContrastStrengthensTheEdge) {
    const TavrinRGB pink = TavrinRGB::fromHex(0xFF007F, 1);
    for (const TavrinTheme* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        const auto chosen = AccentColorChoice::swatchLook(pink, true, *theme);
        EXPECT_EQ(chosen, (AccentColorChoice::SwatchLook{pink, theme->window(), 2, theme->textPrimary(), 2}));
        const auto other = AccentColorChoice::swatchLook(pink, false, *theme);
        EXPECT_EQ(other.gapRingWidth, 0);
        EXPECT_EQ(other.outerRingWidth, 1);
        EXPECT_EQ(other.outerRing, theme->neutrals.hairline);
    }
    const TavrinTheme contrast(TavrinAppearance::dark, std::nullopt, TavrinProgressStyle::gradient, true,
                               TavrinNeonOptions::off(), true, true, 1.0, pink, std::nullopt);
    EXPECT_EQ(AccentColorChoice::swatchLook(pink, false, contrast).outerRing, contrast.strongLine());
    EXPECT_NE(contrast.strongLine(), contrast.neutrals.hairline);
}

} // namespace
