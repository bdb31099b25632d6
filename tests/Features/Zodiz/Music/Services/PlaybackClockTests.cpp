#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kT0 = 800000000.0;

class PlaybackClockTest : public ::testing::Test {
protected:
    platform::testing::FakeClock wall{kT0};
    PlaybackClock clock{wall, 0, 0, kT0};
    int timeChanges = 0;
    int playingChanges = 0;
    int willChanges = 0;
    platform::SubscriptionSet watching;

    void SetUp() override {
        watching.add(clock.currentTime().subscribeChanges([this](const double&) { ++timeChanges; }));
        watching.add(clock.isPlaying().subscribeChanges([this](const bool&) { ++playingChanges; }));
        watching.add(clock.objectWillChange().subscribe([this](const platform::Signal&) { ++willChanges; }));
    }
    double now() const { return clock.currentTime().get(); }
};

TEST_F(PlaybackClockTest, InitStoresItsArgumentsUnbounded) {
    PlaybackClock raw(wall, -7, -3, kT0 - 5);
    EXPECT_EQ(raw.currentTime().get(), -7);
    EXPECT_EQ(raw.basePosition(), -7);
    EXPECT_EQ(raw.duration(), -3);
    EXPECT_EQ(raw.baseTimestamp(), kT0 - 5);
    EXPECT_EQ(raw.playbackRate(), 1);
    EXPECT_FALSE(raw.isPlaying().get());
}

TEST_F(PlaybackClockTest, CalibrateStoresAUsableRateAndClampsThePosition) {
    struct Row {
        double rate;
        double storedRate;
    } rates[] = {{0, 1}, {-2, 1}, {std::nan(""), 1}, {kInf, 1}, {1.5, 1.5}};
    for (const Row& row : rates) {
        clock.calibrate(10, true, row.rate, kT0);
        EXPECT_EQ(clock.playbackRate(), row.storedRate) << row.rate;
        clock.tick(std::nullopt, kT0 + 2);
        EXPECT_DOUBLE_EQ(now(), 10 + 2 * row.storedRate) << row.rate;
    }
    // Assigned and announced even when unchanged.
    timeChanges = playingChanges = 0;
    clock.calibrate(12, true, 1, kT0);
    clock.calibrate(12, true, 1, kT0);
    EXPECT_EQ(timeChanges, 2);
    EXPECT_EQ(playingChanges, 2);
}

TEST_F(PlaybackClockTest, SeekClampsToTheTrack) {
    struct Row {
        double duration;
        double target;
        double shown;
    } rows[] = {{0, -5, 0},           {200, 500, 200}, {0, kInf, 0},   {0, -kInf, 0},
                {0, std::nan(""), 0}, {0, 1e9, 1e9},   {200, 150, 150}};
    for (const Row& row : rows) {
        clock.updateTrack(row.duration);
        clock.seek(row.target, kT0);
        EXPECT_EQ(now(), row.shown) << row.duration << " " << row.target;
        EXPECT_EQ(clock.basePosition(), row.shown);
    }
}

TEST_F(PlaybackClockTest, APausedSeekHoldsUntilPlayResumesFromIt) {
    clock.seek(30, kT0);
    clock.tick(std::nullopt, kT0 + 100);
    EXPECT_EQ(now(), 30);
    clock.setPlaying(true, kT0 + 100);
    clock.tick(std::nullopt, kT0 + 104);
    EXPECT_EQ(now(), 34);
    EXPECT_EQ(clock.baseTimestamp(), kT0 + 100);
}

TEST_F(PlaybackClockTest, TickFollowsTheAnchorAndStopsAtTheEnd) {
    clock.updateTrack(120);
    clock.calibrate(100, true, 1, kT0);
    clock.tick(std::nullopt, kT0 - 3); // earlier than the anchor: counts as no time
    EXPECT_EQ(now(), 100);
    clock.tick(std::nullopt, kT0 + 10);
    EXPECT_EQ(now(), 110);
    EXPECT_EQ(clock.basePosition(), 100) << "a plain tick leaves the anchor";
    clock.tick(std::nullopt, kT0 + 30);
    EXPECT_EQ(now(), 120);
    timeChanges = 0;
    clock.tick(std::nullopt, kT0 + 40);
    clock.tick(std::nullopt, kT0 + 50);
    EXPECT_EQ(timeChanges, 0);

    clock.updateTrack(0);
    clock.tick(std::nullopt, kT0 + 50);
    EXPECT_EQ(now(), 150) << "without a length the clock keeps growing";
}

TEST_F(PlaybackClockTest, ASteppedTickMovesTheAnchor) {
    clock.calibrate(10, true, 2, kT0);
    clock.tick(0.5, kT0 + 7);
    EXPECT_EQ(now(), 11);
    EXPECT_EQ(clock.basePosition(), 11);
    EXPECT_EQ(clock.baseTimestamp(), kT0 + 7);
    clock.updateTrack(11.5);
    clock.tick(1, kT0 + 8);
    EXPECT_EQ(now(), 11.5);
    EXPECT_EQ(clock.basePosition(), 13) << "the anchor takes the unbounded position";
}

TEST_F(PlaybackClockTest, APausedClockNeverMoves) {
    clock.calibrate(10, false, 1, kT0);
    timeChanges = 0;
    clock.tick(std::nullopt, kT0 + 100);
    clock.tick(5, kT0 + 100);
    EXPECT_EQ(now(), 10);
    EXPECT_EQ(timeChanges, 0);
}

TEST_F(PlaybackClockTest, SetPlayingAnchorsAtTheShownPositionOnlyOnAChange) {
    clock.calibrate(10, true, 1, kT0);
    clock.tick(std::nullopt, kT0 + 5);
    clock.setPlaying(true, kT0 + 9);
    EXPECT_EQ(clock.baseTimestamp(), kT0) << "the same state changes nothing";
    clock.setPlaying(false, kT0 + 9);
    EXPECT_EQ(clock.basePosition(), 15) << "progress since the last tick is not added";
    EXPECT_EQ(clock.baseTimestamp(), kT0 + 9);
    EXPECT_EQ(now(), 15);
}

TEST_F(PlaybackClockTest, UpdateTrackStoresOnlyUsableLengthsAndPullsBack) {
    for (double bad : {-1.0, std::nan(""), kInf}) {
        clock.updateTrack(bad);
        EXPECT_EQ(clock.duration(), 0) << bad;
    }
    clock.calibrate(150, false, 1, kT0);
    clock.updateTrack(100);
    EXPECT_EQ(now(), 100);
    EXPECT_LE(clock.basePosition(), 100);
    clock.updateTrack(300);
    EXPECT_EQ(now(), 100) << "a longer track does not move the position";
}

TEST_F(PlaybackClockTest, ResetEmptiesAllButTheRate) {
    clock.calibrate(50, true, 2, kT0);
    clock.updateTrack(100);
    wall.advance(42);
    willChanges = 0;
    clock.reset();
    EXPECT_EQ(now(), 0);
    EXPECT_FALSE(clock.isPlaying().get());
    EXPECT_EQ(clock.duration(), 0);
    EXPECT_EQ(clock.basePosition(), 0);
    EXPECT_EQ(clock.baseTimestamp(), kT0 + 42);
    EXPECT_EQ(clock.playbackRate(), 2);
    EXPECT_EQ(willChanges, 2);
}

} // namespace
