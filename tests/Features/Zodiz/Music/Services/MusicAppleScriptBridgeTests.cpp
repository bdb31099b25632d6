/*
 * Checks the bridge between music controls and scripted players on two levels. The rule tests call
 * its static conversions directly: commands become typed requests, and a player's reading becomes
 * now-playing data, playback modes, a cover address or a volume, with microseconds turned into
 * seconds and fractions into percents. A table of its own covers the choice of the player to duck.
 * The remaining tests send operations through a ScriptHarness, which supplies the answers and
 * records the requests; they set the answer first, call the bridge, turn the loop and then compare
 * requests and callbacks.
 */
#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"

#include "Features/Zodiz/Music/Services/MusicPlayerApp.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using platform::PlayerOperation;
using platform::PlayerReading;
using platform::ScriptRequest;
using platform::ScriptResult;
using tavrin::testing::playerReading;
using tavrin::testing::ScriptHarness;
using Bridge = MusicAppleScriptBridge;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Ordering comparisons with NaN are false, so std::clamp alone would hand it through; seeks and
// volumes need a finiteness test besides the range.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A command is either a Seek with a position or a plain Transport value. Positions below zero and
// those that are not finite become 0, so an infinite seek goes to the start and not to the end.
// Transport commands leave the seconds at 0.
TEST(MusicAppleScriptBridgeRules, CommandsBecomeTypedRequestsAndSeeksStayInRange) {
    struct Case {
        const char* name;
        Bridge::PlayerCommand command;
        PlayerOperation operation;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"seek", Bridge::Seek{83.25}, PlayerOperation::seekTo, 83.25},
        {"negative seek", Bridge::Seek{-3}, PlayerOperation::seekTo, 0},
        {"NaN seek", Bridge::Seek{kNaN}, PlayerOperation::seekTo, 0},
        {"infinite seek", Bridge::Seek{kInf}, PlayerOperation::seekTo, 0},
        {"playpause", Bridge::Transport::playPause, PlayerOperation::playPause, 0},
        {"play", Bridge::Transport::play, PlayerOperation::play, 0},
        {"pause", Bridge::Transport::pause, PlayerOperation::pause, 0},
        {"next", Bridge::Transport::next, PlayerOperation::next, 0},
        {"previous", Bridge::Transport::previous, PlayerOperation::previous, 0},
    };
    for (const auto& c : cases) {
        const auto request = Bridge::commandRequest(c.command, MusicPlayerApp::spotify);
        EXPECT_EQ(request.operation, c.operation) << c.name;
        EXPECT_EQ(request.seconds, c.seconds) << c.name;
        EXPECT_EQ(request.application, "com.spotify.client") << c.name;
    }
}

