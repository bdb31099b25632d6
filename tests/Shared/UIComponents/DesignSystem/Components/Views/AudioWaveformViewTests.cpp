/*
 * Drives the four-bar waveform view through its paused, playing, reduced-motion and still forms,
 * and checks both the bar rectangles and the rendered pixels. Time moves only where a test calls
 * `loop.advance`, so two readings with no advance between them must match unless the view
 * restarted its motion. The reduce-motion switch reaches the view through the installed desktop
 * object, and flipping it must start or stop the view's frame clock at once. The paused and still
 * forms need no clock at all.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"

#include "Platform/Testing/FakeSystemAppearance.h"
#include "Support/ViewRendering.h"
#include "Views/ViewTestTiming.h"

namespace {

using namespace tavrin::testing;

class AudioWaveformViewTests : public ViewTimingTest {
protected:
    // Heights alone are enough to tell the forms apart and to see whether the bounce has moved on.
    static std::array<double, 4> heights(const AudioWaveformView& view) {
        std::array<double, 4> result{};
        const auto bars = view.barRects();
        for (std::size_t i = 0; i < 4; ++i) {
            result[i] = bars[i].height;
        }
        return result;
    }
    const QColor green{0, 200, 80};
    // The desktop's reduce-motion switch, as the application installs it.
    platform::testing::FakeSystemAppearance desktop;
    // Declared after the desktop it reads from, so it is taken down first.
    Installation reduceMotion = ViewTiming::installReducesMotion(desktop);
};

TEST_F(AudioWaveformViewTests, PausedBarsRestLowInTheirFrame) {
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        AudioWaveformView view(compact);
        view.setState(false, green);
        EXPECT_EQ(view.size(), compact ? QSize(16, 14) : QSize(21, 22));
        for (const double h : heights(view)) {
            EXPECT_DOUBLE_EQ(h, compact ? 3 : 4);
        }
        const QImage picture = renderWidget(view);
        saveViewImage(picture, QStringLiteral("AudioWaveformView"),
                      compact ? QStringLiteral("compact") : QStringLiteral("regular"),
                      QStringLiteral("paused"));
        // A bar sits at its place, centred, in the bar colour; the gap is clear.
        const int middle = picture.height() / 2;
        // The bars are centred, so the middle row crosses them even at rest. In the compact frame
        // of 14 a bar 3 high spans 5.5 to 8.5, and in the regular frame of 22 a bar 4 high spans 9
        // to 13, which leaves row 1 clear in both.
        EXPECT_TRUE(colorsClose(colorAt(picture, {compact ? 1 : 1, middle}), green, 40));
        EXPECT_EQ(colorAt(picture, {compact ? 3 : 4, middle}).alpha(), 0);
        EXPECT_EQ(colorAt(picture, {1, 1}).alpha(), 0);
    }
}

TEST_F(AudioWaveformViewTests, PlayingBarsBounceBetweenFramesAndStopWhenPaused) {
    AudioWaveformView view(false);
    view.show();
    view.setState(true, green);
    EXPECT_TRUE(view.frameClock().isTicking());
    loop.advance(0.1);
    // The picture and the heights are taken at the same moment, so the later comparison covers
    // what is drawn as well as what is reported.
    const QImage first = renderWidget(view);
    const auto firstHeights = heights(view);
    loop.advance(0.15);
    const QImage second = renderWidget(view);
    saveViewImage(second, QStringLiteral("AudioWaveformView"), QStringLiteral("regular"),
                  QStringLiteral("playing"));
    EXPECT_TRUE(framesDiffer(first, second));
    EXPECT_NE(firstHeights, heights(view));
    // While playing, a bar stays between its resting height of 4 and a peak of 18, inside the
    // frame of 22.
    for (const double h : heights(view)) {
        EXPECT_GE(h, 4);
        EXPECT_LE(h, 18);
    }

    // Thirty frames a second, whatever the screen's rate.
    int frames = 0;
    auto counting = view.frameClock().subscribe([&](double) { ++frames; }, 1);
    loop.advance(1.0);
    // The range allows for where the first and last frame fall within the second.
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 31);
    // The count ends before the pause, so the ticking check below concerns the view's own use of
    // the clock.
    counting.cancel();

    view.setState(false, green);
    EXPECT_FALSE(view.frameClock().isTicking());
    for (const double h : heights(view)) {
        EXPECT_DOUBLE_EQ(h, 4);
    }
}

TEST_F(AudioWaveformViewTests, ReduceMotionHoldsPlayingBarsAtMidHeightAndIsFollowedLive) {
    // Switched on before the view exists: the view has to read the setting at the start, not just
    // hear changes.
    desktop.setReduceMotion(true);
    AudioWaveformView view(true);
    view.show();
    view.setState(true, green);
    EXPECT_FALSE(view.isOscillating());
    EXPECT_FALSE(view.frameClock().isTicking());
    for (const double h : heights(view)) {
        // Half of the compact frame's 14, which tells held bars from paused ones at 3.
        EXPECT_DOUBLE_EQ(h, 7);
    }
    const QImage still = renderWidget(view);
    saveViewImage(still, QStringLiteral("AudioWaveformView"), QStringLiteral("compact"),
                  QStringLiteral("playing-reduced"));
    loop.advance(0.3);
    EXPECT_FALSE(framesDiffer(still, renderWidget(view)));

    // The user turns the switch off while the bars play: they bounce at once.
    desktop.setReduceMotion(false);
    EXPECT_TRUE(view.isOscillating());
    EXPECT_TRUE(view.frameClock().isTicking());
    loop.advance(0.2);
    // No time passes between this reading and the next, so a restarted bounce would show as
    // different heights.
    const auto bouncing = heights(view);
    // Another of the desktop's switches leaves the bounce where it is.
    desktop.setPrefersDark(true);
    EXPECT_EQ(heights(view), bouncing);

    desktop.setReduceMotion(true);
    EXPECT_FALSE(view.isOscillating());
    EXPECT_FALSE(view.frameClock().isTicking());
    for (const double h : heights(view)) {
        EXPECT_DOUBLE_EQ(h, 7);
    }

    // Paused bars hear the switch too, and stay at rest.
    view.setState(false, green);
    // With the switch off the bars would be free to bounce, but the paused state still holds them.
    desktop.setReduceMotion(false);
    EXPECT_FALSE(view.isOscillating());
}

TEST_F(AudioWaveformViewTests, AViewGoneHearsTheSwitchNoMore) {
    auto view = std::make_unique<AudioWaveformView>(false);
    view->show();
    view->setState(true, green);
    view.reset();
    // A handler left behind would reach the view after its end (the
    // sanitizer run reports it).
    desktop.setReduceMotion(true);
    desktop.setReduceMotion(false);
}

TEST_F(AudioWaveformViewTests, ANewColourRecoloursWithoutRestartingTheBounce) {
    AudioWaveformView view(false);
    view.show();
    view.setState(true, green);
    loop.advance(0.2);
    const auto before = heights(view);
    // Still playing, with another colour. The time does not move, so equal heights mean the bounce
    // kept its place.
    view.setState(true, QColor(255, 0, 0));
    EXPECT_EQ(heights(view), before);
    EXPECT_EQ(view.barColor(), QColor(255, 0, 0));
    const QImage picture = renderWidget(view);
    // Sampled at the bar's own middle, because its height at this moment depends on the bounce.
    const auto bar = view.barRects()[0];
    EXPECT_TRUE(colorsClose(colorAt(picture, {static_cast<int>(bar.midX()), static_cast<int>(bar.midY())}),
                            QColor(255, 0, 0), 40));
}

} // namespace

TEST_F(AudioWaveformViewTests, StillBarsStandAtTheirHeightsWithNoClock) {
    // The last height, 20, is more than the compact frame holds and comes out as 14; the others
    // fit and stay as given.
    AudioWaveformView view(true, {5, 10, 6, 20}, green);
    EXPECT_TRUE(view.isStill());
    EXPECT_EQ(heights(view), (std::array<double, 4>{5, 10, 6, 14})) << "cut at the frame's height";
    view.show();
    EXPECT_FALSE(view.isOscillating());
    view.setStillHeights({8, 13, 9, 5});
    EXPECT_EQ(heights(view), (std::array<double, 4>{8, 13, 9, 5}));
    const QImage picture = renderWidget(view);
    const auto bars = view.barRects();
    // Bar 1 reaches 13 high, bar 3 only 5: a point 5 above the middle is
    // in the one and clear of the other.
    const auto inside = [&](std::size_t i) {
        // Row 2 of the 14: bar 1 spans 0.5 to 13.5 and covers it, bar 3 spans 4.5 to 9.5 and does
        // not. Half alpha is the limit, so a softened edge does not decide the result.
        return colorAt(picture, QPoint(static_cast<int>(bars[i].x + bars[i].width / 2), 2)).alpha() > 128;
    };
    EXPECT_TRUE(inside(1));
    EXPECT_FALSE(inside(3));
}
