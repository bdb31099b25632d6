// The notch's music page as a user meets it: the now-playing engine on its
// real adapter, following a fake media player on a message bus of the
// test's own, and the closed wings and the music card drawn from it on a
// private X server.
#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"
#include "Features/Zodiz/Music/Views/MusicViewTestSupport.h"
#include "Features/Zodiz/Music/Views/ZodizMusicCardControls.h"
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"
#include "Features/ZodizOverlay/OverlayTestSupport.h"
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"
#include "Platform/Linux/ChildProcessMediaSession.h"
#include "Platform/Linux/Mpris/ChildProcess.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeHttpClient.h"
#include "Platform/Testing/FakeScriptRunner.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/MarqueeText.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace tavrin::testing;
using Control = ZodizMusicCardControls::TransportControl;

class MusicPageX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        qtTestApp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(PrivateServer::isInstalled("dbus-daemon"))
            << "dbus-daemon is missing: run scripts/setup-deps";
        bus_ = PrivateServer::startSessionBus(dir_.path());
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        previousBus_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->line().c_str(), 1);
        // A copy of the adapter of this test's own: the source ends every
        // stream of its adapter this user runs before it starts one.
        adapterPath_ = (dir_ / "tavrin-mpris-adapter").string();
        std::filesystem::copy_file(TAVRIN_MPRIS_ADAPTER, adapterPath_);
        std::filesystem::permissions(adapterPath_, std::filesystem::perms::owner_all);
        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(QColor(200, 40, 60));
        coverPath_ = (dir_ / "cover.png").string();
        ASSERT_TRUE(cover.save(QString::fromStdString(coverPath_), "PNG"));

        player_ = ChildProcess::start({TAVRIN_FAKE_MPRIS_PLAYER, "--name", "prueba", "--desktop-entry",
                                       "org.example.player", "--title", "Canción", "--artist", "Artista",
                                       "--length", "200000000", "--position", "10000000", "--status",
                                       "Playing", "--art-url", "file://" + coverPath_},
                                      {{"DBUS_SESSION_BUS_ADDRESS", bus_->line()}});
        ASSERT_NE(player_, nullptr);
        ASSERT_EQ(player_->readLine(5s), "ready");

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
        overlay_ = std::make_unique<OverlayHarness>();
        auto services = overlay_->services();
        viewModel_ = std::make_unique<ZodizOverlayViewModel>(
            ZodizOverlayViewModel::Services{.audioService = *service_,
                                            .batteryService = services.batteryService,
                                            .hudService = &hud_,
                                            .hoverService = hover_,
                                            .dragDetector = services.dragDetector,
                                            .fileShelfService = services.fileShelfService,
                                            .clipboardService = services.clipboardService,
                                            .settingsManager = services.settingsManager,
                                            .displayManager = services.displayManager,
                                            .shelfSharingService = services.shelfSharingService,
                                            .quickLookService = services.quickLookService,
                                            .pomodoroService = services.pomodoroService,
                                            .registry = services.registry,
                                            .noticeCenter = services.noticeCenter,
                                            .context = services.context,
                                            .keepAwake = services.keepAwake},
            overlay_->loop, overlay_->haptics, [] { return false; });
    }

    void TearDown() override {
        viewModel_.reset();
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

    // Turns both loops (ours and Qt's) until `holds` or 10 s.
    bool waitUntil(const std::function<bool()>& holds) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            loop_.runPending();
            overlay_->loop.runPending();
            QCoreApplication::processEvents();
            if (holds()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    void tell(const std::string& command) {
        ASSERT_TRUE(player_->send(command));
        ASSERT_TRUE(player_->send("echo done " + command));
        ASSERT_TRUE(player_->readUntil([&](const std::string& l) { return l == "done " + command; }, 5s));
    }

    bool playerHears(const std::function<bool(const std::string&)>& line) {
        return player_->readUntil(line, 5s).has_value();
    }

    // Shows a widget on the server over the notch's black, as the panel
    // draws it, and answers what the server shows of it.
    static QImage onScreen(QWidget& widget) {
        QWidget* host = widget.parentWidget();
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, Qt::black);
        host->setPalette(palette);
        host->resize(widget.size());
        host->show();
        widget.show();
        EXPECT_TRUE(processEventsUntil([&] { return widget.isVisible(); }, 5000));
        return host->grab().toImage();
    }

    AudioMediaService& service() { return *service_; }

    TempDir dir_;
    std::unique_ptr<PrivateServer> bus_;
    std::optional<std::string> previousBus_;
    std::string adapterPath_;
    std::string coverPath_;
    std::unique_ptr<ChildProcess> player_;

    platform::SystemClock clock_;
    platform::testing::ManualRunLoop loop_;
    Installation timing_ = ViewTiming::install(loop_, clock_);
    platform::testing::FakeBackground background_{true};
    platform::testing::FakeScriptRunner scripts_;
    AppleScriptRunner runner_{
        std::make_unique<DefaultAppleScriptExecutor>(scripts_, background_, [] { return false; }), loop_};
    platform::testing::FakeWorkspace workspace_;
    platform::testing::FakeHttpClient http_;
    platform::QtImageCodec codec_;
    platform::ChildProcessMediaSession session_;
    std::unique_ptr<AudioMediaService> service_;
    RecordingHUD hud_;
    FakeHoverDetector hover_{loop_};
    std::unique_ptr<OverlayHarness> overlay_;
    std::unique_ptr<ZodizOverlayViewModel> viewModel_;
};

