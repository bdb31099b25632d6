/*
 * Checks that settings categories survive a round trip through their raw ids, that near misses
 * give no category, and that titles are looked up anew after a language change.
 */
#include "Features/Settings/SettingsCategory.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsCategoryTest, ReadsBackOnlyItsOwnRawTexts) {
    EXPECT_EQ(SettingsCategories::allCases,
              (std::array{SettingsCategory::general, SettingsCategory::appearance, SettingsCategory::about}));
    for (const auto category : SettingsCategories::allCases) {
        EXPECT_EQ(SettingsCategories::fromRaw(SettingsCategories::id(category)), category);
    }
    // Matching is exact: a capital letter or a trailing space is enough to be refused.
    for (const char* raw : {"General", "", "about ", "settings"}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(SettingsCategories::fromRaw(raw), std::nullopt);
    }
}

TEST(SettingsCategoryTest, TitlesFollowTheLanguageChosenLast) {
    tavrin::testing::AppTexts texts;
    EXPECT_EQ(SettingsCategories::localizedTitle(SettingsCategory::appearance), "Appearance");
    // Differing from its own key shows that a real text was found.
    EXPECT_NE(SettingsCategories::localizedDescription(SettingsCategory::about),
              "settings.category.about.desc");
    texts.localization->setLanguage("es", false);
    EXPECT_EQ(SettingsCategories::localizedTitle(SettingsCategory::appearance), "Apariencia");
}

} // namespace
