#pragma once

// The now-playing service on its real source: a copy of the media-player
// adapter against the fake player, on a message bus of the test's own. The
// program that includes this builds ChildProcess.cpp and PrivateServer.cpp
// and defines TAVRIN_MPRIS_ADAPTER and TAVRIN_FAKE_MPRIS_PLAYER.
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Platform/Linux/ChildProcessMediaSession.h"
#include "Platform/Linux/Mpris/ChildProcess.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeHttpClient.h"
#include "Platform/Testing/FakeScriptRunner.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <QColor>
#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tavrin::testing {

// The real decoder, counting the decodes that ran on the thread that made it.
class MainThreadCountingCodec final : public platform::ImageCodec {
public:
    std::optional<platform::RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        count();
        return codec_.decodeScaled(bytes, width, height);
    }
    std::optional<platform::RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        count();
        return codec_.decodeFilled(bytes, width, height);
    }
    std::optional<platform::PixelSize> pixelSize(std::span<const std::uint8_t> bytes) const override {
        return codec_.pixelSize(bytes);
    }
    std::optional<platform::RGBAImage> decodeOriented(std::span<const std::uint8_t> bytes,
                                                      int maxLongestSide) const override {
        count();
        return codec_.decodeOriented(bytes, maxLongestSide);
    }

    int mainThreadDecodes() const { return mainThreadDecodes_; }

private:
    void count() const {
        if (std::this_thread::get_id() == mainThread_) {
            ++mainThreadDecodes_;
        }
    }

    platform::QtImageCodec codec_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::atomic<int> mainThreadDecodes_{0};
};

class NowPlayingBench final {
public:
    // The player's cover: one colour, to find in a picture.
    static QColor coverColor() { return {200, 40, 60}; }

    NowPlayingBench() = default;
    ~NowPlayingBench() { stop(); }
    NowPlayingBench(const NowPlayingBench&) = delete;
    NowPlayingBench& operator=(const NowPlayingBench&) = delete;

    // Starts the bus, with the adapter's copy and the cover beside it. Call
    // under ASSERT_NO_FATAL_FAILURE.
    void start() {
        ASSERT_TRUE(PrivateServer::isInstalled("dbus-daemon"))
            << "dbus-daemon is missing: run scripts/setup-deps";
        bus_ = PrivateServer::startSessionBus(dir_.path());
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        // The adapter is started with this process's environment.
        const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        previousBus_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->line().c_str(), 1);
        busInEnvironment_ = true;

        // The adapter runs from a copy of the test's own: the source ends
        // every stream of its adapter that this user runs before it starts
        // one, and the installed adapter's streams belong to other tests.
        adapterPath_ = (dir_ / "tavrin-mpris-adapter").string();
        std::filesystem::copy_file(TAVRIN_MPRIS_ADAPTER, adapterPath_);
        std::filesystem::permissions(adapterPath_, std::filesystem::perms::owner_all);

        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(coverColor());
        coverPath_ = (dir_ / "cover.png").string();
        ASSERT_TRUE(cover.save(QString::fromStdString(coverPath_), "PNG"));
    }

    // Starts the fake player, playing "Canción" by "Artista" (200 s, 10 s
    // in) with the cover, and waits until it is on the bus. Call under
    // ASSERT_NO_FATAL_FAILURE.
    void startPlayer() {
        player_ = ChildProcess::start({TAVRIN_FAKE_MPRIS_PLAYER, "--name", "prueba", "--desktop-entry",
                                       "org.example.player", "--title", "Canción", "--artist", "Artista",
                                       "--length", "200000000", "--position", "10000000", "--status",
                                       "Playing", "--art-url", "file://" + coverPath_},
                                      {{"DBUS_SESSION_BUS_ADDRESS", bus_->line()}});
        ASSERT_NE(player_, nullptr);
        ASSERT_EQ(player_->readLine(std::chrono::seconds(5)), "ready");
    }

    // The service, with every player's application named "Reproductor".
    void startService() {
        auto source = std::make_unique<MediaRemoteSource>(
            true, MediaRemoteAdapterLocation{adapterPath_}, session_, loop_, codec_, decoding_,
            [](const std::string&) -> std::optional<std::string> { return "Reproductor"; });
        service_ = std::make_unique<AudioMediaService>(
            AudioMediaService::Dependencies{.runLoop = loop_,
                                            .clock = clock_,
                                            .scriptRunner = runner_,
                                            .workspace = workspace_,
                                            .http = http_,
                                            .codec = codec_,
                                            .background = background_,
                                            .settingsManager = nullptr,
                                            .canFetchArtwork = [] { return false; },
                                            .defaults = nullptr,
                                            .source = std::move(source)});
    }

    // Shuts the service down and gives the environment its bus back; the
    // destructor does it too, after whatever was made on the service.
    void stop() {
        if (service_) {
            service_->shutdown();
        }
        service_.reset();
        if (!busInEnvironment_) {
            return;
        }
        busInEnvironment_ = false;
        if (previousBus_) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", previousBus_->c_str(), 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

    // Turns the loop, and `alsoTurn` after it, until `holds` or 10 s.
    bool waitUntil(const std::function<bool()>& holds, const std::function<void()>& alsoTurn = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            loop_.runPending();
            // Covers decode on a worker, as the program's pool runs them.
            std::thread([&] { decoding_.runAll(); }).join();
            loop_.runPending();
            if (alsoTurn) {
                alsoTurn();
            }
            if (holds()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Sends `command` and waits until the player has carried it out.
    void tell(const std::string& command) {
        ASSERT_TRUE(player_->send(command));
        ASSERT_TRUE(player_->send("echo done " + command));
        ASSERT_TRUE(player_->readUntil([&](const std::string& l) { return l == "done " + command; },
                                       std::chrono::seconds(5)));
    }

    // Whether the player writes a line that `line` accepts within 5 s.
    bool playerHears(const std::function<bool(const std::string&)>& line) {
        return player_->readUntil(line, std::chrono::seconds(5)).has_value();
    }

    AudioMediaService& service() { return *service_; }
    ChildProcess& player() { return *player_; }
    platform::testing::ManualRunLoop& loop() { return loop_; }
    const MainThreadCountingCodec& codec() const { return codec_; }
    platform::testing::FakeWorkspace& workspace() { return workspace_; }
    // The folder the bench's files are in.
    const std::filesystem::path& folder() const { return dir_.path(); }
    platform::SystemClock& clock() { return clock_; }

private:
    TempDir dir_;
    std::unique_ptr<PrivateServer> bus_;
    std::optional<std::string> previousBus_;
    bool busInEnvironment_ = false;
    std::string adapterPath_;
    std::string coverPath_;
    std::unique_ptr<ChildProcess> player_;

    platform::SystemClock clock_;
    platform::testing::ManualRunLoop loop_;
    platform::testing::FakeBackground background_{true};
    platform::testing::FakeBackground decoding_;
    platform::testing::FakeScriptRunner scripts_;
    AppleScriptRunner runner_{
        std::make_unique<DefaultAppleScriptExecutor>(scripts_, background_, [] { return false; }), loop_};
    platform::testing::FakeWorkspace workspace_;
    platform::testing::FakeHttpClient http_;
    MainThreadCountingCodec codec_;
    platform::ChildProcessMediaSession session_;
    std::unique_ptr<AudioMediaService> service_;
};

} // namespace tavrin::testing
