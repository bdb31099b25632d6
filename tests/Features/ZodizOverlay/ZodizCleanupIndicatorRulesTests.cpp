/*
 * Runs one table of progress values, from plain fractions to negatives, infinities and
 * not-a-number, through the cleanup percent, text, ring and label rules, and checks that they
 * agree on each.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizCleanupIndicatorRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

namespace Rules = ZodizCleanupIndicatorRules;

const platform::Locale english("en_US");

TEST(ZodizCleanupIndicatorRules, WholePercentRoundsDownAndStaysInRange) {
    // A NaN compares false with everything, so clamping by comparison alone could let it through;
    // the table wants 0 for it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double progress;
        int percent;
        const char* text;
        // Clamped to 0..1 but not floored: 0.004 keeps a ring of 0.004 while its percent is 0, and
        // 1.7 gives 1.
        double ring;
    };
    const Case cases[] = {
        {"zero", 0, 0, "0%", 0},
        {"negative", -0.2, 0, "0%", 0},
        {"below one percent", 0.004, 0, "0%", 0.004},
        {"not rounded to nearest", 0.999, 99, "99%", 0.999},
        {"a third", 1.0 / 3, 33, "33%", 1.0 / 3},
        {"done", 1, 100, "100%", 1},
        {"past done", 1.7, 100, "100%", 1},
        {"not a number", nan, 0, "0%", 0},
        {"infinite", inf, 100, "100%", 1},
        {"negative infinite", -inf, 0, "0%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::wholePercent(c.progress), c.percent);
        EXPECT_EQ(Rules::percentText(c.progress, english), c.text);
        EXPECT_DOUBLE_EQ(Rules::ringProgress(c.progress), c.ring);
        // The ring's label carries the same number as the text beside it.
        EXPECT_NE(Rules::ringLabel(c.progress).find(std::to_string(c.percent)), std::string::npos)
            << Rules::ringLabel(c.progress);
    }
}

} // namespace
