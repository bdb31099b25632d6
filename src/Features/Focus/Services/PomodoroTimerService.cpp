/*
 * Runs the pomodoro state machine: `start`, `pause`, `skipSession` and `reset` move it on request,
 * and a one-second tick completes a phase once its end date has passed. While a phase runs,
 * `phaseEndDate_` is the truth and `timeRemaining_` is derived from it; while paused, the end date
 * is empty and `timeRemaining_` holds what is left. A finished work block goes to the history and
 * the session log before the break begins. Transitions end by storing a snapshot, from which the
 * constructor resumes the phase. Intention, linked task and daily counters are kept alongside and
 * follow their own paths to storage.
 */
#include "Features/Focus/Services/PomodoroTimerService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Focus/Pomodoro/Models/PomodoroPhase.h"
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"
#include "Platform/Clock.h"
#include "Platform/Identifiers.h"
#include "Platform/SystemSleep.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Shared/Utilities/SaturatingAdd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Whole seconds of a duration the timer shows or records: not a number or
// negative counts as none, and anything past what a stored snapshot may
// hold as that bound, so no conversion below ever overflows.
std::int64_t boundedWholeSeconds(double seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::min(seconds, PomodoroSessionSnapshot::largestSeconds));
}

// A day holds at most this many one-minute blocks: a larger legacy count is
// damage, and replaying it would rewrite the history file that many times.
constexpr std::int64_t kLargestLegacyCount = 24 * 60;

} // namespace

