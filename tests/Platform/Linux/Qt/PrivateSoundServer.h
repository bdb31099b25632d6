#pragma once

#include "Platform/Linux/Qt/ChildProcess.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::testing {

// Sets an environment variable for the life of the object.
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

// A private sound server with one null sink, reachable only through its
// socket, as CI has no sound card. PULSE_SERVER names it for the life of the
// object, even while it is down, and a client config of its own keeps a
// client from spawning a server in its place.
class PrivateSoundServer final {
public:
    PrivateSoundServer()
        : socket_((dir_.path() / "pulse.sock").string()), server_env_("PULSE_SERVER", "unix:" + socket_),
          autospawn_("PULSE_CLIENTCONFIG", (dir_.path() / "client.conf").string()) {}

    // Starts the server and waits until its socket is there; each start
    // writes a log of its own.
    void start() {
        ++starts_;
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--disable-shm", "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                     "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"},
            (dir_.path() / ("pulse-" + std::to_string(starts_) + ".log")).string());
        ASSERT_TRUE(processEventsUntil([&] { return std::filesystem::exists(socket_); }, 10000))
            << "the sound server did not start";
    }

    // Ends the server, as a sound server that goes away does; start() brings
    // it back on the same socket.
    void stop() {
        server_.reset();
        std::filesystem::remove(socket_);
    }

    const std::string& socket() const { return socket_; }

private:
    TempDir dir_;
    std::string socket_;
    ScopedEnv server_env_;
    ScopedEnv autospawn_;
    int starts_ = 0;
    std::unique_ptr<ChildProcess> server_;
};

} // namespace tavrin::testing
