/*
 * Checks how the intro stage counts its ticks, when it repaints and how pieces glide between
 * ticks, with a manual loop and clock in place of real time. Most tests give the scene a small
 * film whose square stands at 100 + 10 × tick, so the position it shows reveals the tick behind
 * it. Advancing `loop` moves time and fires due timers, but paint events still need the Qt event
 * loop, so tests that count paints also process events. The number of pending timers shows whether
 * the scene has stopped work it no longer needs.
 */
#include "Features/MainWindow/Views/HubIntroScene.h"

#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "HubIntroSceneRendering.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroDesktop.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/PaintCounter.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

HubIntroPiece piece(const char* name, double x, double y) {
    HubIntroPiece piece;
    piece.name = name;
    piece.x = x;
    piece.y = y;
    piece.width = 20;
    piece.height = 20;
    return piece;
}

// A film of one square that moves 10 points right each tick, gliding there
// when asked to, and a still one beside it.
class SlidingFilm final : public HubIntroFilm {
public:
    explicit SlidingFilm(double glide) : glide_(glide) {}
    // Tick 6 puts the square at 160 and tick 7 at 170. The step travels along as a value of the
    // square so that a test can read back which step was drawn, and the time received is kept in
    // `lastNow`, which is mutable because this method is const.
    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override {
        HubIntroPiece square = piece("square", 100.0 + 10 * tick, 100);
        // Without a glide the key is left out altogether, not set to 0.
        if (glide_ > 0) {
            square.values["animate"] = glide_;
        }
        square.values["step"] = step;
        lastNow = context.now;
        return {{piece("still", 20, 200), square}};
    }
    void paint(QPainter& painter, const HubIntroFrame& frame, int, const TavrinTheme&) override {
        ++paints;
        for (const HubIntroPiece& piece : frame.pieces) {
            painter.fillRect(QRectF(piece.x, piece.y, piece.width, piece.height), Qt::red);
        }
    }
    mutable double lastNow = 0;
    int paints = 0;

private:
    double glide_;
};

class HubIntroSceneTests : public ViewTimingTest {
protected:
    // The raw pointer is taken before the film moves into the scene, which then owns it; `film_`
    // may be used only while that scene is alive.
    std::unique_ptr<HubIntroScene> sliding(double glide, int step = 0) {
        auto film = std::make_unique<SlidingFilm>(glide);
        film_ = film.get();
        return std::make_unique<HubIntroScene>(TavrinModuleID::clipboard, step, std::move(film), loop, clock);
    }
    // Reads the frame as shown, so during a glide this is the position in between, not the film's
    // target.
    double squareX(const HubIntroScene& scene) const { return scene.shownFrame().piece("square")->x; }

    SlidingFilm* film_ = nullptr;
};

TEST_F(HubIntroSceneTests, TicksOnTheMonotonicClockWhateverTheWallClockDoes) {
    auto scene = sliding(0);
    EXPECT_EQ(scene->size(), QSize(736, 340));
    scene->show();
    EXPECT_EQ(scene->tick(), 6);
    EXPECT_TRUE(scene->isClockRunning());
    loop.advance(1);
    EXPECT_EQ(scene->tick(), 7);
    EXPECT_DOUBLE_EQ(squareX(*scene), 170);
    EXPECT_DOUBLE_EQ(film_->lastNow, clock.now()) << "dated samples take the wall time";
    // The wall clock goes back an hour: the tick keeps counting.
    clock.setNow(clock.now() - 3600);
    loop.advance(1);
    EXPECT_EQ(scene->tick(), 8);
    // Seconds are counted whole: 1 + 1 + 5.5 = 7.5 s since the start gives 6 + 7 = 13.
    loop.advance(5.5);
    EXPECT_EQ(scene->tick(), 13);
    EXPECT_EQ(loop.pendingTimerCount(), 1U) << "one wake-up a second, nothing else";
}

