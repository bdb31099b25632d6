/*
 * Checks the rules behind the page's layout and its preview labels with tables of inputs and
 * expected results. One test covers the width at which a side column appears, the other how stored
 * names and a page count turn into display text.
 */
#include "Features/MainWindow/Zodiz/HubZodizNowRules.h"

#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

TEST(HubZodizNowColumns, TwoColumnsFromAContentWidthOf740) {
    struct Case {
        double pageWidth;
        std::optional<double> side;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The padding takes 48 in all, so 788 leaves 740. There 0.46 × 740 = 340.4 is held to 330,
    // which is why both wide rows expect the same width. Zero and NaN give no side column.
    const Case cases[] = {
        {787, std::nullopt}, // 739 inside the padding
        {788, 330.0},        // 740: 0.46 × 740 is already past the cap
        {1248, 330.0},       // very wide: the main column takes the rest
        {0, std::nullopt},   {nan, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageWidth);
        EXPECT_EQ(HubZodizNowRules::sideColumnWidth(c.pageWidth), c.side);
    }
}

TEST(HubZodizPreviewNames, KnownNamesElseTheDefaults) {
    tavrin::testing::AppTexts texts;
    struct Case {
        std::string given;
        std::string textSize;
        std::string colorMode;
    };
    // Each name goes through both lookups, so a size such as "compact" also shows that the colour
    // mode falls back to its default, and "accent" shows the reverse.
    const Case cases[] = {
        {"compact", "Compact", "From the cover"}, {"normal", "Normal", "From the cover"},
        {"large", "Large", "From the cover"},     {"accent", "Normal", "Accent color"},
        {"mono", "Normal", "Monochrome"},         {"", "Normal", "From the cover"},
        {"Large", "Normal", "From the cover"}, // names match case-sensitively
        {"huge", "Normal", "From the cover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(HubZodizNowRules::textSizeName(c.given), c.textSize);
        EXPECT_EQ(HubZodizNowRules::colorModeName(c.given), c.colorMode);
    }
    EXPECT_EQ(HubZodizNowRules::pageCountText(0), "None");
    EXPECT_EQ(HubZodizNowRules::pageCountText(4), "4");
    EXPECT_EQ(HubZodizNowRules::pageCountText(1234), "1234"); // no grouping
}

} // namespace
