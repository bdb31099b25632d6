/*
 * Follows a disk reading on its way to the capacity bar and to the texts beside it. Rules::shares
 * turns the reading and the selected bytes into fractions of the total, or into nothing when there
 * is no usable total. Rules::bar then scales those fractions to a width, so a caller has to check
 * for missing shares before asking for a bar. The name and the free text are taken from the
 * reading on their own.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskBarRules.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerDiskBarRules;

// The name is optional so that a test can tell a volume without a name from one with an empty
// name.
CleanerDiskSpace disk(std::int64_t total, std::int64_t available, std::optional<std::string> name = "Home") {
    return CleanerDiskSpace{std::move(name), total, available};
}

struct BarCase {
    const char* what;
    std::optional<CleanerDiskSpace> disk;
    std::int64_t selected;
    // Fractions of the total, empty when the reading is missing or its total is not above 0, which
    // would leave nothing valid to divide by.
    std::optional<Rules::Shares> shares;
    // At a width of 200.
    Rules::Bar bar;
};

TEST(CleanerDiskBarRules, SharesAndCapsulesFollowTheReading) {
    const BarCase cases[] = {
        {"a usual reading", disk(1000, 400), 100, Rules::Shares{0.6, 0.1}, {{0, 200}, {0, 120}, {100, 20}}},
        {"nothing selected", disk(1000, 400), 0, Rules::Shares{0.6, 0}, {{0, 200}, {0, 120}, {120, 0}}},
        // Only the track is drawn.
        {"more available than the total",
         disk(1000, 1500),
         100,
         Rules::Shares{0, 0},
         {{0, 200}, {0, 0}, {0, 0}}},
        // As wide as the used part, from the leading edge.
        {"more selected than used",
         disk(1000, 700),
         500,
         Rules::Shares{0.3, 0.3},
         {{0, 200}, {0, 60}, {0, 60}}},
        {"a full volume", disk(1000, 0), 1000, Rules::Shares{1, 1}, {{0, 200}, {0, 200}, {0, 200}}},
        {"less than nothing available",
         disk(1000, -500),
         0,
         Rules::Shares{1, 0},
         {{0, 200}, {0, 200}, {200, 0}}},
        {"a negative selection",
         disk(1000, 500),
         -300,
         Rules::Shares{0.5, 0},
         {{0, 200}, {0, 100}, {100, 0}}},
        {"no reading", std::nullopt, 100, std::nullopt, {}},
        {"a total of 0", disk(0, 0), 100, std::nullopt, {}},
        {"a negative total", disk(-10, 0), 0, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shares = Rules::shares(c.disk, c.selected);
        // Has to stop the test on a mismatch, because the lines below read both optionals without
        // asking again.
        ASSERT_EQ(shares.has_value(), c.shares.has_value());
        if (!shares) {
            continue;
        }
        EXPECT_DOUBLE_EQ(shares->used, c.shares->used);
        EXPECT_DOUBLE_EQ(shares->selected, c.shares->selected);
        const auto bar = Rules::bar(*shares, 200);
        for (const auto& [got, want] : {std::pair{bar.track, c.bar.track}, std::pair{bar.used, c.bar.used},
                                        std::pair{bar.selected, c.bar.selected}}) {
            EXPECT_NEAR(got.x, want.x, 1e-9);
            EXPECT_NEAR(got.width, want.width, 1e-9);
        }
        // The selection never runs past the used part.
        EXPECT_NEAR(bar.selected.x + bar.selected.width, bar.used.width, 1e-9);
    }
}

TEST(CleanerDiskBarRules, TheFreeTextShowsOnlyWithAReadingAndTheNameFallsBack) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(Rules::name(disk(1000, 10, "Data")), "Data");
    EXPECT_EQ(Rules::name(disk(1000, 10, "")), loc("cleaner.hero.disk"));
    EXPECT_EQ(Rules::name(disk(1000, 10, std::nullopt)), loc("cleaner.hero.disk"));
    EXPECT_EQ(Rules::name(std::nullopt), loc("cleaner.hero.disk"));
    // A named volume without a capacity keeps its name.
    EXPECT_EQ(Rules::name(disk(0, 0, "Data")), "Data");

    // Sizes count in powers of ten, so 123'400'000'000 bytes read as 123.4 GB.
    EXPECT_EQ(Rules::freeText(disk(500'000'000'000, 123'400'000'000)),
              "123.4 GB " + loc("cleaner.hero.free", CleanerItem::format(500'000'000'000)));
    EXPECT_EQ(Rules::freeText(std::nullopt), std::nullopt);
    // A total of 0 gives no free text, although the same kind of reading still supplies a name
    // above.
    EXPECT_EQ(Rules::freeText(disk(0, 0)), std::nullopt);
}

} // namespace