TEST_F(HubIntroSceneTests, TheClockRunsOnlyWhileTheStageIsSeen) {
    // Declared before the scene so that it is destroyed after it. The scene then takes itself out
    // of its parent first; the other way round, the window would delete a child that the smart
    // pointer still owns.
    QWidget window;
    auto scene = sliding(0);
    scene->setParent(&window);
    EXPECT_FALSE(scene->isClockRunning()) << "not shown yet";
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    window.show();
    EXPECT_TRUE(scene->isClockRunning());
    loop.advance(2);
    EXPECT_EQ(scene->tick(), 8);

    window.hide();
    EXPECT_FALSE(scene->isClockRunning());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    loop.advance(3);
    EXPECT_EQ(scene->tick(), 8) << "nothing moves while hidden";
    // Shown again, it picks up where the step's time has got to.
    window.show();
    // The hidden time counts although no timer ran: 2 s seen plus 3 s hidden gives 6 + 5 = 11.
    EXPECT_EQ(scene->tick(), 11);
    EXPECT_TRUE(scene->isClockRunning());

    scene.reset();
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "deleted, it leaves nothing armed";
}

TEST_F(HubIntroSceneTests, ReduceMotionShowsTickSixAndArmsNothing) {
    bool reduce = true;
    const Installation reduceMotion = ViewTiming::installReducesMotion([&] { return reduce; });
    auto scene = sliding(0.5);
    scene->show();
    EXPECT_EQ(scene->tick(), 6);
    EXPECT_FALSE(scene->isClockRunning());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    loop.advance(10);
    EXPECT_EQ(scene->tick(), 6);
    EXPECT_DOUBLE_EQ(squareX(*scene), 160);
    // Rendered while hidden too, it stays the still picture.
    scene->hide();
    const QImage still = renderWidget(*scene);
    // At tick 6 the square covers 160 to 180 across and 100 to 120 down, so this point lies inside
    // it. Had the ten seconds counted, the square would begin at 260 and the point would not be
    // red.
    EXPECT_TRUE(colorsClose(colorAt(still, {165, 110}), Qt::red, 2));
}

TEST_F(HubIntroSceneTests, ANewStepStartsAgainAtSix) {
    auto scene = sliding(0);
    scene->show();
    loop.advance(4);
    EXPECT_EQ(scene->tick(), 10);
    EXPECT_EQ(scene->identity(), "clipboard-0");
    scene->setStep(1);
    EXPECT_EQ(scene->identity(), "clipboard-1");
    EXPECT_EQ(scene->tick(), 6);
    EXPECT_DOUBLE_EQ(scene->shownFrame().piece("square")->value("step"), 1);
    loop.advance(2);
    EXPECT_EQ(scene->tick(), 8);
    scene->setStep(0);
    EXPECT_EQ(scene->tick(), 6) << "back to step 0: its first picture again";
    scene->setStep(0);
    loop.advance(1);
    EXPECT_EQ(scene->tick(), 7) << "the same step does not restart";
    // A change of module restarts the count just as a change of step does, and the identity is
    // made of both.
    scene->setModule(TavrinModuleID::monitor);
    EXPECT_EQ(scene->tick(), 6);
    EXPECT_EQ(scene->identity(), "monitor-0");
}

