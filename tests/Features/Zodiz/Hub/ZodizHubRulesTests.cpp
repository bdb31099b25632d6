/*
 * Checks the rules behind the hub without building a widget: times as text, the timeline's
 * fraction, the status sentence, the preview's choice, the eyebrow's key and the hero's sizes.
 * Number and flag rules run through tables of independent cases, with limits and odd values among
 * them. Status and preview are asked again after each change to a fake service or context, so the
 * steps of those tests build on one another.
 */
#include "Features/Zodiz/Hub/ZodizHubClock.h"
#include "Features/Zodiz/Hub/ZodizHubRules.h"

#include "Core/Modules/TavrinContext.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Support/ZodizServiceFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace tavrin::testing;
using Kind = TavrinZodizPreviewLayout::Kind;

constexpr double inf = std::numeric_limits<double>::infinity();
// Compares false with everything, itself included, so a check such as x < 0 lets it through and
// the rules have to catch it separately.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TrackInfo track(std::string title = "Song", double duration = 200) {
    TrackInfo info;
    info.title = std::move(title);
    info.artist = "Artist";
    info.duration = duration;
    return info;
}

TEST(ZodizHubClockTest, ReadsWholeMinutesAndSeconds) {
    // Fractions are cut, not rounded, so 0.999 stays 0:00. Infinity reads 0:00, while 1e300 is
    // finite and is held at the largest signed 64-bit count: 9223372036854775807 =
    // 153722867280912930 * 60 + 7.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {59.9, "0:59"},
        {61, "1:01"},
        {3600, "60:00"},
        {3725.9, "62:05"},
        {-5, "0:00"},
        {nan, "0:00"},
        {inf, "0:00"},
        {-inf, "0:00"},
        {0.999, "0:00"},
        {600, "10:00"},
        // Past the range of whole seconds: held at the last count that fits.
        {1e300, "153722867280912930:07"},
        {9223372036854775808.0, "153722867280912930:07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZodizHubClock::text(c.seconds), c.text) << c.seconds;
    }
}

TEST(ZodizHubRulesTest, TimelineFractionIsBoundedAndNeedsALength) {
    // The time is clamped to the track: 250 of 200 gives 1, -3 gives 0 and infinity gives 1. A
    // length that is zero, negative, NaN or infinite gives 0 whatever the time.
    const struct {
        double time;
        double duration;
        double fraction;
    } cases[] = {
        {50, 200, 0.25}, {250, 200, 1}, {-3, 200, 0}, {nan, 200, 0}, {inf, 200, 1},
        {50, 0, 0},      {50, -1, 0},   {50, nan, 0}, {50, inf, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZodizHubRules::timelineFraction(c.time, c.duration), c.fraction)
            << c.time << " / " << c.duration;
    }
    EXPECT_FALSE(ZodizHubRules::showsTimeline(0));
    EXPECT_FALSE(ZodizHubRules::showsTimeline(-1));
    EXPECT_FALSE(ZodizHubRules::showsTimeline(nan));
    EXPECT_TRUE(ZodizHubRules::showsTimeline(0.5));
}

TEST(ZodizHubRulesTest, PositionLabelNamesElapsedThenTotal) {
    AppTexts texts;
    EXPECT_EQ(ZodizHubRules::timelineAccessibilityLabel(65, 3725), "Position 1:05 of 62:05");
}

TEST(ZodizHubRulesTest, StatusNamesThePlayerOrFallsBack) {
    AppTexts texts;
    FakeAudioMediaService audio;
    EXPECT_EQ(ZodizHubRules::status(audio), "Nothing playing");

    audio.play(track(), true);
    EXPECT_EQ(ZodizHubRules::status(audio), "Playing in the player");
    audio.activeAppName().set("Rhythm <b>Box</b>");
    EXPECT_EQ(ZodizHubRules::status(audio), "Playing in Rhythm <b>Box</b>");
    // The name set above stays in effect, so just the verb changes.
    audio.isPlaying().set(false);
    EXPECT_EQ(ZodizHubRules::status(audio), "Paused in Rhythm <b>Box</b>");
    // An empty name is the name the service knows; it is not replaced.
    audio.activeAppName().set(std::string());
    EXPECT_EQ(ZodizHubRules::status(audio), "Paused in ");
    // A name with a percent sign is an argument, never a format.
    audio.activeAppName().set("100%s");
    EXPECT_EQ(ZodizHubRules::status(audio), "Paused in 100%s");
    EXPECT_EQ(ZodizHubRules::openLabel(), "Open Notch");
}