// Minutes are not carried into hours: 1500 gives "25:00" and 5400 gives "90:00". Fractions of a
// second are cut off.
std::string PomodoroTimerService::formatTime(double seconds) {
    const std::int64_t s = boundedWholeSeconds(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return text;
}

std::int64_t PomodoroTimerService::recordedMinutes(double totalDuration) {
    if (!(totalDuration > 0)) {
        return 0;
    }
    // Rounds to the nearest minute, halves upward: 89 s records 1, 90 s records 2 and 29 s records
    // 0. The bound is applied before the rounding, so the result always fits.
    return std::llround(std::min(totalDuration, PomodoroSessionSnapshot::largestSeconds) / 60);
}

// The clock, run loop and boot time are dereferenced unchecked and must not be null; `background`
// is needed only when a store has to be built here. A settings manager, if given, takes precedence
// over the plain `configuration`.
PomodoroTimerService::PomodoroTimerService(Dependencies dependencies)
    : history_(std::move(dependencies.history)), sessionLog_(std::move(dependencies.sessionLog)),
      clock_(*dependencies.clock), runLoop_(*dependencies.runLoop), bootTime_(*dependencies.bootTime),
      defaults_(std::move(dependencies.defaults)), playSound_(std::move(dependencies.playSound)),
      duckMusic_(std::move(dependencies.duckMusic)), notifications_(dependencies.notifications),
      highlightDuration_(dependencies.highlightDuration),
      timeZoneChanged_(std::move(dependencies.timeZoneChanged)),
      configuration_(dependencies.settingsManager != nullptr
                         ? dependencies.settingsManager->settings().pomodoroConfiguration()
                         : dependencies.configuration) {
    if (!history_ || !sessionLog_) {
        const FocusHistoryStore::Dependencies stores{*dependencies.background, runLoop_, clock_};
        if (!history_) {
            history_ = std::make_shared<FocusHistoryStore>(dependencies.dataDirectory / kHistoryFileName,
                                                           TavrinCalendarModel::appCalendar(), stores);
        }
        if (!sessionLog_) {
            sessionLog_ = std::make_shared<FocusSessionLog>(
                dependencies.dataDirectory / kSessionLogFileName, TavrinCalendarModel::appCalendar(),
                FocusSessionLog::Dependencies{*dependencies.background, runLoop_, clock_});
        }
    }
    // An idle timer shows a full work block, so both durations start at that length;
    // `restoreSession()` below replaces them if a phase was saved.
    const double work = static_cast<double>(configuration_->workMinutes()) * 60;
    totalDuration_.set(work);
    timeRemaining_.set(work);

    // Observers of the whole object hear every published change first.
    const auto forward = [this](const platform::Signal&) { willChange_.send(platform::Signal{}); };
    forwards_.add(state_.subscribeWillChange(forward));
    forwards_.add(timeRemaining_.subscribeWillChange(forward));
    forwards_.add(totalDuration_.subscribeWillChange(forward));
    forwards_.add(configuration_.subscribeWillChange(forward));
    forwards_.add(completedSessionsToday_.subscribeWillChange(forward));
    forwards_.add(currentStreakDays_.subscribeWillChange(forward));
    forwards_.add(sessionsCompletedInCycle_.subscribeWillChange(forward));
    forwards_.add(highlight_.subscribeWillChange(forward));
    forwards_.add(focusIntention_.subscribeWillChange(forward));
    forwards_.add(activeTaskID_.subscribeWillChange(forward));
    // Whoever assigns the intention (a view through the protocol included)
    // gets the debounced write and the unlinking.
    intentionSubscription_ =
        focusIntention_.subscribeChanges([this](const std::string&) { intentionChanged(); });

    // The change handler is already subscribed, but `activeTaskTitle_` is still empty and the
    // stored value equals the new one, so restoring neither unlinks a task nor schedules a write.
    restoreIntentionAndTask();
    // Must come before the counters are read, so that blocks carried over from the old keys are
    // included in today's count.
    migrateLegacyTodayCount();
    refreshDailyStats();
    restoreSession();

    if (auto* settings = dependencies.settingsManager) {
        lastSettingsConfiguration_ = settings->settings().pomodoroConfiguration();
        settingsSubscription_ =
            settings->settingsPublisher().subscribeChanges([this](const TavrinSettings& record) {
                const auto next = record.pomodoroConfiguration();
                // Compares with the last configuration the settings gave, not with the current
                // one. A change to an unrelated setting therefore leaves a preset applied through
                // `applyPreset()` in force.
                if (lastSettingsConfiguration_ && *lastSettingsConfiguration_ == next) {
                    return;
                }
                lastSettingsConfiguration_ = next;
                updateConfiguration(next);
            });
    }
}

// Stops the callbacks that capture `this` before the members go. A pending intention write is
// cancelled, not performed; `applicationWillTerminate()` is the call that flushes it.
PomodoroTimerService::~PomodoroTimerService() {
    settingsSubscription_.cancel();
    intentionSubscription_.cancel();
    tick_.cancel();
    secondSound_.cancel();
    saveIntentionJob_.cancel();
    highlightJob_.cancel();
}

double PomodoroTimerService::now() const {
    return clock_.now();
}

// MARK: - Read-only members

double PomodoroTimerService::progressRatio() const {
    const double total = *totalDuration_;
    if (!(total > 0)) {
        return 0;
    }
    // With 1500 s in total and 375 s left this is 1125 / 1500 = 0.75. The tests around it keep the
    // result within 0...1 even if the remaining time exceeds the total.
    const double ratio = (total - *timeRemaining_) / total;
    if (!(ratio > 0)) {
        return 0;
    }
    return std::min(ratio, 1.0);
}

std::string PomodoroTimerService::formattedTime() const {
    return formatTime(*timeRemaining_);
}

std::int64_t PomodoroTimerService::cycleSessionIndex() const {
    // The saturating add keeps a count at the integer's limit from overflowing before the cap
    // applies. During the long break of a cycle of 4 the count is 4, and the index stays 4 instead
    // of showing 5.
    return std::min(saturatingAdd(*sessionsCompletedInCycle_, 1), configuration_->sessionsPerCycle());
}

bool PomodoroTimerService::isPresetActive(std::int64_t workMinutes, std::int64_t breakMinutes) const {
    // Only the work and short break lengths are compared; the long break plays no part.
    return configuration_->workMinutes() == workMinutes &&
           configuration_->shortBreakMinutes() == breakMinutes;
}

std::vector<FocusDayRecord> PomodoroTimerService::recentHistory(std::int64_t days) const {
    // Clamped before the cast, so a negative request asks for no days and a huge one cannot be
    // mangled by narrowing to `int`.
    const auto count = static_cast<int>(std::clamp<std::int64_t>(days, 0, 100000));
    return history_->recentRecords(count, now(), configuration_->dailyGoal());
}

// MARK: - Commands

void PomodoroTimerService::start() {
    // The intention is written at once instead of after the delay, and the zone and day are
    // brought up to date, even when the timer turns out to be running already and nothing else
    // happens.
    flushFocusIntention();
    followTimeZone();
    if (history_->dayKey(now()) != trackedDayKey_) {
        refreshDailyStats();
    }
    const PomodoroState state = *state_;
    if (state.isRunning()) {
        return;
    }
    if (state.isPaused()) {
        const PomodoroPhase phase = state.previous();
        state_.set(PomodoroState::running(phase));
        // The pause cleared the end date, so it is rebuilt from what was left: 600 s remaining at
        // time 1000 ends at 1600. A break waiting for the user starts through this same path, as
        // it is held as paused.
        phaseEndDate_ = now() + *timeRemaining_;
        runTimer();
        send(PomodoroEvent::resumed(phase));
    } else {
        beginPhase(PomodoroPhase::work);
        send(PomodoroEvent::focusStarted());
    }
    persistSession();
}

void PomodoroTimerService::pause() {
    const auto phase = state_->phase();
    if (!state_->isRunning() || !phase) {
        return;
    }
    // Has to come before `stopTimer()`, which clears the end date that `remainingTime()` counts
    // from. Afterwards this value is the only record of what is left.
    timeRemaining_.set(remainingTime());
    stopTimer();
    state_.set(PomodoroState::paused(*phase));
    send(PomodoroEvent::paused(*phase));
    persistSession();
}

// Works on a paused phase as well as a running one, and does nothing when idle.
void PomodoroTimerService::skipSession() {
    const auto phase = state_->phase();
    if (!phase) {
        return;
    }
    stopTimer();
    if (*phase == PomodoroPhase::work) {
        // A skipped block is never recorded and never counts toward the cycle.
        send(PomodoroEvent::sessionSkipped());
        // Skipping work leads to a short break whatever the cycle count, without notification or
        // highlight, since no block was finished.
        beginBreak(false, std::nullopt, false);
    } else {
        finishBreak(*phase);
    }
    persistSession();
}

void PomodoroTimerService::reset() {
    stopTimer();
    state_.set(PomodoroState::idle());
    sessionsCompletedInCycle_.set(0);
    cycleFocusMinutes_ = 0;
    const double work = static_cast<double>(configuration_->workMinutes()) * 60;
    totalDuration_.set(work);
    timeRemaining_.set(work);
    send(PomodoroEvent::reset());
    // The state is idle by now, so this removes the stored snapshot rather than writing one.
    persistSession();
}

void PomodoroTimerService::addExtraMinutes(std::int64_t minutes) {
    if (state_->isIdle()) {
        return;
    }
    // The request is limited to 0...1440 minutes and then to the room left below
    // `kLongestPhaseSeconds`, because `restoreSession()` rejects a snapshot longer than that.
    const double seconds = std::min(static_cast<double>(std::clamp<std::int64_t>(minutes, 0, 24 * 60)) * 60,
                                    std::max(kLongestPhaseSeconds - *totalDuration_, 0.0));
    if (!(seconds > 0)) {
        return;
    }
    timeRemaining_.set(*timeRemaining_ + seconds);
    // The total grows with the remainder, so the added time counts as focus: a 1500 s block
    // extended by 5 minutes is recorded as 30 minutes.
    totalDuration_.set(*totalDuration_ + seconds);
    // A paused phase has no end date to move; `start()` will compute one from the longer
    // remainder.
    if (phaseEndDate_) {
        *phaseEndDate_ += seconds;
    }
    persistSession();
}

void PomodoroTimerService::updateConfiguration(const PomodoroConfiguration& configuration) {
    configuration_.set(configuration);
    // A phase already begun, paused ones included, keeps the length it started with; new durations
    // show at once only when idle.
    if (state_->isIdle()) {
        const double work = static_cast<double>(configuration.workMinutes()) * 60;
        totalDuration_.set(work);
        timeRemaining_.set(work);
    }
    // The goal reaches the history first, so the counters are then read back from records that
    // already know it.
    history_->updateGoal(configuration.dailyGoal(), now());
    refreshDailyStats();
}

void PomodoroTimerService::applyPreset(std::int64_t workMinutes, std::int64_t breakMinutes) {
    updateConfiguration(configuration_->withDurations(workMinutes, breakMinutes));
}

void PomodoroTimerService::resetToConfiguredSettings(std::int64_t workMinutes, std::int64_t breakMinutes) {
    // Applied before the reset, which takes the length of the idle block from the configuration.
    applyPreset(workMinutes, breakMinutes);
    reset();
}

void PomodoroTimerService::prepareForSleep() {
    if (!state_->isRunning()) {
        return;
    }
    // The delay stays until the paused snapshot is stored: letting it go in
    // the middle of the pause would let the machine sleep before the write.
    keepsSleepDelay_ = true;
    pause();
    TavrinLog::pomodoro().info("Pomodoro pausado porque el Mac se va a dormir");
    keepsSleepDelay_ = false;
    // After the pause this normally releases the delay. Reading the state again, rather than
    // assuming it, keeps the delay if an observer of the pause has restarted the timer.
    wantsSleepDelay_.setIfChanged(state_->isRunning());
}

// The handlers hold `this` and `sleep` by reference, so both must outlive the installation's
// teardown. That teardown cancels the subscription before withdrawing the request, so no later
// state change can ask for the delay again.
Installation PomodoroTimerService::followSystemSleep(platform::SystemSleep& sleep) {
    sleep.setWillSleepHandler([this] { prepareForSleep(); });
    auto wanted = std::make_shared<platform::Subscription>(
        wantsSleepDelay_.subscribe([&sleep](const bool& wants) { sleep.setSleepDelayWanted(wants); }));
    return Installation([&sleep, wanted] {
        wanted->cancel();
        sleep.setSleepDelayWanted(false);
        sleep.setWillSleepHandler({});
    });
}

// MARK: - State machine steps

void PomodoroTimerService::beginPhase(PomodoroPhase phase) {
    state_.set(PomodoroState::running(phase));
    const double total = static_cast<double>(configuration_->minutes(phase)) * 60;
    totalDuration_.set(total);
    timeRemaining_.set(total);
    phaseEndDate_ = now() + total;
    runTimer();
}

void PomodoroTimerService::runTimer() {
    // The interval sets only how often the display is refreshed. Time is measured against the end
    // date, so late or missed ticks do not lengthen a phase.
    tick_ = platform::Timer::every(runLoop_, 1.0, [this] { tick(); });
    wantsSleepDelay_.setIfChanged(true);
}

void PomodoroTimerService::stopTimer() {
    tick_.cancel();
    // Without an end date a tick returns at once and `remainingTime()` falls back to the stored
    // value, so callers that need the live remainder must read it before this.
    phaseEndDate_.reset();
    if (!keepsSleepDelay_) {
        wantsSleepDelay_.setIfChanged(false);
    }
}

void PomodoroTimerService::tick() {
    if (!phaseEndDate_) {
        return;
    }
    // Asking the host costs more than a tick should; a minute is soon enough.
    if (++ticksSinceZoneCheck_ >= 60) {
        ticksSinceZoneCheck_ = 0;
        followTimeZone();
    }
    // Noticing midnight here, before a possible completion, keeps yesterday's count from being
    // taken as the starting point for a block that ends today.
    if (history_->dayKey(now()) != trackedDayKey_) {
        refreshDailyStats();
    }
    const double remaining = remainingTime();
    if (remaining <= 0) {
        timeRemaining_.set(0);
        completeCurrentPhase();
    } else {
        timeRemaining_.set(remaining);
    }
}

double PomodoroTimerService::remainingTime() const {
    if (!phaseEndDate_) {
        return *timeRemaining_;
    }
    // Rounding up keeps a started second on display, and the result is 0 only once the end has
    // been reached: 599.6 s left gives 600, and 0.3 s gives 1, so a phase never completes early.
    const double left = std::ceil(*phaseEndDate_ - now());
    return left > 0 ? left : 0;
}

void PomodoroTimerService::completeCurrentPhase() {
    const PomodoroState state = *state_;
    if (!state.isRunning()) {
        return;
    }
    switch (state.previous()) {
    case PomodoroPhase::work: {
        stopTimer();
        playAlertSound();
        // Must run before `beginBreak()`, which may replace `totalDuration_`, the source of the
        // recorded minutes.
        const auto record = recordCompletedWorkSession();
        sessionsCompletedInCycle_.set(saturatingAdd(*sessionsCompletedInCycle_, 1));
        // With 4 sessions per cycle, counts 1 to 3 lead to a short break and 4 to the long one.
        // Using `>=` also covers a cycle length lowered below the count midway.
        beginBreak(*sessionsCompletedInCycle_ >= configuration_->sessionsPerCycle(), record, true);
        break;
    }
    case PomodoroPhase::shortBreak:
        stopTimer();
        playAlertSound();
        sendSystemNotification(loc("pomodoro.breakNotification"), loc("pomodoro.breakComplete"));
        finishBreak(PomodoroPhase::shortBreak);
        break;
    case PomodoroPhase::longBreak: {
        stopTimer();
        playAlertSound();
        // Copied once so that the notification, the event and the highlight report the same
        // figures. `finishBreak()` clears both counters for a long break and so comes last.
        const std::int64_t blocks = *sessionsCompletedInCycle_;
        const std::int64_t focusMinutes = cycleFocusMinutes_;
        sendSystemNotification(loc("pomodoro.cycleComplete.title"),
                               loc("pomodoro.cycleComplete.body", blocks, focusMinutes));
        send(PomodoroEvent::cycleCompleted(blocks, focusMinutes));
        showHighlight(PomodoroHighlight::cycleCompleted(blocks, focusMinutes));
        finishBreak(PomodoroPhase::longBreak);
        break;
    }
    }
    persistSession();
}

// Stores a finished block and returns the day's record only when this block reached the goal; the
// result is empty otherwise, which makes `beginBreak()` announce an ordinary completion.
std::optional<FocusDayRecord> PomodoroTimerService::recordCompletedWorkSession() {
    // Read before the counter is updated below, to tell reaching the goal from being past it. With
    // a goal of 4, going from 3 to 4 celebrates; going from 4 to 5 does not.
    const std::int64_t before = *completedSessionsToday_;
    const std::int64_t goal = configuration_->dailyGoal();
    // The planned length, added minutes included, not the time that passed.
    const std::int64_t minutes = recordedMinutes(*totalDuration_);
    cycleFocusMinutes_ = saturatingAdd(cycleFocusMinutes_, minutes);
    // One reading of the clock serves the history, the log and the streak, so a block finishing
    // near midnight is not split between two days.
    const double at = now();
    const FocusDayRecord day = history_->recordCompletedSession(minutes, goal, at);
    sessionLog_->record(*activeTaskID_, *focusIntention_, minutes, at);
    completedSessionsToday_.set(day.completedSessions);
    send(PomodoroEvent::sessionCompleted(day.completedSessions));
    if (before < goal && day.completedSessions >= day.dailyGoal) {
        currentStreakDays_.set(history_->currentStreak(at));
        send(PomodoroEvent::dailyGoalReached(day.dailyGoal));
        send(PomodoroEvent::streakExtended(*currentStreakDays_));
        return day;
    }
    return std::nullopt;
}

// Expects the timer to be stopped already: the waiting branch at the end does not clear the end
// date itself. `announce` is false for a skipped block, which stays silent.
void PomodoroTimerService::beginBreak(bool isLong, const std::optional<FocusDayRecord>& goalJustReached,
                                      bool announce) {
    const PomodoroPhase phase = isLong ? PomodoroPhase::longBreak : PomodoroPhase::shortBreak;
    const std::int64_t breakMinutes = configuration_->minutes(phase);
    if (announce) {
        if (const auto& r = goalJustReached) {
            const std::string body =
                r->completedSessions == 1
                    ? loc("pomodoro.goalReached.body.singular", r->focusMinutes, breakMinutes)
                    : loc("pomodoro.goalReached.body", r->completedSessions, r->focusMinutes, breakMinutes);
            sendSystemNotification(loc("pomodoro.goalReached.title"), body);
            showHighlight(PomodoroHighlight::dailyGoalReached(r->focusMinutes));
        } else {
            sendSystemNotification(loc("pomodoro.completedNotification"),
                                   loc("pomodoro.completedNotificationBody", breakMinutes));
        }
    }
    // Sent even if the break then waits for the user, and before the state changes, so its
    // observers still see the earlier state.
    send(PomodoroEvent::breakStarted(isLong));
    if (configuration_->autoStartBreaks()) {
        beginPhase(phase);
        return;
    }
    // The break waits for the user, held at its full length.
    state_.set(PomodoroState::paused(phase));
    const double total = static_cast<double>(breakMinutes) * 60;
    totalDuration_.set(total);
    timeRemaining_.set(total);
}

void PomodoroTimerService::finishBreak(PomodoroPhase phase) {
    if (phase == PomodoroPhase::longBreak) {
        sessionsCompletedInCycle_.set(0);
        cycleFocusMinutes_ = 0;
    }
    send(PomodoroEvent::breakEnded());
    // Only the end of a long break closes a cycle, so `stopAfterCycle` has no effect after a short
    // one. When it applies, it overrides `autoStartWork`.
    const bool stopsHere = phase == PomodoroPhase::longBreak && configuration_->stopAfterCycle();
    if (configuration_->autoStartWork() && !stopsHere) {
        beginPhase(PomodoroPhase::work);
        send(PomodoroEvent::focusStarted());
        return;
    }
    state_.set(PomodoroState::idle());
    const double work = static_cast<double>(configuration_->workMinutes()) * 60;
    totalDuration_.set(work);
    timeRemaining_.set(work);
}

// MARK: - Snapshot

void PomodoroTimerService::persistSession() {
    const PomodoroState state = *state_;
    const auto phase = state.phase();
    // No phase means idle, and then nothing is worth restoring. The snapshot is not rewritten on
    // ticks: the end date alone is enough to work out the time left of a running phase.
    if (!phase) {
        defaults_->remove(kSessionKey);
        return;
    }
    PomodoroSessionSnapshot snapshot;
    snapshot.phase = *phase;
    snapshot.isPaused = !state.isRunning();
    snapshot.phaseEndDate = phaseEndDate_;
    snapshot.timeRemaining = *timeRemaining_;
    snapshot.totalDuration = *totalDuration_;
    snapshot.sessionsCompletedInCycle = *sessionsCompletedInCycle_;
    snapshot.cycleFocusMinutes = cycleFocusMinutes_;
    const auto json = snapshot.encode();
    if (!json) {
        // If encoding fails, the previously stored snapshot is left in place.
        return;
    }
    defaults_->set(kSessionKey,
                   platform::DefaultsData{std::vector<std::uint8_t>(json->begin(), json->end())});
}

void PomodoroTimerService::restoreSession() {
    const auto data = defaults_->dataForKey(kSessionKey);
    if (!data) {
        return;
    }
    // An unreadable snapshot stays until the next transition replaces it.
    const auto snapshot = PomodoroSessionSnapshot::decode(std::string(data->begin(), data->end()));
    if (!snapshot) {
        return;
    }
    if (!snapshot->isPaused && (!snapshot->phaseEndDate || *snapshot->phaseEndDate <= now())) {
        // The phase ended while we were not running: it is dropped, not recorded.
        defaults_->remove(kSessionKey);
        return;
    }
    // No phase this timer runs lasts longer than a day: such a snapshot was
    // damaged, and the timer starts idle rather than count down for years.
    if (snapshot->totalDuration > kLongestPhaseSeconds) {
        TavrinLog::pomodoro().error("Sesión de Pomodoro guardada dañada: duración de %{public}ld s ignorada",
                                    static_cast<long>(boundedWholeSeconds(snapshot->totalDuration)));
        return;
    }
    sessionsCompletedInCycle_.set(snapshot->sessionsCompletedInCycle);
    cycleFocusMinutes_ = snapshot->cycleFocusMinutes;
    // Nor has a phase more left than it holds (a clock set back while we
    // were not running moves its end away): what is left is bounded by it.
    if (snapshot->isPaused) {
        state_.set(PomodoroState::paused(snapshot->phase));
        totalDuration_.set(snapshot->totalDuration);
        timeRemaining_.set(std::min(snapshot->timeRemaining, snapshot->totalDuration));
    } else {
        state_.set(PomodoroState::running(snapshot->phase));
        totalDuration_.set(snapshot->totalDuration);
        // For a phase of 1500 s whose stored end lies 5000 s ahead, the end becomes 1500 s from
        // now. It has to be set before `remainingTime()` and `runTimer()` are called.
        phaseEndDate_ = std::min(*snapshot->phaseEndDate, now() + snapshot->totalDuration);
        timeRemaining_.set(remainingTime());
        runTimer();
    }
    TavrinLog::pomodoro().info("Sesión de Pomodoro recuperada (%{public}s)",
                               std::string(rawValue(snapshot->phase)));
}

// MARK: - Intention and linked task

void PomodoroTimerService::restoreIntentionAndTask() {
    focusIntention_.set(defaults_->stringForKey(kFocusIntentionKey).value_or(""));
    const auto storedID = defaults_->stringForKey(kActiveTaskIDKey);
    const auto storedTitle = defaults_->stringForKey(kActiveTaskTitleKey);
    // The link is restored only whole: both keys must be present and the title must still be the
    // intention's text. Otherwise the intention stands alone.
    if (!storedID || !storedTitle || *storedTitle != *focusIntention_) {
        return;
    }
    if (auto id = platform::canonicalUUIDString(*storedID)) {
        activeTaskTitle_ = *storedTitle;
        activeTaskID_.set(std::move(id));
    }
}

void PomodoroTimerService::intentionChanged() {
    debounceSaveFocusIntention();
    // Text that no longer matches the linked title ends the link, whether it was edited by hand or
    // replaced.
    if (activeTaskTitle_ && *focusIntention_ != *activeTaskTitle_) {
        setActiveTask(std::nullopt);
    }
}

void PomodoroTimerService::debounceSaveFocusIntention() {
    // Each change restarts the delay, so a run of keystrokes causes one write. Returning to the
    // stored text cancels the pending write and schedules none.
    saveIntentionJob_.cancel();
    const std::string value = *focusIntention_;
    if (defaults_->stringForKey(kFocusIntentionKey).value_or("") == value) {
        return;
    }
    saveIntentionJob_ = platform::BootTimeJob::after(
        bootTime_, kIntentionWriteDelay, [this, value] { defaults_->set(kFocusIntentionKey, value); });
}

void PomodoroTimerService::applicationWillTerminate() {
    // With no write pending the stored text is already current, so nothing is written.
    if (saveIntentionJob_.isScheduled()) {
        flushFocusIntention();
    }
}

void PomodoroTimerService::flushFocusIntention() {
    saveIntentionJob_.cancel();
    defaults_->set(kFocusIntentionKey, *focusIntention_);
}

void PomodoroTimerService::setActiveTask(std::optional<std::string> taskID) {
    if (!taskID) {
        activeTaskTitle_.reset();
    }
    activeTaskID_.set(std::move(taskID));
    saveActiveTask();
}

void PomodoroTimerService::saveActiveTask() {
    // ID and title are stored or removed as a pair, since `restoreIntentionAndTask()` ignores one
    // without the other.
    if (*activeTaskID_ && activeTaskTitle_) {
        defaults_->set(kActiveTaskIDKey, **activeTaskID_);
        defaults_->set(kActiveTaskTitleKey, *activeTaskTitle_);
    } else {
        defaults_->remove(kActiveTaskIDKey);
        defaults_->remove(kActiveTaskTitleKey);
    }
}

void PomodoroTimerService::focus(const std::string& taskID, const std::string& title) {
    activeTaskTitle_ = title;
    activeTaskID_.set(taskID);
    // The title being the linked one now, the setter keeps the link.
    focusIntention_.set(title);
    // Written without delay because a restore compares the stored intention with the stored title;
    // a lagging intention would lose the link.
    flushFocusIntention();
    saveActiveTask();
}

void PomodoroTimerService::clearActiveTask(const std::string& taskID) {
    if (!*activeTaskID_ || **activeTaskID_ != taskID) {
        return;
    }
    // Decided before `setActiveTask()` forgets the title. Text that names the task is cleared
    // along with it; any other text stays.
    const bool intentionNamedTask = activeTaskTitle_ && *focusIntention_ == *activeTaskTitle_;
    setActiveTask(std::nullopt);
    if (intentionNamedTask) {
        focusIntention_.set("");
    }
}

void PomodoroTimerService::activeTaskRenamed(const std::string& taskID, const std::string& title) {
    if (*activeTaskID_ && **activeTaskID_ == taskID) {
        focus(taskID, title);
    }
}

// MARK: - Daily counters

void PomodoroTimerService::migrateLegacyTodayCount() {
    const std::int64_t count = defaults_->integerForKey(kLegacyStreakCountKey);
    const auto date = defaults_->dateForKey(kLegacyStreakDateKey);
    const double today = now();
    // Replays the old count only if it belongs to today and the history has no record for today,
    // so blocks are not counted twice. A count of 3 becomes three sessions of the configured work
    // length.
    if (count > 0 && date && history_->dayKey(*date) == history_->dayKey(today) && !history_->record(today)) {
        const auto& config = *configuration_;
        for (std::int64_t i = 0; i < std::min(count, kLargestLegacyCount); ++i) {
            history_->recordCompletedSession(config.workMinutes(), config.dailyGoal(), today);
        }
    }
    // Removed whether or not anything was replayed, so the migration happens at most once.
    defaults_->remove(kLegacyStreakCountKey);
    defaults_->remove(kLegacyStreakDateKey);
}

void PomodoroTimerService::followTimeZone() {
    if (!timeZoneChanged_ || !timeZoneChanged_()) {
        return;
    }
    const auto calendar = TavrinCalendarModel::appCalendar();
    // Both stores get the same calendar, so they agree on where a day begins; the counters are
    // then read again because "today" may have moved.
    history_->setCalendar(calendar);
    sessionLog_->setCalendar(calendar);
    refreshDailyStats();
}

void PomodoroTimerService::refreshDailyStats() {
    const double d = now();
    // Remembered so that `start()` and `tick()` can detect a new day by comparing keys.
    trackedDayKey_ = history_->dayKey(d);
    const auto record = history_->record(d);
    completedSessionsToday_.set(record ? record->completedSessions : 0);
    currentStreakDays_.set(history_->currentStreak(d));
}

// MARK: - Alerts

void PomodoroTimerService::playAlertSound() {
    if (duckMusic_) {
        duckMusic_();
    }
    if (!playSound_) {
        return;
    }
    playSound_("Tink");
    // The callback copies the player function instead of capturing `this`. Assigning the job also
    // replaces a second sound still pending from an earlier alert.
    secondSound_ =
        platform::Timer::after(runLoop_, kSecondSoundDelay, [play = playSound_] { play("Glass"); });
}

void PomodoroTimerService::sendSystemNotification(const std::string& title, const std::string& body) {
    if (notificationObserver_) {
        notificationObserver_(title);
    }
    if (notifications_ != nullptr) {
        notifications_->post(title, body);
    }
}

void PomodoroTimerService::showHighlight(PomodoroHighlight highlight) {
    // Without this, the job of an earlier highlight could clear the new one before its time is up.
    highlightJob_.cancel();
    highlight_.set(std::move(highlight));
    highlightJob_ =
        platform::BootTimeJob::after(bootTime_, highlightDuration_, [this] { highlight_.set(std::nullopt); });
}
