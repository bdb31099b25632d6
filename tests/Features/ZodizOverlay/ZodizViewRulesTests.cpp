/*
 * Checks what the overlay shows for the awake state, quick actions, volume and brightness display
 * and header bar, as plain values returned by static rule functions, with nothing drawn. Inputs
 * such as the theme, locale, time zone and event are passed in, so each outcome follows from the
 * arguments and the loaded texts. Tests that compare localized text create an AppTexts object
 * first and keep it alive to the end. Most expectations go through the same loc keys or theme
 * fields as the rules, so a change of wording or palette does not break them, whereas a wrong
 * choice of key or colour does.
 */
#include "AppTextsFixture.h"
#include "Core/Localization/Loc.h"
#include "Features/ZodizOverlay/ViewModels/ZodizAwakeText.h"
#include "Features/ZodizOverlay/ViewModels/ZodizHeaderBarRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizSystemHUDRules.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using tavrin::testing::AppTexts;
using P = ZodizPage;

namespace {

// 2025-03-04 14:05:00 UTC, in seconds since 2001-01-01.
constexpr double kAfternoon = 762789900.0;

TEST(ZodizAwakeText, TellsOffOnAndOnUntilATimeOfDay) {
    AppTexts texts;
    const platform::Locale us("en_US");
    // Off wins over an end time: the time passed here must not show up in the text.
    EXPECT_EQ(ZodizAwakeText::status(false, kAfternoon, us, "UTC"), loc("widgets.caffeine.inactiveStatus"));
    EXPECT_EQ(ZodizAwakeText::status(true, std::nullopt, us, "UTC"), loc("widgets.caffeine.activeStatus"));
    const std::string until = ZodizAwakeText::status(true, kAfternoon, us, "UTC");
    EXPECT_EQ(until, loc("widgets.caffeine.activeUntil", ZodizAwakeText::shortTime(kAfternoon, us, "UTC")));
    // The digits and the PM marker are looked for separately, so the test does not depend on which
    // kind of space the locale data puts between them.
    EXPECT_NE(until.find("2:05"), std::string::npos) << until;
    EXPECT_NE(until.find("PM"), std::string::npos) << until;
    // An end time that is no number is no end time.
    EXPECT_EQ(ZodizAwakeText::status(true, std::numeric_limits<double>::quiet_NaN(), us, "UTC"),
              loc("widgets.caffeine.activeStatus"));
}

TEST(ZodizAwakeText, ShortTimeFollowsTheLocaleAndTheZoneWithoutADate) {
    struct Case {
        const char* locale;
        const char* zone;
        std::string expected;
    };
    // In early March Madrid is one hour ahead of UTC, so 14:05 becomes 15:05. Kolkata is five and
    // a half hours ahead, which gives 19:35 and shows that zones off the full hour work. Whole
    // strings are compared, so a date in the output would fail.
    const Case cases[] = {
        {"es_ES", "UTC", "14:05"},
        {"es_ES", "Europe/Madrid", "15:05"},
        {"en_GB", "Asia/Kolkata", "19:35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.zone);
        EXPECT_EQ(ZodizAwakeText::shortTime(kAfternoon, platform::Locale(c.locale), c.zone), c.expected);
    }
}

TEST(ZodizQuickActionRules, AwakeFaceNamesTheStateOnlyWhileOn) {
    AppTexts texts;
    // The status text is passed in ready made. It is kept in the status field even while off, but
    // joins the label only while on.
    const auto off = ZodizQuickActionRules::awakeFace(false, "apagado");
    EXPECT_EQ(off.symbol, "cup.and.saucer");
    EXPECT_EQ(off.label, loc("widgets.caffeine.title"));
    EXPECT_EQ(off.status, "apagado");
    EXPECT_FALSE(off.isActive);
    const auto on = ZodizQuickActionRules::awakeFace(true, "until 2:05");
    EXPECT_EQ(on.symbol, "cup.and.saucer.fill");
    EXPECT_EQ(on.label, loc("widgets.caffeine.title") + " · until 2:05");
    EXPECT_TRUE(on.isActive);
}

TEST(ZodizQuickActionRules, AwakeMenuAddsTurnOffBehindASeparatorWhileOn) {
    AppTexts texts;
    using Kind = ZodizQuickActionRules::AwakeMenuEntry::Kind;
    const auto off = ZodizQuickActionRules::awakeMenu(false);
    // The size is asserted, not just expected, because the lines below index into the vector and
    // must not run when entries are missing.
    ASSERT_EQ(off.size(), 3U);
    EXPECT_EQ(off[0].title, loc("widgets.caffeine.forOneHour"));
    // Durations are in seconds: 3600 is one hour and 7200 two. The entry that runs until turned
    // off has no duration at all, rather than zero.
    EXPECT_EQ(off[0].duration, 3600.0);
    EXPECT_EQ(off[1].duration, 7200.0);
    EXPECT_EQ(off[2].kind, Kind::untilOff);
    EXPECT_EQ(off[2].duration, std::nullopt);
    // The three duration entries come first in both states, so the extra pair starts at index 3.
    const auto on = ZodizQuickActionRules::awakeMenu(true);
    ASSERT_EQ(on.size(), 5U);
    EXPECT_EQ(on[3].kind, Kind::separator);
    EXPECT_EQ(on[4].kind, Kind::turnOff);
    EXPECT_EQ(on[4].title, loc("widgets.caffeine.turnOff"));
}

TEST(ZodizQuickActionRules, LockTellsAMissingPermissionAndFallsBackToItsPrompt) {
    AppTexts texts;
    EXPECT_EQ(ZodizQuickActionRules::lockLabel(true), loc("widgets.lock.title"));
    EXPECT_EQ(ZodizQuickActionRules::lockLabel(false),
              loc("widgets.lock.title") + " · " + loc("widgets.lock.needsAccessibility"));
    // The prompt is skipped only when both flags are true; either one being false is enough to
    // fall back to it.
    EXPECT_FALSE(ZodizQuickActionRules::lockFallsBackToPermission(true, true));
    EXPECT_TRUE(ZodizQuickActionRules::lockFallsBackToPermission(false, true));
    EXPECT_TRUE(ZodizQuickActionRules::lockFallsBackToPermission(true, false));
}

// Muting changes the symbol and its colour, yet the bar keeps its colour and the level stays at
// 0.4. A volume of zero without mute still gets the ordinary speaker symbol, so the level alone
// never looks like mute.
TEST(ZodizSystemHUDRules, SymbolAndColoursFollowTypeAndMuteNeverTheLevel) {
    const TavrinTheme& theme = TavrinTheme::dark();
    const auto& n = theme.neutrals;
    const TavrinRGB rest = theme.brandColors.rest;
    struct Case {
        const char* name;
        SystemHUDEvent event;
        std::string symbol;
        TavrinRGB symbolColor;
        TavrinRGB circle;
        TavrinRGB bar;
        bool togglesMute;
        // Expected levels are written as float literals because the event stores a float. 0.6F
        // widened to double is about 0.60000002, which EXPECT_DOUBLE_EQ would not accept as equal
        // to 0.6.
        double level;
    };
    // The brightness circle scales the alpha the rest colour already has by 0.18 instead of
    // replacing it, so a translucent theme colour would become fainter still.
    const Case cases[] = {
        {"volume",
         {HUDType::volume, 0.6F, false, 0},
         "speaker.wave.2.fill",
         n.textPrimary,
         n.control,
         n.textPrimary,
         true,
         0.6F},
        {"volume zero",
         {HUDType::volume, 0, false, 0},
         "speaker.wave.2.fill",
         n.textPrimary,
         n.control,
         n.textPrimary,
         true,
         0},
        {"muted keeps its level",
         {HUDType::volume, 0.4F, true, 0},
         "speaker.slash.fill",
         n.textSecondary,
         n.control,
         n.textPrimary,
         true,
         0.4F},
        {"brightness",
         {HUDType::brightness, 1, false, 0},
         "sun.max.fill",
         rest,
         rest.withAlpha(rest.alpha * 0.18),
         rest,
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = ZodizSystemHUDRules::face(c.event, theme);
        EXPECT_EQ(face.symbol, c.symbol);
        EXPECT_EQ(face.symbolColor, c.symbolColor);
        EXPECT_EQ(face.circleColor, c.circle);
        EXPECT_EQ(face.barColor, c.bar);
        EXPECT_EQ(face.togglesMute, c.togglesMute);
        EXPECT_DOUBLE_EQ(face.level, c.level);
    }
    // The face carries a lookup key here, not translated text, which is why this test needs no
    // loaded texts.
    EXPECT_EQ(ZodizSystemHUDRules::face({HUDType::volume, 0, false, 0}, theme).accessibilityKey,
              "music.volume");
    EXPECT_EQ(ZodizSystemHUDRules::face({HUDType::brightness, 0, false, 0}, theme).accessibilityKey,
              "hud.brightness");
}

TEST(ZodizSystemHUDRules, ALevelWrittenPastTheEventsClampIsMadeDrawable) {
    SystemHUDEvent event(HUDType::volume, 0.5F, false, 0);
    // Assigning the field directly skips the clamping done when the event is constructed, so the
    // rule has to cope with the raw value itself.
    event.value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ZodizSystemHUDRules::face(event, TavrinTheme::dark()).level, 0);
    // Infinity gives 0, not 1: values that are not finite are treated as no level, while finite
    // ones are clamped, -3 to 0 and 7 to 1. A clamp alone would turn infinity into a full bar and
    // could let NaN through.
    event.value = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ZodizSystemHUDRules::face(event, TavrinTheme::dark()).level, 0);
    event.value = -3;
    EXPECT_EQ(ZodizSystemHUDRules::face(event, TavrinTheme::dark()).level, 0);
    event.value = 7;
    EXPECT_EQ(ZodizSystemHUDRules::face(event, TavrinTheme::dark()).level, 1);
}

// Two separate rules meet here. Whether a title shows, and with it the padding of 10 or 8, depends
// on the number of tabs and the selection; the title's colour and weight depend on the selection
// alone. With three tabs, an unselected one thus has a title, in the secondary colour.
TEST(ZodizHeaderBarRules, TitlesShowForFewTabsOrTheSelectedOne) {
    const TavrinTheme& theme = TavrinTheme::dark();
    const auto& n = theme.neutrals;
    struct Case {
        const char* name;
        std::vector<P> pages;
        P active;
        // Both flag lists run parallel to pages and are indexed with the same i, so a new case
        // needs exactly one flag per page in each.
        std::vector<bool> titles;
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {"three: all titled",
         {P::music, P::text, P::pomodoro},
         P::text,
         {true, true, true},
         {false, true, false}},
        {"four: selected only",
         {P::music, P::text, P::cleaner, P::pomodoro},
         P::pomodoro,
         {false, false, false, true},
         {false, false, false, true}},
        {"active not shown: no title, no selection",
         {P::music, P::text, P::cleaner, P::pomodoro},
         P::fileShelf,
         {false, false, false, false},
         {false, false, false, false}},
        {"none", {}, P::music, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tabs = ZodizHeaderBarRules::tabs(c.pages, c.active, theme, TavrinAccentRole::brand);
        ASSERT_EQ(tabs.size(), c.pages.size());
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i].page, c.pages[i]);
            EXPECT_EQ(tabs[i].showsTitle, c.titles[i]) << i;
            EXPECT_EQ(tabs[i].isSelected, c.selected[i]) << i;
            EXPECT_EQ(tabs[i].horizontalPadding, c.titles[i] ? 10 : 8);
            EXPECT_EQ(tabs[i].titleColor, c.selected[i] ? n.textPrimary : n.textSecondary);
            EXPECT_EQ(tabs[i].titleIsStrong, c.selected[i]);
        }
    }
}