TEST(MusicAppleScriptBridgeRules, NowPlayingOnlyWhilePlayingOrPaused) {
    PlayerReading full = playerReading("Playing");
    full.title = "  Song  ";
    full.artist = "A, B";
    full.album = "Album";
    full.lengthMicros = 215'500'000;
    full.positionMicros = 12'000'000;
    PlayerReading paused = full;
    paused.playbackStatus = "Paused";
    // Playing, yet with no title field: this is how a player without a current track reads.
    PlayerReading bare = playerReading("Playing"); // no metadata at all
    PlayerReading titleOnly = bare;
    // Present but empty, and that is the difference from the reading above: an empty title still
    // makes a track, whose other fields then read empty or 0.
    titleOnly.title = "";
    PlayerReading negative = full;
    negative.lengthMicros = -5;
    // Not running outranks whatever else the reading holds, so it leads to no now-playing data.
    PlayerReading absent;
    absent.isRunning = false;

    struct Case {
        const char* name;
        ScriptResult answer;
        std::optional<ScriptedNowPlaying> expected;
    };
    // Lengths and positions arrive in microseconds, so 215'500'000 becomes 215.5 and 12'000'000
    // becomes 12; a length of -5 reads 0 and the track itself is kept. The status has to match
    // exactly: lower-case "playing" is unknown and yields nothing. Titles keep their surrounding
    // blanks here.
    const std::vector<Case> cases = {
        {"playing keeps titles as given", full,
         ScriptedNowPlaying{"  Song  ", "A, B", "Album", 215.5, 12, true}},
        {"paused", paused, ScriptedNowPlaying{"  Song  ", "A, B", "Album", 215.5, 12, false}},
        {"no current track", bare, std::nullopt},
        {"missing fields read empty and 0", titleOnly, ScriptedNowPlaying{"", "", "", 0, 0, true}},
        {"negative length reads 0", negative, ScriptedNowPlaying{"  Song  ", "A, B", "Album", 0, 12, true}},
        {"stopped", playerReading("Stopped"), std::nullopt},
        {"no status", playerReading(std::nullopt), std::nullopt},
        {"unknown status", playerReading("playing"), std::nullopt},
        {"not running", absent, std::nullopt},
        {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Compares the whole struct, so a case also fails when a field it is not about changes.
        EXPECT_EQ(Bridge::nowPlayingFrom(c.answer), c.expected) << c.name;
    }
}

// Shuffle and loop status must both be present, or there is no result at all, since a missing
// switch cannot be told from one that is off. Position and title are extras: without them the
// modes are still valid.
TEST(MusicAppleScriptBridgeRules, ModesNeedBothSwitchesAndRepeatIsAnyLoop) {
    const auto modes = [](std::optional<bool> shuffle, std::optional<std::string> loop,
                          std::optional<std::int64_t> position = std::nullopt,
                          std::optional<std::string> title = std::nullopt) {
        PlayerReading reading;
        reading.shuffle = shuffle;
        reading.loopStatus = std::move(loop);
        reading.positionMicros = position;
        reading.title = std::move(title);
        return ScriptResult(reading);
    };
    struct Case {
        const char* name;
        ScriptResult answer;
        std::optional<SpotifyPlaybackModes> expected;
    };
    // "Playlist" and "Track" both count as repeat, and "None" as off. A position of 31'250'000
    // becomes 31.25 and 0 stays a real position, while -1 becomes none. A title with separators
    // inside, as in "A ||| B", comes back whole, and one of blanks only counts as missing.
    const std::vector<Case> cases = {
        {"shuffle on, no loop", modes(true, "None"),
         SpotifyPlaybackModes{true, false, std::nullopt, std::nullopt}},
        {"list loop", modes(false, "Playlist", 31'250'000, "A ||| B"),
         SpotifyPlaybackModes{false, true, 31.25, "A ||| B"}},
        {"track loop", modes(true, "Track"), SpotifyPlaybackModes{true, true, std::nullopt, std::nullopt}},
        {"blank title is no name", modes(true, "None", 0, "   "),
         SpotifyPlaybackModes{true, false, 0.0, std::nullopt}},
        {"negative position is none", modes(true, "None", -1),
         SpotifyPlaybackModes{true, false, std::nullopt, {}}},
        {"no shuffle", modes(std::nullopt, "None"), std::nullopt},
        {"no loop status", modes(true, std::nullopt), std::nullopt},
        {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bridge::modesFrom(c.answer), c.expected) << c.name;
    }
}

// Blanks and newlines at the ends are removed before the address is judged. What is left needs a
// scheme with something behind it and no blank inside. Only the form is checked, not where the
// address leads, so a file address passes too.
TEST(MusicAppleScriptBridgeRules, ArtworkAddressIsTrimmedAndMustBeAnAddress) {
    const auto art = [](std::optional<std::string> url) {
        PlayerReading reading;
        reading.artUrl = std::move(url);
        return ScriptResult(reading);
    };
    struct Case {
        const char* name;
        ScriptResult answer;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"trimmed", art(" https://i.scdn.co/image/ab67\n"), "https://i.scdn.co/image/ab67"},
        {"file address", art("file:///tmp/cover.png"), "file:///tmp/cover.png"},
        {"empty", art("  \n"), std::nullopt},
        {"not an address", art("cover.png"), std::nullopt},
        {"space inside", art("https://a b/c"), std::nullopt},
        {"scheme only", art("https:"), std::nullopt},
        {"missing", art(std::nullopt), std::nullopt},
        {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bridge::artworkAddressFrom(c.answer), c.expected) << c.name;
    }
}

