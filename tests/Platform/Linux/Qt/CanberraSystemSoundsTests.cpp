// The alert sounds on a private sound server with one null sink, as CI has
// no sound card.
#include "Platform/Linux/CanberraSystemSounds.h"
#include "Platform/Linux/Qt/PrivateSoundServer.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::CanberraSystemSounds;
using tavrin::testing::PrivateSoundServer;

// A sound server's socket that takes a connection and never says a word.
class MuteSocket final {
public:
    explicit MuteSocket(const std::string& path)
        : listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::unlink(path.c_str());
        listening_ = ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::listen(listener_, 4) == 0;
    }
    ~MuteSocket() { hangUp(); }
    MuteSocket(const MuteSocket&) = delete;
    MuteSocket& operator=(const MuteSocket&) = delete;

    bool listening() const { return listening_; }
    // Takes the first connection, waiting up to `timeoutMs` for one.
    bool takesAConnection(int timeoutMs) {
        pollfd ready{listener_, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return connection_ >= 0;
    }
    // Whether the other end still holds the connection taken.
    bool stillHeld() const {
        pollfd hangup{connection_, POLLRDHUP, 0};
        return ::poll(&hangup, 1, 0) == 0 || (hangup.revents & (POLLRDHUP | POLLHUP)) == 0;
    }
    // Closes the connection and the socket, as a server that goes away.
    void hangUp() {
        for (int* fd : {&connection_, &listener_}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
    }

private:
    int listener_;
    int connection_ = -1;
    bool listening_ = false;
};

TEST(CanberraSystemSounds, NamesMapToTheFreedesktopTheme) {
    EXPECT_EQ(CanberraSystemSounds::eventID("Tink"), "bell");
    EXPECT_EQ(CanberraSystemSounds::eventID("Glass"), "complete");
    EXPECT_EQ(CanberraSystemSounds::eventID("glass"), std::nullopt);
    EXPECT_EQ(CanberraSystemSounds::eventID(""), std::nullopt);
}

TEST(CanberraSystemSounds, WithoutASoundServerNothingPlaysAndNothingWaits) {
    const PrivateSoundServer neverStarted;
    CanberraSystemSounds sounds;
    sounds.play("Tink");
    sounds.play("Unknown");
    EXPECT_EQ(sounds.waitUntilIdle(10), 0);

    // A socket that takes the connection and never answers holds the worker
    // that opens it, and never the caller: the sounds after it are queued
    // while the worker still waits on the server.
    MuteSocket mute(neverStarted.socket());
    ASSERT_TRUE(mute.listening());
    sounds.play("Tink");
    ASSERT_TRUE(mute.takesAConnection(10000));
    sounds.play("Glass");
    sounds.play("Tink");
    EXPECT_TRUE(mute.stillHeld()) << "a sound waited for the server";
    mute.hangUp();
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