TEST(ZodizHeaderBarRules, SymbolColoursFollowSelectionContrastAndTheMusicAccent) {
    // This is a copy, so the changed player colour stays inside this test.
    TavrinTheme theme = TavrinTheme::dark();
    // A distinct colour makes it visible whether the music tab took its accent from the player or
    // from the brand.
    theme.player.text = TavrinRGB(0.9, 0.2, 0.1, 1);
    const auto& n = theme.neutrals;
    const std::vector<P> pages{P::music, P::text};
    // Returns the symbol colours in page order, music first and text second, whichever page is
    // active.
    const auto colours = [&](const TavrinTheme& t, P active, TavrinAccentRole role) {
        const auto tabs = ZodizHeaderBarRules::tabs(pages, active, t, role);
        return std::vector<TavrinRGB>{tabs[0].symbolColor, tabs[1].symbolColor};
    };
    EXPECT_EQ(colours(theme, P::music, TavrinAccentRole::artwork),
              (std::vector<TavrinRGB>{theme.player.text, n.textTertiary}));
    EXPECT_EQ(colours(theme, P::music, TavrinAccentRole::brand),
              (std::vector<TavrinRGB>{theme.brandColors.accentText, n.textTertiary}));
    // The artwork role affects the music tab only; a selected text tab still takes the brand
    // accent.
    EXPECT_EQ(colours(theme, P::text, TavrinAccentRole::artwork),
              (std::vector<TavrinRGB>{n.textTertiary, theme.brandColors.accentText}));
    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    // Higher contrast lifts an unselected symbol from the tertiary to the secondary text colour.
    // The neutrals of the first theme serve for comparison because the copy changes only the
    // contrast flag.
    EXPECT_EQ(colours(contrast, P::text, TavrinAccentRole::brand)[0], n.textSecondary);
    EXPECT_EQ(ZodizHeaderBarRules::lineColor(contrast), n.strongLine);
    EXPECT_EQ(ZodizHeaderBarRules::lineColor(theme), n.hairline);
}

