/*
 * Checks the rules that turn the cleaner's state and last scan summary into what its hub tile and
 * sidebar show. The rules are called as plain functions with the time and the locale passed in, so
 * the results don't depend on the machine's clock. The fixture supplies the texts and an English
 * locale, and small helpers build summaries that map a category's raw value to bytes. A missing
 * summary and one without entries are different states throughout.
 */
#include "Features/Cleaner/Hub/CleanerHubTileRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerHubTileRules;
using Content = Rules::Content;

constexpr double kNow = 788'918'400;

std::string raw(CleanerCategory category) {
    return std::string(CleanerCategories::rawValue(category));
}

// Dated 300 seconds before kNow unless told otherwise, which is where "5 minutes ago" comes from.
CleanerScanSummary summaryOf(std::map<std::string, std::int64_t> bytes, double date = kNow - 300) {
    return CleanerScanSummary{date, std::move(bytes)};
}

class CleanerHubTileRulesTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
    platform::Locale en{"en_US"};
};

TEST_F(CleanerHubTileRulesTest, TheStatusSaysWhatRunsElseWhenTheLastScanRan) {
    const auto summary = summaryOf({{raw(CleanerCategory::userCaches), 5}});
    struct Case {
        bool scanning;
        bool cleaning;
        double progress;
        std::optional<CleanerScanSummary> summary;
        std::string expected;
    };
    // Progress counts only while scanning: the cleaning case ignores its 0.5, and the idle ones
    // their 1. For -0.001 the percentage is -0.1, which rounds to negative zero and would print as
    // "-0%" if the sign were kept.
    for (const auto& c : std::vector<Case>{
             {true, false, 0.42, summary, "Scanning \u00B7 42%"},
             // Rounded to nothing, never a negative zero.
             {true, false, -0.001, std::nullopt, "Scanning \u00B7 0%"},
             {false, true, 0.5, summary, "Cleaning…"},
             {false, false, 1, summary, "Scanned 5 minutes ago"},
             {false, false, 1, std::nullopt, "Not scanned yet"},
         }) {
        EXPECT_EQ(Rules::status(c.scanning, c.cleaning, c.progress, c.summary, kNow, en), c.expected);
    }
}

TEST_F(CleanerHubTileRulesTest, TheRelativeTimeTakesTheLargestWholeUnit) {
    struct Case {
        double secondsAgo;
        std::string english;
    };
    // Units are cut down to whole ones: 7250 seconds are 2 hours, 15 days are 2 weeks and 400 days
    // are 1 year. A difference of zero is worded as the future.
    for (const auto& c : std::vector<Case>{
             {0, "in 0 seconds"},
             {59, "59 seconds ago"},
             {61, "1 minute ago"},
             {2 * 3600 + 50, "2 hours ago"},
             {86'400 * 3, "3 days ago"},
             {86'400 * 15, "2 weeks ago"},
             {86'400 * 400, "1 year ago"},
             // A clock set back: the scan lies ahead.
             {-7200, "in 2 hours"},
         }) {
        EXPECT_EQ(Rules::relativeDate(kNow - c.secondsAgo, kNow, en), c.english) << c.secondsAgo;
    }
    // The wording follows the locale passed in, even though the fixture holds English texts.
    EXPECT_EQ(Rules::relativeDate(kNow - 300, kNow, platform::Locale("es_ES")), "hace 5 minutos");
}

TEST_F(CleanerHubTileRulesTest, FourCategoriesMakeTwoSegmentsAndTheRest) {
    // The two largest keep their own segments and the rest are summed: 2,000,000 + 1,000,000 =
    // 3,000,000. That equals the second segment, yet "other" still comes last.
    const auto four = Rules::segments(summaryOf({{raw(CleanerCategory::userCaches), 4'000'000},
                                                 {raw(CleanerCategory::browserCache), 3'000'000},
                                                 {raw(CleanerCategory::userLogs), 2'000'000},
                                                 {raw(CleanerCategory::diskImages), 1'000'000}}),
                                      en);
    ASSERT_EQ(four.size(), 3U);
    EXPECT_EQ(four[0].id, raw(CleanerCategory::userCaches));
    EXPECT_EQ(four[0].label, CleanerCategories::localizedTitle(CleanerCategory::userCaches));
    EXPECT_EQ(four[0].value, 4'000'000);
    EXPECT_EQ(four[0].detail, "4.0 MB");
    EXPECT_EQ(four[2].id, "other");
    EXPECT_EQ(four[2].label, "Other");
    EXPECT_EQ(four[2].value, 3'000'000);

    // Three categories fit without a sum, so the smallest keeps its own id instead of becoming
    // "other".
    const auto three = Rules::segments(summaryOf({{raw(CleanerCategory::userLogs), 2'000'000},
                                                  {raw(CleanerCategory::diskImages), 2'000'000},
                                                  {raw(CleanerCategory::systemTrash), 1'000'000}}),
                                       en);
    ASSERT_EQ(three.size(), 3U);
    // Equal bytes by raw value: "Imágenes de disco" before "Registros de apps".
    EXPECT_EQ(three[0].id, raw(CleanerCategory::diskImages));
    EXPECT_EQ(three[1].id, raw(CleanerCategory::userLogs));
    EXPECT_EQ(three[2].id, raw(CleanerCategory::systemTrash));
}

TEST_F(CleanerHubTileRulesTest, ContentAndSidebarFollowTheScanThenTheSummary) {
    const std::optional<CleanerScanSummary> none;
    // A scan that ran and found nothing, as opposed to none, where no scan is known.
    const std::optional<CleanerScanSummary> empty = summaryOf({});
    const std::optional<CleanerScanSummary> found =
        summaryOf({{raw(CleanerCategory::userCaches), 2'500'000}});
    EXPECT_EQ(Rules::content(true, found), Content::scanning);
    EXPECT_EQ(Rules::content(false, found), Content::result);
    EXPECT_EQ(Rules::content(false, empty), Content::nothingFound);
    EXPECT_EQ(Rules::content(false, none), Content::neverScanned);

    using Value = Rules::SidebarValue;
    // While scanning, the percentage replaces the size found earlier and the flag is true. When
    // idle, the total is shown, and without any bytes there is no value at all, not a zero.
    EXPECT_EQ(Rules::sidebarValue(true, 0.25, found, en), (Value{"25%", true}));
    EXPECT_EQ(Rules::sidebarValue(false, 1, found, en), (Value{"2.5 MB", false}));
    EXPECT_EQ(Rules::sidebarValue(false, 1, empty, en), std::nullopt);
    EXPECT_EQ(Rules::sidebarValue(false, 1, none, en), std::nullopt);

    EXPECT_TRUE(Rules::isLive(false, true));
    EXPECT_TRUE(Rules::isLive(true, false));
    EXPECT_FALSE(Rules::isLive(false, false));
}

} // namespace
