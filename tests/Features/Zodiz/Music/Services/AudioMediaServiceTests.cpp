// The service's module switch, system observers, cover colours and the
// display of a scripted player.
#include "AudioMediaServiceHarness.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::AudioMediaServiceHarness;

TEST(AudioMediaService, FollowsTheMusicModuleSwitch) {
    AudioMediaServiceHarness h({.musicModuleEnabled = false});
    EXPECT_FALSE(h.s().mediaRemoteSource().isListening());
    EXPECT_TRUE(h.session.children.empty()) << "an idle module starts nothing";

    h.settings.edit([](TavrinSettings& s) { s.enableMusicModule = true; });
    // The service learns of the edit through the run loop, so the loop has to run before the
    // effect can be checked.
    h.loop.runPending();
    EXPECT_TRUE(h.s().mediaRemoteSource().isListening());
    // Switching on starts one lasting stream for changes and one single read for what is playing
    // already.
    EXPECT_EQ(h.streams().size(), 1U);
    EXPECT_EQ(h.runs("get").size(), 1U);

    // Another record with the module still on asks nothing new.
    h.settings.edit([](TavrinSettings& s) { s.marqueeHoldDelay = 3; });
    h.loop.runPending();
    EXPECT_EQ(h.runs("get").size(), 1U);

    h.reportTrack("Canción", true, 10);
    // Switching off ends the stream and also clears the track, without waiting for the session to
    // report itself empty.
    h.settings.edit([](TavrinSettings& s) { s.enableMusicModule = false; });
    h.loop.runPending();
    EXPECT_FALSE(h.s().mediaRemoteSource().isListening());
    EXPECT_TRUE(h.streams().empty());
    EXPECT_FALSE(h.s().currentTrack().get());
    EXPECT_FALSE(h.s().isPlaying().get());
}

TEST(AudioMediaService, WithoutSettingsItListensAtOnce) {
    // With no settings to consult the module counts as on. Listening starts during construction,
    // so no turn of the loop is needed before the checks.
    AudioMediaServiceHarness h({.withSettings = false});
    EXPECT_TRUE(h.s().mediaRemoteSource().isListening());
    EXPECT_EQ(h.streams().size(), 1U);
}

TEST(AudioMediaService, WithoutAnAdapterNothingIsAskedAndCommandsStayAsPressed) {
    AudioMediaServiceHarness h({.withAdapter = false});
    h.s().refreshCurrentTrack();
    h.s().play();
    // Three seconds is well past the 1.2 s for which a press outweighs reports. The playing state
    // still stands, because the end of that window reverts nothing by itself.
    h.loop.advance(3);
    EXPECT_TRUE(h.session.children.empty());
    EXPECT_TRUE(h.s().isPlaying().get());
}

// A track that comes back without a cover shows the one it had, unless the
// module was switched off in between.
TEST(AudioMediaService, RemembersCoversUntilTheModuleIsSwitchedOff) {
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off and on" : "kept on");
        AudioMediaServiceHarness h;
        auto withCover = h.track("Canción", true, 10);
        withCover["artworkData"] = "gAAA";
        h.report(withCover);
        // The cover must have been shown once. Without this check a cover that failed to decode
        // would look like one that was forgotten.
        ASSERT_TRUE(h.s().currentTrack().get()->artwork);
        // Another track in between makes the later report a return to the first one, which is when
        // a remembered cover is needed.
        h.reportTrack("Otra", true, 0);
        if (switchedOff) {
            // Both edits are made before the loop runs, so the service has to act on the
            // switch-off even when the switch-on follows in the same turn. Looking only at the
            // latest settings would keep the old covers.
            h.settings.edit([](TavrinSettings& s) { s.enableMusicModule = false; });
            h.settings.edit([](TavrinSettings& s) { s.enableMusicModule = true; });
            h.loop.runPending();
        }
        h.reportTrack("Canción", true, 10);
        EXPECT_EQ(h.s().currentTrack().get()->artwork != nullptr, !switchedOff);
    }
}

TEST(AudioMediaService, ClearsWhenThePlayingAppQuitsAndOnlyThen) {
    AudioMediaServiceHarness h;
    h.reportTrack("Canción", true, 10);
    platform::RunningApplication other;
    other.bundleIdentifier = "org.example.other";
    // The unrelated app quits first, while a track is still shown. In the reverse order there
    // would be nothing left for it to clear wrongly.
    h.workspace.didTerminateApplication().send(other);
    h.loop.runPending();
    EXPECT_TRUE(h.s().currentTrack().get());

    platform::RunningApplication player;
    // The quitting app is matched by its bundle identifier, the only field set here.
    player.bundleIdentifier = AudioMediaServiceHarness::kPlayer;
    h.workspace.didTerminateApplication().send(player);
    h.loop.runPending();
    EXPECT_FALSE(h.s().currentTrack().get());
}

