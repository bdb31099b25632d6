/*
 * Checks how many rows of a long list should be built, both while scrolling and when one given row
 * has to be reached.
 */
#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"

#include <gtest/gtest.h>

namespace {

namespace Lazy = ClipboardLazyRows;

TEST(ClipboardLazyRows, ABatchMoreOnlyWhenTheUserNearsTheLastRowBuilt) {
    // More rows are built once maximum - offset is no larger than page: 1200 - 1000 = 200 is
    // enough to go from 24 to 48. The result never exceeds total, even when more rows than that
    // were built before.
    const struct {
        const char* name;
        std::size_t built, total;
        int offset, maximum, page;
        std::size_t expected;
    } cases[] = {
        {"at the top of a long list", 24, 5000, 0, 1200, 200, 24},
        {"less than a page left below", 24, 5000, 1001, 1200, 200, 48},
        {"exactly a page left", 24, 5000, 1000, 1200, 200, 48},
        {"rows shorter than the view", 24, 5000, 0, 0, 200, 48},
        {"the last batch is smaller", 4990, 5000, 900, 900, 200, 5000},
        {"everything built", 30, 30, 500, 500, 200, 30},
        {"fewer entries than built", 24, 10, 0, 0, 200, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lazy::extended(c.built, c.total, c.offset, c.maximum, c.page), c.expected) << c.name;
    }
}

TEST(ClipboardLazyRows, ReachingARowBuildsItAndABatchAfter) {
    EXPECT_EQ(Lazy::reaching(24, 3, 5000), 24U);
    // Rows count from 0, so reaching row 24 takes 25 rows, and a batch is added on top.
    EXPECT_EQ(Lazy::reaching(24, 24, 5000), 24U + 1 + Lazy::batch);
    EXPECT_EQ(Lazy::reaching(24, 4999, 5000), 5000U);
    EXPECT_EQ(Lazy::reaching(24, 5, 4), 4U);
}

} // namespace
