// The notch's music page as a user meets it: the now-playing engine on its
// real adapter, following a fake media player on a message bus of the
// test's own, and the closed wings and the music card drawn from it on a
// private X server.
#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"
#include "Features/Zodiz/Music/Views/MusicViewTestSupport.h"
#include "Features/Zodiz/Music/Views/ZodizMusicCardControls.h"
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"
#include "Features/ZodizOverlay/OverlayTestSupport.h"
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"
#include "Platform/Linux/Mpris/NowPlayingBench.h"
#include "Platform/Linux/Qt/ImageFixtures.h"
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
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;
using Control = ZodizMusicCardControls::TransportControl;

// Keeps the whole path of a track alive for one test: the fake player, the service that follows
// it, and the overlay's view model. The tests change the player through `bench_.tell` and then
// wait, since the news reaches the service later.
class MusicPageX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the application is made, because Qt picks its platform when the application
        // starts. The check for `xcb` then makes sure that the widgets really are on an X server.
        TAVRIN_REQUIRE_XVFB();
        qtTestApp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A fatal failure inside a helper leaves only that helper. The wrapper ends the set-up as
        // well, so nothing goes on without a bus or a player.
        ASSERT_NO_FATAL_FAILURE(bench_.start());
        ASSERT_NO_FATAL_FAILURE(bench_.startPlayer());
        bench_.startService();
        overlay_ = std::make_unique<OverlayHarness>();
        auto services = overlay_->services();
        // Audio, HUD and hover are the fixture's own and everything else is the harness's. The
        // cards below get the same three, so a test can read from `hover_` what a card did to it.
        viewModel_ = std::make_unique<ZodizOverlayViewModel>(
            ZodizOverlayViewModel::Services{.audioService = service(),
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
        // The view model uses the bench's audio service, so it goes before the bench stops.
        viewModel_.reset();
        bench_.stop();
    }

    // Turns both loops (ours and Qt's) until `holds` or 10 s.
    bool waitUntil(const std::function<bool()>& holds) {
        return bench_.waitUntil(holds, [&] {
            overlay_->loop.runPending();
            QCoreApplication::processEvents();
        });
    }

    // Shows a widget on the server over the notch's black, as the panel
    // draws it, and answers what the server shows of it.
    static QImage onScreen(QWidget& widget) {
        // The widget must have a parent, which supplies the black behind it.
        QWidget* host = widget.parentWidget();
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, Qt::black);
        host->setPalette(palette);
        // The host takes the widget's size, so a point in the widget is the same point in the
        // picture as long as the widget sits at the host's origin.
        host->resize(widget.size());
        host->show();
        widget.show();
        // EXPECT and not ASSERT: gtest's fatal checks can only be used in functions that return
        // nothing.
        EXPECT_TRUE(processEventsUntil([&] { return widget.isVisible(); }, 5000));
        return host->grab().toImage();
    }

    AudioMediaService& service() { return bench_.service(); }

    // Comes first because the timing and the hover detector are built on its loop; being destroyed
    // in reverse order, they go before it.
    NowPlayingBench bench_;
    Installation timing_ = ViewTiming::install(bench_.loop(), bench_.clock());
    RecordingHUD hud_;
    FakeHoverDetector hover_{bench_.loop()};
    std::unique_ptr<OverlayHarness> overlay_;
    std::unique_ptr<ZodizOverlayViewModel> viewModel_;
};

