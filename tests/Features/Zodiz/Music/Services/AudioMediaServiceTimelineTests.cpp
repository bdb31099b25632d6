// The timeline ticker and the streaming player's modes.
#include "AudioMediaServiceHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tavrin::testing::AudioMediaServiceHarness;

// Position and title are optional because a read may carry the modes alone. An absent position
// stays unset and is not turned into 0, which would be a real place in the track. Seconds become
// microseconds, so 32.6 is stored as 32600000.
platform::PlayerReading modes(bool shuffle, std::string loop, std::optional<double> position,
                              std::optional<std::string> title) {
    platform::PlayerReading reading;
    reading.shuffle = shuffle;
    reading.loopStatus = std::move(loop);
    if (position) {
        reading.positionMicros = static_cast<std::int64_t>(*position * 1e6);
    }
    reading.title = std::move(title);
    return reading;
}

// A streaming player's track, playing, with its modes answered by `reading`.
struct SpotifyHarness : AudioMediaServiceHarness {
    // The handler looks at this field at each request, so a test can change the answer between two
    // reads. While it is empty, a modes read gets no answer.
    std::optional<platform::PlayerReading> modesReading;

    SpotifyHarness() {
        spotifyRuns();
        // The handler keeps a pointer to this object, so a harness must not be copied or moved
        // once it is built.
        scripts.setHandler([this](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
            if (request.operation == platform::PlayerOperation::readModes) {
                return modesReading;
            }
            return platform::PlayerReading{};
        });
        // The track starts out playing at 30 s, the position from which the tests below calculate.
        auto record = track("Canción", true, 30);
        record["bundleIdentifier"] = TrackInfo::kSpotifyBundleIdentifier;
        report(record);
    }
    long modeReads() const {
        // Other script requests are recorded in the same list, so only the modes reads are
        // counted.
        const auto ops = operations();
        return std::count(ops.begin(), ops.end(), platform::PlayerOperation::readModes);
    }
};

TEST(AudioMediaServiceTimeline, TheTickerRunsExactlyWhilePlayingWithATimelineOnScreen) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 10);
    EXPECT_FALSE(h.s().isTimelineActive()) << "nothing on screen";

    h.s().timelineDidAppear();
    h.s().timelineDidAppear();
    // Timelines are counted, not just flagged. Two appeared and one left, so the ticker has to go
    // on.
    h.s().timelineDidDisappear();
    EXPECT_TRUE(h.s().isTimelineActive()) << "one timeline left";
    h.loop.advance(1);
    // No tick is made by hand here: the ticker itself brings the clock from 10 to 11.
    EXPECT_DOUBLE_EQ(h.clockTime(), 11);

    h.s().pause();
    EXPECT_FALSE(h.s().isTimelineActive());
    // The timers are counted while paused, so the two play() calls that follow may add only one
    // between them.
    const auto timers = h.loop.pendingTimerCount();
    h.s().play();
    h.s().play();
    EXPECT_TRUE(h.s().isTimelineActive());
    EXPECT_EQ(h.loop.pendingTimerCount(), timers + 1) << "one ticker only";

    h.s().timelineDidDisappear();
    EXPECT_FALSE(h.s().isTimelineActive());
    // This disappearance has no matching appearance. If the count fell to -1, the next appearance
    // would bring it only to 0 and the ticker would stay off.
    h.s().timelineDidDisappear();
    h.s().timelineDidAppear();
    EXPECT_TRUE(h.s().isTimelineActive()) << "the count never went below zero";
}

TEST(AudioMediaServiceTimeline, ATrackWithoutLengthIsNotAdvancedByTheTicker) {
    AudioMediaServiceHarness h;
    h.reportTrack("Directo", true, 10, 0);
    h.s().timelineDidAppear();
    h.loop.advance(2);
    // The ticker does run. The clock stays at 10 because the track has no length, not because
    // ticking stopped.
    EXPECT_TRUE(h.s().isTimelineActive());
    EXPECT_DOUBLE_EQ(h.clockTime(), 10);
}

TEST(AudioMediaServiceTimeline, TheModesAreReadEveryFourthStepAndOneReadAtATime) {
    SpotifyHarness h;
    h.modesReading = modes(true, "Playlist", std::nullopt, std::nullopt);
    h.s().timelineDidAppear();
    // Steps are half a second apart, so 1.5 s makes three of them, one short of a read.
    h.loop.advance(1.5);
    EXPECT_EQ(h.scriptWorker.pending(), 0U);
    h.loop.advance(0.5);
    EXPECT_EQ(h.scriptWorker.pending(), 1U) << "the fourth step asks";
    // The player has not answered yet: the next turn asks nothing more.
    h.loop.advance(2);
    EXPECT_EQ(h.scriptWorker.pending(), 1U);
    EXPECT_EQ(h.runner.waitingCount(), 0U);
    h.runScripts();
    // The turn that came due at 4 s was dropped and not queued, so only the read from 2 s is
    // answered. The next one is asked at 6 s.
    EXPECT_EQ(h.modeReads(), 1);
    EXPECT_TRUE(h.s().isShuffled().get());
    EXPECT_TRUE(h.s().isRepeating().get());
    h.loop.advance(2);
    h.runScripts();
    EXPECT_EQ(h.modeReads(), 2);
}

