/*
 * Drives the scrubber view with synthetic mouse events and a manual loop, and checks its texts,
 * bar, accessibility, seeks and its count as a visible timeline. The view reads its time from a
 * PlaybackClock held by the fixture and reports back through two callbacks, which only record. A
 * seek therefore never moves the clock, and a test that wants another time seeks the clock itself.
 * Thickness changes need loop.advance() to progress, while texts and drag state can be checked
 * right after an event.
 */
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "MusicViewTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ZodizServiceFakes.h"

#include <QAccessible>

#include <memory>

namespace {

using namespace tavrin::testing;

class MusicPlayerTimelineScrubberViewTests : public ViewTimingTest {
protected:
    std::unique_ptr<MusicPlayerTimelineScrubberView> make(double duration, double position,
                                                          AudioMediaServiceProtocol* timelines = nullptr,
                                                          const TavrinTheme& theme = TavrinTheme::dark()) {
        playback = std::make_unique<PlaybackClock>(clock, position, duration, clock.now());
        auto view = std::make_unique<MusicPlayerTimelineScrubberView>(
            *playback, duration, [this](double seconds) { seeks.push_back(seconds); },
            [this](bool dragging) { draggingChanges.push_back(dragging); }, timelines);
        ViewEnvironment::setTheme(view.get(), theme, TavrinAccentRole::artwork);
        // The width of 240 matches the 240-second duration most tests use, so one pixel is one
        // second: a press at x = 180 means 3:00.
        view->resize(240, view->sizeHint().height());
        view->show();
        return view;
    }

    // Kept by the fixture so that a test can move the time under a living view.
    std::unique_ptr<PlaybackClock> playback;
    // Both lists gather the reports of every view made in a test, so later expectations include
    // earlier entries unless the list is cleared.
    std::vector<double> seeks;
    std::vector<bool> draggingChanges;
};

TEST_F(MusicPlayerTimelineScrubberViewTests, IdleHoverAndDragEachShowTheirBar) {
    for (const auto& [theme, appearance] :
         {std::pair{TavrinTheme::dark(), "dark"}, std::pair{TavrinTheme::light(), "light"}}) {
        auto view = make(240, 60, nullptr, theme);
        EXPECT_LE(view->height(), 30) << "fits the card's timeline slot";
        EXPECT_EQ(view->elapsedText(), QStringLiteral("1:00"));
        EXPECT_EQ(view->durationText(), QStringLiteral("4:00"));
        // One element: the name, the times as its value, the bar inside unseen.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), loc("music.timeline"));
        EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("1:00 / 4:00"));
        EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty());
        EXPECT_EQ(accessible->childCount(), 0);
        EXPECT_EQ(view->bar()->barHeight(), 4);
        EXPECT_FALSE(view->bar()->showsKnob());
        // 60 of 240 seconds is a quarter, so the fill ends at x = 60; the pixels sampled below lie
        // on either side of it.
        EXPECT_DOUBLE_EQ(view->bar()->value(), 0.25);
        QImage idle = renderWidget(*view);
        saveViewImage(idle, QStringLiteral("MusicPlayerTimelineScrubberView"), QStringLiteral("idle"),
                      QString::fromLatin1(appearance));
        // The fill ends at a quarter of the width: painted before it, the track after it.
        EXPECT_GT(colorAt(idle, {30, 6}).alpha(), 0);
        EXPECT_FALSE(colorsClose(colorAt(idle, {30, 6}), colorAt(idle, {200, 6}), 10));

        sendMouse(*view, QEvent::MouseMove, {100, 6}, Qt::NoButton);
        EXPECT_TRUE(view->isHovered());
        EXPECT_TRUE(view->bar()->showsKnob());
        // Long enough for the bar to finish growing from 4 to 6.
        loop.advance(0.2);
        EXPECT_EQ(view->bar()->barHeight(), 6);
        saveViewImage(renderWidget(*view), QStringLiteral("MusicPlayerTimelineScrubberView"),
                      QStringLiteral("hover"), QString::fromLatin1(appearance));
        // Below the bar, over the times, is not the bar.
        sendMouse(*view, QEvent::MouseMove, {100, 25}, Qt::NoButton);
        EXPECT_FALSE(view->isHovered());
        loop.advance(0.2);

