/*
 * Follows what the timer keeps in user defaults and in its history from one instance to the next.
 * Most tests let a timer write, destroy it, move the wall clock and build another over the same
 * stores, which stands for quitting and relaunching. Restoring happens during construction, so
 * stored values must be in place before makeTimer is called. Other tests plant damaged or outdated
 * values by hand and check what the new instance accepts, ignores or deletes. Delayed writes and
 * highlights run on the boot-time clock, which is moved separately where only they matter.
 */
#include "Features/Focus/Services/PomodoroTimerService.h"

#include "Core/Localization/Loc.h"
#include "Platform/Testing/LogCapture.h"
#include "PomodoroTimerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using tavrin::testing::PomodoroTimerTest;

namespace {

constexpr const char* kTaskA = "0F6C2A7E-1B2C-4D5E-8F90-A1B2C3D4E5F6";
constexpr const char* kTaskB = "9A8B7C6D-5E4F-4A3B-9C2D-1E0F9A8B7C6D";

} // namespace

class PomodoroPersistenceTest : public PomodoroTimerTest {
protected:
    // Returns the stored bytes as text without decoding them, so tests can check which keys are
    // present and that the data is unchanged. A missing key gives nullopt, which is distinct from
    // empty data.
    std::optional<std::string> storedSnapshot() {
        const auto data = defaults()->dataForKey(PomodoroTimerService::kSessionKey);
        if (!data) {
            return std::nullopt;
        }
        return std::string(data->begin(), data->end());
    }
    // Stores the text as raw bytes without validating it, so that broken snapshots can be planted
    // too.
    void storeSnapshot(const std::string& json) {
        defaults()->set(PomodoroTimerService::kSessionKey,
                        platform::DefaultsData{std::vector<std::uint8_t>(json.begin(), json.end())});
    }
    // Counts the writes of one key from now on.
    int writesOf(const std::string& key) {
        return static_cast<int>(std::count(changedKeys.begin(), changedKeys.end(), key));
    }
    void watchWrites() {
        // Earlier keys are dropped before observing, so writes made while a test is being set up
        // do not count.
        changedKeys.clear();
        watch = defaults()->observeChanges([this](const std::string& key) { changedKeys.push_back(key); });
    }

    std::vector<std::string> changedKeys;
    // Declared after changedKeys and therefore destroyed before it, so the callback's vector
    // outlives the subscription.
    platform::Subscription watch;
};

TEST_F(PomodoroPersistenceTest, aRunningBlockRestoredFourMinutesLaterEndsAtItsPlannedMoment) {
    {
        // The inner scope destroys this timer while its block runs, without a reset, so the
        // snapshot stays behind as after a quit.
        auto timer = makeTimer();
        timer->start();
        advance(5 * 60); // 20 minutes left
    }
    const auto stored = storedSnapshot();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"phaseEndDate\""), std::string::npos);

    // Only the wall clock moves, since no timer exists to tick. From 25 minutes, 5 ran and 4
    // passed while closed, which leaves 16.
    clock.advance(4 * 60);
    // The capture must exist before makeTimer, because the restore is logged during construction.
    platform::testing::LogCapture log;
    auto timer = makeTimer();
    EXPECT_EQ(*timer->currentState(), PomodoroState::work());
    EXPECT_EQ(*timer->timeRemaining(), 16 * 60);
    EXPECT_EQ(*timer->totalDuration(), 1500);
    EXPECT_TRUE(timer->isTicking());
    // makeTimer clears the events and subscribes only once the timer is built, so this covers what
    // is sent after construction.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.count("Sesión de Pomodoro recuperada (work)", "Pomodoro"), 1u);

    // Stops 1.5 seconds short of the planned end, then crosses it by half a second, which pins the
    // moment from both sides.
    advance(16 * 60 - 1.5);
    EXPECT_EQ(*timer->currentState(), PomodoroState::work());
    advance(2);
    EXPECT_EQ(*timer->currentState(), PomodoroState::shortBreak());
    EXPECT_EQ(*timer->completedSessionsToday(), 1);
}

