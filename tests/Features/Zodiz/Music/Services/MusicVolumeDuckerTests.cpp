#include "Features/Zodiz/Music/Services/MusicVolumeDucker.h"
#include "StreamingPlayerStub.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

using platform::testing::ManualRunLoop;
using tavrin::testing::StreamingPlayerRig;

class MusicVolumeDuckerTest : public ::testing::Test {
protected:
    // Runs the loop's posted work and `seconds` of virtual time.
    void settle(double seconds = 0) {
        loop.runPending();
        if (seconds > 0) {
            loop.advance(seconds);
            loop.runPending();
        }
    }

    ManualRunLoop loop;
    StreamingPlayerRig rig{loop};
    MusicVolumeDucker ducker{rig.bridge, loop};
};

TEST_F(MusicVolumeDuckerTest, LowersToTheRatioAtLeastFiveAndRestoresAfterTheDuration) {
    struct Case {
        int volume;
        double ratio;
        int lowered;
    };
    const Case cases[] = {{60, 0.15, 9}, {20, 0.15, 5}, {100, 0.5, 50}, {99, 0.999, 98}};
    for (const auto& c : cases) {
        rig.player->volume = c.volume;
        rig.player->volumesSet.clear();
        ducker.duck("Spotify", c.ratio, 4);
        settle();
        EXPECT_EQ(rig.player->volume, c.lowered) << c.volume;
        EXPECT_EQ(ducker.preDuckingVolume(), c.volume);
        settle(3.9);
        EXPECT_EQ(rig.player->volume, c.lowered) << "restored early";
        settle(0.2);
        EXPECT_EQ(rig.player->volume, c.volume) << c.volume;
        EXPECT_EQ(rig.player->volumesSet, (std::vector<int>{c.lowered, c.volume}));
        EXPECT_FALSE(ducker.preDuckingVolume().has_value());
        EXPECT_FALSE(ducker.isDucking());
    }
}

TEST_F(MusicVolumeDuckerTest, ASilentOrUnreadablePlayerIsNotDucked) {
    for (const std::optional<int> volume : {std::optional<int>(0), std::optional<int>()}) {
        rig.player->volume = volume;
        ducker.duck("Spotify", 0.15, 4);
        settle(5);
        EXPECT_TRUE(rig.player->volumesSet.empty());
        EXPECT_FALSE(ducker.preDuckingVolume().has_value());
        EXPECT_FALSE(ducker.isDucking());
    }
    // The system's music app never runs here.
    ducker.duck("Music", 0.15, 4);
    settle(5);
    EXPECT_FALSE(ducker.preDuckingApp().has_value());
}

TEST_F(MusicVolumeDuckerTest, AnOverlappingDuckKeepsTheFirstVolumeAndRestoresOnce) {
    ducker.duck("Spotify", 0.15, 4);
    settle(1);
    ducker.duck("Spotify", 0.15, 4);
    settle();
    const auto readings =
        std::count_if(rig.player->requests.begin(), rig.player->requests.end(),
                      [](const auto& r) { return r.operation == platform::PlayerOperation::readVolume; });
    EXPECT_EQ(readings, 1) << "the lowered volume was read as the one to restore";
    EXPECT_EQ(rig.player->volumesSet, (std::vector<int>{9, 9}));
    settle(3.9); // 4.9 s after the first duck, 3.9 s after the second
    EXPECT_EQ(rig.player->volume, 9);
    settle(0.2);
    EXPECT_EQ(rig.player->volume, 60);
    settle(10);
    EXPECT_EQ(rig.player->volumesSet, (std::vector<int>{9, 9, 60}));
}

TEST_F(MusicVolumeDuckerTest, RestoringWhileTheVolumeIsReadPreventsTheDuck) {
    rig.player->holdAnswers = true;
    ducker.duck("Spotify", 0.15, 4);
    settle();
    ASSERT_EQ(rig.player->held.size(), 1U);
    ducker.restore();
    rig.player->holdAnswers = false;
    rig.player->releaseOne();
    settle(5);
    EXPECT_TRUE(rig.player->volumesSet.empty());
    EXPECT_FALSE(ducker.preDuckingVolume().has_value());
}

TEST_F(MusicVolumeDuckerTest, RestoresAShortfallTheMomentItIsAsked) {
    ducker.duck("Spotify", 0.15, 4);
    settle();
    // The player settles 10 below any request: the restore makes it up once.
    rig.player->settle = [](int requested) { return requested - 10; };
    ducker.restore();
    settle();
    EXPECT_EQ(rig.player->volumesSet, (std::vector<int>{9, 60, 70}));
    EXPECT_FALSE(ducker.isDucking());
    settle(10);
    EXPECT_EQ(rig.player->volumesSet.size(), 3U) << "the cancelled wait restored again";
}

TEST_F(MusicVolumeDuckerTest, RestoresAtQuitBeforeReturning) {
    ducker.duck("Spotify", 0.15, 4);
    settle();
    // The player settles short, so the restore takes all three of its steps.
    rig.player->settle = [](int requested) { return requested - 10; };
    ducker.restoreImmediately();
    // Nothing more on the loop was needed.
    EXPECT_EQ(rig.player->volume, 60);
    // The quit waits one second at most, however the player answers: its
    // three steps are one request.
    ASSERT_EQ(rig.player->immediateTimeouts.size(), 1U);
    EXPECT_LE(
        std::accumulate(rig.player->immediateTimeouts.begin(), rig.player->immediateTimeouts.end(), 0.0),
        1.0 + 1e-9);
    rig.player->settle = [](int requested) { return requested; };
    EXPECT_FALSE(ducker.preDuckingVolume().has_value());
    settle(10);
    EXPECT_EQ(rig.player->volumesSet, (std::vector<int>{9, 60, 70}));
}

TEST_F(MusicVolumeDuckerTest, KeepsOddRatiosAndDurationsInBounds) {
    EXPECT_EQ(MusicVolumeDucker::duckedVolume(60, std::nan("")), 5);
    EXPECT_EQ(MusicVolumeDucker::duckedVolume(60, -1), 5);
    EXPECT_EQ(MusicVolumeDucker::duckedVolume(60, std::numeric_limits<double>::infinity()),
              std::numeric_limits<int>::max());
    ducker.duck("Spotify", 0.15, std::nan(""));
    settle(0.01);
    EXPECT_EQ(rig.player->volume, 60);
}

} // namespace
