/*
 * Checks what one row of the cleaner list shows: its badges and their order, the name, the date
 * and the row's height. The badge and name tests create EnglishTexts before any lookup, since loc
 * supplies their expected strings. The date test passes its locale explicitly instead, and the
 * height test needs no texts at all.
 */
#include "Features/Cleaner/ViewModels/CleanerItemRowRules.h"

#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Rules = CleanerItemRowRules;

// Only the properties that choose badges vary; a missing inactiveDays means the age is unknown,
// which must not count as old.
CleanerItem item(std::optional<std::int64_t> inactiveDays, bool appIsRunning,
                 CleanupRisk risk = CleanupRisk::safe) {
    return CleanerItem("ID", "target", std::nullopt, {}, "/home/user/x", 1, CleanerCategory::projectArtifacts,
                       false, std::nullopt, risk, true, appIsRunning, inactiveDays, {}, {});
}

// Reduces badges to their texts in order, so a single comparison covers which badges appear and in
// what sequence.
std::vector<std::string> texts(const std::vector<Rules::Badge>& badges) {
    std::vector<std::string> result;
    for (const auto& badge : badges) {
        result.push_back(badge.text);
    }
    return result;
}

TEST(CleanerItemRowRules, BadgesFollowTheRiskThenForgottenThenAppOpen) {
    const tavrin::testing::EnglishTexts english;
    const std::string safe = loc("cleaner.risk.safe");
    const std::string caution = loc("cleaner.risk.caution");
    const std::string open = loc("cleaner.badge.appOpen");
    struct Case {
        const char* name;
        CleanerItem item;
        std::vector<std::string> shown;
    };
    // The age badge starts at exactly 90 days: 89 gives none, 90 does. An unknown age gives none
    // either. With every condition met, the order is risk, age, then open app, whatever the risk
    // level.
    const Case cases[] = {
        {"no age", item(std::nullopt, false), {safe}},
        {"89 days", item(89, false), {safe}},
        {"90 days", item(90, false), {safe, loc("cleaner.badge.forgotten", 90)}},
        {"app open", item(std::nullopt, true), {safe, open}},
        {"both", item(400, true, CleanupRisk::caution), {caution, loc("cleaner.badge.forgotten", 400), open}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(Rules::badges(c.item)), c.shown) << c.name;
    }
    // The table above uses loc on both sides, so this makes sure that the number really reaches
    // the text.
    EXPECT_NE(loc("cleaner.badge.forgotten", 90).find("90"), std::string::npos);

    const auto forgotten = Rules::forgottenBadge(90);
    // ASSERT stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(forgotten);
    EXPECT_EQ(forgotten->systemImage, "clock");
    EXPECT_EQ(forgotten->help, loc("cleaner.badge.forgotten.help"));
    const auto appOpen = Rules::appOpenBadge(true);
    ASSERT_TRUE(appOpen);
    EXPECT_EQ(appOpen->systemImage, "app.badge");
    EXPECT_EQ(appOpen->kind, TavrinBadgeKind::neutral);
}

TEST(CleanerItemRowRules, RiskBadgesByLevel) {
    const tavrin::testing::EnglishTexts english;
    struct Case {
        CleanupRisk risk;
        const char* key;
        TavrinBadgeKind kind;
        const char* symbol;
    };
    const Case cases[] = {
        {CleanupRisk::safe, "cleaner.risk.safe", TavrinBadgeKind::success, "checkmark"},
        {CleanupRisk::review, "cleaner.risk.review", TavrinBadgeKind::warning, "exclamationmark"},
        {CleanupRisk::caution, "cleaner.risk.caution", TavrinBadgeKind::danger, "exclamationmark.triangle"},
    };
    for (const auto& c : cases) {
        const auto badge = Rules::riskBadge(c.risk);
        EXPECT_EQ(badge.text, loc(c.key)) << c.key;
        // Guards against a key missing from the table, where both sides of the comparison above
        // could hold the bare key.
        EXPECT_NE(badge.text, c.key) << "a text in the table";
        EXPECT_EQ(badge.kind, c.kind) << c.key;
        EXPECT_EQ(badge.systemImage, c.symbol) << c.key;
        // The help text is looked up under the badge's own key plus ".help", so a new risk level
        // needs both entries.
        EXPECT_EQ(badge.help, loc(std::string(c.key) + ".help")) << c.key;
    }
}

TEST(CleanerItemRowRules, NamesComeFromTheKeyOrStayAsStored) {
    const tavrin::testing::EnglishTexts english;
    CleanerItem keyed = item(std::nullopt, false);
    // The key wins over the name "target" that the item was built with, and nameArguments fill its
    // placeholders.
    keyed.nameKey = "cleanerWindow.confirmEmptyTrash.message";
    keyed.nameArguments = {"5 MB"};
    EXPECT_EQ(Rules::displayName(keyed), loc("cleanerWindow.confirmEmptyTrash.message", std::string("5 MB")));
    EXPECT_NE(Rules::displayName(keyed).find("5 MB"), std::string::npos);
    CleanerItem lookalike = item(std::nullopt, false);
    // A stored name that happens to look like a key must be shown as it is, not translated; a file
    // may have such a name.
    lookalike.fixedName = "cleaner.risk.safe";
    EXPECT_EQ(Rules::displayName(lookalike), "cleaner.risk.safe");
    EXPECT_EQ(Rules::displayName(item(std::nullopt, false)), "target");
}

TEST(CleanerItemRowRules, DatesInTheLocalesOrderAndNoneWithoutADate) {
    // 2024-03-05 12:00 UTC in seconds since 2001.
    const double date = 731332800.0;
    const auto english = Rules::dateText(date, platform::Locale("en_US"));
    ASSERT_TRUE(english);
    EXPECT_EQ(*english, "Mar 5, 2024");
    const auto spanish = Rules::dateText(date, platform::Locale("es_ES"));
    ASSERT_TRUE(spanish);
    // Only the day's leading position and the year are checked for Spanish, so the test does not
    // depend on how the month is abbreviated.
    EXPECT_EQ(spanish->rfind("5 ", 0), 0U) << *spanish;
    EXPECT_NE(spanish->find("2024"), std::string::npos) << *spanish;
    EXPECT_FALSE(Rules::dateText(std::nullopt, platform::Locale("en_US")));
}

// The text column is the name line, a gap of 2 and the second line. For 10 and 4 it is 18 + 2 + 4
// = 24, which is below 26, so the buttons set the height.
TEST(CleanerItemRowRules, RowHeightIsTheTallestPieceAndTheTwoPaddings) {
    // Short lines: the text column under the buttons' 26.
    EXPECT_EQ(Rules::rowHeight(10, 4), 26 + 2 * Rules::kVerticalPadding);
    // A name line is never lower than a badge (18).
    EXPECT_EQ(Rules::rowHeight(16, 14), 18 + 2 + 14 + 2 * Rules::kVerticalPadding);
    // Here the name is taller than a badge, so its own 20 counts: 20 + 2 + 15 = 37, above the
    // buttons' 26.
    EXPECT_EQ(Rules::rowHeight(20, 15), 20 + 2 + 15 + 2 * Rules::kVerticalPadding);
}

} // namespace
