#include "Features/Zodiz/Music/Services/MediaRemoteAdapterProcess.h"
#include "Platform/Linux/ChildProcessMediaSession.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A stand-in adapter: prints two records and stays, like a stream; answers
// "get" with one object; records every other command line in a file.
const char* kScript = R"(#!/bin/sh
log="$(dirname "$0")/commands"
case "$1" in
stream)
  printf '{"type":"data","payload":{"bundleIdentifier":"org.example.player","title":"One","playing":true}}\n'
  printf '{"type":"data","diff":true,"payload":{"title":"Two"}}\n'
  exec sleep 3725 ;;
get)
  printf '{"bundleIdentifier":"org.example.player","title":"Fetched","durationMicros":1000000}' ;;
*)
  echo "$*" >> "$log" ;;
esac
)";

class AdapterLiveTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("tavrin-adapter-live-" + std::to_string(::getpid()));
    platform::testing::ManualRunLoop mainLoop;
    std::unique_ptr<platform::ChildProcessMediaSession> session;

    void SetUp() override {
        fs::create_directories(folder);
        const fs::path script = folder / MediaRemoteAdapterLocation::kExecutableName;
        std::ofstream(script) << kScript;
        fs::permissions(script, fs::perms::owner_all);
        session = std::make_unique<platform::ChildProcessMediaSession>();
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(folder);
    }

    MediaRemoteAdapterLocation location() const {
        return {(folder / MediaRemoteAdapterLocation::kExecutableName).string()};
    }

    // Runs the main loop until `done` holds; whether it did within 10 s.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            mainLoop.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(AdapterLiveTest, StreamsRecordsInOrderAndStopsAtQuit) {
    MediaRemoteAdapterProcess adapter(location(), *session, mainLoop);
    // Without a stream a read runs an adapter of its own.
    std::optional<NowPlayingFields> fetched;
    adapter.fetchNowPlaying([&](std::optional<NowPlayingFields> fields) { fetched = std::move(fields); });
    ASSERT_TRUE(pumpUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->title, "Fetched");
    EXPECT_EQ(fetched->durationMicros, 1000000.0);

    std::vector<std::optional<NowPlayingFields>> received;
    adapter.startStreaming(
        [&](std::optional<NowPlayingFields> fields) { received.push_back(std::move(fields)); });
    ASSERT_TRUE(pumpUntil([&] { return received.size() >= 2; }));
    ASSERT_TRUE(received[0] && received[1]);
    EXPECT_EQ(received[0]->title, "One");
    EXPECT_EQ(received[1]->title, "Two");
    EXPECT_EQ(received[1]->isPlaying, true);

    // With one, the stream's last word is the answer.
    fetched.reset();
    adapter.fetchNowPlaying([&](std::optional<NowPlayingFields> fields) { fetched = std::move(fields); });
    ASSERT_TRUE(pumpUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->title, "Two");

    adapter.send(MediaRemoteAdapterProcess::pause);
    adapter.seek(2.5);
    ASSERT_TRUE(pumpUntil([&] {
        std::ifstream log(folder / "commands");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        return text.find("send 1\n") != std::string::npos && text.find("seek 2500000\n") != std::string::npos;
    }));

    // At quit the stream is gone by the time the call returns: ended, not
    // waited for, as its sleep runs for an hour.
    adapter.stopStreamingNow();
    bool found = false;
    session->performAndWait([&] {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::string text;
            try {
                std::ifstream cmdline(entry.path() / "cmdline");
                text.assign(std::istreambuf_iterator<char>(cmdline), {});
            } catch (const std::ios_base::failure&) {
                // A process that ended while it was read: the reader throws.
            }
            found = found || text == std::string("sleep\0"
                                                 "3725\0",
                                                 11);
        }
    });
    EXPECT_FALSE(found);
}

} // namespace