TEST_F(PomodoroPersistenceTest, aBlockThatEndedWhileQuitIsDroppedNotRecorded) {
    {
        auto timer = makeTimer();
        timer->start();
        advance(60);
    }
    // After 60 seconds of work 1440 were left, so 1500 more put the relaunch a minute past the
    // planned end.
    clock.advance(1500);
    auto timer = makeTimer();
    EXPECT_TRUE(timer->currentState()->isIdle());
    // An expired snapshot is deleted at the restore, so a later launch does not meet it again.
    EXPECT_FALSE(storedSnapshot());
    EXPECT_EQ(*timer->completedSessionsToday(), 0);
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 0);
    // Nobody was there to see the block end, so neither the log, the counts nor a notification may
    // mention it.
    EXPECT_TRUE(timer->sessionLog().records().empty());
    EXPECT_TRUE(notificationTitles.empty());
    EXPECT_FALSE(timer->isTicking());
}

TEST_F(PomodoroPersistenceTest, aPausedPhaseComesBackADayLaterAsItWas) {
    {
        // Automatic work start is on here, so the second block begins without a call to start.
        auto timer = makeTimer(PomodoroConfiguration(25, 5, 15, 4, 8, true, true, true));
        timer->start();
        advance(1501); // block 1 done, short break runs
        advance(301);  // work again
        // Runs the second block down until exactly 754 seconds are left, a value no configured
        // duration could produce by chance.
        advance(*timer->timeRemaining() - 754);
        timer->pause();
        EXPECT_EQ(*timer->timeRemaining(), 754);
    }
    const auto stored = storedSnapshot();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("phaseEndDate"), std::string::npos);

    // A paused phase has no end to miss, so a whole day changes nothing about what is left.
    clock.advance(24 * 3600);
    auto timer = makeTimer();
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::work));
    EXPECT_EQ(*timer->timeRemaining(), 754);
    // The cycle's count and minutes come from the snapshot: one finished block of 25 minutes.
    EXPECT_EQ(*timer->sessionsCompletedInCycle(), 1);
    EXPECT_EQ(timer->cycleFocusMinutes(), 25);
    EXPECT_FALSE(timer->isTicking());
    timer->start();
    EXPECT_EQ(*timer->currentState(), PomodoroState::work());
    // The end is set anew from the moment of resuming; the day spent paused is not charged to the
    // phase.
    EXPECT_DOUBLE_EQ(*timer->phaseEndDate(), clock.now() + 754);
}

