/*
 * Checks the sizes of the three button kinds and the animation steps of the spinner. A height is
 * resolved first, from the caller's request or from the kind and its context (notch or window).
 * Caption style, padding and minimum width then follow from that height and from whether there is
 * a title. The spinner functions are separate and depend only on the time and the spoke.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSpinnerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Kind = TavrinButtonMetrics::Kind;

// A requested height counts only if it is finite and above zero; anything else falls back to the
// default for kind and context. A usable request is not adjusted, so 22 stays 22 although the
// secondary default in a window is 28.
TEST(TavrinButtonMetricsTests, HeightsFollowTheContextUnlessTheCallerGivesAUsableOne) {
    struct Case {
        const char* name;
        Kind kind;
        bool isWindow;
        std::optional<double> requested;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"primary notch", Kind::primary, false, std::nullopt, 34},
        {"primary window", Kind::primary, true, std::nullopt, 32},
        {"secondary notch", Kind::secondary, false, std::nullopt, 30},
        {"secondary window", Kind::secondary, true, std::nullopt, 28},
        {"icon notch", Kind::icon, false, std::nullopt, 26},
        {"icon window", Kind::icon, true, std::nullopt, 28},
        {"given wins in the notch", Kind::primary, false, 40, 40},
        {"given wins in the window", Kind::secondary, true, 22, 22},
        {"zero falls back", Kind::primary, false, 0, 34},
        {"negative falls back", Kind::icon, true, -5, 28},
        {"NaN falls back", Kind::secondary, false, nan, 30},
        {"infinity falls back", Kind::primary, true, std::numeric_limits<double>::infinity(), 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(TavrinButtonMetrics::resolvedHeight(c.kind, c.isWindow, c.requested), c.expected);
    }
}

// The smaller caption applies at 28 and no longer at 30, while the padding stays at 14 for both.
// Without a title the padding drops to 0 and the minimum width becomes the resolved height: 34 in
// the notch, 32 in a window.
TEST(TavrinButtonMetricsTests, PrimaryCaptionStyleAndPaddingFollowTheHeight) {
    struct Case {
        const char* name;
        bool isWindow;
        std::optional<double> height;
        bool hasTitle;
        TavrinTextStyle title;
        double padding;
        double minimumWidth;
    };
    const Case cases[] = {
        {"notch default", false, std::nullopt, true, TavrinTextStyle::bodyStrong, 14, 0},
        {"window default", true, std::nullopt, true, TavrinTextStyle::bodyStrong, 14, 0},
        {"28 is low", false, 28, true, TavrinTextStyle::calloutStrong, 14, 0},
        {"30 is not", true, 30, true, TavrinTextStyle::bodyStrong, 14, 0},
        {"symbol only in the notch is square", false, std::nullopt, false, TavrinTextStyle::bodyStrong, 0,
         34},
        {"symbol only in the window is square", true, std::nullopt, false, TavrinTextStyle::bodyStrong, 0,
         32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = TavrinButtonMetrics::primary(c.isWindow, c.height, c.hasTitle, false);
        EXPECT_EQ(layout.titleStyle, c.title);
        EXPECT_DOUBLE_EQ(layout.horizontalPadding, c.padding);
        EXPECT_DOUBLE_EQ(layout.minimumWidth, c.minimumWidth);
        EXPECT_DOUBLE_EQ(layout.spacing, 7);
        EXPECT_EQ(layout.symbolStyle, TavrinTextStyle::system(11, TavrinFontWeight::bold));
        EXPECT_DOUBLE_EQ(layout.cornerRadius, 10);
    }
    // A symbol-only face is as wide as high, however narrow its symbol.
    const auto square = TavrinButtonMetrics::primary(false, std::nullopt, false, false);
    EXPECT_DOUBLE_EQ(square.idealWidth(11), 34);
    const auto captioned = TavrinButtonMetrics::primary(false, std::nullopt, true, true);
    EXPECT_TRUE(captioned.fillsWidth);
    // 60 of content plus 14 of padding on each side.
    EXPECT_DOUBLE_EQ(captioned.idealWidth(60), 88);
}

// The limit for a low button differs from the primary one: here 28 already gets the normal
// caption, and only 26 is low. A low secondary button also narrows its padding from 12 to 9.
TEST(TavrinButtonMetricsTests, SecondaryCaptionStyleAndPaddingFollowTheHeight) {
    struct Case {
        const char* name;
        bool isWindow;
        std::optional<double> height;
        TavrinTextStyle title;
        double padding;
    };
    const Case cases[] = {
        {"26 is low", false, 26, TavrinTextStyle::calloutStrong, 9},
        {"window default 28", true, std::nullopt, TavrinTextStyle::bodyMedium, 12},
        {"notch default 30", false, std::nullopt, TavrinTextStyle::bodyMedium, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = TavrinButtonMetrics::secondary(c.isWindow, c.height, true, false);
        EXPECT_EQ(layout.titleStyle, c.title);
        EXPECT_DOUBLE_EQ(layout.horizontalPadding, c.padding);
        EXPECT_DOUBLE_EQ(layout.spacing, 6);
        EXPECT_EQ(layout.symbolStyle, TavrinTextStyle::system(11, TavrinFontWeight::semibold));
    }
    const auto symbolOnly = TavrinButtonMetrics::secondary(true, std::nullopt, false, false);
    EXPECT_DOUBLE_EQ(symbolOnly.horizontalPadding, 0);
    // The symbol is 11 wide, but the face is widened to the window height of 28 and stays square.
    EXPECT_DOUBLE_EQ(symbolOnly.idealWidth(11), 28);
}

TEST(TavrinButtonMetricsTests, IconSymbolIsAWholePointShareOfTheDiameter) {
    struct Case {
        double diameter;
        double symbol;
    };
    // 26 × 0.42 = 10.92, 28 × 0.42 = 11.76, 25 × 0.42 = 10.5 (away from zero).
    const Case cases[] = {{26, 11}, {28, 12}, {25, 11}, {40, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        EXPECT_DOUBLE_EQ(TavrinButtonMetrics::iconSymbolSize(c.diameter), c.symbol);
    }
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::iconDiameter(false, std::nullopt), 26);
    // A given diameter replaces the default here too.
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::iconDiameter(true, 36), 36);
}

// A width of 0 means the item is absent. Both present give 11 + 7 + 50 = 68; with one missing, the
// gap goes too, so a lone symbol or title stays centred.
TEST(TavrinButtonMetricsTests, ContentRowAddsTheGapOnlyBetweenTwoItems) {
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::contentWidth(11, 50, 7), 68);
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::contentWidth(0, 50, 7), 50);
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::contentWidth(16, 0, 7), 16);
    EXPECT_DOUBLE_EQ(TavrinButtonMetrics::contentWidth(0, 0, 7), 0);
}

// The lead reaches spoke 6 at time 0.5 and is back at 0 at 1.0, which fits twelve spokes to a
// turn. Negative and NaN times give spoke 0, so the result can still serve as a spoke number.
TEST(TavrinButtonMetricsTests, SpinnerLeadStepsRoundAndTheSpokesBehindFade) {
    EXPECT_EQ(TavrinSpinnerModel::leadingSpoke(0), 0);
    EXPECT_EQ(TavrinSpinnerModel::leadingSpoke(0.5), 6);
    EXPECT_EQ(TavrinSpinnerModel::leadingSpoke(1.0), 0);
    EXPECT_EQ(TavrinSpinnerModel::leadingSpoke(-3), 0);
    EXPECT_EQ(TavrinSpinnerModel::leadingSpoke(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_DOUBLE_EQ(TavrinSpinnerModel::spokeOpacity(6, 0.5), 1.0);
    // Spoke 7 is the next one the lead will reach, so it has faded the longest and is at the
    // minimum. Spokes 5 and 4 trail the lead, with the nearer one brighter.
    EXPECT_DOUBLE_EQ(TavrinSpinnerModel::spokeOpacity(7, 0.5), TavrinSpinnerModel::minimumOpacity);
    EXPECT_GT(TavrinSpinnerModel::spokeOpacity(5, 0.5), TavrinSpinnerModel::spokeOpacity(4, 0.5));
}

} // namespace
