// The alert sounds on a private sound server with one null sink, as CI has
// no sound card.
#include "Platform/Linux/CanberraSystemSounds.h"
#include "Platform/Linux/Qt/PrivateSoundServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::CanberraSystemSounds;
using tavrin::testing::PrivateSoundServer;

TEST(CanberraSystemSounds, NamesMapToTheFreedesktopTheme) {
    EXPECT_EQ(CanberraSystemSounds::eventID("Tink"), "bell");
    EXPECT_EQ(CanberraSystemSounds::eventID("Glass"), "complete");
    EXPECT_EQ(CanberraSystemSounds::eventID("glass"), std::nullopt);
    EXPECT_EQ(CanberraSystemSounds::eventID(""), std::nullopt);
}

TEST(CanberraSystemSounds, WithoutASoundServerNothingPlaysAndNothingWaits) {
    const PrivateSoundServer neverStarted;
    CanberraSystemSounds sounds;
    const auto start = std::chrono::steady_clock::now();
    sounds.play("Tink");
    sounds.play("Unknown");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(sounds.waitUntilIdle(10), 0);
}

class CanberraSystemSoundsOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tavrin::testing::toolInstalled("pulseaudio")) {
            GTEST_SKIP() << "pulseaudio is not installed";
        }
        if (!std::filesystem::exists(std::filesystem::path(CanberraSystemSounds::kThemeFolder) /
                                     "bell.oga")) {
            GTEST_SKIP() << "the freedesktop sound theme is not installed";
        }
        tavrin::testing::qtTestApp();
    }

    PrivateSoundServer server;
};

TEST_F(CanberraSystemSoundsOnServer, BothAlertSoundsPlayToTheirEnd) {
    server.start();
    CanberraSystemSounds sounds;
    sounds.play("Tink");
    sounds.play("Glass");
    sounds.play("Basso");
    EXPECT_EQ(sounds.waitUntilIdle(20), 2);
}

// A sound server that comes up late, or restarts, is reached again at the
// next sound.
TEST_F(CanberraSystemSoundsOnServer, ASoundServerStartedLaterPlaysTheNextSound) {
    CanberraSystemSounds sounds;
    sounds.play("Tink");
    EXPECT_EQ(sounds.waitUntilIdle(10), 0);
    server.start();
    sounds.play("Glass");
    EXPECT_EQ(sounds.waitUntilIdle(20), 1);
}

TEST_F(CanberraSystemSoundsOnServer, ARestartedSoundServerPlaysTheNextSound) {
    server.start();
    CanberraSystemSounds sounds;
    sounds.play("Tink");
    ASSERT_EQ(sounds.waitUntilIdle(20), 1);
    server.stop();
    server.start();
    sounds.play("Glass");
    EXPECT_EQ(sounds.waitUntilIdle(20), 2);
}

} // namespace