TEST_F(PomodoroPersistenceTest, anUnreadableSnapshotLeavesTheTimerIdleAndTheDataInPlace) {
    const double ahead = kMonday9 + 600;
    const std::string end = std::to_string(ahead);
    const std::vector<std::string> unreadable = {
        "not json",
        R"({"phase":"work","isPaused":false,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0})",
        R"({"phase":"LongBreak","isPaused":true,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":"no","timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        // Damaged numbers: huge, negative, past what JSON holds.
        R"({"phase":"work","isPaused":true,"timeRemaining":1e300,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":true,"timeRemaining":60,"totalDuration":-1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":true,"timeRemaining":60,"totalDuration":1e400,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":false,"phaseEndDate":1e300,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        // Storable, but longer than any phase: it would count down for 95 years.
        R"({"phase":"work","isPaused":true,"timeRemaining":2999999994,"totalDuration":2999999994,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"longBreak","isPaused":false,"phaseEndDate":)" + std::to_string(ahead + 2999999994) +
            R"(,"timeRemaining":60,"totalDuration":2999999994,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":true,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":-2,"cycleFocusMinutes":0})",
        // Counts the cycle would go on adding to past the integer's end.
        R"({"phase":"work","isPaused":true,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":9223372036854775807,"cycleFocusMinutes":0})",
        R"({"phase":"work","isPaused":true,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":9223372036854775807})",
    };
    // Each text replaces the one before, and each gets a fresh timer, because the snapshot is read
    // only at construction.
    for (const auto& json : unreadable) {
        storeSnapshot(json);
        auto timer = makeTimer();
        EXPECT_TRUE(timer->currentState()->isIdle()) << json;
        // Idle shows the configured work length, 25 minutes, and nothing taken from the refused
        // data.
        EXPECT_EQ(timer->formattedTime(), "25:00") << json;
        // A refused snapshot is kept byte for byte, unlike an expired one, which is deleted.
        EXPECT_EQ(storedSnapshot(), json);
    }
    // More left than the phase holds (its end moved away, or a damaged
    // count) shows at most the phase's own length.
    for (
        const std::string& json :
        {R"({"phase":"work","isPaused":false,"phaseEndDate":)" + std::to_string(kMonday9 + 2999999994) +
             R"(,"timeRemaining":60,"totalDuration":1500,"sessionsCompletedInCycle":0,"cycleFocusMinutes":0})",
         std::string(R"({"phase":"work","isPaused":true,"timeRemaining":2999999994,"totalDuration":1500,)"
                     R"("sessionsCompletedInCycle":0,"cycleFocusMinutes":0})")}) {
        storeSnapshot(json);
        auto timer = makeTimer();
        // These two are accepted: their total of 1500 seconds is plausible, and only the remaining
        // time is cut down to it.
        EXPECT_FALSE(timer->currentState()->isIdle()) << json;
        EXPECT_EQ(timer->formattedTime(), "25:00") << json;
    }
    // The same keys with sound numbers read fine; unknown keys are ignored.
    storeSnapshot(R"({"phase":"shortBreak","isPaused":true,"timeRemaining":60,"totalDuration":300,)"
                  R"("sessionsCompletedInCycle":2,"cycleFocusMinutes":50,"extra":1})");
    auto timer = makeTimer();
    EXPECT_EQ(*timer->currentState(), PomodoroState::paused(PomodoroPhase::shortBreak));
    EXPECT_EQ(timer->formattedTime(), "01:00");
}

TEST_F(PomodoroPersistenceTest, wholeSecondConversionsBoundTheirInput) {
    // Fractions are dropped and minutes do not roll over into hours: 3725.9 becomes 3725, which is
    // 62 times 60 plus 5.
    EXPECT_EQ(PomodoroTimerService::formatTime(3725.9), "62:05");
    EXPECT_EQ(PomodoroTimerService::formatTime(7200), "120:00");
    EXPECT_EQ(PomodoroTimerService::formatTime(-3), "00:00");
    EXPECT_EQ(PomodoroTimerService::formatTime(std::nan("")), "00:00");
    // Huge input is capped at 9.2e18 seconds before conversion, which gives 153333333333333333
    // minutes and 20 seconds. Converting 1e300 to an integer without the cap would be undefined
    // behaviour.
    EXPECT_EQ(PomodoroTimerService::formatTime(1e300), "153333333333333333:20");
    EXPECT_EQ(PomodoroTimerService::recordedMinutes(1530), 26); // 25.5 rounds away from zero
    EXPECT_EQ(PomodoroTimerService::recordedMinutes(-60), 0);
    EXPECT_EQ(PomodoroTimerService::recordedMinutes(1e300),
              PomodoroTimerService::recordedMinutes(PomodoroSessionSnapshot::largestSeconds));
    // Doubles of this size are 32 apart, so the check uses a bound slightly below 9.2e18 divided
    // by 60 and not an exact count.
    EXPECT_GT(PomodoroTimerService::recordedMinutes(1e300), 153333333333333000);
}