        // The press alone starts the drag and sets its time, with no move needed: 180 of 240 is
        // 0.75.
        press(*view, {180, 6});
        EXPECT_TRUE(view->isDragging());
        EXPECT_EQ(view->elapsedText(), QStringLiteral("3:00")) << "the drag position, not the clock";
        EXPECT_DOUBLE_EQ(view->bar()->value(), 0.75);
        EXPECT_TRUE(view->bar()->showsKnob());
        saveViewImage(renderWidget(*view), QStringLiteral("MusicPlayerTimelineScrubberView"),
                      QStringLiteral("dragging"), QString::fromLatin1(appearance));
        // Ends the drag before this turn's view is destroyed, as destruction during a drag has its
        // own test.
        release(*view, {180, 6});
    }
}

TEST_F(MusicPlayerTimelineScrubberViewTests, TheBarThickensSmoothlyUnderThePointer) {
    auto view = make(240, 60);
    EXPECT_FALSE(view->frameClock().isTicking()) << "nothing moves at rest";
    sendMouse(*view, QEvent::MouseMove, {100, 6}, Qt::NoButton);
    // This and the next advance add up to 0.2 seconds: the first stops partway, the second reaches
    // the end, where the frame clock must stop ticking.
    loop.advance(0.05);
    EXPECT_GT(view->bar()->barHeight(), 4);
    EXPECT_LT(view->bar()->barHeight(), 6) << "on its way, not at once";
    EXPECT_TRUE(view->frameClock().isTicking());
    loop.advance(0.15);
    EXPECT_EQ(view->bar()->barHeight(), 6);
    EXPECT_FALSE(view->frameClock().isTicking());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    loop.advance(0.05);
    EXPECT_GT(view->bar()->barHeight(), 4);
    EXPECT_LT(view->bar()->barHeight(), 6);
    loop.advance(0.15);
    EXPECT_EQ(view->bar()->barHeight(), 4);
    EXPECT_FALSE(view->bar()->showsKnob());
    EXPECT_FALSE(view->frameClock().isTicking());

    // A drag is at full thickness from its first change, stays so when the
    // pointer leaves the bar, and eases back only after the release.
    press(*view, {100, 6});
    // The bar was at 4 and the loop has not advanced since the press, so the full thickness does
    // not come from the animation.
    EXPECT_EQ(view->bar()->barHeight(), 6);
    QApplication::sendEvent(view.get(), &leave);
    loop.advance(0.3);
    EXPECT_EQ(view->bar()->barHeight(), 6);
    // Released below the bar, so no hover keeps it thick and it can ease back.
    release(*view, {100, 40});
    EXPECT_EQ(view->bar()->barHeight(), 6) << "no jump at the release";
    loop.advance(0.05);
    EXPECT_LT(view->bar()->barHeight(), 6);
    loop.advance(0.15);
    EXPECT_EQ(view->bar()->barHeight(), 4);
    EXPECT_FALSE(view->frameClock().isTicking());
}

TEST_F(MusicPlayerTimelineScrubberViewTests, ADragSeeksOnceWhereItIsReleased) {
    auto view = make(240, 60);
    press(*view, {60, 6});
    EXPECT_EQ(draggingChanges, std::vector<bool>{true});
    // Only x counts once a drag has begun; y = 40 is well off the bar and the drag goes on.
    dragTo(*view, {-20, 40});
    EXPECT_EQ(view->dragTime(), 0.0) << "left of the bar: its start";
    dragTo(*view, {300, 6});
    EXPECT_EQ(view->dragTime(), 240.0) << "right of it: its end";
    dragTo(*view, {120, 6});
    EXPECT_EQ(view->dragTime(), 120.0);
    EXPECT_TRUE(seeks.empty()) << "nothing is sought while dragging";
    EXPECT_EQ(playback->currentTime().get(), 60) << "the clock runs on underneath";
    EXPECT_EQ(draggingChanges, std::vector<bool>{true}) << "once per drag";

    release(*view, {120, 6});
    EXPECT_EQ(seeks, std::vector<double>{120});
    EXPECT_EQ(draggingChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->dragTime(), std::nullopt);
    // The seek callback only recorded 120, so the clock still stands at 60 and the text returns to
    // 1:00, not 2:00.
    EXPECT_EQ(view->elapsedText(), QStringLiteral("1:00")) << "the clock again";

    // A drag released past the end seeks to the end.
    press(*view, {10, 6});
    // No move comes in between, so the release's own position must set the seek: 900 is held to
    // the end, 240.
    release(*view, {900, 6});
    EXPECT_EQ(seeks, (std::vector<double>{120, 240}));
}

