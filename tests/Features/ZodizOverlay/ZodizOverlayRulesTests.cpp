/*
 * Checks the rules that pick the overlay's content, colours and measures by calling them with
 * plain values and comparing the results. No state change is driven here; the first test alone
 * needs the harness, for its registry of modules and pages. Rules that choose among many cases are
 * written as tables, one named row for each situation, so a changed priority shows up as the row
 * that fails.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"

#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

using tavrin::testing::OverlayHarness;
using R = ZodizOverlayRules;
using S = ZodizState;
using P = ZodizPage;
using A = TavrinAccentRole;

namespace {

TEST(ZodizOverlayRules, MusicCountsOnlyWithATrackOnAPageThatMayShow) {
    OverlayHarness h;
    EXPECT_TRUE(R::isMusicActive(h.registry, h.registry.layout(), true));
    EXPECT_FALSE(R::isMusicActive(h.registry, h.registry.layout(), false));
    h.registry.setPageVisible("music", false);
    EXPECT_FALSE(R::isMusicActive(h.registry, h.registry.layout(), true));
    // Shown again first, so that the inactive module alone explains the false that follows.
    h.registry.setPageVisible("music", true);
    h.registry.setActive(TavrinModuleID::zodiz, false);
    EXPECT_FALSE(R::isMusicActive(h.registry, h.registry.layout(), true));
}

// Expanded, the open page decides: artwork on the music page while music is active, otherwise
// brand. Closed or as a HUD, active music gives artwork unless a pomodoro runs under focus
// priority. Music and pomodoro together therefore give brand with "focus" and artwork with
// "music".
TEST(ZodizOverlayRules, AccentFollowsTheOpenPageOrTheClosedPriority) {
    struct Case {
        const char* name;
        S state;
        P page;
        bool music;
        bool pomodoro;
        const char* mode;
        A expected;
    };
    const Case cases[] = {
        {"open on music", S::expanded, P::music, true, true, "focus", A::artwork},
        {"open on music without a track", S::expanded, P::music, false, false, "focus", A::brand},
        {"open elsewhere", S::expanded, P::text, true, false, "focus", A::brand},
        {"closed, focus leads", S::closed, P::music, true, true, "focus", A::brand},
        {"closed, music leads in music mode", S::closed, P::text, true, true, "music", A::artwork},
        {"closed, no pomodoro", S::closed, P::pomodoro, true, false, "focus", A::artwork},
        {"hud like closed", S::hud, P::music, true, true, "focus", A::brand},
        {"hud, nothing playing", S::hud, P::music, false, false, "music", A::brand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R::accentRole(c.state, c.page, c.music, c.pomodoro, c.mode), c.expected);
    }
}

TEST(ZodizOverlayRules, TintFollowsThePageWhateverTheState) {
    // A copy of its own, because the test changes a colour and the dimming flag below.
    TavrinTheme theme = TavrinTheme::dark();
    theme.player.primary = TavrinRGB(0.1, 0.7, 0.3, 1);
    EXPECT_EQ(R::tintColor(P::pomodoro, false, theme), theme.brandColors.accent);
    EXPECT_EQ(R::tintColor(P::music, true, theme), theme.player.primary);
    // No tint is an empty optional and not a fallback colour, so callers must handle it.
    EXPECT_EQ(R::tintColor(P::music, false, theme), std::nullopt);
    EXPECT_EQ(R::tintColor(P::text, true, theme), std::nullopt);
    EXPECT_TRUE(R::isDimmed(theme, true));
    theme.dimsDuringFocus = false;
    EXPECT_FALSE(R::isDimmed(theme, true));
}

TEST(ZodizOverlayRules, LightEffectNeedsTheSettingAndFullMotion) {
    const TavrinTheme& theme = TavrinTheme::dark();
    TavrinSettings settings;
    // Default settings leave the effect off, even with both of the last arguments true.
    EXPECT_EQ(R::lightEffect(settings, false, theme, true, true), std::nullopt);
    settings.artworkParticlesEnabled = true;
    // The second argument alone turns an enabled effect off again.
    EXPECT_EQ(R::lightEffect(settings, true, theme, true, true), std::nullopt);
    struct Case {
        const char* stored;
        ZodizLightEffect::Style style;
    };
    // A stored name without a style of its own, such as Pulse, falls back to particles instead of
    // dropping the effect.
    for (const auto& c :
         {Case{"waves", ZodizLightEffect::Style::waves}, Case{"aurora", ZodizLightEffect::Style::aurora},
          Case{"Pulse", ZodizLightEffect::Style::particles}, Case{"", ZodizLightEffect::Style::particles}}) {
        SCOPED_TRACE(c.stored);
        settings.lightEffectStyle = c.stored;
        const auto effect = R::lightEffect(settings, false, theme, true, false);
        // ASSERT ends the test on an empty result, since the lines after it dereference the
        // optional.
        ASSERT_TRUE(effect.has_value());
        EXPECT_EQ(effect->style, c.style);
        EXPECT_EQ(effect->colors, (std::vector<TavrinRGB>{theme.accentVivid, theme.accentVividEnd}));
        EXPECT_FALSE(effect->isActive);
    }
    // Active takes both of the last arguments. With one of them false the effect still exists, so
    // a view can keep it without running it.
    EXPECT_TRUE(R::lightEffect(settings, false, theme, true, true)->isActive);
    EXPECT_FALSE(R::lightEffect(settings, false, theme, false, true)->isActive);
}

// In the hud state a notice beats the HUD band, and with neither the expanded content shows. The
// other two states ignore both flags.
TEST(ZodizOverlayRules, ContentPageAreaAndBottomItemFirstMatchWins) {
    using C = R::Content;
    EXPECT_EQ(R::content(S::hud, true, true), C::noticeBand);
    EXPECT_EQ(R::content(S::hud, false, true), C::hudBand);
    EXPECT_EQ(R::content(S::hud, false, false), C::expanded);
    EXPECT_EQ(R::content(S::expanded, true, true), C::expanded);
    EXPECT_EQ(R::content(S::closed, true, true), C::closed);

    using PA = R::PageArea;
    EXPECT_EQ(R::pageArea({P::music, P::text}, P::text), PA::page);
    EXPECT_EQ(R::pageArea({}, P::text), PA::noPages);
    // A page missing from a list that has others is told apart from having no pages at all.
    EXPECT_EQ(R::pageArea({P::music}, P::text), PA::empty);

    using B = R::BottomItem;
    // Both events carry the same level, so the differing results on the music page come from the
    // kind of event alone.
    const SystemHUDEvent volume(HUDType::volume, 0.5F, false, 0);
    const SystemHUDEvent brightness(HUDType::brightness, 0.5F, false, 0);
    struct Case {
        const char* name;
        bool notice;
        bool visible;
        std::optional<SystemHUDEvent> event;
        P page;
        B expected;
    };
    const Case cases[] = {
        {"notice over a visible HUD", true, true, volume, P::text, B::noticeCapsule},
        {"volume on another page", false, true, volume, P::text, B::hudBar},
        {"volume on the music page", false, true, volume, P::music, B::none},
        {"brightness on the music page", false, true, brightness, P::music, B::hudBar},
        {"HUD hidden", false, false, volume, P::text, B::none},
        {"no event", false, true, std::nullopt, P::text, B::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R::bottomItem(c.notice, c.visible, c.event, c.page), c.expected);
    }
}

TEST(ZodizOverlayRules, MeasuresWithAndWithoutACameraHousing) {
    EXPECT_EQ(R::zodizHeight(std::nullopt), 34);
    EXPECT_EQ(R::zodizHeight(32.0), 32);
    // The panel exceeds the notch by 88 in width and 44 in height: 200 + 88 = 288 and 32 + 44 =
    // 76.
    EXPECT_EQ(R::panelSize({200, 32}), (platform::Size{288, 76}));
    EXPECT_EQ(R::panelSize({520, 220}), (platform::Size{608, 264}));
    EXPECT_EQ(R::clipRadius(S::closed), 14);
    EXPECT_EQ(R::clipRadius(S::expanded), 20);
    EXPECT_EQ(R::clipRadius(S::hud), 20);
    EXPECT_EQ(R::bandTopSpacer(false, 34), 0);
    EXPECT_EQ(R::bandTopSpacer(true, 32), 32);
    // Without a housing the passed height of 34 has no say and the padding is 16.
    EXPECT_EQ(R::expandedTopPadding(false, 34), 16);
    EXPECT_EQ(R::expandedTopPadding(true, 34), 34);
    EXPECT_EQ(R::expandedFrame({520, 220}, false, 32), (platform::Size{520, 220}));
    // A housing adds its height to the frame, 220 + 32 = 252, and leaves the width alone.
    EXPECT_EQ(R::expandedFrame({520, 220}, true, 32), (platform::Size{520, 252}));
    EXPECT_EQ(R::pageAvailableWidth({520, 220}), 488);
}

} // namespace