// The player reports a fraction and the bridge a whole percent: 0.754 is 75.4 and rounds to 75,
// 0.756 is 75.6 and rounds to 76. Values outside 0 to 1 end at the nearest limit, whereas NaN, a
// missing volume or no answer yield none, so that they are not mistaken for silence.
TEST(MusicAppleScriptBridgeRules, VolumesAreWholePercentsWithinRange) {
    const auto volume = [](std::optional<double> v) {
        PlayerReading reading;
        reading.volume = v;
        return ScriptResult(reading);
    };
    struct Case {
        const char* name;
        ScriptResult answer;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"plain", volume(0.75), 75},           {"rounded down", volume(0.754), 75},
        {"rounded up", volume(0.756), 76},     {"above 1", volume(1.4), 100},
        {"below 0", volume(-0.2), 0},          {"not finite", volume(kNaN), std::nullopt},
        {"missing", volume({}), std::nullopt}, {"no answer", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bridge::volumePercentFrom(c.answer), c.expected) << c.name;
    }

    EXPECT_EQ(Bridge::clampedVolume(140), 100);
    EXPECT_EQ(Bridge::clampedVolume(-5), 0);
    // The first argument is the volume asked for, the second the one read back. A player at or
    // above the request needs no correction, not even at 72 for 60.
    EXPECT_EQ(Bridge::restoreCorrection(60, 60), std::nullopt);
    EXPECT_EQ(Bridge::restoreCorrection(60, 72), std::nullopt);
    // A shortfall is added on top of the request: 60 asked and 50 read is 10 short, so 70 is set.
    // For 90 and 70 the sum is 110, which the limit cuts to 100.
    EXPECT_EQ(Bridge::restoreCorrection(60, 50), 70);
    EXPECT_EQ(Bridge::restoreCorrection(90, 70), 100) << "at most 100";
    EXPECT_EQ(Bridge::restoreCorrection(140, 90), 100) << "the request is clamped first";
}