TEST(ZodizHubRulesTest, PreviewPrefersTheFocusClockThenMusic) {
    FakeAudioMediaService audio;
    TavrinContext context;
    EXPECT_EQ(ZodizHubRules::previewStatus(audio, context).kind, Kind::idle);

    TrackInfo withCover = track();
    withCover.artwork = std::make_shared<platform::RGBAImage>(platform::RGBAImage{1, 1, {1, 2, 3, 255}});
    audio.play(withCover, false);
    ZodizHubRules::PreviewState music = ZodizHubRules::previewStatus(audio, context);
    EXPECT_EQ(music.kind, Kind::music);
    // Comparing shared pointers compares addresses, so the state has to pass on the very same
    // image and not a copy of it.
    EXPECT_EQ(music.artwork, withCover.artwork);
    EXPECT_FALSE(music.isPlaying);
    audio.play(track(), true);
    music = ZodizHubRules::previewStatus(audio, context);
    EXPECT_EQ(music.artwork, nullptr);
    EXPECT_TRUE(music.isPlaying);

    // The session flag is left alone in this context, so the clock by itself decides. It outranks
    // playing music and stays in place when the track goes.
    context.focusClock.set(TavrinFocusClock{0.4, "12:00", true, true});
    const ZodizHubRules::PreviewState focus = ZodizHubRules::previewStatus(audio, context);
    EXPECT_EQ(focus.kind, Kind::focus);
    EXPECT_DOUBLE_EQ(focus.progress, 0.4);
    EXPECT_EQ(focus.time, "12:00");
    EXPECT_TRUE(focus.isRest);
    audio.play(std::nullopt);
    EXPECT_EQ(ZodizHubRules::previewStatus(audio, context).kind, Kind::focus);
}

TEST(ZodizHubRulesTest, EyebrowFirstMatchWins) {
    // The order is track, focus, playing: without a track the other two flags change nothing, and
    // with one {true, true, false} still gives the focusing key.
    const struct {
        bool hasTrack, isFocusing, isPlaying;
        const char* key;
    } cases[] = {
        {false, false, false, "hub.zodiz.now.music"},  {false, true, true, "hub.zodiz.now.music"},
        {true, true, false, "hub.zodiz.now.focusing"}, {true, true, true, "hub.zodiz.now.focusing"},
        {true, false, true, "hub.zodiz.now.playing"},  {true, false, false, "hub.zodiz.now.paused"},
    };
    for (const auto& c : cases) {
        // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
        EXPECT_STREQ(ZodizHubRules::eyebrowKey(c.hasTrack, c.isFocusing, c.isPlaying), c.key)
            << c.hasTrack << c.isFocusing << c.isPlaying;
    }
}

TEST(ZodizHubRulesTest, HeroTakesTheLargestCoverThatFits) {
    // Both limits leave 210 beside cover and gap: 420 - 184 - 26 and 372 - 136 - 26. Below 372 the
    // 104 cover is the last resort, even at 100, where it can't fit, and for NaN.
    const struct {
        double width;
        double side;
        double gap;
    } cases[] = {
        {800, 184, 26}, {420, 184, 26}, {419.5, 136, 26}, {372, 136, 26},
        {371, 104, 18}, {332, 104, 18}, {100, 104, 18},   {nan, 104, 18},
    };
    for (const auto& c : cases) {
        const ZodizHubRules::HeroVariant variant = ZodizHubRules::heroVariant(c.width);
        EXPECT_EQ(variant.side, c.side) << c.width;
        EXPECT_EQ(variant.gap, c.gap) << c.width;
    }
    EXPECT_DOUBLE_EQ(ZodizHubRules::heroGlowOpacity(TavrinAppearance::light), 0.16);
    EXPECT_DOUBLE_EQ(ZodizHubRules::heroGlowOpacity(TavrinAppearance::dark), 0.26);
    EXPECT_DOUBLE_EQ(ZodizHubRules::heroGlowOpacity(TavrinAppearance::liquid), 0.26);
}

} // namespace