TEST_F(MusicPageX11Test, ThePlayersTrackShowsAndTheCardReachesThePlayer) {
    // Waits for the cover as well as the title, since its colour is sampled below.
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Canción" && track->artwork;
    })) << "the player's track did not arrive";

    // The closed notch's wings: cover, title and artist.
    viewModel_->recalculateCurrentSize();
    overlay_->loop.runPending();
    QWidget closedHost;
    // The host on the stack owns the view and deletes it. The cards below are held the same way.
    auto& closed = *new ZodizClosedStateView(*viewModel_, overlay_->pomodoro, &closedHost);
    ViewEnvironment::setTheme(&closed, TavrinTheme::dark(), TavrinAccentRole::artwork);
    closed.resize(closed.sizeHint());
    const QImage wings = onScreen(closed);
    saveViewImage(wings, QStringLiteral("ZodizClosedStateView"), QStringLiteral("x11-music"));
    EXPECT_TRUE(closed.closedText().contains(QStringLiteral("Canción")));
    EXPECT_TRUE(closed.closedText().contains(QStringLiteral("Artista")));
    // Checked first, because the centre of an empty rectangle would sample some other part of the
    // picture.
    ASSERT_FALSE(closed.coverRect().isEmpty());
    EXPECT_TRUE(
        colorsClose(colorAt(wings, closed.coverRect().center().toPoint()), NowPlayingBench::coverColor(), 12))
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
    EXPECT_TRUE(
        colorsClose(colorAt(page, card.cover()->geometry().center()), NowPlayingBench::coverColor(), 12));
    // 200 seconds, as 3 × 60 + 20.
    EXPECT_EQ(card.scrubber()->durationText(), QStringLiteral("3:20"));
    EXPECT_TRUE(service().isTimelineActive()) << "the visible timeline runs the ticker";

    // A pause in the player turns the card to paused.
    bench_.tell("status Paused");
    ASSERT_TRUE(waitUntil([&] { return !service().isPlaying().get(); })) << "the pause did not arrive";
    auto* play = card.controls()->transportButton(Control::playPause);
    // The button shows what a press will do, not the present state: paused, it offers to play.
    EXPECT_EQ(play->face().symbol, QStringLiteral("play.fill"));
    EXPECT_EQ(card.eyebrow()->text().toStdString(), "Reproductor \u00b7 " + loc("music.state.paused"));
    EXPECT_FALSE(service().isTimelineActive()) << "paused: no ticker";
    saveViewImage(onScreen(card), QStringLiteral("ZodizMusicPlayerCardView"), QStringLiteral("x11-paused"));

    // The card's buttons and timeline reach the player.
    clickCentre(*play);
    // Either call starts a paused player, so the test does not tie the service to one of them.
    EXPECT_TRUE(bench_.playerHears([](const std::string& l) {
        return l == "call Play" || l == "call PlayPause";
    })) << "play";
    clickCentre(*card.controls()->transportButton(Control::next));
    EXPECT_TRUE(bench_.playerHears([](const std::string& l) { return l == "call Next"; })) << "next";
    clickCentre(*card.controls()->transportButton(Control::previous));
    EXPECT_TRUE(bench_.playerHears([](const std::string& l) { return l == "call Previous"; })) << "previous";
    auto* scrubber = card.scrubber();
    // Press and release at the same point: a plain click on the timeline must seek too, without
    // any drag. Only the kind of call is checked, not the position it carries.
    press(*scrubber, {scrubber->width() / 4.0, 6});
    release(*scrubber, {scrubber->width() / 4.0, 6});
    EXPECT_TRUE(bench_.playerHears([](const std::string& l) {
        return l.starts_with("call SetPosition") || l.starts_with("call Seek");
    })) << "the seek";
    // Still set although the pointer was let go. The flag falls a little later on the bench's
    // loop, within the 0.3 s that the next line lets pass.
    EXPECT_TRUE(hover_.isDraggingSlider().get());
    bench_.loop().advance(0.3);
    EXPECT_FALSE(hover_.isDraggingSlider().get()) << "the notch may close again";

    // Hiding the card must stop the ticker by itself, whatever the player is doing by now.
    card.hide();
    EXPECT_FALSE(service().isTimelineActive());
}

// What the image decoder tests make: a small PNG that declares a huge image.
struct Images : QtImageCodecTest {
    using QtImageCodecTest::pixelBomb;
};

