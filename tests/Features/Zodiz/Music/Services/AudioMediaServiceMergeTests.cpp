// The merge of the session's snapshots into what the service shows.
#include "AudioMediaServiceHarness.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::AudioMediaServiceHarness;

TEST(AudioMediaServiceMerge, ShowsAReportedTrackWithItsPlayerAndPosition) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 10);

    const auto& track = h.s().currentTrack().get();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->title, "Canción");
    EXPECT_EQ(track->artist, "Artista");
    EXPECT_EQ(track->duration, 200);
    EXPECT_EQ(track->bundleIdentifier, AudioMediaServiceHarness::kPlayer);
    EXPECT_TRUE(h.s().isPlaying().get());
    EXPECT_EQ(h.s().activeBundleIdentifier().get(), AudioMediaServiceHarness::kPlayer);
    // No virtual time passes between the report and this read, so the position is exactly the
    // reported 10 s.
    EXPECT_DOUBLE_EQ(h.s().currentTime().get(), 10);
    // A fresh harness that took one report stands at generation 1. A report counted twice would
    // fail here.
    EXPECT_EQ(h.s().mediaRemoteGeneration(), 1);
}

// A playing report of the shown track moves the clock only when it is
// clearly off: a little behind is the report's lag, far behind is a seek.
TEST(AudioMediaServiceMerge, SameTrackReportsMoveThePlayingClockOnlyWhenClearlyOff) {
    struct Case {
        const char* name;
        double reportOffset; // report minus clock, seconds
        bool moves;
    };
    // The clock stands at 60 when the second report comes. A report of 57 or 62 leaves it alone,
    // while 53 or 63 moves it, so the limit lies between 3 and 7 s behind but between 2 and 3 s
    // ahead.
    const Case cases[] = {
        {"1 s behind", -1, false}, {"3 s behind", -3, false}, {"7 s behind", -7, true},
        {"2 s ahead", 2, false},   {"3 s ahead", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        h.reportTrack("Canción", true, 50);
        h.loop.advance(10);
        // No timeline is on screen in this test, so the clock is ticked by hand to take it from 50
        // to 60.
        h.s().clock().tick(std::nullopt, h.clock.now());
        ASSERT_DOUBLE_EQ(h.clockTime(), 60);

        h.reportTrack("Canción", true, 60 + c.reportOffset);
        EXPECT_DOUBLE_EQ(h.clockTime(), c.moves ? 60 + c.reportOffset : 60);
        // The tick moves only the clock, not the published time. That still reads 50 from the
        // first report unless the second one is accepted.
        EXPECT_DOUBLE_EQ(h.s().currentTime().get(), c.moves ? 60 + c.reportOffset : 50);
    }
}

// A report of 0.5 s against a clock at 95 is far more than 7 s behind, which would otherwise count
// as a seek. Being so close to the start makes the difference: the clock stays.
TEST(AudioMediaServiceMerge, AReportNearTheStartKeepsAClockWellIntoTheTrack) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 95);
    h.reportTrack("Canción", true, 0.5);
    EXPECT_DOUBLE_EQ(h.clockTime(), 95);
}

// Title and play state change at once, but the zero position is not believed. The clock keeps the
// 30 s it had under the previous track instead of jumping back to 0.
TEST(AudioMediaServiceMerge, APausedNewTrackAtZeroIsAnchoredWhereTheClockStood) {
    AudioMediaServiceHarness h;
    h.reportTrack("Primera", true, 30);
    h.reportTrack("Segunda", false, 0);
    EXPECT_EQ(h.s().currentTrack().get()->title, "Segunda");
    EXPECT_FALSE(h.s().isPlaying().get());
    EXPECT_DOUBLE_EQ(h.clockTime(), 30);
}

TEST(AudioMediaServiceMerge, AReportIsCarriedForwardFromItsTimestampUnlessImplausible) {
    struct Case {
        const char* name;
        double age;
        double expected;
    };
    // The reported position is 10 s in each row. An age of 2 s is added and gives 12. An age of
    // two days is dropped and leaves 10, and a timestamp 5 s ahead of now is dropped too instead
    // of giving 5.
    const Case cases[] = {{"2 s old", 2, 12}, {"two days old", 2 * 86400, 10}, {"from the future", -5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        auto record = h.track("Canción", true, 10, 0);
        // The field counts microseconds since the epoch, hence the factor 1e6. A negative age puts
        // the timestamp after the present.
        record["timestampEpochMicros"] = (h.epoch() - c.age) * 1e6;
        h.report(record);
        EXPECT_DOUBLE_EQ(h.s().currentTime().get(), c.expected);
    }
}

TEST(AudioMediaServiceMerge, AMissingDurationKeepsTheShownTracksButNotANewOnes) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 10, 180);
    // A duration of 0 means the report has none. For the same title the 180 s already shown stay,
    // while the new title below must not inherit them and ends at 0.
    h.reportTrack("Canción", true, 11, 0);
    EXPECT_EQ(h.s().currentTrack().get()->duration, 180);
    h.reportTrack("Otra", true, 0, 0);
    EXPECT_EQ(h.s().currentTrack().get()->duration, 0);
}