TEST(AudioMediaService, ReadsTheStreamingPlayersModesWhenItComesForwardOnlyWithTheMusicPageOpen) {
    for (const bool pageOpen : {false, true}) {
        SCOPED_TRACE(pageOpen ? "music page open" : "notch closed");
        AudioMediaServiceHarness h;
        h.spotifyRuns();
        h.s().isMusicPageActiveProvider = [pageOpen] { return pageOpen; };
        platform::RunningApplication spotify;
        spotify.bundleIdentifier = TrackInfo::kSpotifyBundleIdentifier;
        h.workspace.didActivateApplication().send(spotify);
        // The scripts are run in both cases, so a count of 0 means that nothing was asked and not
        // that a request is still waiting.
        h.runScripts();
        EXPECT_EQ(h.operations().size(), pageOpen ? 1U : 0U);
    }
}

// A cover's colours are worked out once per cover and title, and only
// applied while that cover is still shown.
TEST(AudioMediaService, TakesTheColoursOfTheShownCoverOnly) {
    // Background jobs are queued instead of run at once, so the test can count them and stop
    // between decoding and colours.
    AudioMediaServiceHarness h({.immediateBackground = false});
    const auto withCover = [&h](const std::string& title, const std::string& base64) {
        auto record = h.track(title, true, 10);
        record["artworkData"] = base64;
        h.report(record);
    };
    // The cover is decoded in the background, then its colours are taken there.
    const auto finish = [&h] {
        // One pass is not enough. The decoded cover goes back through the loop, which then queues
        // the colour job, so both queues are run in turn until no background work is left.
        while (h.background.pending() > 0) {
            h.background.runAll();
            h.loop.runPending();
        }
    };

    withCover("Canción", "gAAA");
    EXPECT_EQ(h.background.pending(), 1U) << "the cover's decoding";
    finish();
    const auto first = h.s().artworkColors().get();
    ASSERT_TRUE(first);

    // Cover and title together decide whether there is work to do. Repeating both queues nothing,
    // while a new title with the same cover queues one job.
    withCover("Canción", "gAAA");
    EXPECT_EQ(h.background.pending(), 0U) << "the same cover and title";
    withCover("Otra", "gAAA");
    EXPECT_EQ(h.background.pending(), 1U) << "the same cover, another title";
    finish();

    // A cover replaced before its colours came: the last one's count.
    AudioMediaServiceHarness alone({.immediateBackground = false});
    auto record = alone.track("Otra", true, 10);
    record["artworkData"] = "8AAA";
    alone.report(record);
    while (alone.background.pending() > 0) {
        alone.background.runAll();
        alone.loop.runPending();
    }
    ASSERT_TRUE(alone.s().artworkColors().get());
    withCover("Otra", "EAAA");
    // Only the decoding job runs here. The colours of this cover are still to come when the next
    // cover arrives, and finish() then completes the work of both.
    ASSERT_TRUE(h.background.runNext());
    h.loop.runPending();
    withCover("Otra", "8AAA");
    finish();
    EXPECT_EQ(h.s().artworkColors().get(), alone.s().artworkColors().get());
    // The final colours must also differ from the first cover's, or a service that never updated
    // them could pass.
    EXPECT_NE(h.s().artworkColors().get(), first);

    // A track without a cover clears the colours, so those of the previous track do not linger.
    h.reportTrack("Sin portada", true, 0);
    EXPECT_FALSE(h.s().artworkColors().get());
}

// A downloaded cover replaces the artwork only of the track it was fetched for.
TEST(AudioMediaService, TakesAFetchedCoverOnlyForTheTrackStillShown) {
    for (const bool trackChanged : {false, true}) {
        SCOPED_TRACE(trackChanged ? "another track meanwhile" : "still shown");
        AudioMediaServiceHarness h({.canFetchArtwork = true});
        h.spotifyRuns();
        h.scripts.setHandler([](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
            platform::PlayerReading reading;
            // Only the address request gets a useful answer. Other operations receive an empty
            // reading, which leaves the reported track alone.
            if (request.operation == platform::PlayerOperation::readArtworkAddress) {
                reading.artUrl = "https://i.scdn.co/image/portada";
            }
            return reading;
        });
        h.reportSpotify("Canción", true, 10);
        h.runScripts();
        // The download must be under way before the track changes. The cover then arrives after
        // the change, which is the order under test.
        ASSERT_EQ(h.http.requests.size(), 1U);
        if (trackChanged) {
            h.reportTrack("Otra", true, 0);
        }
        platform::HttpResult result;
        result.outcome = platform::HttpResult::Outcome::completed;
        result.statusCode = 200;
        result.finalURL = "https://i.scdn.co/image/portada";
        result.body = {0x80, 0, 0};
        // The argument 0 picks the first recorded request, the only one made so far.
        ASSERT_TRUE(h.http.respond(0, result));
        h.loop.runPending();

        const auto& track = *h.s().currentTrack().get();
        EXPECT_EQ(track.title, trackChanged ? "Otra" : "Canción");
        EXPECT_EQ(track.artwork != nullptr, !trackChanged);
        // Artwork and colours go together: a late cover that is refused must not leave its colours
        // behind on the other track.
        EXPECT_EQ(h.s().artworkColors().get().has_value(), !trackChanged);
    }
}