TEST(AudioMediaServiceTimeline, ThePlayersOwnPositionCorrectsOnlyAClockThatDrifted) {
    struct Case {
        const char* name;
        double offset;
        bool moves;
    };
    // The drift allowed lies between 0.4 and 0.6 s: a reading of 32.4 leaves the clock at 32,
    // while 32.6 replaces it.
    const Case cases[] = {{"0.4 s off", 0.4, false}, {"0.6 s off", 0.6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpotifyHarness h;
        h.loop.advance(2); // past the intent and command windows
        h.s().clock().tick(std::nullopt, h.clock.now());
        h.reportTrack("Otra", false, 0); // not the streaming player: report it back
        // The track is reported paused, so the clock stands still and a change below can come only
        // from the modes read.
        auto record = h.track("Canción", false, 32);
        record["bundleIdentifier"] = TrackInfo::kSpotifyBundleIdentifier;
        h.report(record);
        ASSERT_DOUBLE_EQ(h.clockTime(), 32);

        h.modesReading = modes(false, "None", 32 + c.offset, "Canción");
        h.s().refreshSpotifyPlaybackModes();
        h.runScripts();
        EXPECT_DOUBLE_EQ(h.clockTime(), c.moves ? 32 + c.offset : 32);
    }
}

TEST(AudioMediaServiceTimeline, AReadWhileACommandAwaitsConfirmationKeepsTheClockButTakesTheModes) {
    SpotifyHarness h;
    h.loop.advance(2);
    h.s().pause();
    const double held = h.clockTime();
    // A position 20 s away is far beyond the drift that normally corrects the clock. Only the
    // pause still awaiting confirmation keeps it out, and the modes in the same reading are
    // accepted.
    h.modesReading = modes(true, "Track", held + 20, "Canción");
    h.s().refreshSpotifyPlaybackModes();
    h.runScripts();
    EXPECT_DOUBLE_EQ(h.clockTime(), held);
    EXPECT_TRUE(h.s().isShuffled().get());
    EXPECT_TRUE(h.s().isRepeating().get());
}

TEST(AudioMediaServiceTimeline, AToggledModeIsNotOverwrittenByAReadForTwoSeconds) {
    SpotifyHarness h;
    h.s().toggleShuffle();
    // The new mode is shown at once, before the script that sets it in the player has run.
    EXPECT_TRUE(h.s().isShuffled().get());
    h.runScripts();
    EXPECT_EQ(h.scripts.requests().back().operation, platform::PlayerOperation::setShuffle);
    EXPECT_TRUE(h.scripts.requests().back().on);

    // The player goes on answering with the old mode, as if it had not yet taken the command.
    h.modesReading = modes(false, "None", std::nullopt, std::nullopt);
    h.loop.advance(1);
    h.s().refreshSpotifyPlaybackModes();
    h.runScripts();
    EXPECT_TRUE(h.s().isShuffled().get()) << "1 s after the toggle";

    h.loop.advance(2);
    h.s().refreshSpotifyPlaybackModes();
    h.runScripts();
    EXPECT_FALSE(h.s().isShuffled().get()) << "3 s after the toggle";
}

TEST(AudioMediaServiceTimeline, NothingIsToggledOrReadWhileTheStreamingPlayerDoesNotRun) {
    SpotifyHarness h;
    // With the player gone a toggle must not even change what is shown, since there is nobody to
    // carry it out.
    h.workspace.running.clear();
    h.s().toggleShuffle();
    h.s().toggleRepeat();
    h.s().refreshSpotifyPlaybackModes();
    h.runScripts();
    EXPECT_FALSE(h.s().isShuffled().get());
    EXPECT_FALSE(h.s().isRepeating().get());
    EXPECT_EQ(h.modeReads(), 0);
}

// Within 3 s of a mode toggle the merge leaves the clock where it is.
TEST(AudioMediaServiceTimeline, AReportSoonAfterAToggleDoesNotMoveTheClock) {
    SpotifyHarness h;
    h.s().toggleRepeat();
    // The report is 20 s ahead of the clock at 30, which would move it at other times. No time has
    // passed since the toggle, so it stays.
    auto record = h.track("Canción", true, 50);
    record["bundleIdentifier"] = TrackInfo::kSpotifyBundleIdentifier;
    h.report(record);
    EXPECT_DOUBLE_EQ(h.clockTime(), 30);
}

} // namespace
