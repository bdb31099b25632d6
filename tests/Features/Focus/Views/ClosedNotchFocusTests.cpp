/*
 * Runs the compact time view against a real timer whose clock, run loop and boot time are fakes. A
 * first timer starts a block and is destroyed, the clock moves on, and a second timer built on the
 * same storage has to pick the block up. The view is then read as the loop advances, through
 * ticking, pause and reset.
 */
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroTimeObserverView.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/ViewRendering.h"

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// The closed notch on the real timer: a block restored at launch shows at
// once and counts down with the timer's own ticks.
class ClosedNotchFocusTest : public ViewTimingTest {
protected:
    // Timers made in one test share the folder, defaults and clocks, which is what lets a later
    // one find what an earlier one left. The clock, loop and boot time are passed as pointers to
    // fixture members, so a timer must not outlive the fixture.
    std::unique_ptr<PomodoroTimerService> makeTimer() {
        const TavrinCalendarModel::Calendar calendar(platform::Locale("en_US_POSIX"), "UTC");
        PomodoroTimerService::Dependencies deps;
        deps.history =
            std::make_shared<FocusHistoryStore>(folder / "focus_history.json", calendar,
                                                FocusHistoryStore::Dependencies{background, loop, clock});
        deps.sessionLog = std::make_shared<FocusSessionLog>(
            folder / "focus_sessions.json", calendar, FocusSessionLog::Dependencies{background, loop, clock});
        deps.defaults = env.environment().userDefaults();
        deps.clock = &clock;
        deps.runLoop = &loop;
        deps.bootTime = &bootTime;
        return std::make_unique<PomodoroTimerService>(std::move(deps));
    }

    TestEnvironment env;
    TempDir folder;
    platform::testing::FakeBootTimeScheduler bootTime;
    platform::testing::FakeBackground background{true};
};

} // namespace

TEST_F(ClosedNotchFocusTest, aRestoredRunningBlockShowsAndCountsDown) {
    {
        // The inner scope destroys this timer before the next is made, so two never run on the
        // same storage at once.
        auto first = makeTimer();
        first->start();
        loop.advance(60);
    }
    clock.advance(3 * 60); // quit for three minutes
    auto timer = makeTimer();
    CompactPomodoroTimeObserverView time(*timer);
    // A block of 25:00, less one minute run and three minutes away, leaves 21:00.
    EXPECT_EQ(time.text(), QStringLiteral("21:00"));
    time.resize(time.sizeHint());
    saveViewImage(renderWidget(time), QStringLiteral("CompactPomodoroTimeObserverView"),
                  QStringLiteral("restored"));

    loop.advance(1);
    EXPECT_EQ(time.text(), QStringLiteral("20:59"));
    loop.advance(59);
    EXPECT_EQ(time.text(), QStringLiteral("20:00"));

    timer->pause();
    // Advancing by zero adds no seconds, so the paused time must stand at 20:00.
    loop.advance(0);
    EXPECT_EQ(time.text(), QStringLiteral("20:00"));
    timer->reset();
    loop.advance(0);
    // After a reset the view has no text at all, rather than a full block's time.
    EXPECT_TRUE(time.isEmpty());
}
