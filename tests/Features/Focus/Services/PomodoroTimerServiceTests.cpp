/*
 * Drives the timer through its phases on virtual clocks and checks state, events, notifications
 * and stored effects together. A phase runs towards an end on the wall clock while run-loop ticks
 * notice that it has been reached, so moving only one of the clocks separates the two. Commands
 * such as start, pause, skip and reset change the state, and the next phase follows from the cycle
 * count and the automatic-start options. Later tests attach a settings record, system sleep and
 * the host's time zone. Event lists are compared whole, so order and absence are checked too.
 */
#include "Features/Focus/Services/HostTimeZone.h"
#include "Features/Focus/Services/PomodoroTimerService.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/Testing/FakeSystemSleep.h"
#include "PomodoroTimerFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unicode/timezone.h>

using tavrin::testing::PomodoroTimerTest;
using E = PomodoroEvent;

namespace {

// The three flags default to those of the standard configuration, so a test names only the ones it
// depends on.
PomodoroConfiguration config(std::int64_t work, std::int64_t shortBreak, std::int64_t longBreak,
                             std::int64_t perCycle, std::int64_t goal, bool autoBreaks = true,
                             bool autoWork = false, bool stopAfterCycle = true) {
    return PomodoroConfiguration(work, shortBreak, longBreak, perCycle, goal, autoBreaks, autoWork,
                                 stopAfterCycle);
}

// Keeps the record in one published value that serves both reading and subscribing, so
// updateSettings reaches the timer without further wiring.
class FakeSettings final : public SettingsManagerProtocol {
public:
    const TavrinSettings& settings() const override { return record_.get(); }
    void updateSettings(const TavrinSettings& settings) override { record_.set(settings); }
    platform::Published<TavrinSettings>& settingsPublisher() override { return record_; }

private:
    platform::Published<TavrinSettings> record_;
};

} // namespace

class PomodoroTimerServiceTest : public PomodoroTimerTest {
protected:
    bool hasSnapshot() { return defaults()->contains(PomodoroTimerService::kSessionKey); }
    // Runs the current phase to its end (and a little past it).
    void finishPhase(PomodoroTimerService& timer) { advance(*timer.timeRemaining() + 1.5); }
};

TEST_F(PomodoroTimerServiceTest, startFromIdleBeginsAWorkBlockOnTheWallClock) {
    auto timer = makeTimer();
    EXPECT_TRUE(timer->currentState()->isIdle());
    // Idle already shows the length of the coming work block, though no end is set.
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    EXPECT_FALSE(timer->isTicking());
    EXPECT_FALSE(hasSnapshot());

    timer->start();
    EXPECT_EQ(*timer->currentState(), PomodoroState::work());
    EXPECT_EQ(*timer->totalDuration(), 1500);
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    // The end is a moment on the wall clock, not a countdown, so later ticks cannot add up to a
    // drift.
    EXPECT_DOUBLE_EQ(*timer->phaseEndDate(), kMonday9 + 1500);
    EXPECT_TRUE(timer->isTicking());
    EXPECT_TRUE(*timer->wantsSleepDelay());
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted()}));
    EXPECT_TRUE(hasSnapshot());

    advance(60);
    EXPECT_EQ(*timer->timeRemaining(), 1440);
    EXPECT_EQ(timer->formattedTime(), "24:00");
    // The ratio is the part already done: 60 of 1500 seconds is 0.04.
    EXPECT_NEAR(timer->progressRatio(), 0.04, 1e-9);

    // Starting again changes nothing and says nothing.
    events.clear();
    timer->start();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(*timer->currentState(), PomodoroState::work());
}

