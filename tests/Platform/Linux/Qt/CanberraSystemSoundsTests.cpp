// The alert sounds on a private sound server with one null sink, as CI has
// no sound card.
#include "Platform/Linux/CanberraSystemSounds.h"
#include "Platform/Linux/Qt/ChildProcess.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::CanberraSystemSounds;
using tavrin::testing::ChildProcess;
using tavrin::testing::processEventsUntil;

class ScopedEnv final {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CanberraSystemSounds, NamesMapToTheFreedesktopTheme) {
    EXPECT_EQ(CanberraSystemSounds::eventID("Tink"), "bell");
    EXPECT_EQ(CanberraSystemSounds::eventID("Glass"), "complete");
    EXPECT_EQ(CanberraSystemSounds::eventID("glass"), std::nullopt);
    EXPECT_EQ(CanberraSystemSounds::eventID(""), std::nullopt);
}

TEST(CanberraSystemSounds, WithoutASoundServerNothingPlaysAndNothingWaits) {
    tavrin::testing::TempDir dir;
    ScopedEnv server("PULSE_SERVER", "unix:" + (dir.path() / "nobody.sock").string());
    ScopedEnv autospawn("PULSE_CLIENTCONFIG", (dir.path() / "client.conf").string());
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
        socket = (dir.path() / "pulse.sock").string();
        env = std::make_unique<ScopedEnv>("PULSE_SERVER", "unix:" + socket);
        // A server that is not there is not spawned in its place.
        autospawn = std::make_unique<ScopedEnv>("PULSE_CLIENTCONFIG", (dir.path() / "client.conf").string());
    }

    void startServer() {
        ++starts;
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--disable-shm", "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                     "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
            (dir.path() / ("pulse-" + std::to_string(starts) + ".log")).string());
        ASSERT_TRUE(processEventsUntil([&] { return std::filesystem::exists(socket); }, 10000))
            << "the sound server did not start";
    }

    void stopServer() {
        server.reset();
        std::filesystem::remove(socket);
    }

    tavrin::testing::TempDir dir;
    std::string socket;
    int starts = 0;
    std::unique_ptr<ChildProcess> server;
    std::unique_ptr<ScopedEnv> env;
    std::unique_ptr<ScopedEnv> autospawn;
};

TEST_F(CanberraSystemSoundsOnServer, BothAlertSoundsPlayToTheirEnd) {
    startServer();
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
    startServer();
    sounds.play("Glass");
    EXPECT_EQ(sounds.waitUntilIdle(20), 1);
}

TEST_F(CanberraSystemSoundsOnServer, ARestartedSoundServerPlaysTheNextSound) {
    startServer();
    CanberraSystemSounds sounds;
    sounds.play("Tink");
    ASSERT_EQ(sounds.waitUntilIdle(20), 1);
    stopServer();
    startServer();
    sounds.play("Glass");
    EXPECT_EQ(sounds.waitUntilIdle(20), 2);
}

} // namespace
