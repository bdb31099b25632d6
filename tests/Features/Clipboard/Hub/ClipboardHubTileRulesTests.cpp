/*
 * Checks the rules behind the clipboard's hub tile without building a widget: which texts become
 * rows, and how the two counts are worded for the status and the sidebar.
 */
#include "Features/Clipboard/Hub/ClipboardHubTileRules.h"

#include "Features/Clipboard/ViewModels/ClipboardEnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = ClipboardHubTileRules;

class ClipboardHubTileRulesTest : public ::testing::Test {
protected:
    tavrin::testing::ClipboardEnglishTexts texts;
};

TEST_F(ClipboardHubTileRulesTest, ShowsTheFirstThreeTextsInHistoryOrder) {
    std::vector<TextItem> items;
    for (int i = 0; i < 5; ++i) {
        // The last of the five is both the oldest and the pinned one, so a rule that put pins
        // first would show "4" among the rows.
        items.emplace_back(std::to_string(i), "t" + std::to_string(i), 100 - i, i == 4);
    }
    for (std::size_t count : {0U, 1U, 3U, 5U}) {
        const std::vector<TextItem> list(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
        const auto rows = Rules::rows(list);
        ASSERT_EQ(rows.size(), std::min<std::size_t>(count, 3)) << count;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, std::to_string(i));
        }
    }
}

TEST_F(ClipboardHubTileRulesTest, CountsForTheStatusAndTheSidebar) {
    EXPECT_EQ(Rules::statusText(0, 0), "0 texts · 0 images");
    EXPECT_EQ(Rules::statusText(7, 2), "7 texts · 2 images");
    EXPECT_EQ(Rules::sidebarText(0, 0), std::nullopt);
    EXPECT_EQ(Rules::sidebarText(0, 3), "3");
    // Both counts are added up, 1200 + 34, and written without a thousands separator; a sum of 0
    // gives no value at all.
    EXPECT_EQ(Rules::sidebarText(1200, 34), "1234");
}

} // namespace
