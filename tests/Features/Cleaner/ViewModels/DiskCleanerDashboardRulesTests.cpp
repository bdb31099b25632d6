/*
 * Checks the cleaner's card on the dashboard: finds are summed per category, ranked, and cut to as
 * many rows as the given room allows, with a line that counts the rest. The summary test runs
 * these steps together, the others check them one at a time. PrintTo lives in the same namespace
 * as CategoryTotal because googletest finds it by argument-dependent lookup, which is why the
 * unnamed namespace is closed and opened again around it.
 */
#include "Features/Cleaner/ViewModels/DiskCleanerDashboardRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

namespace Rules = DiskCleanerDashboardRules;
using Total = Rules::CategoryTotal;
using Body = Rules::Body;

// All items share one id, which is harmless because the totals look only at category and size.
CleanerItem item(CleanerCategory category, std::int64_t size) {
    return CleanerItem("ID", "x", std::nullopt, {}, "/home/user/x", size, category, false, std::nullopt,
                       CleanupRisk::safe, false, false, std::nullopt, {}, {});
}

} // namespace

namespace DiskCleanerDashboardRules {

// Failures name the category rather than print bytes.
void PrintTo(const CategoryTotal& total, std::ostream* out) {
    *out << "(" << CleanerCategories::rawValue(total.category) << ", " << total.bytes << ")";
}

} // namespace DiskCleanerDashboardRules