TEST_F(MusicPageX11Test, ThePlayersTrackShowsAndTheCardReachesThePlayer) {
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Canción" && track->artwork;
    })) << "the player's track did not arrive";

    // The closed notch's wings: cover, title and artist.
    viewModel_->recalculateCurrentSize();
    overlay_->loop.runPending();
    QWidget closedHost;
    auto& closed = *new ZodizClosedStateView(*viewModel_, overlay_->pomodoro, &closedHost);
    ViewEnvironment::setTheme(&closed, TavrinTheme::dark(), TavrinAccentRole::artwork);
    closed.resize(closed.sizeHint());
    const QImage wings = onScreen(closed);
    saveViewImage(wings, QStringLiteral("ZodizClosedStateView"), QStringLiteral("x11-music"));
    EXPECT_TRUE(closed.closedText().contains(QStringLiteral("Canción")));
    EXPECT_TRUE(closed.closedText().contains(QStringLiteral("Artista")));
    ASSERT_FALSE(closed.coverRect().isEmpty());
    EXPECT_TRUE(colorsClose(colorAt(wings, closed.coverRect().center().toPoint()), QColor(200, 40, 60), 12))
        << "the player's cover in the wing";

    // The music page.
    QWidget cardHost;
    auto& card = *new ZodizMusicPlayerCardView(service(), hud_, hover_, 2.5, 488, &cardHost);
    ViewEnvironment::setTheme(&card, TavrinTheme::dark(), TavrinAccentRole::artwork);
    card.resize(488, 150);
    QImage page = onScreen(card);
    saveViewImage(page, QStringLiteral("ZodizMusicPlayerCardView"), QStringLiteral("x11-playing"));
    ASSERT_NE(card.player(), nullptr);
    EXPECT_EQ(card.titleText()->text(), QStringLiteral("Canción"));
    EXPECT_EQ(card.subtitleText()->text(), QStringLiteral("Artista"));
    EXPECT_TRUE(colorsClose(colorAt(page, card.cover()->geometry().center()), QColor(200, 40, 60), 12));
    EXPECT_EQ(card.scrubber()->durationText(), QStringLiteral("3:20"));
    EXPECT_TRUE(service().isTimelineActive()) << "the visible timeline runs the ticker";

    // A pause in the player turns the card to paused.
    tell("status Paused");
    ASSERT_TRUE(waitUntil([&] { return !service().isPlaying().get(); })) << "the pause did not arrive";
    auto* play = card.controls()->transportButton(Control::playPause);
    EXPECT_EQ(play->face().symbol, QStringLiteral("play.fill"));
    EXPECT_EQ(card.eyebrow()->text().toStdString(), "Reproductor \u00b7 " + loc("music.state.paused"));
    EXPECT_FALSE(service().isTimelineActive()) << "paused: no ticker";
    saveViewImage(onScreen(card), QStringLiteral("ZodizMusicPlayerCardView"), QStringLiteral("x11-paused"));

    // The card's buttons and timeline reach the player.
    clickCentre(*play);
    EXPECT_TRUE(playerHears([](const std::string& l) { return l == "call Play" || l == "call PlayPause"; }))
        << "play";
    clickCentre(*card.controls()->transportButton(Control::next));
    EXPECT_TRUE(playerHears([](const std::string& l) { return l == "call Next"; })) << "next";
    clickCentre(*card.controls()->transportButton(Control::previous));
    EXPECT_TRUE(playerHears([](const std::string& l) { return l == "call Previous"; })) << "previous";
    auto* scrubber = card.scrubber();
    press(*scrubber, {scrubber->width() / 4.0, 6});
    release(*scrubber, {scrubber->width() / 4.0, 6});
    EXPECT_TRUE(playerHears([](const std::string& l) {
        return l.starts_with("call SetPosition") || l.starts_with("call Seek");
    })) << "the seek";
    EXPECT_TRUE(hover_.isDraggingSlider().get());
    loop_.advance(0.3);
    EXPECT_FALSE(hover_.isDraggingSlider().get()) << "the notch may close again";

    card.hide();
    EXPECT_FALSE(service().isTimelineActive());
}

} // namespace
