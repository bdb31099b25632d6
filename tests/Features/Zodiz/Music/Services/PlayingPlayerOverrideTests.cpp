#include "Features/Zodiz/Music/Services/PlayingPlayerOverride.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::PlayerOperation;
using platform::PlayerReading;
using platform::ScriptRequest;
using platform::ScriptResult;
using tavrin::testing::playerReading;
using tavrin::testing::ScriptHarness;
using Candidate = PlayingPlayerOverride::Candidate;

namespace {

ScriptedNowPlaying song(const char* title, bool playing) {
    return ScriptedNowPlaying{title, "Artist", "Album", 200, 10, playing};
}

ScriptResult answerOf(const ScriptedNowPlaying& reading) {
    PlayerReading r = playerReading(reading.isPlaying ? "Playing" : "Paused");
    r.title = reading.title;
    r.artist = reading.artist;
    r.album = reading.album;
    r.lengthMicros = static_cast<std::int64_t>(reading.duration * 1e6);
    r.positionMicros = static_cast<std::int64_t>(reading.position * 1e6);
    return r;
}

// The override on the application's runner, with the streaming player as the
// one that can run here; what it answers and whether it runs are the test's.
struct OverrideFixture {
    explicit OverrideFixture(bool holdBackground = false)
        : h(holdBackground), override_(MusicAppleScriptBridge(h.runner), h.loop, [this] { return running; }) {
        h.scripts.setHandler([this](const ScriptRequest&, double) { return answer; });
        override_.onNowPlaying = [this](const ScriptedNowPlaying& r, MusicPlayerApp app) {
            readings.push_back(r);
            apps.push_back(app);
        };
        override_.onLost = [this] { ++lost; };
    }
    std::size_t asked() const { return h.scripts.requests().size(); }