namespace {

TEST(DiskCleanerDashboardRules, TotalsAreSummedPerCategoryAndRankedByBytes) {
    const auto totals = Rules::categoryTotals({
        item(CleanerCategory::userLogs, 30),
        item(CleanerCategory::browserCache, 120),
        item(CleanerCategory::userLogs, 90),
        // Empty finds still make a category, last of all.
        item(CleanerCategory::diskImages, 0),
        item(CleanerCategory::largeFiles, 100),
        // Equal sums go by raw value, letter by letter: "Caché de
        // Navegadores" < "Cachés de apps" < "Registros de apps".
        item(CleanerCategory::userCaches, 120),
    });
    // The two log items add up to 30 + 90 = 120 and create a three-way tie. Logs came first in the
    // input but rank last of the three, so the order cannot be left over from the input.
    EXPECT_EQ(totals, (std::vector<Total>{{CleanerCategory::browserCache, 120},
                                          {CleanerCategory::userCaches, 120},
                                          {CleanerCategory::userLogs, 120},
                                          {CleanerCategory::largeFiles, 100},
                                          {CleanerCategory::diskImages, 0}}));
    EXPECT_TRUE(Rules::categoryTotals({}).empty());
    // A sum stops at the bound rather than wrapping to a negative size.
    const auto huge =
        Rules::categoryTotals({item(CleanerCategory::largeFiles, std::numeric_limits<std::int64_t>::max()),
                               item(CleanerCategory::largeFiles, 5)});
    // Adding 5 to the largest value would overflow a signed integer, which is undefined behaviour
    // in C++, so the sum has to be capped beforehand.
    EXPECT_EQ(huge.front().bytes, std::numeric_limits<std::int64_t>::max());
}

TEST(DiskCleanerDashboardRules, AScanHidesResultsAndTheFlagTellsEmptyFromUnscanned) {
    struct Case {
        bool hasItems;
        bool isScanning;
        bool hasScanned;
        Body body;
    };
    // A scan comes first, then the finds, and the scanned flag matters only when there are none.
    // Finds without that flag still give a summary.
    for (const auto& c : std::vector<Case>{
             {false, false, false, Body::prompt},
             {false, false, true, Body::nothingToClean},
             {true, false, false, Body::summary},
             {true, false, true, Body::summary},
             {true, true, false, Body::scanning},
             {false, true, true, Body::scanning},
         }) {
        EXPECT_EQ(Rules::body(c.hasItems, c.isScanning, c.hasScanned), c.body)
            << c.hasItems << c.isScanning << c.hasScanned;
    }
    EXPECT_TRUE(Rules::emptyState(Body::scanning).showsSpinner);
    EXPECT_EQ(Rules::emptyState(Body::prompt).systemImage, "internaldrive");
    EXPECT_EQ(Rules::emptyState(Body::nothingToClean).systemImage, "checkmark");
}

TEST(DiskCleanerDashboardRules, AShortCardListsFewerRowsRatherThanCuttingOne) {
    struct Case {
        std::size_t categories;
        double room;
        std::size_t rows;
    };
    // Three rows with a line below them take 93, and that line needs at least 18, so 111 is the
    // smallest room for three of five categories; at 110 one row goes. Exactly three categories
    // need no such line and fit in 92. One row stays even in a room of 10, but no categories give
    // no rows.
    for (const auto& c : std::vector<Case>{
             {5, 1000, 3},
             // Three rows and the count of the rest, squeezed to its text.
             {5, 111, 3},
             {5, 110, 2},
             // Without a rest to count three rows need no line under them.
             {3, 92, 3},
             {3, 91, 2},
             {5, 10, 1},
             {0, 100, 0},
         }) {
        EXPECT_EQ(Rules::rowsThatFit(c.categories, c.room), c.rows) << c.categories << " in " << c.room;
    }
    // The line takes what the rows leave over, kept between 18 and 26: 116 - 93 = 23, while 1000
    // is capped at 26 and 100 would leave just 7 and is raised to 18.
    EXPECT_EQ(Rules::moreLineHeight(3, 1000), 26);
    EXPECT_EQ(Rules::moreLineHeight(3, 116), 23);
    EXPECT_EQ(Rules::moreLineHeight(3, 100), 18);

    tavrin::testing::EnglishTexts texts;
    std::vector<CleanerItem> five;
    for (const auto category :
         {CleanerCategory::userCaches, CleanerCategory::userLogs, CleanerCategory::diskImages,
          CleanerCategory::largeFiles, CleanerCategory::systemTrash}) {
        five.push_back(item(category, 100));
    }
    // A room of 100 is below the 111 needed, so two rows remain and the line counts 5 - 2 = 3. The
    // dropped row moves into that count instead of disappearing.
    const auto squeezed = Rules::summary(five, 100);
    EXPECT_EQ(squeezed.rows.size(), 2U);
    EXPECT_EQ(squeezed.moreCategories, "3 more categories");
}

TEST(DiskCleanerDashboardRules, TheSummaryCountsEverythingAndListsThree) {
    tavrin::testing::EnglishTexts texts;
    // Without a room argument the list is limited only by its maximum of three rows.
    const auto one = Rules::summary({item(CleanerCategory::systemTrash, 2'000'000)});
    EXPECT_EQ(one.counts, "1 item \u00B7 1 category");
    EXPECT_EQ(one.total, CleanerItem::format(2'000'000));
    // No value rather than a text about zero categories, so the line is left out.
    EXPECT_EQ(one.moreCategories, std::nullopt);

    const auto five = Rules::summary({
        item(CleanerCategory::userCaches, 500),
        item(CleanerCategory::userLogs, 400),
        item(CleanerCategory::diskImages, 300),
        item(CleanerCategory::largeFiles, 200),
        item(CleanerCategory::largeFiles, 100),
        item(CleanerCategory::systemTrash, 0),
    });
    // The totals cover every item and not just the listed rows. The Trash item of 0 bytes adds
    // nothing to the 1500 but still counts as the sixth item and the fifth category.
    EXPECT_EQ(five.totalBytes, 1500);
    EXPECT_EQ(five.counts, "6 items \u00B7 5 categories");
    ASSERT_EQ(five.rows.size(), 3U);
    EXPECT_EQ(five.rows[0].category, CleanerCategory::userCaches);
    // Equal sums by raw value: "Archivos Grandes (>100MB)" before "Imágenes de disco".
    EXPECT_EQ(five.rows[2], (Total{CleanerCategory::largeFiles, 300}));
    // The remaining two are disk images, which lost the tie at 300, and the empty Trash.
    EXPECT_EQ(five.moreCategories, "2 more categories");
}

} // namespace
