/*
 * Checks what is shown once a clean has ended: the summary, the offer to open the Trash, the
 * failure line and the next step, which CleanerDoneRules::content works out from a CleanerResult,
 * a flag and a locale. The fixture keeps the English texts alive during each test, and expected
 * amounts are formatted with the same locale that is passed to the rules, so both sides agree on
 * number style. One test varies the byte counts without failures, the other varies the failures
 * without bytes.
 */
#include "Features/Cleaner/ViewModels/CleanerDoneRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using CleanerDoneRules::NextStep;

constexpr std::int64_t kMB = 1'000'000;

// Entries built here are identical, so the "3 items" expected below counts entries and not
// distinct ids.
CleanerFailure failure() {
    return {CleanerItem("ID", "x", std::nullopt, {}, "/home/user/x", 10, CleanerCategory::userCaches, true,
                        std::nullopt, CleanupRisk::safe, false, false, std::nullopt, {}, {}),
            "It is in use"};
}

class CleanerDoneRulesTest : public ::testing::Test {
protected:
    std::string bytes(std::int64_t count) const { return TavrinByteFormat::string(count, texts.locale); }
    tavrin::testing::EnglishTexts texts;
};

TEST_F(CleanerDoneRulesTest, TextsFollowWhatWentForGoodAndWhatWentToTheTrash) {
    struct Case {
        const char* name;
        std::int64_t moved;
        std::int64_t freed;
        std::optional<CleanerDoneRules::Summary> summary;
        bool openTrash;
    };
    // The moved amount includes the freed part: 30 MB moved with 12 MB freed leaves 18 MB in the
    // Trash, and only then do both amounts appear. In the last case 0 - (-5) would leave 5 MB, yet
    // with nothing moved there is neither a summary nor an offer.
    const Case cases[] = {
        {"everything to the Trash", 30 * kMB, 0,
         CleanerDoneRules::Summary{loc("cleaner.done.moved"), bytes(30 * kMB),
                                   loc("cleaner.done.movedDetail")},
         true},
        {"the Trash emptied, nothing moved", 30 * kMB, 30 * kMB,
         CleanerDoneRules::Summary{loc("cleaner.done.freed"), bytes(30 * kMB),
                                   loc("cleaner.done.freedDetail")},
         false},
        {"some for good, the rest to the Trash", 30 * kMB, 12 * kMB,
         CleanerDoneRules::Summary{
             loc("cleaner.done.freed"), bytes(12 * kMB),
             loc("cleanerWindow.freedAndMovedResult", bytes(12 * kMB), bytes(18 * kMB))},
         true},
        {"nothing cleaned", 0, 0, std::nullopt, false},
        // Only hand-made results get here: the amount never goes below 0.
        {"freed above moved", 10 * kMB, 30 * kMB,
         CleanerDoneRules::Summary{loc("cleaner.done.freed"), bytes(30 * kMB),
                                   loc("cleaner.done.freedDetail")},
         false},
        {"nothing moved yet something in the Trash", 0, -5 * kMB, std::nullopt, false},
    };
    for (const auto& c : cases) {
        CleanerResult result;
        result.movedBytes = c.moved;
        result.freedBytes = c.freed;
        const auto content = CleanerDoneRules::content(result, false, texts.locale);
        EXPECT_EQ(content.summary, c.summary) << c.name;
        EXPECT_EQ(content.offersOpenTrash, c.openTrash) << c.name;
        EXPECT_EQ(content.failureLine, std::nullopt) << c.name;
    }
    // Without this check, expectations built with loc could match on bare keys alone.
    EXPECT_NE(loc("cleaner.done.moved"), "cleaner.done.moved") << "the real tables are in place";
}

TEST_F(CleanerDoneRulesTest, CountsFailuresAndChoosesTheNextStep) {
    CleanerResult result;
    result.failures = {failure()};
    // With true as the second argument the next step is review, with false below it is rescan;
    // failures are present both times.
    auto content = CleanerDoneRules::content(result, true, texts.locale);
    EXPECT_EQ(content.summary, std::nullopt) << "every item failed";
    EXPECT_EQ(content.failureLine, loc("cleaner.failuresToast.singular"));
    EXPECT_EQ(content.next, NextStep::review);
    EXPECT_EQ(content.nextTitle, loc("cleaner.done.review"));

    result.failures = {failure(), failure(), failure()};
    content = CleanerDoneRules::content(result, false, texts.locale);
    // A literal text, so the count inside the plural form is checked too.
    EXPECT_EQ(content.failureLine, "3 items could not be cleaned");
    EXPECT_EQ(content.next, NextStep::rescan);
    EXPECT_EQ(content.nextTitle, loc("cleanerWindow.rescan"));
}

} // namespace
