/*
 * Renders the clipboard and monitor intro films and checks the pixels against their layouts. Some
 * tests go through the whole stage with renderIntroScene(), others paint one film on a plain
 * ground with the fixture's render() and then ask drawsIn() whether an area differs from that
 * ground. Two tests count picture builds to show that a film redraws only when its content
 * changes. The fixture supplies the clock, run loop, texts and notice centre that the views work
 * with.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Models/MonitorIntroLayout.h"
#include "Features/MainWindow/Views/ClipboardIntroScene.h"
#include "Features/MainWindow/Views/HubIntroSceneRendering.h"
#include "Features/MainWindow/Views/MonitorIntroScene.h"
#include "Features/Monitor/Views/MonitorAppsCard.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

class IntroFilmsTest : public ::testing::Test {
protected:
    // Pixmaps and widgets need a Qt application object, so it is set up before any test body
    // creates a film or a card. The members below are already built when this runs.
    IntroFilmsTest() { tavrin::testing::qtTestApp(); }

    // The film alone on the stage's ground, as the stage lays it.
    QImage render(HubIntroFilm& film, int step, int tick, const TavrinTheme& theme = TavrinTheme::dark()) {
        // The same size as the stage, so layout coordinates can be used directly as pixel
        // positions.
        QImage image(736, 340, QImage::Format_ARGB32_Premultiplied);
        // One pixel per point; at a higher ratio the rectangles taken from the layout would sample
        // the wrong pixels.
        image.setDevicePixelRatio(1.0);
        // Tests pass this same theme colour to drawsIn() as the ground, so any pixel that departs
        // from it was painted by the film.
        image.fill(toQColor(theme.window()));
        QPainter painter(&image);
        film.paint(painter, film.frame(step, tick, HubIntroContext{clock.now()}), step, theme);
        // Painting must be finished before the image leaves the function, since the painter would
        // otherwise still be active on it during the return.
        painter.end();
        return image;
    }

    void save(const QImage& image, const char* module, int step, int tick) {
        saveViewImage(
            image, QStringLiteral("HubIntroScene-%1-%2-t%3").arg(QLatin1String(module)).arg(step).arg(tick));
    }

    // The wall clock the page pieces read, as the stage's own clock starts.
    platform::testing::FakeClock clock;
    // The order of these members matters. The loop needs the clock, the timing needs both, and the
    // notice centre needs the scheduler and workspace before it can be installed. Destruction runs
    // in reverse, so each installation goes before the object it was given.
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    AppTexts texts;
    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    ZodizNoticeCenter notices{boot, workspace};
    Installation sharedNotices = ZodizNoticeCenter::install(notices);
};

// Whether anything was drawn in `area` over the plain ground.
bool drawsIn(const QImage& image, const QRect& area, const QColor& ground) {
    // Looks at every second pixel both ways and stops at the first that differs. That is enough
    // for windows and text, but a single stray pixel can slip through.
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (!colorsClose(colorAt(image, {x, y}), ground, 10)) {
                return true;
            }
        }
    }
    return false;
}

QRect rectOf(const HubIntroPiece& piece) {
    // Rounds outward to whole pixels, so a piece with fractional edges is covered completely.
    return QRectF(piece.x, piece.y, piece.width, piece.height).toAlignedRect();
}

} // namespace

TEST_F(IntroFilmsTest, EveryStepRendersOnTheStage) {
    for (const auto module : {TavrinModuleID::clipboard, TavrinModuleID::monitor}) {
        for (const int step : {0, 1, 2}) {
            for (const int tick : {6, 7}) {
                const auto image = renderIntroScene(module, step, tick, TavrinTheme::dark());
                EXPECT_EQ(image.size(), QSize(static_cast<int>(HubIntroStage::kWidth),
                                              static_cast<int>(HubIntroStage::kHeight)));
                saveIntroScene(image, module, step, tick);
            }
        }
    }
}

TEST_F(IntroFilmsTest, TheStageShowsTheFilmsPiecesWhereTheLayoutSays) {
    // Through the stage: the monitor's notice step hides the resting notch
    // and draws its own open one; the clipboard's list window stands right.
    const auto notice = renderIntroScene(TavrinModuleID::monitor, 2, 6, TavrinTheme::dark());
    const auto gauges = renderIntroScene(TavrinModuleID::monitor, 0, 6, TavrinTheme::dark());
    // The open notch reaches 46 points down; the resting one only 22.
    EXPECT_FALSE(colorsClose(colorAt(notice, {368, 36}), colorAt(gauges, {368, 36}), 10));
    // Both clipboard frames use the same tick, so the difference at the sampled point comes from
    // the step alone.
    const auto copying = renderIntroScene(TavrinModuleID::clipboard, 0, 6, TavrinTheme::dark());
    const auto searching = renderIntroScene(TavrinModuleID::clipboard, 1, 6, TavrinTheme::dark());
    // The copying step's list window starts at x 362; the search window
    // covers that place from x 150.
    EXPECT_FALSE(colorsClose(colorAt(copying, {356, 200}), colorAt(searching, {356, 200}), 10));
}

TEST_F(IntroFilmsTest, TheClipboardWindowsSitWhereTheLayoutSays) {
    ClipboardIntroScene film;
    const QColor ground = toQColor(TavrinTheme::dark().window());
    for (const int step : {0, 2}) {
        const auto frame = film.frame(step, 6, HubIntroContext{clock.now()});
        const auto image = render(film, step, 6);
        const QRect window = rectOf(*frame.piece("window"));
        // Pulled in by 4 on all sides, so the hit has to come from inside the window and not from
        // its outer edge.
        EXPECT_TRUE(drawsIn(image, window.adjusted(4, 4, -4, -4), ground)) << step;
        // Just left of the window the ground shows.
        EXPECT_FALSE(drawsIn(image, QRect(window.left() - 14, window.top() + 30, 6, 30), ground)) << step;
    }
    const auto copying = film.frame(0, 6, HubIntroContext{clock.now()});
    EXPECT_TRUE(drawsIn(render(film, 0, 6), rectOf(*copying.piece("arrow")), QColor(0, 0, 0, 0)));
}

TEST_F(IntroFilmsTest, AMonitorTickRebuildsOnlyWhatChanged) {
    MonitorIntroScene film;
    // The notice step is still: ticking draws the same pictures again.
    render(film, 2, 6);
    // The counter runs on over the film's life, so the tests compare it with a value taken after a
    // first render rather than with a fixed number.
    const int builds = film.pictureBuilds();
    render(film, 2, 7);
    render(film, 2, 8);
    EXPECT_EQ(film.pictureBuilds(), builds);
    // The gauges move every tick, and only then.
    render(film, 0, 6);
    // Taken anew because switching from the notice step to the gauges may itself build pictures.
    const int gauges = film.pictureBuilds();
    render(film, 0, 6);
    EXPECT_EQ(film.pictureBuilds(), gauges);
    render(film, 0, 7);
    // Exactly one more: a new tick rebuilds the moving gauges and leaves the other pictures alone.
    EXPECT_EQ(film.pictureBuilds(), gauges + 1);
}

TEST_F(IntroFilmsTest, TheClipboardKeepsItsPictureBetweenTheCopies) {
    ClipboardIntroScene film;
    // `start` moves every three ticks: 6, 7 and 8 show the same list.
    render(film, 0, 6);
    const int builds = film.pictureBuilds();
    render(film, 0, 7);
    render(film, 0, 8);
    EXPECT_EQ(film.pictureBuilds(), builds);
    render(film, 0, 9);
    // Tick 9 is the next multiple of three, where the list moves on. Only growth is asked for, not
    // how many pictures a move costs.
    EXPECT_GT(film.pictureBuilds(), builds);
}

TEST_F(IntroFilmsTest, TheMonitorNoticeWindowSitsWhereTheLayoutSays) {
    MonitorIntroScene film;
    const QColor ground = toQColor(TavrinTheme::dark().window());
    for (const int step : {0, 2}) {
        const auto frame = film.frame(step, 6, HubIntroContext{clock.now()});
        const auto image = render(film, step, 6);
        EXPECT_TRUE(drawsIn(image, rectOf(*frame.piece("window")).adjusted(6, 6, -6, -6), ground)) << step;
    }
    const auto notice = film.frame(2, 6, HubIntroContext{clock.now()});
    const auto image = render(film, 2, 6);
    const QRect notch = rectOf(*notice.piece("notch"));
    // A patch 40 wide around the notch's middle must show something. The same-sized patches at x 8
    // and x 600 must stay plain, so a notch that is shifted or too wide fails.
    EXPECT_TRUE(drawsIn(image, QRect(notch.center().x() - 20, 4, 40, 30), ground));
    EXPECT_FALSE(drawsIn(image, QRect(8, 4, 40, 30), ground)) << "the notch stays centred";
    EXPECT_FALSE(drawsIn(image, QRect(600, 4, 40, 30), ground)) << "the notch stays centred";
}

TEST_F(IntroFilmsTest, SampleRowsTakeTheIconsTheyAreGiven) {
    MonitorAppsCard card({MonitorFocus::cpu, MonitorIntroLayout::processes(), true, false}, nullptr);
    // Stops here on a wrong count, because the row numbers used below rely on there being four
    // rows.
    ASSERT_EQ(card.rowCount(), 4);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    card.setRowIcon(1, red);
    // Row 7 lies beyond the four rows, so this call must be harmless and leave row 1 with its
    // icon.
    card.setRowIcon(7, red);
    const auto* shown = qobject_cast<QLabel*>(card.rowIcon(1));
    // The cast gives null if the icon is not a label, and the next line would dereference it.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixmap().toImage().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(qobject_cast<QLabel*>(card.rowIcon(0))->pixmap().isNull()) << "no workspace, no icon";
    EXPECT_EQ(card.rowName(0), QStringLiteral("Firefox"));
    // This sample name goes through the translated texts, unlike row 0, whose name is the same
    // literal in every language.
    EXPECT_EQ(card.rowName(1), QString::fromStdString(loc("hub.intro.sample.music")));
}