// What a scripted player reads is shown like a snapshot, with its own
// tolerance of 2.5 s for the position of the same track.
TEST(AudioMediaService, ShowsTheScriptedPlayersReadings) {
    struct Case {
        const char* name;
        double positionOffset;
        bool keepsTheClock;
    };
    // The clock reaches 22 s by itself at the next poll. A player at 24 s is within the tolerance
    // and the clock stays at 22, while one at 25 s is outside it and the clock moves to 25.
    const Case cases[] = {{"2 s away", 2, true}, {"3 s away", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMediaServiceHarness h;
        h.spotifyRuns();
        // The handler captures this variable by reference, so changing it later moves the player
        // between two polls.
        double position = 20;
        h.scripts.setHandler(
            [&position](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
                platform::PlayerReading reading;
                if (request.operation == platform::PlayerOperation::readNowPlaying) {
                    reading.playbackStatus = "Playing";
                    reading.title = "De Spotify";
                    reading.artist = "Grupo";
                    reading.lengthMicros = 240'000'000;
                    reading.positionMicros = static_cast<std::int64_t>(position * 1e6);
                }
                return reading;
            });
        // The empty session makes the service turn to the scripted player, whose first reading
        // sets the clock to 20.
        h.report({{"bundleIdentifier", AudioMediaServiceHarness::kPlayer}, {"playing", false}});
        h.runScripts();
        ASSERT_EQ(h.s().activeAppName().get(), "Spotify");
        ASSERT_DOUBLE_EQ(h.clockTime(), 20);

        // The next poll, 2 s on, finds the player at 22 s plus the offset.
        position = 22 + c.positionOffset;
        h.loop.advance(2);
        h.runScripts();
        // The tick comes after the poll. A clock that was kept shows its 2 s of progress, and one
        // that was just moved has no elapsed time to add.
        h.s().clock().tick(std::nullopt, h.clock.now());
        EXPECT_DOUBLE_EQ(h.clockTime(), c.keepsTheClock ? 22 : position);
    }
}

TEST(AudioMediaService, AScriptedReadingRightAfterAPauseShowsThePause) {
    AudioMediaServiceHarness h;
    h.spotifyRuns();
    h.scripts.setHandler([](const platform::ScriptRequest& request, double) -> platform::ScriptResult {
        platform::PlayerReading reading;
        if (request.operation == platform::PlayerOperation::readNowPlaying) {
            // The player claims to be playing in each reading, so it contradicts the pause for the
            // whole test.
            reading.playbackStatus = "Playing";
            reading.title = "De Spotify";
            reading.artist = "Grupo";
        }
        return reading;
    });
    h.report({{"bundleIdentifier", AudioMediaServiceHarness::kPlayer}, {"playing", false}});
    h.runScripts();
    ASSERT_TRUE(h.s().isPlaying().get());

    // Polls come 2 s apart, so pausing at 1.5 s puts the next one 0.5 s after the press, inside
    // the 1.2 s window.
    h.loop.advance(1.5);
    h.s().pause();
    h.loop.advance(0.5); // the poll
    h.runScripts();
    EXPECT_FALSE(h.s().isPlaying().get()) << "within 1.2 s of the pause";
    // The following poll is 2.5 s after the pause. The window is over by then and the player's own
    // state is shown again.
    h.loop.advance(2);
    h.runScripts();
    EXPECT_TRUE(h.s().isPlaying().get()) << "the player still plays";
}

TEST(AudioMediaService, DucksOnlyWhilePlaying) {
    AudioMediaServiceHarness h;
    h.spotifyRuns();
    auto record = h.track("Canción", false, 10);
    record["bundleIdentifier"] = TrackInfo::kSpotifyBundleIdentifier;
    h.report(record);
    h.runScripts();
    // The report can cause script requests of its own, so the count is taken after those have run
    // and serves as the baseline.
    const auto asked = h.operations().size();
    h.s().performAudioDucking(0.15, 4);
    h.runScripts();
    EXPECT_EQ(h.operations().size(), asked) << "paused: nothing is lowered";

    h.s().play();
    h.s().performAudioDucking(0.15, 4);
    h.runScripts();
    // Ducking reads the volume as its first step. Looking at the last operation instead of the
    // count leaves room for the request that play() makes.
    EXPECT_EQ(h.operations().back(), platform::PlayerOperation::readVolume);
}

} // namespace

namespace {

TEST(AudioMediaService, OpensAnInstalledPlayerAndNothingElse) {
    AudioMediaServiceHarness h;
    // Only this identifier is entered as installed. The second call below finds no application,
    // and comparing the whole list of actions shows that it opened nothing.
    h.workspace.installed["com.spotify.client"] = {"/usr/share/applications/spotify.desktop", "Spotify",
                                                   nullptr};
    h.s().openApplication("com.spotify.client");
    h.s().openApplication("com.apple.Music");
    EXPECT_EQ(h.workspace.actions,
              (std::vector<std::string>{"open /usr/share/applications/spotify.desktop"}));
}

} // namespace