TEST_F(PomodoroTimerServiceTest, pauseHoldsTheSecondsRoundedUpAndResumeMovesTheEnd) {
    auto timer = makeTimer();
    timer->start();
    // Only the wall clock moves, so no tick has updated the timer. Pause must work out the 10.4
    // seconds left by itself, and rounds them up to 11.
    clock.advance(1500 - 10.4);
    timer->pause();
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::work));
    EXPECT_EQ(*timer->timeRemaining(), 11);
    EXPECT_FALSE(timer->isTicking());
    EXPECT_FALSE(timer->phaseEndDate());
    EXPECT_FALSE(*timer->wantsSleepDelay());

    clock.advance(300);
    const double resumedAt = clock.now();
    timer->start();
    // The 300 seconds spent paused are not charged: the new end is the moment of resuming plus the
    // 11 seconds held.
    EXPECT_DOUBLE_EQ(*timer->phaseEndDate(), resumedAt + 11);
    EXPECT_EQ(*timer->totalDuration(), 1500);
    // Starting from a pause reports resumed, not a second focusStarted.
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::paused(PomodoroPhase::work),
                                      E::resumed(PomodoroPhase::work)}));
}

TEST_F(PomodoroTimerServiceTest, idleCommandsDoNothingButResetStillResets) {
    auto timer = makeTimer();
    timer->pause();
    timer->skipSession();
    timer->addExtraMinutes(5);
    EXPECT_TRUE(events.empty());
    // Extra minutes are ignored in idle, so the next block keeps its configured length.
    EXPECT_EQ(*timer->totalDuration(), 1500);

    timer->start();
    timer->addExtraMinutes(5);
    timer->reset();
    EXPECT_TRUE(timer->currentState()->isIdle());
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    // The five added minutes belonged to the dropped block; reset returns to the configured 1500
    // seconds.
    EXPECT_EQ(*timer->totalDuration(), 1500);
    EXPECT_FALSE(hasSnapshot());
    EXPECT_FALSE(timer->isTicking());
    // Unlike the other commands, reset announces itself even when already idle, hence two reset
    // events.
    timer->reset();
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::reset(), E::reset()}));
}

TEST_F(PomodoroTimerServiceTest, skippedWorkIsNeverRecordedAndLeadsToAWaitingShortBreak) {
    auto timer = makeTimer(config(25, 5, 15, 2, 8, /*autoBreaks=*/false));
    timer->start();
    advance(600);
    timer->skipSession();
    // The break is announced when it becomes the current phase, even though it waits to be
    // started. No paused event accompanies it.
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::sessionSkipped(), E::breakStarted(false)}));
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::shortBreak));
    EXPECT_EQ(*timer->timeRemaining(), 300);
    // A skipped block adds nothing to the cycle, so the break that follows is the short one.
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 0);
    EXPECT_EQ(*timer->completedSessionsToday(), 0);
    EXPECT_TRUE(notificationTitles.empty());
    EXPECT_FALSE(timer->highlight()->has_value());
    EXPECT_TRUE(sounds.empty());

    // The waiting break starts by hand, and skipping it ends it.
    timer->start();
    EXPECT_EQ(*timer->currentState(), PomodoroState::shortBreak());
    // Automatic work start is off here, so skipping the break leads to idle and not to a new
    // block.
    timer->skipSession();
    EXPECT_TRUE(timer->currentState()->isIdle());
    EXPECT_EQ(events.back(), E::breakEnded());
}

TEST_F(PomodoroTimerServiceTest, aFullCycleRunsShortBreaksThenTheLongOneAndClosesInOrder) {
    // The goal of 16 lies far above the four blocks run here, which keeps goal events and
    // notifications out of the lists compared below.
    auto timer = makeTimer(config(25, 5, 15, 4, 16, true, /*autoWork=*/true, /*stopAfterCycle=*/true));
    timer->start();
    for (int block = 1; block <= 3; ++block) {
        finishPhase(*timer); // work
        EXPECT_EQ(*timer->currentState(), PomodoroState::shortBreak()) << block;
        finishPhase(*timer); // short break; work starts by itself
        EXPECT_EQ(*timer->currentState(), PomodoroState::work()) << block;
    }
    // The index names the block in progress: three are finished, so this is the fourth.
    EXPECT_EQ(timer->cycleSessionIndex(), 4);
    finishPhase(*timer);
    EXPECT_EQ(*timer->currentState(), PomodoroState::longBreak());
    // The count stays at 4 and the minutes at 4 times 25 during the long break; they are cleared
    // only when it ends.
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 4);
    EXPECT_EQ(timer->cycleFocusMinutes(), 100);

    events.clear();
    notificationTitles.clear();
    finishPhase(*timer);
    // The closing event carries totals that are cleared by the end of the same step, and it comes
    // before the break's own end.
    EXPECT_EQ(events, (std::vector<E>{E::cycleCompleted(4, 100), E::breakEnded()}));
    EXPECT_EQ(notificationTitles, (std::vector<std::string>{loc("pomodoro.cycleComplete.title")}));
    EXPECT_TRUE(timer->currentState()->isIdle()); // stopAfterCycle wins over autoStartWork
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 0);
    EXPECT_EQ(timer->cycleFocusMinutes(), 0);
    // Closing the cycle clears its own counters only; the day's count and the log keep all four
    // blocks.
    EXPECT_EQ(*timer->completedSessionsToday(), 4);
    EXPECT_EQ(timer->sessionLog().records().size(), 4u);
    ASSERT_TRUE(timer->highlight()->has_value());
    EXPECT_EQ((*timer->highlight())->message, PomodoroHighlight::cycleCompleted(4, 100).message);
    // Each phase end asked for the music to duck and played both sounds.
    EXPECT_EQ(ducks, 8);
    // Four work blocks, three short breaks and one long one make 8 phase ends, with two sounds
    // each. A further second is run so that a sound still scheduled from the last end is counted.
    advance(1);
    EXPECT_EQ(sounds.size(), 16u);
    EXPECT_EQ(sounds[0], "Tink");
    EXPECT_EQ(sounds[1], "Glass");
}