    ScriptHarness h;
    std::vector<MusicPlayerApp> running{MusicPlayerApp::spotify};
    ScriptResult answer;
    PlayingPlayerOverride override_;
    std::vector<ScriptedNowPlaying> readings;
    std::vector<MusicPlayerApp> apps;
    int lost = 0;
};

TEST(PlayingPlayerOverride, FallbackPlayerPrefersPlayingThenListOrder) {
    const Candidate spotifyPaused{MusicPlayerApp::spotify, song("s", false)};
    const Candidate musicPlaying{MusicPlayerApp::appleMusic, song("m", true)};
    const Candidate musicPaused{MusicPlayerApp::appleMusic, song("m", false)};
    struct Case {
        const char* name;
        std::vector<Candidate> candidates;
        std::optional<Candidate> expected;
    };
    const std::vector<Case> cases = {
        {"playing beats paused", {spotifyPaused, musicPlaying}, musicPlaying},
        {"both paused: first", {spotifyPaused, musicPaused}, spotifyPaused},
        {"none", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayingPlayerOverride::fallbackPlayer(c.candidates), c.expected) << c.name;
    }
}

TEST(PlayingPlayerOverride, FallbackTakesOverAPausedPlayerOnlyWhileTheSessionIsStillEmpty) {
    for (const bool stillEmpty : {true, false}) {
        OverrideFixture f;
        f.answer = answerOf(song("Paused song", false));
        f.override_.checkFallback([&] { return stillEmpty; });
        EXPECT_FALSE(f.override_.isSearching()) << "the fallback search is not the searching state";
        f.h.loop.runPending();
        if (stillEmpty) {
            EXPECT_EQ(f.override_.app(), MusicPlayerApp::spotify);
            EXPECT_EQ(f.readings, (std::vector<ScriptedNowPlaying>{song("Paused song", false)}));
        } else {
            EXPECT_EQ(f.override_.app(), std::nullopt);
            EXPECT_TRUE(f.readings.empty());
            EXPECT_FALSE(f.override_.isPolling());
        }
    }
}

TEST(PlayingPlayerOverride, LookForPlayingPassesOverPausedAndExcludedPlayers) {
    struct Case {
        const char* name;
        std::optional<std::string> excluding;
        ScriptResult answer;
        bool stillPaused;
        std::size_t asked;
        bool takesOver;
    };
    const std::vector<Case> cases = {
        {"playing", std::nullopt, answerOf(song("x", true)), true, 1, true},
        {"the excluded source", "com.spotify.client", answerOf(song("x", true)), true, 0, false},
        {"paused is passed over", std::nullopt, answerOf(song("x", false)), true, 1, false},
        {"no longer paused at the end", std::nullopt, answerOf(song("x", true)), false, 1, false},
        {"unreadable", std::nullopt, std::nullopt, true, 1, false},
    };
    for (const auto& c : cases) {
        OverrideFixture f;
        f.answer = c.answer;
        f.override_.lookForPlaying(c.excluding, [&] { return c.stillPaused; });
        EXPECT_EQ(f.override_.isSearching(), c.asked > 0) << c.name;
        f.h.loop.runPending();
        EXPECT_FALSE(f.override_.isSearching()) << c.name;
        EXPECT_EQ(f.asked(), c.asked) << c.name;
        EXPECT_EQ(f.override_.app().has_value(), c.takesOver) << c.name;
        EXPECT_EQ(f.readings.size(), c.takesOver ? 1u : 0u) << c.name;
    }
}

TEST(PlayingPlayerOverride, ASecondSearchWhileOneRunsOrDuringATakeoverDoesNothing) {
    OverrideFixture f(/*holdBackground=*/true);
    f.answer = answerOf(song("x", true));
    f.override_.lookForPlaying(std::nullopt, [] { return true; });
    f.override_.lookForPlaying(std::nullopt, [] { return true; });
    f.h.background.runAll();
    f.h.loop.runPending();
    EXPECT_EQ(f.asked(), 1u);
    ASSERT_TRUE(f.override_.app());
    f.override_.lookForPlaying(std::nullopt, [] { return true; });
    f.override_.checkFallback([] { return true; });
    f.h.background.runAll();
    f.h.loop.runPending();
    EXPECT_EQ(f.asked(), 1u);
}

TEST(PlayingPlayerOverride, PollsEveryIntervalAfterEachAnswerUntilThePlayerCannotBeRead) {
    OverrideFixture f;
    f.answer = answerOf(song("one", true));
    f.override_.checkFallback([] { return true; });
    f.h.loop.runPending();
    ASSERT_EQ(f.readings.size(), 1u) << "the winning reading is reported at once";
    EXPECT_EQ(f.asked(), 1u);

    f.answer = answerOf(song("one", false));
    f.h.loop.advance(1.9);
    EXPECT_EQ(f.asked(), 1u);
    f.h.loop.advance(0.1);
    EXPECT_EQ(f.asked(), 2u);
    EXPECT_EQ(f.readings.back(), song("one", false)) << "paused readings are reported too";
    f.h.loop.advance(2.0);
    EXPECT_EQ(f.asked(), 3u);

    f.answer = std::nullopt; // stopped or unreadable
    f.h.loop.advance(2.0);
    EXPECT_EQ(f.override_.app(), std::nullopt);
    EXPECT_EQ(f.lost, 1);
    EXPECT_FALSE(f.override_.isPolling());
    f.h.loop.advance(10);
    EXPECT_EQ(f.asked(), 4u);
    EXPECT_EQ(f.lost, 1);
    EXPECT_EQ(f.readings.size(), 3u);
}

TEST(PlayingPlayerOverride, APlayerThatQuitIsLostWithoutBeingAsked) {
    OverrideFixture f;
    f.answer = answerOf(song("one", true));
    f.override_.checkFallback([] { return true; });
    f.h.loop.runPending();
    f.running.clear();
    f.h.loop.advance(2.0);
    EXPECT_EQ(f.asked(), 1u);
    EXPECT_EQ(f.override_.app(), std::nullopt);
    EXPECT_EQ(f.lost, 1);
}

TEST(PlayingPlayerOverride, EndDuringAPollDropsItsAnswerWithoutCallbacks) {
    OverrideFixture f(/*holdBackground=*/true);
    f.answer = answerOf(song("one", true));
    f.override_.checkFallback([] { return true; });
    f.h.background.runAll();
    f.h.loop.runPending();
    ASSERT_TRUE(f.override_.app());
    f.h.loop.advance(2.0); // the poll waits for its answer
    EXPECT_TRUE(f.override_.isPolling());
    f.override_.end();
    f.h.background.runAll();
    f.h.loop.runPending();
    f.h.loop.advance(10);
    EXPECT_EQ(f.readings.size(), 1u);
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.asked(), 2u);
    EXPECT_FALSE(f.override_.isPolling());
}

TEST(PlayingPlayerOverride, WorkUnderWayEndsQuietlyWhenTheOverrideGoesAway) {
    ScriptHarness h(/*holdBackground=*/true);
    h.scripts.answerAll(answerOf(song("one", true)));
    int calls = 0;
    {
        PlayingPlayerOverride o(MusicAppleScriptBridge(h.runner), h.loop,
                                [] { return std::vector<MusicPlayerApp>{MusicPlayerApp::spotify}; });
        o.onNowPlaying = [&](const ScriptedNowPlaying&, MusicPlayerApp) { ++calls; };
        o.lookForPlaying(std::nullopt, [] { return true; });
    }
    h.background.runAll();
    h.loop.runPending();
    h.loop.advance(10);
    EXPECT_EQ(calls, 0);
}

} // namespace
