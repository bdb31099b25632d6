/*
 * Pins down how found items become the detailed results: which sections show, which category is
 * current, and what its checkbox, total and badge say. Most tests build items with the item
 * helper, pass them through Rules::summaries and then ask for one category's summary or for the
 * visible categories. Group membership, note keys and paddings are checked directly, without
 * items. The tables carry a name per row, which is printed when that row fails.
 */
#include "Features/Cleaner/ViewModels/CleanerDetailedResultsRules.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Rules = CleanerDetailedResultsRules;
using Group = Rules::Group;
using C = CleanerCategory;
using Mark = TavrinCheckboxMark;

// Only the category, size, selection and risk vary between items. They all share one id and one
// path, so no expectation here may depend on telling two items apart by those.
CleanerItem item(C category, std::int64_t size, bool selected = false, CleanupRisk risk = CleanupRisk::safe) {
    return CleanerItem("ID", "x", std::nullopt, {}, "/home/user/x", size, category, selected, std::nullopt,
                       risk, false, false, std::nullopt, {}, {});
}

// Runs the same two steps for each caller: items are first summed up per category, then reduced to
// the categories that have something to show.
std::vector<C> visibleOf(const std::vector<CleanerItem>& items) {
    return Rules::visible(Rules::summaries(items));
}

TEST(CleanerDetailedResultsRules, GroupsFollowTheCategoryAlone) {
    const std::vector<std::pair<Group, std::vector<C>>> table = {
        {Group::safe, {C::userCaches, C::browserCache, C::userLogs, C::incompleteDownloads}},
        {Group::review, {C::diskImages, C::largeFiles, C::systemTrash}},
        {Group::developer,
         {C::xcodeDerivedData, C::xcodeDeviceSupport, C::xcodeArchives, C::xcodeCaches, C::simulators,
          C::packageCaches, C::projectArtifacts}},
    };
    // Counts the table's entries so that it can be held against the full list of categories
    // afterwards.
    std::size_t listed = 0;
    for (const auto& [group, categories] : table) {
        for (const C category : categories) {
            EXPECT_EQ(Rules::group(category), group) << CleanerCategories::rawValue(category);
            ++listed;
        }
    }
    // The table lists 4 + 3 + 7 = 14 categories. One that is added to allCases but not to the
    // table makes the counts differ, so its group cannot go undecided.
    EXPECT_EQ(listed, CleanerCategories::allCases().size());

    // A caution item of a safe category stays in the safe group.
    const std::vector<CleanerItem> items = {
        item(C::largeFiles, 5), item(C::userCaches, 1, false, CleanupRisk::caution), item(C::simulators, 2)};
    // The items come in as largeFiles, userCaches, simulators, yet userCaches has to come out
    // first. The order of the visible categories therefore does not follow the order of the items.
    const auto visible = visibleOf(items);
    EXPECT_EQ(visible, (std::vector<C>{C::userCaches, C::largeFiles, C::simulators}));
    EXPECT_EQ(Rules::categories(Group::safe, visible), (std::vector<C>{C::userCaches}));
    EXPECT_EQ(Rules::categories(Group::review, visible), (std::vector<C>{C::largeFiles}));
    EXPECT_EQ(Rules::categories(Group::developer, visible), (std::vector<C>{C::simulators}));
}

// The developer section has to show even for an empty result, while the other two need at least
// one item in a category of theirs. With just a systemTrash item, review shows and safe does not.
TEST(CleanerDetailedResultsRules, OnlyTheDeveloperSectionShowsWithoutItems) {
    struct Case {
        const char* name;
        std::vector<CleanerItem> items;
        bool safe, review, developer;
    };
    const Case cases[] = {
        {"nothing found", {}, false, false, true},
        {"caches and large files", {item(C::userCaches, 1), item(C::largeFiles, 1)}, true, true, true},
        {"the Trash only", {item(C::systemTrash, 1)}, false, true, true},
    };
    for (const auto& c : cases) {
        const auto visible = visibleOf(c.items);
        EXPECT_EQ(Rules::showsSection(Group::safe, visible), c.safe) << c.name;
        EXPECT_EQ(Rules::showsSection(Group::review, visible), c.review) << c.name;
        EXPECT_EQ(Rules::showsSection(Group::developer, visible), c.developer) << c.name;
    }
}