TEST_F(PomodoroTimerServiceTest, eventsOfOneBlockEndComeInOrderAndTheGoalIsAnnouncedOnce) {
    auto timer = makeTimer(config(25, 5, 15, 4, 2));
    timer->start();
    finishPhase(*timer);
    // One block of a goal of two: completion and break only, with no word about the goal.
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::sessionCompleted(1), E::breakStarted(false)}));
    EXPECT_EQ(notificationTitles, (std::vector<std::string>{loc("pomodoro.completedNotification")}));
    ASSERT_EQ(notifications.posted().size(), 1u);

    // Ends the break and returns to idle, so that the next start begins work.
    timer->skipSession(); // the break
    events.clear();
    timer->start();
    finishPhase(*timer);
    // Completion comes first, then the goal and the streak that depend on it, and the next phase
    // last.
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::sessionCompleted(2), E::dailyGoalReached(2),
                                      E::streakExtended(1), E::breakStarted(false)}));
    EXPECT_EQ(notificationTitles.back(), loc("pomodoro.goalReached.title"));
    EXPECT_TRUE(timer->isDailyGoalMet());
    EXPECT_EQ(*timer->currentStreakDays(), 1);
    ASSERT_TRUE(timer->highlight()->has_value());
    // The highlight carries the day's focus minutes, 2 blocks of 25, and not the number of blocks.
    EXPECT_EQ(**timer->highlight(), PomodoroHighlight::dailyGoalReached(50));
    // The highlight goes four seconds of boot time after it came (the
    // block ended a moment ago).
    const double left = bootTime.nextDue().value_or(0);
    EXPECT_GE(left, 1.5);
    EXPECT_LE(left, 4);
    // Stops a tenth of a second before the highlight is due to go, then passes that moment by the
    // same amount.
    bootTime.advance(left - 0.1);
    EXPECT_TRUE(timer->highlight()->has_value());
    bootTime.advance(0.2);
    EXPECT_FALSE(timer->highlight()->has_value());

    timer->skipSession();
    events.clear();
    timer->start();
    finishPhase(*timer);
    // The third block is past the goal of two, so neither the goal nor the streak is announced
    // again.
    EXPECT_EQ(events, (std::vector<E>{E::focusStarted(), E::sessionCompleted(3), E::breakStarted(false)}));
}

