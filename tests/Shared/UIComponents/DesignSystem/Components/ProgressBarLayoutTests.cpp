/*
 * Checks the pure geometry, colour and spoken-text helpers behind the progress bar, with no view
 * involved. The value goes through the same limits in the geometry and in the spoken percentage:
 * below zero and NaN count as 0, above one counts as 1. Fill width and knob position are then
 * derived from that fraction and the bar's size. Colours come from a theme, an accent role and an
 * optional override.
 */
#include "Shared/UIComponents/DesignSystem/Components/ProgressBarLayout.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

namespace L = ProgressBarLayout;

// NaN appears only as an input: it compares unequal to itself, so an expected NaN could not pass
// EXPECT_DOUBLE_EQ.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ProgressBarLayout, ValuesAreClampedAndNotANumberShowsAsZero) {
    struct Case {
        double value;
        double fraction;
    };
    const Case cases[] = {{-0.5, 0}, {0, 0}, {0.42, 0.42}, {1, 1}, {3, 1}, {nan, 0}, {inf, 1}, {-inf, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(L::fraction(c.value), c.fraction) << c.value;
    }
}

TEST(ProgressBarLayout, AKnobMakesTheBarAtLeastTenHigh) {
    EXPECT_EQ(L::frameHeight(4, true), 10);
    EXPECT_EQ(L::frameHeight(10, true), 10);
    EXPECT_EQ(L::frameHeight(12, true), 12);
    EXPECT_EQ(L::frameHeight(4, false), 4);
    EXPECT_EQ(L::frameHeight(-2, false), 0);
}

// A value above zero gets at least the bar's height as width: 0.001 of 200 is 0.2, raised to 4.
// Zero stays at 0, so an empty bar shows no dot.
TEST(ProgressBarLayout, FillGrowsWithTheValueButNeverShowsAsASliver) {
    struct Case {
        const char* name;
        double value;
        double height;
        double width;
    };
    const Case cases[] = {
        {"empty", 0, 4, 0},
        {"below zero", -1, 4, 0},
        {"not a number", nan, 4, 0},
        {"tiny shows a dot as wide as the bar is high", 0.001, 4, 4},
        {"tiny on a bar framed for the knob", 0.001, 10, 10},
        {"proportional", 0.5, 4, 100},
        {"full", 1, 4, 200},
        {"beyond full", 7, 4, 200},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(L::fillWidth(200, c.value, c.height), c.width) << c.name;
    }
    // A bar narrower than it is high keeps its fill inside the track.
    EXPECT_DOUBLE_EQ(L::fillWidth(3, 0.1, 4), 3);
}

TEST(ProgressBarLayout, KnobCentresOnTheFillEndAndStaysInside) {
    EXPECT_DOUBLE_EQ(L::knobX(200, 0), 0);
    EXPECT_DOUBLE_EQ(L::knobX(200, 0.01), 0);
    EXPECT_DOUBLE_EQ(L::knobX(200, 0.5), 95);
    EXPECT_DOUBLE_EQ(L::knobX(200, 1), 190);
    EXPECT_DOUBLE_EQ(L::knobX(200, 5), 190);
    EXPECT_DOUBLE_EQ(L::knobX(200, nan), 0);
}

TEST(ProgressBarLayout, FillColoursFollowTheOverrideRoleAndStyle) {
    const TavrinTheme& dark = TavrinTheme::dark();
    const TavrinRGB red{1, 0, 0, 1};
    EXPECT_EQ(L::fillColors(dark, TavrinAccentRole::brand, red), std::make_pair(red, red));
    EXPECT_EQ(L::fillColors(dark, TavrinAccentRole::brand, std::nullopt),
              std::make_pair(dark.brandColors.accent, dark.brandColors.accentEnd));
    EXPECT_EQ(L::fillColors(dark, TavrinAccentRole::artwork, std::nullopt),
              dark.progressColors(TavrinAccentRole::artwork));

    // The plain style replaces both gradient ends with the primary text colour, whatever the role.
    TavrinTheme plain = TavrinTheme::light();
    plain.progressStyle = TavrinProgressStyle::plain;
    for (const auto role : {TavrinAccentRole::brand, TavrinAccentRole::artwork}) {
        EXPECT_EQ(L::fillColors(plain, role, std::nullopt),
                  std::make_pair(plain.neutrals.textPrimary, plain.neutrals.textPrimary));
    }
    EXPECT_EQ(L::trackColor(plain), plain.neutrals.track);
    EXPECT_EQ(L::knobColor(plain), plain.neutrals.textPrimary);
}

TEST(ProgressBarLayout, SpokenValueIsTheClampedWholePercentageInTheLocale) {
    const platform::Locale english("en_US");
    const platform::Locale spanish("es_ES");
    EXPECT_EQ(L::accessibilityValue(0.42, english), "42%");
    // Spanish puts a no-break space before the percent sign, so an ordinary space would fail here.
    EXPECT_EQ(L::accessibilityValue(0.42, spanish), "42\u00A0%");
    EXPECT_EQ(L::accessibilityValue(0, english), "0%");
    EXPECT_EQ(L::accessibilityValue(-3, english), "0%");
    EXPECT_EQ(L::accessibilityValue(1.7, english), "100%");
    EXPECT_EQ(L::accessibilityValue(nan, english), "0%");
}

} // namespace