// Each row is judged for userLogs alone, so a userCaches item in it must change nothing: 1'000'000
// selected plus 500'000 unselected gives 1'500'000, without the 7 bytes of the cache. In the last
// row the maximum plus 5 has to stay at the maximum, since signed overflow would be undefined.
TEST(CleanerDetailedResultsRules, MarksAndTotalsCountEveryItemOfTheCategory) {
    struct Case {
        const char* name;
        std::vector<CleanerItem> items;
        Mark mark;
        bool allSelected;
        // What a click on the checkbox sets the items to: off and mixed both select, and on
        // deselects.
        bool clickSelects;
        std::int64_t total;
    };
    const Case cases[] = {
        {"none selected",
         {item(C::userLogs, 1), item(C::userLogs, 2), item(C::userLogs, 3)},
         Mark::off,
         false,
         true,
         6},
        {"one of three",
         {item(C::userLogs, 1, true), item(C::userLogs, 2), item(C::userLogs, 3)},
         Mark::mixed,
         false,
         true,
         6},
        {"all selected", {item(C::userLogs, 1, true), item(C::userLogs, 2, true)}, Mark::on, true, false, 3},
        {"unselected bytes count too",
         {item(C::userLogs, 1'000'000, true), item(C::userLogs, 500'000), item(C::userCaches, 7, true)},
         Mark::mixed,
         false,
         true,
         1'500'000},
        {"no items", {item(C::userCaches, 7, true)}, Mark::off, false, true, 0},
        {"the sum stops at the end",
         {item(C::userLogs, std::numeric_limits<std::int64_t>::max(), true), item(C::userLogs, 5, true)},
         Mark::on,
         true,
         false,
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        const auto& summary = Rules::summary(Rules::summaries(c.items), C::userLogs);
        EXPECT_EQ(Rules::mark(summary), c.mark) << c.name;
        EXPECT_EQ(Rules::allSelected(summary), c.allSelected) << c.name;
        // The click is derived from the mark, not from the items, so a mixed category is first
        // completed and is cleared by the click after that.
        EXPECT_EQ(Rules::selectionAfterClick(Rules::mark(summary)), c.clickSelects) << c.name;
        EXPECT_EQ(summary.totalBytes, c.total) << c.name;
    }
}

// The opened category is an input that the fallback does not replace. With simulators opened, the
// current one is browserCache while simulators has no items, and simulators again once it is back
// in the visible list. With nothing visible there is no current category, even though one was
// opened.
TEST(CleanerDetailedResultsRules, CurrentFallsBackToTheFirstVisibleAndReturnsToTheOpenedOne) {
    struct Case {
        const char* name;
        std::optional<C> opened;
        std::vector<C> visible;
        std::optional<C> current;
    };
    const Case cases[] = {
        {"nothing opened", std::nullopt, {C::userCaches, C::largeFiles}, C::userCaches},
        {"opened with items", C::largeFiles, {C::userCaches, C::largeFiles}, C::largeFiles},
        {"opened without items", C::simulators, {C::browserCache, C::largeFiles}, C::browserCache},
        {"its items come back", C::simulators, {C::browserCache, C::simulators}, C::simulators},
        {"nothing visible", C::simulators, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::current(c.opened, c.visible), c.current) << c.name;
    }
}

TEST(CleanerDetailedResultsRules, HighestRiskNamesTheBadge) {
    struct Case {
        const char* name;
        std::vector<CleanupRisk> risks;
        // The greatest risk among the category's items. It starts at safe, so a category without
        // items gets the safe badge too.
        CleanupRisk highest;
        Rules::RiskBadge badge;
    };
    const Case cases[] = {
        {"safe and caution",
         {CleanupRisk::safe, CleanupRisk::caution},
         CleanupRisk::caution,
         {"cleaner.detailed.risk.caution", TavrinBadgeKind::danger}},
        {"review only",
         {CleanupRisk::review},
         CleanupRisk::review,
         {"cleaner.detailed.risk.review", TavrinBadgeKind::neutral}},
        {"safe only",
         {CleanupRisk::safe},
         CleanupRisk::safe,
         {"cleaner.detailed.risk.safe", TavrinBadgeKind::success}},
        {"no items", {}, CleanupRisk::safe, {"cleaner.detailed.risk.safe", TavrinBadgeKind::success}},
    };
    for (const auto& c : cases) {
        std::vector<CleanerItem> items;
        for (const auto risk : c.risks) {
            // The size and selection stay fixed, which leaves the risk as the one thing that
            // differs between the rows.
            items.push_back(item(C::diskImages, 1, false, risk));
        }
        // Another category's caution item is not this one's risk.
        items.push_back(item(C::userLogs, 1, false, CleanupRisk::caution));
        // In the row without risks the list holds just the userLogs item, so this asks for a
        // category that has no items and still has to get an answer.
        const auto highest = Rules::summary(Rules::summaries(items), C::diskImages).highestRisk;
        EXPECT_EQ(highest, c.highest) << c.name;
        EXPECT_EQ(Rules::riskBadge(highest), c.badge) << c.name;
    }
}

TEST(CleanerDetailedResultsRules, TheDetailsPiecesAndTextsByCategoryAndSetting) {
    // Both rules have a single exception, and looping over all categories makes a newly added one
    // follow the common case unless this test is changed as well.
    for (const C category : CleanerCategories::allCases()) {
        EXPECT_EQ(Rules::hasSelectButton(category), category != C::systemTrash)
            << CleanerCategories::rawValue(category);
        EXPECT_EQ(Rules::showsBrowserScope(category), category == C::browserCache)
            << CleanerCategories::rawValue(category);
    }
    // The key names what the button will do, not the present state: true yields the deselect text.
    EXPECT_EQ(Rules::selectButtonKey(true), "cleanerWindow.deselectCategory");
    EXPECT_EQ(Rules::selectButtonKey(false), "cleanerWindow.selectCategory");
    // The flag chooses between two notes for the developer group, whereas the safe group keeps its
    // usual note even when the flag is false.
    EXPECT_EQ(Rules::noteKey(Group::developer, true), "cleaner.detailed.group.developer.note");
    EXPECT_EQ(Rules::noteKey(Group::developer, false), "cleaner.detailed.group.developer.off");
    EXPECT_EQ(Rules::noteKey(Group::safe, false), "cleaner.detailed.group.safe.note");
    EXPECT_EQ(Rules::topPadding(Group::safe), 4);
    EXPECT_EQ(Rules::topPadding(Group::review), 14);
    EXPECT_EQ(Rules::topPadding(Group::developer), 14);
    // Two equal values call for no write, so setting the mode to what it already is leaves the
    // stored setting alone.
    EXPECT_FALSE(Rules::writesDeveloperMode(true, true));
    EXPECT_TRUE(Rules::writesDeveloperMode(false, true));
}

} // namespace
