/*
 * Checks the pure display rules of the bottom HUD bar: which symbol, level, percent text and
 * colours come out for a given event or theme. Events come from one helper, which lets a test set
 * a level outside 0 to 1. Two tests walk tables of cases, and the others assert single values
 * directly. The tests share just a constant locale, so they can run in any order.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizBottomHUDBarRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace Rules = ZodizBottomHUDBarRules;

// The service clamps what it builds; these tests write the open field after
// construction, as any other producer of an event could.
SystemHUDEvent event(HUDType type, float value, bool isMuted = false) {
    SystemHUDEvent e(type, 0, isMuted, 0);
    e.value = value;
    return e;
}

// Pins the locale so that expected strings such as "60%" don't depend on the settings of the
// machine running the tests.
const platform::Locale english("en_US");

TEST(ZodizBottomHUDBarRules, SymbolFollowsTheTypeTheLevelInThirdsAndMute) {
    struct Case {
        HUDType type;
        float value;
        bool muted;
        const char* symbol;
    };
    // Rows sit on both sides of each switch: for volume, 0.2 gives one wave, 0.5 two and 0.7
    // three, while 0.01 shows that any sound above zero leaves the slashed symbol. Brightness has
    // a single switch near one third, between 0.3 and 0.34.
    const Case cases[] = {
        {HUDType::volume, 0, false, "speaker.slash.fill"},
        {HUDType::volume, 0.6F, true, "speaker.slash.fill"},
        {HUDType::volume, 0.01F, false, "speaker.wave.1.fill"},
        {HUDType::volume, 0.2F, false, "speaker.wave.1.fill"},
        {HUDType::volume, 0.5F, false, "speaker.wave.2.fill"},
        {HUDType::volume, 0.7F, false, "speaker.wave.3.fill"},
        {HUDType::volume, 1, false, "speaker.wave.3.fill"},
        {HUDType::brightness, 0, false, "sun.min.fill"},
        {HUDType::brightness, 0.3F, false, "sun.min.fill"},
        {HUDType::brightness, 0.34F, false, "sun.max.fill"},
        {HUDType::brightness, 1, false, "sun.max.fill"},
        // Brightness has no mute of its own.
        {HUDType::brightness, 0.8F, true, "sun.max.fill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << rawValue(c.type) << " " << c.value << (c.muted ? " muted" : ""));
        EXPECT_EQ(Rules::iconName(event(c.type, c.value, c.muted)), c.symbol);
    }
}

TEST(ZodizBottomHUDBarRules, ALevelThatIsNotANumberShowsAsSilenceNotGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        HUDType type;
        float value;
        double level;
        const char* symbol;
        const char* percent;
    };
    // Infinity counts as not a number and falls to 0, whereas a finite excess is clamped: 7
    // becomes 1 and reads "100%".
    const Case cases[] = {
        {"nan volume", HUDType::volume, nan, 0, "speaker.slash.fill", "0%"},
        {"nan brightness", HUDType::brightness, nan, 0, "sun.min.fill", "0%"},
        {"infinite volume", HUDType::volume, inf, 0, "speaker.slash.fill", "0%"},
        {"negative infinite brightness", HUDType::brightness, -inf, 0, "sun.min.fill", "0%"},
        {"above full", HUDType::volume, 7, 1, "speaker.wave.3.fill", "100%"},
        {"below silence", HUDType::volume, -0.4F, 0, "speaker.slash.fill", "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = event(c.type, c.value);
        // Exact comparison works here because the expected levels are just 0 and 1.
        EXPECT_EQ(Rules::level(e), c.level);
        EXPECT_EQ(Rules::iconName(e), c.symbol);
        EXPECT_EQ(Rules::percentText(e, english), c.percent);
    }
}

TEST(ZodizBottomHUDBarRules, MutedVolumeStillShowsItsLevel) {
    const auto e = event(HUDType::volume, 0.6F, true);
    EXPECT_EQ(Rules::percentText(e, english), "60%");
    // The level is a double made from a float, and 0.6F widens to about 0.60000002, hence the
    // tolerance.
    EXPECT_NEAR(Rules::level(e), 0.6, 1e-6);
}

TEST(ZodizBottomHUDBarRules, ColoursByTypeAndAppearance) {
    const auto& dark = TavrinTheme::dark();
    EXPECT_EQ(Rules::symbolColor(dark, HUDType::volume), dark.textSecondary());
    EXPECT_EQ(Rules::symbolColor(dark, HUDType::brightness), dark.rest());
    EXPECT_EQ(Rules::levelColor(dark, HUDType::volume), dark.textPrimary());
    EXPECT_EQ(Rules::levelColor(dark, HUDType::brightness), dark.rest());
    EXPECT_EQ(Rules::percentColor(dark), dark.textPrimary());

    EXPECT_EQ(Rules::shadowOpacity(TavrinTheme::light()), 0.12);
    EXPECT_EQ(Rules::shadowOpacity(TavrinTheme::dark()), 0.35);
    EXPECT_EQ(Rules::shadowOpacity(TavrinTheme::liquid()), 0.35);

    // A copy, so that raising contrast leaves dark as it was for the hairline check below.
    TavrinTheme contrast = dark;
    contrast.increaseContrast = true;
    EXPECT_EQ(Rules::outlineColor(contrast), contrast.strongLine());
    EXPECT_EQ(Rules::outlineColor(dark), dark.hairline());
}

} // namespace
