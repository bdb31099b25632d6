/*
 * Checks how changes to the cleaner's options turn into new settings. The two with functions
 * return a full copy of the settings when the value differs and nothing when it does not, which
 * lets a caller skip the write. Excluded folders are merged through a function passed in as an
 * argument, so the test supplies plainForm and needs no real folders on disk.
 */
#include "Features/Cleaner/ViewModels/CleanerOptionsRules.h"

#include "Platform/Files.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerOptionsRules;
using Paths = std::vector<std::string>;

TEST(CleanerOptionsRulesTest, AScanRuleIsWrittenOnlyWhenItChanges) {
    struct Case {
        std::int64_t storedSize;
        std::int64_t pickedSize;
        bool writes;
    };
    // Covers no change, a larger size and a smaller one; 75 is not among the offered sizes but can
    // still be stored and replaced.
    for (const auto& c :
         {Case{100, 100, false}, Case{100, 250, true}, Case{75, 50, true}, Case{500, 500, false}}) {
        TavrinSettings stored;
        stored.minLargeFileSizeMB = c.storedSize;
        stored.excludedSearchPaths = {"/kept"};
        const auto next = Rules::withLargeFileSize(stored, c.pickedSize);
        ASSERT_EQ(next.has_value(), c.writes) << c.storedSize << " -> " << c.pickedSize;
        if (next) {
            // Comparing whole settings shows that only this field changed and that the excluded
            // path survived.
            auto expected = stored;
            expected.minLargeFileSizeMB = c.pickedSize;
            EXPECT_EQ(*next, expected);
        }
    }
    for (const bool stored : {false, true}) {
        TavrinSettings settings;
        settings.cleanerDeveloperMode = stored;
        EXPECT_FALSE(Rules::withDeveloperMode(settings, stored));
        const auto next = Rules::withDeveloperMode(settings, !stored);
        ASSERT_TRUE(next);
        auto expected = settings;
        expected.cleanerDeveloperMode = !stored;
        EXPECT_EQ(*next, expected);
    }
}

TEST(CleanerOptionsRulesTest, TheSizesAreOfferedSmallestFirst) {
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"50 MB", 50}, {"100 MB", 100}, {"250 MB", 250}, {"500 MB", 500}};
    EXPECT_EQ(Rules::largeFileSizeOptions(), expected);
}

// The written path made absolute-only and lexically plain: enough to show
// that comparison and storage go through the form.
std::optional<std::string> plainForm(const std::filesystem::path& path) {
    // No value means that the path cannot be excluded, so "relative/b" and the empty path are
    // dropped.
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return platform::files::standardized(path).string();
}

TEST(CleanerOptionsRulesTest, ChosenFoldersAreAddedOnceInTheirForm) {
    struct Case {
        const char* name;
        Paths excluded;
        std::vector<std::filesystem::path> chosen;
        Paths expected;
    };
    // Stored entries keep their place and spelling, and only new ones are added in plain form, in
    // the order chosen. "/home/u/./b" becomes "/home/u/b" and matches the stored "/home/u/b/", so
    // it is not added; "/home/u/c/../d" goes in as "/home/u/d". The stored "relative" has no form,
    // yet it stays.
    const std::vector<Case> cases{
        {"one of three already there",
         {"/home/u/b"},
         {"/home/u/a", "/home/u/b", "/home/u/c"},
         {"/home/u/b", "/home/u/a", "/home/u/c"}},
        {"twice in one pass", {}, {"/x", "/y", "/x"}, {"/x", "/y"}},
        {"another spelling of one stored",
         {"/home/u/b/"},
         {"/home/u/./b", "/home/u/c/../d"},
         {"/home/u/b/", "/home/u/d"}},
        {"a path that names no folder", {"/a"}, {"relative/b", ""}, {"/a"}},
        {"nothing chosen", {"/a", "relative"}, {}, {"/a", "relative"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::addingExcludedFolders(c.excluded, c.chosen, plainForm), c.expected) << c.name;
    }
}

} // namespace