TEST_F(MusicPlayerTimelineScrubberViewTests, ADragCutShortEndsWithoutASeek) {
    // Hidden (taken out of its slot) or destroyed while the button is down.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        // The fixture outlives both turns, so the first turn's reports must go. The seeks are left
        // alone, as they have to stay empty throughout.
        draggingChanges.clear();
        auto view = make(240, 60);
        press(*view, {60, 6});
        dragTo(*view, {120, 6});
        if (destroy) {
            // The end of the drag must still be reported during destruction; the callback writes
            // to the fixture, which is alive at that point.
            view.reset();
        } else {
            view->hide();
            EXPECT_FALSE(view->isDragging());
            EXPECT_EQ(view->dragTime(), std::nullopt);
            // A release that still comes reports nothing twice.
            release(*view, {120, 6});
        }
        EXPECT_TRUE(seeks.empty());
        EXPECT_EQ(draggingChanges, (std::vector<bool>{true, false}));
    }
}

TEST_F(MusicPlayerTimelineScrubberViewTests, LengthsWithoutHoursWithHoursAndNone) {
    auto none = make(0, 30);
    EXPECT_EQ(none->durationText(), QStringLiteral("0:00"));
    // The elapsed text follows the clock even when there is no length to measure it against.
    EXPECT_EQ(none->elapsedText(), QStringLiteral("0:30"));
    EXPECT_DOUBLE_EQ(none->bar()->value(), 0) << "no length: an empty bar";
    // A click is a press and a release, so it still seeks; without a duration every position is 0.
    clickAt(*none, {200, 6});
    EXPECT_EQ(seeks, std::vector<double>{0});

    auto hours = make(3600, 307);
    // The length decides the form of both texts: at 3600 seconds hours appear, so 307 seconds
    // reads 0:05:07 and not 5:07.
    EXPECT_EQ(hours->elapsedText(), QStringLiteral("0:05:07"));
    EXPECT_EQ(hours->durationText(), QStringLiteral("1:00:00"));

    // The clock moves the shown time.
    playback->seek(3599, clock.now());
    // The text follows the clock's change at once, without advancing the loop.
    EXPECT_EQ(hours->elapsedText(), QStringLiteral("0:59:59"));
}

TEST_F(MusicPlayerTimelineScrubberViewTests, CountsAsAVisibleTimelineOnlyWhileShown) {
    FakeAudioMediaService audio;
    auto view = make(240, 0, &audio);
    EXPECT_EQ(audio.visibleTimelines, 1);
    view->hide();
    EXPECT_EQ(audio.visibleTimelines, 0);
    view->show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    view.reset();
    EXPECT_EQ(audio.visibleTimelines, 0) << "destroyed while shown still counts as gone";

    // Hidden with its window and shown again with it: still one.
    QWidget window;
    // The child is never shown by itself, so its visibility comes from the window alone. The clock
    // left by make() is still there for it after the first view is gone.
    auto* child = new MusicPlayerTimelineScrubberView(*playback, 240, {}, {}, &audio, &window);
    window.show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    window.hide();
    EXPECT_EQ(audio.visibleTimelines, 0);
    window.show();
    // Deleted by hand, while the window is still shown, so that the count can be read afterwards;
    // Qt takes a deleted child out of its parent, so the window does not delete it again.
    delete child;
    EXPECT_EQ(audio.visibleTimelines, 0);
}

} // namespace
