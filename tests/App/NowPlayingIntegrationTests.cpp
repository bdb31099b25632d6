// The now-playing service on its real source: the adapter program against a
// fake media player, on a message bus of the test's own.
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
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;

class NowPlayingIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tavrin::testing::PrivateServer::isInstalled("dbus-daemon"))
            << "dbus-daemon is missing: run scripts/setup-deps";
        bus_ = tavrin::testing::PrivateServer::startSessionBus(dir_.path());
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        // The adapter is started with this process's environment.
        const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        previousBus_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->line().c_str(), 1);

        // The adapter runs from a copy of the test's own: the source ends
        // every stream of its adapter that this user runs before it starts
        // one, and the installed adapter's streams belong to other tests.
        adapterPath_ = (dir_ / "tavrin-mpris-adapter").string();
        std::filesystem::copy_file(TAVRIN_MPRIS_ADAPTER, adapterPath_);
        std::filesystem::permissions(adapterPath_, std::filesystem::perms::owner_all);

        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(QColor(200, 40, 60));
        coverPath_ = (dir_ / "cover.png").string();
        ASSERT_TRUE(cover.save(QString::fromStdString(coverPath_), "PNG"));
    }

    void TearDown() override {
        if (service_) {
            service_->shutdown();
        }
        service_.reset();
        if (previousBus_) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", previousBus_->c_str(), 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

    ChildProcess& startPlayer() {
        player_ = ChildProcess::start({TAVRIN_FAKE_MPRIS_PLAYER, "--name", "prueba", "--desktop-entry",
                                       "org.example.player", "--title", "Canción", "--artist", "Artista",
                                       "--length", "200000000", "--position", "10000000", "--status",
                                       "Playing", "--art-url", "file://" + coverPath_},
                                      {{"DBUS_SESSION_BUS_ADDRESS", bus_->line()}});
        EXPECT_NE(player_, nullptr);
        EXPECT_EQ(player_->readLine(5s), "ready");
        return *player_;
    }

    void startService() {
        auto source = std::make_unique<MediaRemoteSource>(
            true, MediaRemoteAdapterLocation{adapterPath_}, session_, loop_, codec_,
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
                                            .source = std::move(source),
                                            .isRunningInTestEnvironment = true});
    }

    // Turns the loop until `holds` or 10 s.
    bool waitUntil(const std::function<bool()>& holds) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            loop_.runPending();
            if (holds()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Sends `command` and waits until the player has carried it out.
    void tell(const std::string& command) {
        ASSERT_TRUE(player_->send(command));
        ASSERT_TRUE(player_->send("echo done " + command));
        ASSERT_TRUE(player_->readUntil([&](const std::string& l) { return l == "done " + command; }, 5s));
    }

    AudioMediaService& service() { return *service_; }
    ChildProcess& player() { return *player_; }

private:
    tavrin::testing::TempDir dir_;
    std::unique_ptr<tavrin::testing::PrivateServer> bus_;
    std::optional<std::string> previousBus_;
    std::string adapterPath_;
    std::string coverPath_;
    std::unique_ptr<ChildProcess> player_;

    platform::SystemClock clock_;
    platform::testing::ManualRunLoop loop_;
    platform::testing::FakeBackground background_{true};
    platform::testing::FakeScriptRunner scripts_;
    AppleScriptRunner runner_{
        std::make_unique<DefaultAppleScriptExecutor>(scripts_, background_, [] { return false; }), loop_};
    platform::testing::FakeWorkspace workspace_;
    platform::testing::FakeHttpClient http_;
    platform::QtImageCodec codec_;
    platform::ChildProcessMediaSession session_;
    std::unique_ptr<AudioMediaService> service_;
};

TEST_F(NowPlayingIntegration, FollowsAPlayerFromItsFirstTrackUntilItQuits) {
    startPlayer();
    startService();

    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Canción" && track->artwork;
    })) << "the player's track did not arrive";
    const auto& track = *service().currentTrack().get();
    EXPECT_EQ(track.artist, "Artista");
    EXPECT_EQ(track.bundleIdentifier, "org.example.player");
    EXPECT_EQ(track.applicationName, "Reproductor");
    EXPECT_DOUBLE_EQ(track.duration, 200);
    EXPECT_TRUE(service().isPlaying().get());
    EXPECT_NEAR(service().currentTime().get(), 10, 2);

    tell("status Paused");
    EXPECT_TRUE(waitUntil([&] { return !service().isPlaying().get(); })) << "the pause did not arrive";

    service().play();
    EXPECT_TRUE(player().readUntil([](const std::string& l) { return l == "call Play"; }, 5s))
        << "the command did not reach the player";
    service().seek(42);
    EXPECT_TRUE(player().readUntil(
        [](const std::string& l) { return l.starts_with("call SetPosition") || l.starts_with("call Seek"); },
        5s))
        << "the seek did not reach the player";

    ASSERT_TRUE(player().send("exit"));
    EXPECT_TRUE(waitUntil([&] { return !service().currentTrack().get().has_value(); }))
        << "the vanished player's track stayed";
}

} // namespace