TEST_F(PomodoroPersistenceTest, onlyTheLastEditOfABurstIsWrittenHalfASecondLater) {
    auto timer = makeTimer();
    watchWrites();
    timer->setFocusIntention("W");
    bootTime.advance(0.2);
    timer->setFocusIntention("Wr");
    bootTime.advance(0.2);
    timer->focusIntention().set("Write"); // through the protocol, as the notch does
    // Each edit restarts the half second. The last one came at 0.4, so the write is due at 0.9:
    // nothing yet at 0.89, one write by 0.91.
    bootTime.advance(0.49);
    EXPECT_EQ(writesOf(PomodoroTimerService::kFocusIntentionKey), 0);
    bootTime.advance(0.02);
    EXPECT_EQ(writesOf(PomodoroTimerService::kFocusIntentionKey), 1);
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kFocusIntentionKey), "Write");

    // Away and back within the half second: nothing to write.
    timer->setFocusIntention("Writ");
    timer->setFocusIntention("Write");
    bootTime.advance(1);
    EXPECT_EQ(writesOf(PomodoroTimerService::kFocusIntentionKey), 1);

    // A start writes a pending edit at once.
    timer->setFocusIntention("Read");
    timer->start();
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kFocusIntentionKey), "Read");

    // A new instance brings it back without writing.
    timer.reset();
    // Watching starts after the old instance is gone, so only what the new one writes is counted.
    watchWrites();
    auto again = makeTimer();
    EXPECT_EQ(*again->focusIntention(), "Read");
    // A full second is well past the half-second delay, so a write scheduled by the restore would
    // have appeared.
    bootTime.advance(1);
    EXPECT_EQ(writesOf(PomodoroTimerService::kFocusIntentionKey), 0);
}

TEST_F(PomodoroPersistenceTest, theLinkedTaskFollowsTheIntention) {
    auto timer = makeTimer();
    // No clock moves between this call and the checks below: focus stores the intention, the ID
    // and the title at once, without the delay that typed edits have.
    timer->focus(kTaskA, "Draft the report");
    EXPECT_EQ(*timer->activeTaskID(), kTaskA);
    EXPECT_EQ(*timer->focusIntention(), "Draft the report");
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kFocusIntentionKey), "Draft the report");
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kActiveTaskIDKey), kTaskA);
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kActiveTaskTitleKey), "Draft the report");

    // A finished block is logged with the task and the intention.
    timer->start();
    advance(1501);
    ASSERT_EQ(timer->sessionLog().records().size(), 1u);
    EXPECT_EQ(timer->sessionLog().records()[0].taskID, kTaskA);
    EXPECT_EQ(timer->sessionLog().records()[0].title, "Draft the report");

    // The link survives a relaunch while the stored title is the intention.
    timer.reset();
    timer = makeTimer();
    EXPECT_EQ(*timer->activeTaskID(), kTaskA);

    // A rename counts only for the linked task. The ID of another task is ignored; the matching
    // one changes the intention and the stored title together, which keeps the link valid at the
    // next launch.
    timer->activeTaskRenamed(kTaskB, "Other");
    EXPECT_EQ(*timer->focusIntention(), "Draft the report");
    timer->activeTaskRenamed(kTaskA, "Draft the summary");
    EXPECT_EQ(*timer->focusIntention(), "Draft the summary");
    EXPECT_EQ(defaults()->stringForKey(PomodoroTimerService::kActiveTaskTitleKey), "Draft the summary");

    // Editing the intention away unlinks.
    timer->setFocusIntention("Something else");
    // Both keys go together and at once, so no half of the link is left to be restored.
    EXPECT_FALSE(*timer->activeTaskID());
    EXPECT_FALSE(defaults()->contains(PomodoroTimerService::kActiveTaskIDKey));
    EXPECT_FALSE(defaults()->contains(PomodoroTimerService::kActiveTaskTitleKey));

    // Clearing the task empties an intention that only named it, else keeps it.
    timer->focus(kTaskA, "Draft");
    // Clearing a different task leaves the link alone; only the matching ID acts.
    timer->clearActiveTask(kTaskB);
    EXPECT_EQ(*timer->activeTaskID(), kTaskA);
    timer->clearActiveTask(kTaskA);
    EXPECT_FALSE(*timer->activeTaskID());
    EXPECT_EQ(*timer->focusIntention(), "");
}