TEST_F(HubIntroSceneTests, TheRestingZodizFollowsModuleAndStep) {
    HubIntroScene scene(TavrinModuleID::tray, 0, loop, clock);
    EXPECT_FALSE(scene.desktop()->showsZodiz());
    scene.setStep(1);
    EXPECT_TRUE(scene.desktop()->showsZodiz());
    scene.setModule(TavrinModuleID::monitor);
    scene.setStep(2);
    EXPECT_FALSE(scene.desktop()->showsZodiz());
    scene.setStep(3);
    EXPECT_TRUE(scene.desktop()->showsZodiz());
    EXPECT_TRUE(scene.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(scene.focusPolicy(), Qt::NoFocus);
}

TEST_F(HubIntroSceneTests, RepaintsOncePerTick) {
    auto scene = sliding(0);
    PaintCounter paints(scene->desktop());
    scene->show();
    ASSERT_TRUE(processEventsUntil([&] { return paints.count() > 0; }));
    // Showing the widget can cause more than one paint, so the queue is emptied before the
    // starting count is taken. Inside the loop the same extra pass would bring out a surplus
    // repaint that the wait alone would miss.
    QApplication::processEvents();
    const int first = paints.count();
    for (int second = 1; second <= 3; ++second) {
        loop.advance(1);
        ASSERT_TRUE(processEventsUntil([&] { return paints.count() == first + second; }));
        QApplication::processEvents();
        EXPECT_EQ(paints.count(), first + second);
    }
    EXPECT_EQ(scene->desktop()->backdropPaintCount(), 1) << "the desktop is copied, not painted again";
}

TEST_F(HubIntroSceneTests, ASecondInWhichNothingMovesPaintsNothing) {
    class StillFilm final : public HubIntroFilm {
    public:
        HubIntroFrame frame(int, int, const HubIntroContext&) const override {
            // The frame is the same for each tick, so the scene has nothing new to draw, yet its
            // tick must go on counting to 9.
            return {{piece("still", 20, 200)}};
        }
        void paint(QPainter&, const HubIntroFrame&, int, const TavrinTheme&) override {}
    };
    HubIntroScene scene(TavrinModuleID::focus, 1, std::make_unique<StillFilm>(), loop, clock);
    PaintCounter paints(scene.desktop());
    scene.show();
    ASSERT_TRUE(processEventsUntil([&] { return paints.count() > 0; }));
    QApplication::processEvents();
    const int first = paints.count();
    loop.advance(3);
    QApplication::processEvents();
    // A second pass delivers events that were posted while the first one ran.
    QApplication::processEvents();
    EXPECT_EQ(paints.count(), first);
    EXPECT_EQ(scene.tick(), 9);
}

TEST_F(HubIntroSceneTests, APieceThatAsksGlidesToItsNewPlaceThenTheFrameClockStops) {
    auto scene = sliding(0.5);
    scene->show();
    EXPECT_DOUBLE_EQ(squareX(*scene), 160);
    loop.advance(1);
    EXPECT_EQ(scene->tick(), 7);
    EXPECT_TRUE(scene->isGliding());
    EXPECT_DOUBLE_EQ(squareX(*scene), 160) << "it starts where it was";
    EXPECT_DOUBLE_EQ(scene->shownFrame().piece("still")->x, 20);
    loop.advance(0.25);
    // Halfway through the half-second glide, the limits only ask that the square is clearly under
    // way, without fixing the curve it follows. After another 0.3 s, 0.55 s have passed and it
    // must stand exactly at 170.
    EXPECT_GT(squareX(*scene), 161);
    EXPECT_LT(squareX(*scene), 169);
    loop.advance(0.3);
    EXPECT_FALSE(scene->isGliding());
    EXPECT_DOUBLE_EQ(squareX(*scene), 170);
    EXPECT_EQ(loop.pendingTimerCount(), 1U) << "only the one-second clock is left";
}

TEST_F(HubIntroSceneTests, WithoutAGlideAPieceJumpsEachSecond) {
    auto scene = sliding(0);
    scene->show();
    loop.advance(1);
    EXPECT_FALSE(scene->isGliding());
    EXPECT_DOUBLE_EQ(squareX(*scene), 170);
    EXPECT_EQ(loop.pendingTimerCount(), 1U);
}

TEST_F(HubIntroSceneTests, TheRenderingHelperShowsTheAskedTick) {
    const QImage at6 = renderIntroScene(TavrinModuleID::cleaner, 0, 6, TavrinTheme::dark());
    const QImage at13 = renderIntroScene(TavrinModuleID::cleaner, 0, 13, TavrinTheme::dark());
    EXPECT_EQ(at6.size(), QSize(736, 340));
    EXPECT_EQ(at13.size(), QSize(736, 340));
    // The resting notch, drawn by the desktop under the film.
    EXPECT_TRUE(colorsClose(colorAt(at6, {368, 11}), toQColor(TavrinTheme::dark().surfaceZodiz()), 6));
    const QImage light = renderIntroScene(TavrinModuleID::zodiz, 0, 6, TavrinTheme::light());
    EXPECT_FALSE(colorsClose(colorAt(light, {368, 11}), toQColor(TavrinTheme::dark().surfaceZodiz()), 6));
    EXPECT_FALSE(saveIntroScene(light, TavrinModuleID::zodiz, 0, 6).isEmpty());
}

} // namespace
