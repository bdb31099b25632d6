/*
 * Checks the rules behind the music card without building a widget: layout sizes by width, texts,
 * speaker symbols, transport buttons and the volume under a pointer. Most tests are small tables
 * with values on and around the limits. The track's change key and the opening of apps through a
 * fake workspace are covered as well.
 */
#include "Features/Zodiz/Music/ZodizMusicCardRules.h"

#include "Core/Localization/Loc.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Support/ZodizServiceFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace Rules = ZodizMusicCardRules;
using Layout = Rules::LayoutClass;
using Control = Rules::TransportControl;
using tavrin::testing::sampleTrack;
using tavrin::testing::spotifyTrack;

TEST(ZodizMusicCardRules, WideFrom488WithItsSizes) {
    struct Case {
        double width;
        Layout layout;
        double cover;
        double icon;
        double symbol;
    };
    // The sizes follow from the cover's side: the icon is half of it and the symbol 0.28 of it, so
    // 116 gives 58 and 32.48, and 96 gives 48 and 26.88. The symbol is compared with a tolerance
    // because such products are not exact in binary.
    for (const Case& c :
         {Case{520, Layout::wide, 116, 58, 32.48}, Case{488, Layout::wide, 116, 58, 32.48},
          Case{487.5, Layout::narrow, 96, 48, 26.88}, Case{300, Layout::narrow, 96, 48, 26.88}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Rules::layoutClass(c.width), c.layout);
        EXPECT_EQ(Rules::coverSide(c.layout), c.cover);
        EXPECT_EQ(Rules::appIconSide(c.layout), c.icon);
        EXPECT_NEAR(Rules::placeholderSymbolSize(c.layout), c.symbol, 1e-9);
    }
    EXPECT_EQ(Rules::transportSpacing(Layout::wide), 18);
    EXPECT_EQ(Rules::transportSpacing(Layout::narrow), 12);
}

TEST(ZodizMusicCardRules, SubtitleAndEyebrow) {
    struct Case {
        const char* artist;
        const char* album;
        const char* subtitle;
    };
    for (const Case& c : {Case{"Artista", "", "Artista"}, Case{"Artista", "Disco", "Artista \u2014 Disco"},
                          Case{"", "Disco", " \u2014 Disco"}, Case{"", "", ""}}) {
        TrackInfo track = sampleTrack("Canción", c.artist);
        track.album = c.album;
        EXPECT_EQ(Rules::subtitle(track), c.subtitle);
    }

    TrackInfo track = sampleTrack();
    track.applicationName = "Reproductor";
    EXPECT_EQ(Rules::eyebrowText(track, true, Layout::wide),
              "Reproductor \u00b7 " + loc("music.state.playing"));
    EXPECT_EQ(Rules::eyebrowText(track, false, Layout::wide),
              "Reproductor \u00b7 " + loc("music.state.paused"));
    EXPECT_EQ(Rules::eyebrowText(track, true, Layout::narrow), "Reproductor");
    // If a lookup gave the same text for both states, the comparisons above would still pass,
    // since they build their expectation from the same lookup.
    EXPECT_NE(loc("music.state.playing"), loc("music.state.paused"));
    EXPECT_EQ(Rules::openAppLabel(track), loc("music.openApp", std::string("Reproductor")));
    // Guards the label in the same way: a translation that lost its placeholder would match itself
    // above, yet never mention the app.
    EXPECT_NE(Rules::openAppLabel(track).find("Reproductor"), std::string::npos);
}

TEST(ZodizMusicCardRules, ChangeKeyIsTitleAndArtistAndNoneWithoutATitle) {
    TrackInfo track = sampleTrack("Canción", "Artista");
    // The literal is split because a hex escape takes in as many hex digits as follow it. Written
    // in one piece, the A of "Artista" would become part of \x1f.
    EXPECT_EQ(track.changeKey(), std::string("Canción\x1f"
                                             "Artista"));
    track.album = "Otro disco";
    EXPECT_EQ(track.changeKey(), std::string("Canción\x1f"
                                             "Artista"))
        << "the album is no part of it";
    // The separator keeps title and artist apart: these two differ.
    EXPECT_NE(sampleTrack("ab", "c").changeKey(), sampleTrack("a", "bc").changeKey());
    // Only an empty title means no key, even when the artist is known. A title of one space still
    // counts, as nothing is trimmed.
    EXPECT_EQ(sampleTrack("", "Artista").changeKey(), std::nullopt);
    EXPECT_EQ(sampleTrack(" ", "").changeKey(), std::string(" \x1f"));
}

