/*
 * Follows a trigger that calls back when a window changes screen, is uncovered, or the active
 * workspace changes. Each test attaches it to a window that is already exposed, raises one of
 * these events and counts the calls. An event gives one call at once and a late one 0.9 seconds
 * after the last event, which `loop.advance` reaches without real waiting. Detaching, or the end
 * of the window, must drop the late call.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Views/ViewTestTiming.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace {

class AnimationRelaunchTriggerTests : public ViewTimingTest {
protected:
    // The widget is shown first, because a top-level widget has no window handle until its native
    // window is made.
    static QWindow* shownWindow(QWidget& widget) {
        widget.resize(40, 20);
        widget.show();
        // Start from a window the system has already put on screen.
        EXPECT_TRUE(
            tavrin::testing::processEventsUntil([&] { return widget.windowHandle()->isExposed(); }, 2000));
        return widget.windowHandle();
    }

    // The order of these members matters: the notifier outlives its installation, and the trigger,
    // declared last, is destroyed before the counter its callback writes to.
    ActiveSpaceNotifier spaces;
    Installation installedSpaces = ActiveSpaceNotifier::install(spaces);
    int relaunches = 0;
    AnimationRelaunchTrigger trigger{[this] { ++relaunches; }};
};

TEST_F(AnimationRelaunchTriggerTests, AttachingTwiceRegistersOnceAndAnotherWindowReplacesTheObservers) {
    QWidget first;
    QWidget second;
    QWindow* a = shownWindow(first);
    QWindow* b = shownWindow(second);
    trigger.attach(a);
    trigger.attach(a);
    EXPECT_EQ(trigger.observerCount(), 3U);
    trigger.attach(b);
    EXPECT_EQ(trigger.window(), b);
    EXPECT_EQ(trigger.observerCount(), 3U);
    Q_EMIT a->screenChanged(a->screen()); // the old window no longer counts
    EXPECT_EQ(relaunches, 0);
    trigger.attach(nullptr);
    EXPECT_EQ(trigger.observerCount(), 0U);
    EXPECT_EQ(trigger.window(), nullptr);
}

TEST_F(AnimationRelaunchTriggerTests, ScreenChangesRelaunchAtOnceAndOnceMoreAfterTheBurst) {
    QWidget widget;
    trigger.attach(shownWindow(widget));
    for (int i = 0; i < 3; ++i) {
        Q_EMIT widget.windowHandle()->screenChanged(widget.windowHandle()->screen());
        EXPECT_EQ(relaunches, i + 1);
        loop.advance(0.3);
    }
    // The last signal came 0.3 before the loop ended, so this stands at 0.89 after it and the next
    // step at 0.91. A delay counted from the first signal would have run out already, at 0.9.
    loop.advance(0.59);
    EXPECT_EQ(relaunches, 3);
    loop.advance(0.02);
    EXPECT_EQ(relaunches, 4);
    loop.advance(5);
    EXPECT_EQ(relaunches, 4);
}

TEST_F(AnimationRelaunchTriggerTests, OnlyUncoveringTheWindowRelaunches) {
    QWidget widget;
    QWindow* window = shownWindow(widget);
    trigger.attach(window);
    // Covered: the window is no longer exposed. Nothing happens.
    widget.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(relaunches, 0);
    widget.show();
    // Exposure arrives through real window events, while the late relaunch waits on the test's
    // loop, so it is still pending here.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return relaunches > 0; }, 2000));
    EXPECT_EQ(relaunches, 1);
    EXPECT_TRUE(trigger.hasPendingRelaunch());
    loop.advance(0.9);
    EXPECT_EQ(relaunches, 2);
}

TEST_F(AnimationRelaunchTriggerTests, AWorkspaceChangeRelaunchesAndDetachingDropsTheLateRelaunch) {
    QWidget widget;
    trigger.attach(shownWindow(widget));
    spaces.notifyActiveSpaceChanged();
    EXPECT_EQ(relaunches, 1);
    trigger.detach();
    loop.advance(2);
    EXPECT_EQ(relaunches, 1);
    spaces.notifyActiveSpaceChanged();
    EXPECT_EQ(relaunches, 1);
}

TEST_F(AnimationRelaunchTriggerTests, AWindowThatGoesAwayStopsTheLateRelaunch) {
    auto widget = std::make_unique<QWidget>();
    trigger.attach(shownWindow(*widget));
    Q_EMIT widget->windowHandle()->screenChanged(widget->windowHandle()->screen());
    // The trigger is still attached when the window dies. A late call left standing would bring
    // the count to 2.
    widget.reset();
    loop.advance(2);
    EXPECT_EQ(relaunches, 1);
}

} // namespace