TEST(ZodizHeaderBarRules, BatteryLevelsColoursAndPercentAtTheirBoundaries) {
    AppTexts texts;
    const TavrinTheme& theme = TavrinTheme::dark();
    const auto& n = theme.neutrals;
    struct Case {
        int percentage;
        bool charging;
        std::string symbol;
        TavrinRGB color;
    };
    // The symbol is the nearest quarter, so it switches between 12 and 13, 37 and 38, 62 and 63,
    // and 87 and 88. The warning colour has its own limit: 19 still warns, 20 does not. Charging
    // overrides both, so even 5 percent gets the bolt symbol without a warning.
    const Case cases[] = {
        {0, false, "battery.0", theme.brandColors.warningText},
        {12, false, "battery.0", theme.brandColors.warningText},
        {13, false, "battery.25", theme.brandColors.warningText},
        {19, false, "battery.25", theme.brandColors.warningText},
        {20, false, "battery.25", n.textSecondary},
        {37, false, "battery.25", n.textSecondary},
        {38, false, "battery.50", n.textSecondary},
        {62, false, "battery.50", n.textSecondary},
        {63, false, "battery.75", n.textSecondary},
        {87, false, "battery.75", n.textSecondary},
        {88, false, "battery.100", n.textSecondary},
        {5, true, "battery.100.bolt", n.textPrimary},
        {100, true, "battery.100.bolt", n.textPrimary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage);
        const auto battery = ZodizHeaderBarRules::battery(
            BatteryInfo(c.percentage, c.charging, c.charging, "Battery Power", true), 520, theme);
        ASSERT_TRUE(battery.has_value());
        EXPECT_EQ(battery->symbol, c.symbol);
        EXPECT_EQ(battery->color, c.color);
        EXPECT_DOUBLE_EQ(battery->fraction, c.percentage / 100.0);
        // The tooltip reads the same whether charging or not; only the accessibility label
        // mentions charging.
        EXPECT_EQ(battery->toolTip, loc("zodiz.battery", c.percentage));
        EXPECT_EQ(battery->accessibilityLabel, c.charging ? loc("zodiz.batteryCharging", c.percentage)
                                                          : loc("zodiz.battery", c.percentage));
    }
    // Here the finished English text is spelled out, since comparing loc with loc would also pass
    // if both sides returned the same wrong text.
    EXPECT_EQ(ZodizHeaderBarRules::battery(BatteryInfo(19, false, false, "Battery Power", true), 520, theme)
                  ->toolTip,
              "Battery: 19 %");
    // An unknown battery yields no face at all, so callers must check the result before reading
    // it.
    EXPECT_FALSE(ZodizHeaderBarRules::battery(BatteryInfo::unknown(), 520, theme).has_value());
    const BatteryInfo half(50, false, false, "Battery Power", true);
    // The limit of 470 is inclusive: 469.9 hides the percentage and 470 shows it.
    EXPECT_FALSE(ZodizHeaderBarRules::battery(half, 469.9, theme)->showsPercent);
    EXPECT_TRUE(ZodizHeaderBarRules::battery(half, 470, theme)->showsPercent);
}

TEST(ZodizHeaderBarRules, PinFaceFollowsThePin) {
    AppTexts texts;
    // The symbol shows the current state, but the label names what a click would do, so a pinned
    // overlay offers to unpin.
    const auto pinned = ZodizHeaderBarRules::pin(true);
    EXPECT_EQ(pinned.symbol, "pin.fill");
    EXPECT_EQ(pinned.label, loc("zodiz.unpin"));
    EXPECT_TRUE(pinned.isActive);
    const auto loose = ZodizHeaderBarRules::pin(false);
    EXPECT_EQ(loose.symbol, "pin.slash");
    EXPECT_EQ(loose.label, loc("zodiz.pin"));
    EXPECT_FALSE(loose.isActive);
}

} // namespace
