/*
 * Checks the wording the cleaner shows for its categories and its scan stages. One fixture keeps
 * the English texts in place, because the tests compare against looked-up strings as well as
 * literal English fragments. The first test feeds localizedInfo a category and a figure in
 * megabytes, and the second turns an optional scan stage into a mark made of text, tone and lead.
 */
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/ViewModels/CleanerStageStatus.h"

#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

class CleanerCategoryTextsTest : public ::testing::Test {
protected:
    // A member rather than a local, so it is set up before each test body runs and stays until
    // that body ends.
    tavrin::testing::EnglishTexts texts;
};

TEST_F(CleanerCategoryTextsTest, CategoryInfoFormatsOnlyTheTwoTextsWithAFigure) {
    EXPECT_EQ(localizedInfo(CleanerCategory::largeFiles, 1500), loc("cleaner.categoryInfo.largeFiles", 1500));
    EXPECT_NE(localizedInfo(CleanerCategory::largeFiles, 1500).find("1500 MB"), std::string::npos)
        << "no grouping separator";
    EXPECT_NE(localizedInfo(CleanerCategory::largeFiles, 250),
              localizedInfo(CleanerCategory::largeFiles, 100));
    // The figure passed in must not leak into this text: 0, 100 and 5000 all have to leave the 90
    // days as they are.
    for (const int any : {0, 100, 5000}) {
        EXPECT_NE(localizedInfo(CleanerCategory::projectArtifacts, any).find("90 days"), std::string::npos);
    }
    for (const auto category : CleanerCategories::allCases()) {
        const auto info = localizedInfo(category, 100);
        // A key prefix in the result means the lookup handed back the key instead of a text, and a
        // percent sign below means a placeholder was left unfilled.
        EXPECT_EQ(info.find("cleaner.categoryInfo."), std::string::npos) << "every category has its text";
        EXPECT_EQ(info.find('%'), std::string::npos) << info;
        if (category != CleanerCategory::largeFiles && category != CleanerCategory::projectArtifacts) {
            EXPECT_EQ(info, localizedInfo(category, 7));
        }
    }
}

TEST_F(CleanerCategoryTextsTest, StageMarksByStage) {
    using Stage = DiskCleanerService::ScanStage;
    using CleanerStageStatus::Lead;
    using CleanerStageStatus::Mark;
    using CleanerStageStatus::Tone;
    // No stage gives no mark at all, which differs from pending, whose mark has a text but no
    // lead.
    EXPECT_EQ(CleanerStageStatus::mark(std::nullopt), std::nullopt);
    EXPECT_EQ(CleanerStageStatus::mark(Stage::pending),
              (Mark{loc("cleaner.page.stage.pending"), Tone::tertiary, Lead::none}));
    EXPECT_EQ(CleanerStageStatus::mark(Stage::scanning),
              (Mark{loc("cleaner.page.stage.scanning"), Tone::accent, Lead::spinner}));
    EXPECT_EQ(CleanerStageStatus::mark(Stage::done),
              (Mark{loc("cleaner.page.stage.done"), Tone::success, Lead::checkmark}));
    EXPECT_TRUE(CleanerStageStatus::tileSelected(Stage::scanning));
    for (const auto other :
         {std::optional<Stage>(), std::optional(Stage::pending), std::optional(Stage::done)}) {
        EXPECT_FALSE(CleanerStageStatus::tileSelected(other));
    }
}

} // namespace
