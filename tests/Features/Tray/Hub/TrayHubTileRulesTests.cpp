/*
 * Checks the rules that turn the shelf's contents into what the hub shows: which files get a row,
 * the status text and the sidebar number. The rules are called directly with plain lists and
 * counts, so no shelf, run loop or widget is involved.
 */
#include "Features/Tray/Hub/TrayHubTileRules.h"

#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace {

class TrayHubTileRulesTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
};

TEST_F(TrayHubTileRulesTest, ShowsTheOldestThreeFilesInShelfOrder) {
    std::vector<FileShelfItem> items;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "f" + std::to_string(i);
        items.emplace_back("ID-" + name, dir / name, name, "1 byte", std::nullopt);
    }
    for (std::size_t count : {0U, 1U, 3U, 5U}) {
        // A prefix of the five items, so row i must match items[i] whatever the count. With 5
        // files the rows are f0, f1 and f2, and with 0 there are none.
        const std::vector<FileShelfItem> list(items.begin(),
                                              items.begin() + static_cast<std::ptrdiff_t>(count));
        const auto rows = TrayHubTileRules::rows(list);
        ASSERT_EQ(rows.size(), std::min<std::size_t>(count, 3)) << count;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, items[i].id) << count;
        }
    }
}

TEST_F(TrayHubTileRulesTest, CountsForTheStatusAndTheSidebar) {
    const struct {
        std::size_t count;
        const char* status;
        std::optional<std::string> sidebar;
    } cases[] = {
        {0, "No files yet", std::nullopt},
        {1, "1 file", "1"},
        {5, "5 files", "5"},
        {30, "30 files", "30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayHubTileRules::statusText(c.count), c.status) << c.count;
        EXPECT_EQ(TrayHubTileRules::sidebarText(c.count), c.sidebar) << c.count;
    }
    // Plain digits, never grouped.
    EXPECT_EQ(TrayHubTileRules::sidebarText(1234), "1234");
}

} // namespace