TEST_F(PomodoroPersistenceTest, aStoredLinkThatNoLongerMatchesIsNotRestored) {
    defaults()->set(PomodoroTimerService::kFocusIntentionKey, "Mine");
    defaults()->set(PomodoroTimerService::kActiveTaskIDKey, "not-a-uuid");
    defaults()->set(PomodoroTimerService::kActiveTaskTitleKey, "Mine");
    // The title matches the intention here, so it is the malformed ID alone that prevents the
    // link.
    EXPECT_FALSE(*makeTimer()->activeTaskID());
    defaults()->set(PomodoroTimerService::kActiveTaskIDKey, kTaskA);
    defaults()->set(PomodoroTimerService::kActiveTaskTitleKey, "Theirs");
    // Now the ID is well formed but the title differs from the intention, which is enough to
    // refuse the link.
    EXPECT_FALSE(*makeTimer()->activeTaskID());
    // The keys stay until the next save.
    EXPECT_TRUE(defaults()->contains(PomodoroTimerService::kActiveTaskIDKey));
}

TEST_F(PomodoroPersistenceTest, aLegacyCountOfTodayMovesIntoTheHistoryOnce) {
    defaults()->set(PomodoroTimerService::kLegacyStreakCountKey, 3);
    // One hour before the start is 08:00 on the same UTC day, so the count still belongs to today.
    defaults()->set(PomodoroTimerService::kLegacyStreakDateKey, platform::DefaultsDate{kMonday9 - 3600});
    auto timer = makeTimer(PomodoroConfiguration(30, 5, 15, 4, 8, true, false, true));
    EXPECT_EQ(*timer->completedSessionsToday(), 3);
    // The old keys hold no minutes, so they are estimated from the configured work length: 3
    // blocks of 30 give 90.
    EXPECT_EQ(timer->recentHistory(1).back().focusMinutes, 90);
    EXPECT_FALSE(defaults()->contains(PomodoroTimerService::kLegacyStreakCountKey));
    EXPECT_FALSE(defaults()->contains(PomodoroTimerService::kLegacyStreakDateKey));
    timer.reset();

    // Yesterday's count, or one in the wrong form, is dropped.
    defaults()->set(PomodoroTimerService::kLegacyStreakCountKey, 5);
    defaults()->set(PomodoroTimerService::kLegacyStreakDateKey, platform::DefaultsDate{kMonday9 - 86400});
    // The 3 comes from the history in the shared folder, where the first instance put it; the
    // stale 5 is neither added nor put in its place.
    EXPECT_EQ(*makeTimer()->completedSessionsToday(), 3);
    defaults()->set(PomodoroTimerService::kLegacyStreakCountKey, 5);
    // A string where a date belongs cannot be placed on a day. The count is dropped and the key
    // removed all the same.
    defaults()->set(PomodoroTimerService::kLegacyStreakDateKey, "today");
    EXPECT_EQ(*makeTimer()->completedSessionsToday(), 3);
    EXPECT_FALSE(defaults()->contains(PomodoroTimerService::kLegacyStreakDateKey));
}

TEST_F(PomodoroPersistenceTest, recentHistoryEndsTodayOldestFirst) {
    auto timer = makeTimer();
    const auto week = timer->recentHistory(7);
    ASSERT_EQ(week.size(), 7u);
    // Seven days include today, so the first is six days before 2 March; February 2026 has 28
    // days, which leads to the 24th.
    EXPECT_EQ(week.front().day, "2026-02-24");
    EXPECT_EQ(week.back().day, "2026-03-02");
    EXPECT_EQ(week.back().dailyGoal, 8);
}

TEST_F(PomodoroPersistenceTest, aHighlightRunningOutDuringASuspendIsGoneAtResume) {
    // With a daily goal of 1 the first block already reaches it, which brings up the highlight.
    // The goal notification then stands in for the ordinary completion one.
    auto timer = makeTimer(PomodoroConfiguration(25, 5, 15, 4, 1, true, false, true));
    timer->start();
    advance(1501);
    ASSERT_TRUE(timer->highlight()->has_value());
    EXPECT_EQ(notificationTitles, (std::vector<std::string>{loc("pomodoro.goalReached.title")}));
    // Asleep: the run loop stands still, boot time goes on.
    bootTime.suspend(60);
    EXPECT_FALSE(timer->highlight()->has_value());
}
