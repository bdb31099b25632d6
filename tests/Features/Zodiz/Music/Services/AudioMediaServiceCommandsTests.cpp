// Transport commands: optimistic at once, taken back when unconfirmed.
#include "AudioMediaServiceHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tavrin::testing::AudioMediaServiceHarness;
using Args = std::vector<std::string>;

TEST(AudioMediaServiceCommands, ACommandChangesTheStateAtOnceAndReachesTheAdapter) {
    // The command is a member pointer, so one body serves all three; each row starts from the
    // opposite of the state it expects.
    struct Case {
        const char* name;
        void (AudioMediaService::*command)();
        bool startsPlaying;
        bool playingAfter;
        const char* code;
    };
    const Case cases[] = {
        {"play", &AudioMediaService::play, false, true, "0"},
        {"pause", &AudioMediaService::pause, true, false, "1"},
        {"toggle", &AudioMediaService::togglePlayPause, true, false, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        h.reportTrack("Canción", c.startsPlaying, 40);
        (h.s().*c.command)();
        EXPECT_EQ(h.s().isPlaying().get(), c.playingAfter);
        // The clock carries its own playing flag, which has to change together with that of the
        // service.
        EXPECT_EQ(h.s().clock().isPlaying().get(), c.playingAfter);
        h.loop.runPending();
        EXPECT_EQ(h.runs("send"), (std::vector<Args>{{"send", c.code}}));
    }
}

TEST(AudioMediaServiceCommands, AConfirmedPlayStays) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", false, 40);
    h.s().play();
    // The confirming report comes within the wait of 2.5 s, and the five seconds after it go well
    // past its end, so a wait left running would show.
    h.loop.advance(1);
    h.reportTrack("Canción", true, 41);
    h.loop.advance(5);
    EXPECT_TRUE(h.s().isPlaying().get());
}

TEST(AudioMediaServiceCommands, AnUnconfirmedPlayIsTakenBackAfterItsWait) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", false, 40);
    h.s().play();
    // 2.4 s and then 2.6 s lie on either side of the end of the wait.
    h.loop.advance(2.4);
    EXPECT_TRUE(h.s().isPlaying().get());
    h.loop.advance(0.2);
    EXPECT_FALSE(h.s().isPlaying().get());
    EXPECT_DOUBLE_EQ(h.clockTime(), 40);
    EXPECT_DOUBLE_EQ(h.s().currentTime().get(), 40);
    // The intent went with it: a playing report is taken as it comes.
    h.reportTrack("Canción", true, 40);
    EXPECT_TRUE(h.s().isPlaying().get());
}

TEST(AudioMediaServiceCommands, AnUnconfirmedPauseResumesWhereThePlayerGotTo) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 40);
    h.s().pause();
    h.loop.advance(2.5);
    EXPECT_TRUE(h.s().isPlaying().get());
    // The player never paused, so its position ran on during the wait: 40 + 2.5 = 42.5.
    EXPECT_NEAR(h.clockTime(), 42.5, 1e-9);
}

TEST(AudioMediaServiceCommands, ABurstIsTakenBackOnceToTheStateBeforeItsFirstCommand) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", false, 40);
    h.s().play();
    h.loop.advance(0.8);
    h.s().pause();
    h.loop.advance(2.4);
    EXPECT_FALSE(h.s().isPlaying().get()) << "the first wait was replaced by the second";
    // The pause at 0.8 s moved the end of the wait from 2.5 s to 3.3 s, and this seek at 3.2 s
    // moves it to 5.7 s. What comes back then is the state before the play: paused at 40, not at
    // 90.
    h.s().seek(90);
    h.loop.advance(2.5);
    EXPECT_FALSE(h.s().isPlaying().get());
    EXPECT_DOUBLE_EQ(h.clockTime(), 40);
}

// Positions the player cannot take become the start of the track; the
// adapter gets the same position in whole microseconds.
TEST(AudioMediaServiceCommands, SeekShowsAndSendsAPositionThePlayerCanTake) {
    struct Case {
        const char* name;
        double target;
        double shown;
        const char* micros;
    };
    // The adapter takes whole microseconds: 75.5 s becomes 75500000. NaN and infinity have to be
    // caught before that conversion, as turning them into an integer is undefined in C++.
    const Case cases[] = {
        {"inside the track", 75.5, 75.5, "75500000"},
        {"before the start", -3, 0, "0"},
        {"not a number", std::nan(""), 0, "0"},
        {"infinitely far", std::numeric_limits<double>::infinity(), 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        // The duration is reported as 0, and 75.5 is still accepted, so a zero duration does not
        // act as an upper limit.
        h.reportTrack("Canción", false, 40, 0);
        h.s().seek(c.target);
        EXPECT_DOUBLE_EQ(h.s().currentTime().get(), c.shown);
        EXPECT_DOUBLE_EQ(h.clockTime(), c.shown);
        h.loop.runPending();
        EXPECT_EQ(h.runs("seek"), (std::vector<Args>{{"seek", c.micros}}));
    }
}

// Both skips keep the track playing and send their own codes, 4 for next and 5 for previous. The
// three seconds go past the wait that would take back an unconfirmed play or pause.
TEST(AudioMediaServiceCommands, SkipsStartTheTrackAtZeroAndAreNeverTakenBack) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 40);
    h.s().nextTrack();
    EXPECT_DOUBLE_EQ(h.s().currentTime().get(), 0);
    EXPECT_DOUBLE_EQ(h.clockTime(), 0);
    h.s().previousTrack();
    h.loop.advance(3);
    EXPECT_TRUE(h.s().isPlaying().get());
    EXPECT_EQ(h.runs("send"), (std::vector<Args>{{"send", "4"}, {"send", "5"}}));
}

// No track was reported, so there is no earlier state to return to and the press outlasts the
// wait.
TEST(AudioMediaServiceCommands, WithNothingShownACommandStaysAsPressed) {
    AudioMediaServiceHarness h;
    h.s().play();
    h.loop.advance(3);
    EXPECT_TRUE(h.s().isPlaying().get());
    EXPECT_EQ(h.runs("send"), (std::vector<Args>{{"send", "0"}}));
}

TEST(AudioMediaServiceCommands, WhileAScriptedPlayerIsShownCommandsGoToIt) {
    AudioMediaServiceHarness h;
    h.spotifyRuns();
    // Only a read gets track data; other operations get an empty reading, which still counts as an
    // answer, unlike nullopt.
    h.scripts.setHandler([](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
        platform::PlayerReading reading;
        if (request.operation == platform::PlayerOperation::readNowPlaying) {
            reading.playbackStatus = "Paused";
            reading.title = "De Spotify";
            reading.artist = "Grupo";
        }
        return reading;
    });
    // A record with no title from a player that is not playing leads the service to ask the
    // running streaming player. Its scripted answer sets the override, without which the play
    // below would go to the adapter.
    h.report({{"bundleIdentifier", AudioMediaServiceHarness::kPlayer}, {"playing", false}});
    h.runScripts();
    ASSERT_TRUE(h.s().playerOverride().app());

    h.s().play();
    h.runScripts();
    EXPECT_EQ(h.operations().back(), platform::PlayerOperation::play);
    EXPECT_EQ(h.scripts.requests().back().application, TrackInfo::kSpotifyBundleIdentifier);
    // The command must travel one way only; sending it through the adapter too would reach a
    // second player.
    EXPECT_TRUE(h.runs("send").empty());
    // Not confirmed by the session, so never taken back.
    h.loop.advance(1.9);
    EXPECT_TRUE(h.s().isPlaying().get());
}

} // namespace