TEST(ZodizMusicCardRules, SpeakerSymbolByLevel) {
    struct Case {
        float level;
        const char* symbol;
    };
    // Each band includes its lower limit: 0.33 already shows two waves and 0.66 three. The slashed
    // speaker is for zero alone, so a level of 0.01 still gets a wave.
    for (const Case& c : {Case{0.0F, "speaker.slash.fill"}, Case{0.01F, "speaker.wave.1.fill"},
                          Case{0.2F, "speaker.wave.1.fill"}, Case{0.33F, "speaker.wave.2.fill"},
                          Case{0.5F, "speaker.wave.2.fill"}, Case{0.66F, "speaker.wave.3.fill"},
                          Case{1.0F, "speaker.wave.3.fill"}}) {
        EXPECT_STREQ(Rules::speakerSymbol(c.level), c.symbol) << c.level;
    }
}

TEST(ZodizMusicCardRules, StreamingTracksGetShuffleAndRepeat) {
    EXPECT_EQ(Rules::transportControls(spotifyTrack()),
              (std::vector{Control::shuffle, Control::previous, Control::playPause, Control::next,
                           Control::repeat}));
    // The plain sample track gets three buttons, as checked below, so the identifier alone must be
    // enough to bring the number to five.
    TrackInfo byIdentifier = sampleTrack();
    byIdentifier.bundleIdentifier = TrackInfo::kSpotifyBundleIdentifier;
    EXPECT_EQ(Rules::transportControls(byIdentifier).size(), 5U);
    TrackInfo browser = sampleTrack();
    browser.appType = MusicAppType::browser("Firefox");
    browser.bundleIdentifier = "org.mozilla.firefox";
    EXPECT_EQ(Rules::transportControls(browser),
              (std::vector{Control::previous, Control::playPause, Control::next}));
    EXPECT_EQ(Rules::transportControls(sampleTrack()).size(), 3U);

    EXPECT_STREQ(Rules::playGlyph(true), "pause.fill");
    EXPECT_EQ(Rules::playGlyphOffset(true), 0);
    EXPECT_STREQ(Rules::playGlyph(false), "play.fill");
    EXPECT_EQ(Rules::playGlyphOffset(false), 1.5);
}

TEST(ZodizMusicCardRules, InlineVolumeOnlyNarrowWhileOpenOrShownByTheHUD) {
    struct Case {
        Layout layout;
        bool open;
        bool temporary;
        bool shows;
    };
    for (const Case& c : {Case{Layout::narrow, false, false, false}, Case{Layout::narrow, true, false, true},
                          Case{Layout::narrow, false, true, true}, Case{Layout::wide, true, true, false}}) {
        EXPECT_EQ(Rules::showsInlineVolume(c.layout, c.open, c.temporary), c.shows)
            << c.open << " " << c.temporary;
    }
}

TEST(ZodizMusicCardRules, VolumeUnderThePointerAndNoneWithoutAWidth) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        double width;
        std::optional<float> level;
    };
    // Positions beyond the bar stop at its ends: 200 of 84 gives 1 and -10 gives 0. The infinite
    // width is refused for the same reason as zero, because 5 / inf is 0 and would silence the
    // output.
    for (const Case& c : {Case{21, 84, 0.25F}, Case{84, 84, 1.0F}, Case{200, 84, 1.0F}, Case{-10, 84, 0.0F},
                          Case{0, 84, 0.0F},
                          // A bar laid out with no width: x / 0 is not a level,
                          // and a level read as 0 would mute the output.
                          Case{0, 0, std::nullopt}, Case{5, 0, std::nullopt}, Case{5, -1, std::nullopt},
                          Case{nan, 84, std::nullopt}, Case{5, inf, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(c.x) + " of " + std::to_string(c.width));
        EXPECT_EQ(Rules::volumeForPointer(c.x, c.width), c.level);
    }
}

TEST(ZodizMusicCardRules, OpenAppOpensOnlyWhatIsInstalled) {
    platform::testing::FakeWorkspace workspace;
    workspace.installed["com.spotify.client"] = {"/usr/share/applications/spotify.desktop", "Spotify",
                                                 nullptr};
    EXPECT_TRUE(Rules::openApp(workspace, "com.spotify.client"));
    EXPECT_FALSE(Rules::openApp(workspace, "com.apple.Music"));
    // A single entry shows two things: the app is opened by the path registered for it, and the
    // failed call for the app that is not installed asked the workspace to open nothing.
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"open /usr/share/applications/spotify.desktop"}));
}

} // namespace