TEST_F(PomodoroTimerServiceTest, addedMinutesLengthenThePhaseAndTheRecordedBlock) {
    auto timer = makeTimer();
    timer->start();
    advance(100);
    timer->addExtraMinutes(5);
    // A negative amount is ignored and does not shorten the phase: 1500 plus 300 gives 1800 in
    // total, of which 100 have run.
    timer->addExtraMinutes(-3);
    EXPECT_EQ(*timer->totalDuration(), 1800);
    EXPECT_EQ(*timer->timeRemaining(), 1700);
    EXPECT_DOUBLE_EQ(*timer->phaseEndDate(), kMonday9 + 1800);
    finishPhase(*timer);
    ASSERT_EQ(timer->sessionLog().records().size(), 1u);
    // The record takes the block's real length, 30 minutes, not the configured 25.
    EXPECT_EQ(timer->sessionLog().records()[0].minutes, 30);
    EXPECT_EQ(timer->recentHistory(1).back().focusMinutes, 30);

    // A phase grows to a day at most, so that what it stores reads back.
    timer->start();
    // The short break is already running, so start changes nothing and the minutes go to the
    // break. 300 calls of 5 minutes add 90000 seconds, more than the 86400 of a day.
    for (int i = 0; i < 300; ++i) {
        timer->addExtraMinutes(5);
    }
    EXPECT_EQ(*timer->totalDuration(), PomodoroTimerService::kLongestPhaseSeconds);
    // Multiplied by 60, this count would overflow a 64-bit integer; the phase must simply stay at
    // its longest length.
    timer->addExtraMinutes(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(*timer->totalDuration(), PomodoroTimerService::kLongestPhaseSeconds);
}

TEST_F(PomodoroTimerServiceTest, everyBreakEndsInIdleWithoutAutoStartWork) {
    auto timer = makeTimer(config(25, 5, 15, 2, 8, true, /*autoWork=*/false));
    timer->start();
    finishPhase(*timer);
    // The first call ends the work block and the break starts by itself; this one ends that break.
    finishPhase(*timer);
    EXPECT_TRUE(timer->currentState()->isIdle());
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    EXPECT_FALSE(timer->isTicking());
    EXPECT_FALSE(*timer->wantsSleepDelay());
}

TEST_F(PomodoroTimerServiceTest, settingsChangesApplyFromTheNextPhase) {
    // Declared before the timer so that it outlives it: the timer is given only a plain pointer.
    FakeSettings settings;
    auto timer = makeTimer(config(50, 10, 15, 4, 8), &settings);
    // The record wins over the configuration argument.
    EXPECT_EQ(timer->configuration()->workMinutes(), 25);

    timer->start();
    // This is a copy, so changing it has no effect until updateSettings publishes it.
    auto record = settings.settings();
    record.pomodoroWorkMinutes = 40;
    settings.updateSettings(record);
    EXPECT_EQ(timer->configuration()->workMinutes(), 40);
    // The new work length is already in the configuration, but the running block keeps the length
    // and end it began with.
    EXPECT_EQ(*timer->totalDuration(), 1500);
    EXPECT_DOUBLE_EQ(*timer->phaseEndDate(), kMonday9 + 1500);

    timer->reset();
    // The reset picks up the 40 minutes set during the block, which is 2400 seconds.
    EXPECT_EQ(*timer->timeRemaining(), 2400);
    record.pomodoroWorkMinutes = 30;
    settings.updateSettings(record);
    // In idle no phase has to be protected, so a change shows at once.
    EXPECT_EQ(*timer->timeRemaining(), 1800);

    // A preset changes only the timer's copy, until the settings change again.
    timer->applyPreset(50, 10);
    EXPECT_TRUE(timer->isPresetActive(50, 10));
    EXPECT_EQ(settings.settings().pomodoroWorkMinutes, 30);
    record.pomodoroBreakMinutes = 7;
    settings.updateSettings(record);
    // Only the break length changed, yet the work length returns from the preset's 50 to 30,
    // because the whole configuration is read again from the record.
    EXPECT_EQ(timer->configuration()->workMinutes(), 30);
}

TEST_F(PomodoroTimerServiceTest, aTickOnANewDayRefreshesTodaysCount) {
    auto timer = makeTimer();
    timer->start();
    finishPhase(*timer);
    EXPECT_EQ(*timer->completedSessionsToday(), 1);
    timer->skipSession();
    // Work runs past midnight; the next tick sees the new day first.
    clock.setNow(kMonday9 + 15 * 3600 - 100);
    timer->start();
    advance(200);
    EXPECT_EQ(*timer->completedSessionsToday(), 0);
}

TEST_F(PomodoroTimerServiceTest, sleepPausesARunningPhaseAndItStaysPausedAfterWake) {
    auto timer = makeTimer();
    timer->prepareForSleep(); // idle: nothing
    EXPECT_TRUE(timer->currentState()->isIdle());

    timer->start();
    clock.advance(0.3);
    timer->prepareForSleep();
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::work));
    // Of the block 1499.7 seconds were left, which round up to the full 1500.
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    EXPECT_FALSE(*timer->wantsSleepDelay());
    // The paused snapshot is written before prepareForSleep returns.
    const auto stored = defaults()->dataForKey(PomodoroTimerService::kSessionKey);
    ASSERT_TRUE(stored);
    const auto snapshot = PomodoroSessionSnapshot::decode(std::string(stored->begin(), stored->end()));
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->isPaused);
    EXPECT_FALSE(snapshot->phaseEndDate);

    // Eight hours asleep: wall and boot time move, the run loop does not.
    clock.advance(8 * 3600);
    bootTime.suspend(8 * 3600);
    // The run loop moves again after waking; a phase still running would end here, as its planned
    // end passed hours ago.
    advance(10);
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::work));
    EXPECT_EQ(*timer->timeRemaining(), 1500);
    EXPECT_EQ(events.back(), E::paused(PomodoroPhase::work));
}

