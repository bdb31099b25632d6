// The now-playing service on its real source: the adapter program against a
// fake media player, on a message bus of the test's own.
#include "Platform/Linux/Mpris/NowPlayingBench.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Each test gets a bench of its own, started before its body and stopped after it.
class NowPlayingIntegration : public ::testing::Test {
protected:
    // A fatal failure in start() skips the test body, but TearDown still runs, so stop() also
    // follows a start that failed part way.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(bench_.start()); }
    void TearDown() override { bench_.stop(); }

    tavrin::testing::NowPlayingBench bench_;
};

TEST_F(NowPlayingIntegration, FollowsAPlayerFromItsFirstTrackUntilItQuits) {
    ASSERT_NO_FATAL_FAILURE(bench_.startPlayer());
    bench_.startService();

    // Title and artwork must be there in the same look; a track without its artwork keeps the wait
    // going.
    ASSERT_TRUE(bench_.waitUntil([&] {
        const auto& track = bench_.service().currentTrack().get();
        return track && track->title == "Canción" && track->artwork;
    })) << "the player's track did not arrive";
    const auto& track = *bench_.service().currentTrack().get();
    EXPECT_EQ(track.artist, "Artista");
    EXPECT_EQ(track.bundleIdentifier, "org.example.player");
    EXPECT_EQ(track.applicationName, "Reproductor");
    EXPECT_DOUBLE_EQ(track.duration, 200);
    EXPECT_TRUE(bench_.service().isPlaying().get());
    // The position may move on while the track plays, so anything from 8 to 12 s is accepted.
    EXPECT_NEAR(bench_.service().currentTime().get(), 10, 2);

    bench_.tell("status Paused");
    EXPECT_TRUE(bench_.waitUntil([&] { return !bench_.service().isPlaying().get(); }))
        << "the pause did not arrive";

    // Now the other way: a command given to the service must show up as a line the player prints.
    bench_.service().play();
    EXPECT_TRUE(bench_.player().readUntil([](const std::string& l) { return l == "call Play"; }, 5s))
        << "the command did not reach the player";
    bench_.service().seek(42);
    // Either call will do, and the position it carries is not checked.
    EXPECT_TRUE(bench_.player().readUntil(
        [](const std::string& l) { return l.starts_with("call SetPosition") || l.starts_with("call Seek"); },
        5s))
        << "the seek did not reach the player";

    ASSERT_TRUE(bench_.player().send("exit"));
    EXPECT_TRUE(bench_.waitUntil([&] { return !bench_.service().currentTrack().get().has_value(); }))
        << "the vanished player's track stayed";
}

} // namespace
