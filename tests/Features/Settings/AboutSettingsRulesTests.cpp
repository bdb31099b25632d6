#include "Features/Settings/AboutSettingsRules.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using Arrangement = AboutSettingsRules::FactsArrangement;

TEST(AboutSettingsRules, TheIdentityCardTakesAThirdOfThePageWithinItsBounds) {
    struct Row {
        double inner;
        double width;
    };
    const Row rows[] = {{600, 250}, {694, 250}, {800, 288}, {900, 324}, {1000, 340}, {0, 250}};
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(AboutSettingsRules::identityWidth(row.inner), row.width) << row.inner;
    }
}

TEST(AboutSettingsRules, TheFactsStandSideBySideOnlyWhenTheirMeasuredWidthsFit) {
    struct Row {
        const char* name;
        std::array<double, 3> ideal;
        double available;
        Arrangement expected;
    };
    const Row rows[] = {
        // Narrow tiles count as 150 each, plus two gaps of 12.
        {"narrow tiles, just room", {80, 100, 120}, 474, Arrangement::row},
        {"narrow tiles, a point short", {80, 100, 120}, 473, Arrangement::column},
        {"wide tiles, just room", {300, 150, 210}, 684, Arrangement::row},
        {"wide tiles, a point short", {300, 150, 210}, 683, Arrangement::column},
        {"one long sentence", {160, 170, 900}, 900, Arrangement::column},
        {"no room at all", {0, 0, 0}, 0, Arrangement::column},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AboutSettingsRules::factsArrangement(row.ideal, row.available), row.expected) << row.name;
    }
}

TEST(AboutSettingsRules, AClickOpensItsDocumentClosesAnyOtherOrClosesItself) {
    using D = LegalDocument;
    struct Row {
        std::optional<D> shown;
        D clicked;
        std::optional<D> after;
    };
    const Row rows[] = {
        {std::nullopt, D::terms, D::terms},
        {D::terms, D::privacy, D::privacy},
        {D::privacy, D::privacy, std::nullopt},
        {D::thirdPartyNotices, D::terms, D::terms},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AboutSettingsRules::shownAfterClick(row.shown, row.clicked), row.after);
    }
}

class AboutSettingsTexts : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
};

TEST_F(AboutSettingsTexts, TheNetworkFactTellsOnlyOfTheUsesThisInstallationHas) {
    const std::string base = loc("settings.about.privacy.network.text");
    const std::string updates = loc("settings.about.privacy.network.updates");
    const std::string reports = loc("settings.about.privacy.network.reports");
    EXPECT_EQ(AboutSettingsRules::networkText(false, false), base);
    EXPECT_EQ(AboutSettingsRules::networkText(true, false), base + " " + updates);
    EXPECT_EQ(AboutSettingsRules::networkText(false, true), base + " " + reports);
    EXPECT_EQ(AboutSettingsRules::networkText(true, true), base + " " + updates + " " + reports);
}

TEST_F(AboutSettingsTexts, VersionCopyAndCreditComeFromTheBranding) {
    const TavrinBranding branding(
        TavrinInfoDictionary({{TavrinBranding::kVersionKey, "2.4.1"}, {TavrinBranding::kBuildKey, "311"}}));
    EXPECT_EQ(AboutSettingsRules::versionText(branding), "Version 2.4.1 (311)");
    EXPECT_EQ(AboutSettingsRules::copiedText(branding), "Tavrin Version 2.4.1 (311)");
    EXPECT_EQ(AboutSettingsRules::createdByText(branding),
              "Created by " + branding.authorName() + " \u00B7 \u00A9 " + branding.copyrightYear());
    // Without the entries both read "dev".
    const TavrinBranding bare{TavrinInfoDictionary()};
    EXPECT_EQ(AboutSettingsRules::versionText(bare), "Version dev (dev)");
    texts.localization->setLanguage("es", false);
    EXPECT_EQ(AboutSettingsRules::copiedText(branding), "Tavrin Versión 2.4.1 (311)");
}

} // namespace