TEST_F(PomodoroTimerServiceTest, theSleepDelayIsHeldOnlyWhileAPhaseRunsAndLetGoAfterThePause) {
    platform::testing::FakeSystemSleep sleep;
    // A goal of 1 makes the first block bring up the highlight, which then has to run out during
    // the suspend.
    auto timer = makeTimer(PomodoroConfiguration(25, 5, 15, 4, 1, true, false, true));
    {
        // The returned object is the link itself, and the scope decides how long it lasts.
        const auto following = timer->followSystemSleep(sleep);
        EXPECT_FALSE(sleep.holding()); // idle holds nothing
        timer->start();
        EXPECT_TRUE(sleep.holding());

        // The block ends: the goal highlight shows, the break runs and holds.
        advance(1501);
        ASSERT_TRUE(timer->highlight()->has_value());
        EXPECT_EQ(*timer->currentState(), PomodoroState::shortBreak());
        EXPECT_TRUE(sleep.holding());

        // At the announced suspend the break pauses and stores a paused
        // snapshot inside the handler, before the delay goes.
        bool pausedBeforeRelease = false;
        auto watch = defaults()->observeChanges([&](const std::string& key) {
            // The flag is assigned anew at every change of a key, so it reports on the last write
            // made during the suspend.
            pausedBeforeRelease = key == PomodoroTimerService::kSessionKey && sleep.holding() &&
                                  timer->currentState()->isPaused();
        });
        sleep.sleep();
        EXPECT_TRUE(pausedBeforeRelease);
        // Take at the start, release and take again as work passes to the break, then the
        // announcement. The final release comes only after the handler has paused the break.
        EXPECT_EQ(sleep.events(),
                  (std::vector<std::string>{"take", "release", "take", "willSleep", "release"}));
        EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::shortBreak));

        // Eight hours asleep: the wall and boot clocks move, the run loop
        // does not. The highlight ran out meanwhile and is gone at resume;
        // the paused break is not taken up again, and holds nothing.
        clock.advance(8 * 3600);
        bootTime.suspend(8 * 3600);
        sleep.wake();
        advance(5);
        EXPECT_FALSE(timer->highlight()->has_value());
        // The break of 300 seconds had run for one second when it was paused: 1501 less the 1500
        // of the work block.
        EXPECT_EQ(*timer->timeRemaining(), 299);
        EXPECT_FALSE(sleep.holding());
        EXPECT_FALSE(timer->isTicking());

        timer->start();
        EXPECT_TRUE(sleep.holding());
        timer->reset();
        EXPECT_FALSE(sleep.holding());
        // The timer is left running on purpose of the next check: it is the end of the link, not a
        // pause, that lets the delay go.
        timer->start();
    }
    // The link gone, the delay is let go and no handler is left behind.
    EXPECT_FALSE(sleep.holding());
    EXPECT_FALSE(sleep.hasHandler());
}