TEST(AudioMediaServiceMerge, AReportWithoutStateOrRateIsPausedAndKeepsTheRateAboveZero) {
    AudioMediaServiceHarness h;
    // The record leaves out both the play state and the rate, and its elapsed time of 5e6
    // microseconds puts the clock at 5 s.
    h.report({{"title", "Canción"},
              {"artist", "Artista"},
              {"bundleIdentifier", AudioMediaServiceHarness::kPlayer},
              {"elapsedTimeMicros", 5e6}});
    ASSERT_TRUE(h.s().currentTrack().get());
    EXPECT_FALSE(h.s().isPlaying().get());
    // Played from here at the rate left, which is 1.
    h.s().play();
    // One second at rate 1 takes the clock from 5 to 6. Had the missing rate been stored as 0, the
    // clock would stay at 5 after play.
    h.loop.advance(1);
    h.s().clock().tick(std::nullopt, h.clock.now());
    EXPECT_DOUBLE_EQ(h.clockTime(), 6);
}

// What the user pressed outweighs a contrary report for 1.2 s.
TEST(AudioMediaServiceMerge, TheUsersPlayOutweighsAPausedReportForAMoment) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", false, 10);
    h.s().play();
    h.loop.advance(0.5);
    h.reportTrack("Canción", false, 10);
    EXPECT_TRUE(h.s().isPlaying().get()) << "a paused report right after play";

    // Virtual time still stands 0.5 s after the press. The pause accepted below therefore cannot
    // be explained by the 1.2 s running out, only by this agreeing report.
    h.reportTrack("Canción", true, 10.5);
    EXPECT_TRUE(h.s().isPlaying().get());
    // The agreeing report ended the intent: a pause report now is taken.
    h.reportTrack("Canción", false, 10.5);
    EXPECT_FALSE(h.s().isPlaying().get());
}

TEST(AudioMediaServiceMerge, AContraryReportAfterTheIntentWindowIsTakenAsItComes) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", false, 10);
    h.s().play();
    // At 1.5 s the window of 1.2 s has passed with no agreeing report in between, so time alone
    // ends the intent.
    h.loop.advance(1.5);
    h.reportTrack("Canción", false, 10);
    EXPECT_FALSE(h.s().isPlaying().get());
}

TEST(AudioMediaServiceMerge, AnEmptySessionClearsEverythingAndNoSnapshotKeepsTheTrack) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 10);

    // A reading that finds nothing to report leaves the shown track.
    h.s().refreshCurrentTrack();
    // The first run lets the refresh start its read, and the run after the loop below delivers the
    // failed exits to the service.
    h.loop.runPending();
    for (const auto& read : h.session.runningWithVerb("get")) {
        read->exit(1);
    }
    h.loop.runPending();
    EXPECT_TRUE(h.s().currentTrack().get());

    // This record names a player but has no title. Unlike the failed read above, it is a real
    // answer saying that nothing plays, so track, state, player and both times are reset.
    h.report({{"bundleIdentifier", AudioMediaServiceHarness::kPlayer}, {"playing", false}});
    EXPECT_FALSE(h.s().currentTrack().get());
    EXPECT_FALSE(h.s().isPlaying().get());
    EXPECT_FALSE(h.s().activeBundleIdentifier().get());
    EXPECT_DOUBLE_EQ(h.s().currentTime().get(), 0);
    EXPECT_DOUBLE_EQ(h.clockTime(), 0);
}

// The scripted player shows the streaming player while the session is
// empty, and the session takes the notch back only when it plays or when
// the streaming player itself reports.
TEST(AudioMediaServiceMerge, AScriptedTakeoverEndsOnlyForAPlayingOrItsOwnReport) {
    struct Case {
        const char* name;
        std::string bundleIdentifier;
        bool playing;
        bool endsTakeover;
    };
    // Both the sender and the play state matter. A paused report from another app is the one
    // combination that leaves the scripted player on show.
    const Case cases[] = {
        {"another app, paused", "org.example.radio", false, false},
        {"the streaming player, paused", TrackInfo::kSpotifyBundleIdentifier, false, true},
        {"another app, playing", "org.example.radio", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        h.spotifyRuns();
        h.scripts.setHandler([](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
            if (request.operation != platform::PlayerOperation::readNowPlaying) {
                // Other operations get no answer, so what is shown can come only from the
                // now-playing reading.
                return std::nullopt;
            }
            platform::PlayerReading reading;
            reading.playbackStatus = "Playing";
            reading.title = "De Spotify";
            reading.artist = "Grupo";
            reading.lengthMicros = 240'000'000;
            reading.positionMicros = 20'000'000;
            return reading;
        });
        // The empty session is what hands the display over, and the scripts must then run before
        // the player's reading is shown.
        h.report({{"bundleIdentifier", AudioMediaServiceHarness::kPlayer}, {"playing", false}});
        h.runScripts();
        // The takeover has to be in place here. Otherwise the check for its end below would pass
        // without it having begun.
        ASSERT_TRUE(h.s().playerOverride().app());
        ASSERT_EQ(h.s().currentTrack().get()->title, "De Spotify");

        auto record = h.track("Del otro", c.playing, 5);
        // The harness fills in its own player by default, so the sender of the case is put in
        // before reporting.
        record["bundleIdentifier"] = c.bundleIdentifier;
        h.report(record);
        EXPECT_EQ(h.s().playerOverride().app().has_value(), !c.endsTakeover);
        EXPECT_EQ(h.s().currentTrack().get()->title, c.endsTakeover ? "Del otro" : "De Spotify");
    }
}

} // namespace
