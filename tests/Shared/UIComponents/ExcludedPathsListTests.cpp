/*
 * Checks the list behind the excluded search paths: taking a path out, choosing between rows and
 * the empty box, and reading and writing the list through a binding to the settings store.
 */
#include "Shared/UIComponents/ExcludedPathsList.h"

#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

TEST(ExcludedPathsList, RemovesEveryEqualEntryAndKeepsTheOrder) {
    struct Row {
        const char* name;
        Paths paths;
        const char* removed;
        Paths expected;
    };
    // Entries are compared as exact strings, so removing /a leaves /A and /a/ in place. Equal
    // copies go together: /x, /y, /x without /x is just /y.
    const Row rows[] = {
        {"only", {"/a"}, "/a", {}},
        {"middle", {"/a", "/b", "/c"}, "/b", {"/a", "/c"}},
        {"caseAndSlashDiffer", {"/A", "/a", "/a/"}, "/a", {"/A", "/a/"}},
        {"twice", {"/x", "/y", "/x"}, "/x", {"/y"}},
        {"absent", {"/x"}, "/z", {"/x"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExcludedPathsList::removing(row.paths, row.removed), row.expected);
    }
    EXPECT_EQ(ExcludedPathsList::content({}), ExcludedPathsList::Content::emptyBox);
    EXPECT_EQ(ExcludedPathsList::content({"/a"}), ExcludedPathsList::Content::rows);
}

TEST(ExcludedPathsList, TheSettingsBindingSavesTheWholeRecordWithOneFieldReplaced) {
    tavrin::testing::InMemorySettings settings;
    settings.edit([](TavrinSettings& s) {
        s.excludedSearchPaths = {"/a", "/b"};
        s.appLanguage = "en";
    });
    int saves = 0;
    int notices = 0;
    // Subscribed after the first edit, so that edit is not counted and one set must give exactly
    // one save.
    auto counting = settings.settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++saves; });
    const auto binding = ExcludedPathsList::settingsBinding(settings);
    auto changes = binding.changes([&] { ++notices; });
    EXPECT_EQ(binding.get(), (Paths{"/a", "/b"}));
    binding.set({"/b"});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(settings.settings().excludedSearchPaths, (Paths{"/b"}));
    // Replacing the paths must not lose the language stored beside them.
    EXPECT_EQ(settings.settings().appLanguage, "en");
}

} // namespace