// An active identifier decides alone: its player is chosen even if the running check says no, and
// an unknown or empty one gives no target instead of falling back. Only when there is no active
// identifier do the running apps count, and then exactly one must run, since with two there is no
// telling which to duck.
TEST(MusicPlayerApp, DuckingTargetFollowsTheActivePlayerElseTheOnlyRunningOne) {
    using MusicPlayerApps::duckingTarget;
    const auto running = [](std::vector<MusicPlayerApp> apps) {
        // Captures the list by value, because the predicate is used after the parameter it came
        // from is gone.
        return [apps](MusicPlayerApp app) { return std::find(apps.begin(), apps.end(), app) != apps.end(); };
    };
    struct Case {
        const char* name;
        std::optional<std::string> active;
        std::vector<MusicPlayerApp> runningApps;
        std::optional<MusicPlayerApp> expected;
    };
    const std::vector<Case> cases = {
        {"only music runs", std::nullopt, {MusicPlayerApp::appleMusic}, MusicPlayerApp::appleMusic},
        {"only spotify runs", std::nullopt, {MusicPlayerApp::spotify}, MusicPlayerApp::spotify},
        {"both run", std::nullopt, {MusicPlayerApp::spotify, MusicPlayerApp::appleMusic}, std::nullopt},
        {"none runs", std::nullopt, {}, std::nullopt},
        {"active spotify", "com.spotify.client", {}, MusicPlayerApp::spotify},
        {"active music", "com.apple.Music", {MusicPlayerApp::spotify}, MusicPlayerApp::appleMusic},
        {"active browser", "org.mozilla.firefox", {MusicPlayerApp::spotify}, std::nullopt},
        {"active empty", "", {MusicPlayerApp::spotify}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(duckingTarget(c.active, running(c.runningApps)), c.expected) << c.name;
    }
}

// ---- the operations through the runner

struct BridgeFixture {
    // Launches are written down instead of carried out. The bridge is built from h.runner, so h
    // has to stay declared above it, as members are initialised in order of declaration. The
    // callback holds this, so a fixture must not be copied or moved.
    BridgeFixture() : bridge(h.runner, [this](const std::string& id) { launched.push_back(id); }) {}
    ScriptHarness h;
    std::vector<std::string> launched;
    Bridge bridge;
};

TEST(MusicAppleScriptBridge, TheSystemMusicAppIsNeverAskedAndReadsNone) {
    BridgeFixture f;
    // The scripts would answer "Playing", so the empty results below come from the bridge itself
    // and not from a silent player.
    f.h.scripts.answerAll(playerReading("Playing"));
    int calls = 0;
    f.bridge.nowPlaying(MusicPlayerApp::appleMusic, [&](std::optional<ScriptedNowPlaying> r) {
        EXPECT_FALSE(r);
        ++calls;
    });
    f.bridge.soundVolume("Music", [&](std::optional<int> v) {
        EXPECT_FALSE(v);
        ++calls;
    });
    f.bridge.musicArtworkData([&](std::optional<std::vector<std::uint8_t>> d) {
        EXPECT_FALSE(d);
        ++calls;
    });
    f.bridge.send(Bridge::Transport::play, MusicPlayerApp::appleMusic, [&] { ++calls; });
    f.bridge.activate(MusicPlayerApp::appleMusic, [&] { ++calls; });
    f.bridge.setSoundVolume(40, "Music", [&] { ++calls; });
    // Even an answer known at once waits for the loop, so a caller never finds its callback
    // running inside its own call. All six operations still complete, and neither a request nor a
    // launch results.
    EXPECT_EQ(calls, 0) << "answers come on the main loop";
    f.h.loop.runPending();
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(f.h.scripts.requests().empty());
    EXPECT_TRUE(f.launched.empty());
}

// The activate request doubles as the running check: only an answer that says the player is not
// running leads to a launch. Without an answer its state is unknown, so nothing is launched. When
// the gate is closed nothing is launched either, but the completion is still called, so a caller
// that waits for it does not hang.
TEST(MusicAppleScriptBridge, ActivateRaisesARunningPlayerAndLaunchesOnlyAnAbsentOne) {
    struct Case {
        const char* name;
        ScriptResult answer;
        bool allowed;
        std::vector<std::string> launched;
    };
    PlayerReading notRunning;
    notRunning.isRunning = false;
    const std::vector<Case> cases = {
        {"running", PlayerReading{}, true, {}},
        {"not running", notRunning, true, {"com.spotify.client"}},
        {"no answer", std::nullopt, true, {}},
        {"before onboarding", notRunning, false, {}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that requests and launches of one case do not count in the
        // next.
        BridgeFixture f;
        f.h.allowed = c.allowed;
        f.h.scripts.answerAll(c.answer);
        bool done = false;
        f.bridge.activate(MusicPlayerApp::spotify, [&] { done = true; });
        f.h.loop.runPending();
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(f.launched, c.launched) << c.name;
        if (c.allowed) {
            ASSERT_EQ(f.h.scripts.requests().size(), 1u) << c.name;
            EXPECT_EQ(f.h.scripts.requests().front().operation, PlayerOperation::activate) << c.name;
        }
    }
}

TEST(MusicAppleScriptBridge, SetsTheStreamingPlayersSwitchesAndVolume) {
    BridgeFixture f;
    f.h.scripts.answerAll(PlayerReading{});
    f.bridge.setSpotifyShuffle(true);
    f.bridge.setSpotifyRepeat(false);
    f.bridge.setSoundVolume(140, "Spotify");
    f.bridge.setSoundVolume(-5, "Spotify");
    // A name that belongs to no known player is dropped, which is why five calls leave four
    // requests.
    f.bridge.setSoundVolume(35, "Nobody");
    f.h.loop.runPending();
    const auto requests = f.h.scripts.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].operation, PlayerOperation::setShuffle);
    EXPECT_TRUE(requests[0].on);
    EXPECT_EQ(requests[1].operation, PlayerOperation::setRepeat);
    EXPECT_FALSE(requests[1].on);
    // The percent is clamped before it becomes a fraction: 140 turns into 100 and goes out as 1.0,
    // -5 turns into 0 and goes out as 0.0.
    EXPECT_EQ(requests[2].volume, 1.0);
    EXPECT_EQ(requests[3].volume, 0.0);
}