TEST_F(PomodoroTimerServiceTest, skippingTheLongBreakClearsTheCycleWithoutClosingIt) {
    auto timer = makeTimer(config(25, 5, 15, 2, 16));
    timer->start();
    finishPhase(*timer);
    // Skipping the short break keeps the cycle's count, so the second block completes the cycle of
    // two and leads to the long break.
    timer->skipSession();
    timer->start();
    finishPhase(*timer);
    ASSERT_EQ(*timer->currentState(), PomodoroState::longBreak());
    events.clear();
    notificationTitles.clear();
    timer->skipSession();
    // Only the end of the break is reported: a cycle is announced as completed when its long break
    // runs to its end.
    EXPECT_EQ(events, (std::vector<E>{E::breakEnded()}));
    EXPECT_TRUE(notificationTitles.empty());
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 0);
    EXPECT_EQ(timer->cycleFocusMinutes(), 0);
    // The two blocks were worked in full and stay in the day's count.
    EXPECT_EQ(*timer->completedSessionsToday(), 2);
    EXPECT_TRUE(timer->currentState()->isIdle());
}

namespace {

// The machine's zone as a test sets it (the host's TZ), put back afterwards.
class HostZone final {
public:
    explicit HostZone(const char* zone) : previous_(icu::TimeZone::createDefault()) {
        if (const char* tz = std::getenv("TZ")) {
            // The value is copied, because a later setenv may invalidate the pointer getenv
            // returned.
            previousTZ_ = tz;
        }
        moveTo(zone);
        // ICU keeps its own default zone, so it has to detect the host's again after the variable
        // changes. adoptDefault takes ownership of the object.
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }
    ~HostZone() {
        // A variable that was not set before is removed, not left empty, since an empty TZ has a
        // meaning of its own.
        if (previousTZ_) {
            ::setenv("TZ", previousTZ_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        // Ownership of the saved zone passes to ICU, hence release and not get.
        icu::TimeZone::adoptDefault(previous_.release());
    }
    // The saved state is process-wide and may be put back only once, so the object cannot be
    // copied.
    HostZone(const HostZone&) = delete;
    HostZone& operator=(const HostZone&) = delete;

    // Changes the variable only. ICU's default stays as it was until the zone is detected again,
    // like a host whose zone changes under a running program.
    void moveTo(const char* zone) { ::setenv("TZ", zone, 1); }

private:
    std::unique_ptr<icu::TimeZone> previous_;
    std::optional<std::string> previousTZ_;
};

} // namespace

// The user travels (or sets the zone) while a block runs: the block lands on
// the day of the new zone, and today's count is that day's.
TEST_F(PomodoroTimerServiceTest, aTimeZoneChangeWhileRunningCountsDaysInTheNewZone) {
    // The zone is set before HostTimeZone is built, so that New York is the zone it starts from.
    HostZone zone("America/New_York");
    HostTimeZone host;
    // 2026-03-02 03:00 UTC: still the 1st in New York, the 2nd in Madrid.
    clock.setNow(kMonday9 - 6 * 3600);
    PomodoroTimerService::Dependencies deps;
    // The timer is given a folder and no ready-made stores, because those of makeTimer are tied to
    // a UTC calendar and would not follow the zone.
    deps.dataDirectory = folder.path();
    deps.background = &background;
    deps.defaults = defaults();
    deps.clock = &clock;
    deps.runLoop = &runLoop;
    deps.bootTime = &bootTime;
    // Holds a reference to host, which is declared before the timer and so outlives it.
    deps.timeZoneChanged = [&host] { return host.refresh(); };
    PomodoroTimerService timer(std::move(deps));
    timer.start();
    advance(120);
    zone.moveTo("Europe/Madrid");
    // The block ends at about 03:25 UTC: 22:25 on the 1st in New York, but 04:25 on the 2nd in
    // Madrid, so the day shows which zone was used.
    finishPhase(timer);

    const auto today = timer.recentHistory(1);
    ASSERT_EQ(today.size(), 1U);
    EXPECT_EQ(today.back().day, "2026-03-02");
    EXPECT_EQ(today.back().completedSessions, 1);
    EXPECT_EQ(*timer.completedSessionsToday(), 1);
    EXPECT_EQ(TavrinCalendarModel::appCalendar().timeZoneID(), "Europe/Madrid");
}