TEST_F(MusicPageX11Test, AWideCoverFillsTheSquareAndAHugeOneIsRefusedOffTheMainThread) {
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Canción" && track->artwork;
    })) << "the player's track did not arrive";

    // Three to one: the cover's colour in the middle third, blue beside it.
    QImage wide(600, 200, QImage::Format_RGB32);
    wide.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved.
    QPainter(&wide).fillRect(200, 0, 200, 200, NowPlayingBench::coverColor());
    const auto widePath = bench_.folder() / "wide.png";
    ASSERT_TRUE(wide.save(QString::fromStdString(widePath.string()), "PNG"));
    // The cover is sent ahead of the title that the wait looks for. The other way round, the wait
    // could end on the new title with the old cover still in place.
    bench_.tell("arturl file://" + widePath.string());
    bench_.tell("title Ancha");
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Ancha" && track->artwork;
    })) << "the wide cover did not arrive";
    QWidget cardHost;
    auto& card = *new ZodizMusicPlayerCardView(service(), hud_, hover_, 2.5, 488, &cardHost);
    ViewEnvironment::setTheme(&card, TavrinTheme::dark(), TavrinAccentRole::artwork);
    card.resize(488, 150);
    const QImage page = onScreen(card);
    saveViewImage(page, QStringLiteral("ZodizMusicPlayerCardView"), QStringLiteral("x11-wide-cover"));
    const QRect cover = card.coverFrame();
    // Tells a cropped cover from a squeezed one. Cropped, the square shows x from 200 to 400, all
    // in the cover's colour. Squeezed, 0.15 and 0.85 would fall on x = 90 and 510, which are blue;
    // the middle matches either way.
    for (const double at : {0.15, 0.5, 0.85}) {
        const QPoint point(cover.left() + static_cast<int>(cover.width() * at), cover.center().y());
        EXPECT_TRUE(colorsClose(colorAt(page, point), NowPlayingBench::coverColor(), 24))
            << "the cover is stretched: " << at << " across shows "
            << colorAt(page, point).name().toStdString();
    }

    // 16,000 × 16,000 pixels in a small file: refused from its header, on a
    // worker, and the track still shows.
    const auto hugePath = bench_.folder() / "huge.png";
    const auto bomb = Images::pixelBomb(16000);
    // The stream is a temporary too, so the file is written and closed before the player names it.
    std::ofstream(hugePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bomb.data()), static_cast<std::streamsize>(bomb.size()));
    // Starts after the file's bytes were built, so that they do not count as growth. Decoded at
    // four bytes a pixel the image would take 1,024,000,000 bytes, far over the limit of 64 ×
    // 1,048,576 = 67,108,864 below.
    const PeakMemoryGrowth memory;
    bench_.tell("arturl file://" + hugePath.string());
    bench_.tell("title Enorme");
    // Asks for the title alone: waiting for artwork would never end, as this cover is refused.
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Enorme";
    })) << "the track with the huge cover did not arrive";
    // Also shows that the wide cover of the track before is not carried over.
    EXPECT_EQ(service().currentTrack().get()->artwork, nullptr);
    const auto grew = memory.bytes();
    // The growth may be unknown, and the lines below read the value, so the test stops here
    // without one.
    ASSERT_TRUE(grew);
    EXPECT_LT(*grew, 64 << 20) << "memory rose by " << *grew / 1024 << " KB";
    // Nothing here resets the count, so it takes in the two covers that were decoded earlier as
    // well.
    EXPECT_EQ(bench_.codec().mainThreadDecodes(), 0) << "a cover was decoded on the main thread";
}

TEST_F(MusicPageX11Test, AClickOnTheCoverRaisesTheRunningPlayerOnce) {
    // The title is enough here, since the cover is only clicked and its colour is not looked at.
    ASSERT_TRUE(waitUntil([&] {
        const auto& track = service().currentTrack().get();
        return track && track->title == "Canción";
    })) << "the player's track did not arrive";
    // The player runs and has its entry: raising it and opening its entry
    // would each raise the same window.
    auto& workspace = bench_.workspace();
    // The entry and the running application share one id, so both ways of raising the player are
    // open to the service.
    workspace.installed["org.example.player"] = {"/apps/org.example.player.desktop", "Reproductor", nullptr};
    workspace.running = {platform::RunningApplication{"org.example.player", "Reproductor",
                                                      "/apps/org.example.player.desktop", false, ":1.9"}};
    QWidget cardHost;
    auto& card = *new ZodizMusicPlayerCardView(service(), hud_, hover_, 2.5, 488, &cardHost);
    card.resize(488, 150);
    onScreen(card);
    ASSERT_NE(card.cover(), nullptr);
    clickCentre(*card.cover());
    // Both loops get a turn before the check, so that a second raise still in the queue would show
    // up in the list.
    bench_.loop().runPending();
    QCoreApplication::processEvents();
    // Compares the whole list, so an extra action fails the test as surely as a missing one. The
    // action names `:1.9` from the running application and not the path of its entry.
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"activate :1.9"});
}

} // namespace