TEST(MusicAppleScriptBridge, RestoreIsOneRequestNothingQueuedCanSplit) {
    // Set, read back and correct belong together: a volume change queued
    // meanwhile must come after all three, never between them.
    for (const bool immediately : {false, true}) {
        BridgeFixture f;
        f.h.allowed = !immediately; // the quit's restore passes no gate
        f.h.scripts.answerAll(PlayerReading{});
        if (immediately) {
            f.bridge.restoreSoundVolumeImmediately(60, "Spotify");
            // Opened only once the restore has been called, so the restore ran with the gate
            // closed, while the ordinary volume change that follows finds it open.
            f.h.allowed = true;
        } else {
            f.bridge.restoreSoundVolume(60, "Spotify");
        }
        f.bridge.setSoundVolume(30, "Spotify");
        // Several turns give follow-up requests time to appear: had the restore been split into
        // steps, the extra ones would show in the list.
        for (int i = 0; i < 4; ++i) {
            f.h.loop.runPending();
        }
        std::vector<std::pair<PlayerOperation, double>> seen;
        for (const auto& r : f.h.scripts.requests()) {
            seen.emplace_back(r.operation, r.volume);
        }
        // The order matters as much as the count: the restore of 60 percent goes out as 0.6 before
        // the later change to 0.3, though both were called before the loop ran.
        const std::vector<std::pair<PlayerOperation, double>> expected{{PlayerOperation::restoreVolume, 0.6},
                                                                       {PlayerOperation::setVolume, 0.3}};
        EXPECT_EQ(seen, expected) << (immediately ? "at quit" : "queued");
        if (immediately) {
            // The restore is the first request, so front() is its timeout. At quit it blocks the
            // caller, hence the shorter limit; the small margin absorbs rounding in the time
            // arithmetic.
            EXPECT_LE(f.h.scripts.timeouts().front(), AppleScriptRunner::kImmediateTimeoutSeconds + 1e-9);
        }
    }
}

// One reading answers all four requests, and each conversion picks its own fields from it. The
// title and the loop status have to be set, since without them the now-playing data and the modes
// would be none.
TEST(MusicAppleScriptBridge, ReadsArriveConvertedOnTheMainLoop) {
    BridgeFixture f;
    PlayerReading reading = playerReading("Paused");
    reading.title = "Song";
    reading.shuffle = true;
    reading.loopStatus = "None";
    reading.artUrl = "https://i.scdn.co/image/x";
    reading.volume = 0.42;
    f.h.scripts.answerAll(reading);
    std::optional<ScriptedNowPlaying> nowPlaying;
    std::optional<SpotifyPlaybackModes> modes;
    std::optional<std::string> art;
    std::optional<int> volume;
    f.bridge.nowPlaying(MusicPlayerApp::spotify, [&](auto r) { nowPlaying = r; });
    f.bridge.spotifyPlaybackModes([&](auto r) { modes = r; });
    f.bridge.spotifyArtworkURL([&](auto r) { art = r; });
    f.bridge.soundVolume("Spotify", [&](auto r) { volume = r; });
    f.h.loop.runPending();
    ASSERT_TRUE(nowPlaying);
    EXPECT_FALSE(nowPlaying->isPlaying);
    EXPECT_EQ(nowPlaying->title, "Song");
    ASSERT_TRUE(modes);
    EXPECT_TRUE(modes->isShuffled);
    EXPECT_EQ(art, "https://i.scdn.co/image/x");
    EXPECT_EQ(volume, 42);
    const auto requests = f.h.scripts.requests();
    // The requests keep the order of the calls, so an index here names the call it belongs to.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].operation, PlayerOperation::readNowPlaying);
    EXPECT_EQ(requests[1].operation, PlayerOperation::readModes);
    EXPECT_EQ(requests[2].operation, PlayerOperation::readArtworkAddress);
    EXPECT_EQ(requests[3].operation, PlayerOperation::readVolume);
}

} // namespace
