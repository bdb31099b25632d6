#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Focus/Pomodoro/Models/PomodoroConfiguration.h"
#include "Features/Focus/Pomodoro/Models/PomodoroEvent.h"
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"
#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FocusHistoryStore;
class FocusSessionLog;
struct FocusDayRecord;
class SettingsManagerProtocol;

namespace platform {
class Background;
class SystemSleep;
class Clock;
class UserDefaults;
class UserNotifications;
} // namespace platform

// The focus timer: one main-thread object that runs work blocks and short
// and long breaks, counts the blocks of a cycle, records every finished
// block in the focus history and the block log, and tells what happens on
// its event stream. Every place that shows or drives the timer reads the
// one instance the composition root builds (`shared()`).
//
// A running phase stores the wall-clock moment it ends; every tick derives
// the seconds left from that moment, so late or missed ticks never make it
// drift. The one-second tick runs only while a phase runs.
//
// Beside the state machine it keeps, in its user defaults: the running or
// paused phase (restored at the next launch), the focus intention (written
// half a second after the last edit) and the linked task. A phase end plays
// the two alert sounds after asking for the music to be ducked, posts a
// notification and may show a highlight for a few seconds. Delayed steps
// (the intention write, the highlight's end) run on the boot-time clock, so
// one that ran out during a suspend is over at resume.
//
// Main thread only. Everything handed in must outlive the service.
class PomodoroTimerService final : public PomodoroTimerServiceProtocol,
                                   public SharedInstance<PomodoroTimerService> {
public:
    static constexpr const char* kSessionKey = "TavrinPomodoroActiveSession";
    static constexpr const char* kFocusIntentionKey = "TavrinPomodoroFocusIntention";
    // The longest a phase may grow with added minutes; a stored phase longer
    // than this was damaged and is not brought back.
    static constexpr double kLongestPhaseSeconds = 24 * 3600;
    static constexpr const char* kActiveTaskIDKey = "TavrinPomodoroActiveTaskID";
    static constexpr const char* kActiveTaskTitleKey = "TavrinPomodoroActiveTaskTitle";
    static constexpr const char* kLegacyStreakCountKey = "TavrinPomodoroStreakCount";
    static constexpr const char* kLegacyStreakDateKey = "TavrinPomodoroStreakDate";
    static constexpr const char* kHistoryFileName = "focus_history.json";
    static constexpr const char* kSessionLogFileName = "focus_sessions.json";
    static constexpr double kIntentionWriteDelay = 0.5;
    static constexpr double kSecondSoundDelay = 0.22;
    static constexpr double kDefaultHighlightDuration = 4;

    // The system sounds the timer plays at a phase end.
    using PlaySound = std::function<void(const std::string& name)>;

    struct Dependencies {
        // Created over `dataDirectory` ("focus_history.json",
        // "focus_sessions.json") when not given.
        std::shared_ptr<FocusHistoryStore> history;
        std::shared_ptr<FocusSessionLog> sessionLog;
        std::filesystem::path dataDirectory;
        // What those stores build on; only needed when one is created here.
        platform::Background* background = nullptr;
        // Ignored when a settings store is given: its record's configuration
        // is used then, and every later change of its pomodoro fields.
        PomodoroConfiguration configuration = PomodoroConfiguration::defaultConfiguration();
        SettingsManagerProtocol* settingsManager = nullptr;
        // Where the snapshot, the intention and the linked task live.
        std::shared_ptr<platform::UserDefaults> defaults;
        double highlightDuration = kDefaultHighlightDuration;
        const platform::Clock* clock = nullptr;
        platform::RunLoop* runLoop = nullptr;
        platform::BootTimeScheduler* bootTime = nullptr;
        // What a phase end does besides the state machine; each may be
        // missing (tests), and then that part does nothing.
        PlaySound playSound;
        std::function<void()> duckMusic;
        platform::UserNotifications* notifications = nullptr;
        // Asked at each start and once a minute while a phase runs: true once
        // the machine's time zone has changed since the last answer. The
        // stores then count days in the application's calendar anew
        // (`TavrinCalendarModel::appCalendar()`). Missing: never asked.
        std::function<bool()> timeZoneChanged;
    };

    // "%02d:%02d" of whole minutes and seconds of `seconds`, bounded first:
    // not a number or negative shows "00:00", a damaged huge value never
    // overflows (minutes may take more than two digits).
    static std::string formatTime(double seconds);
    // A block's recorded minutes: its length over 60, halves away from zero,
    // bounded like formatTime.
    static std::int64_t recordedMinutes(double totalDuration);

    explicit PomodoroTimerService(Dependencies dependencies);
    ~PomodoroTimerService() override;
    PomodoroTimerService(const PomodoroTimerService&) = delete;
    PomodoroTimerService& operator=(const PomodoroTimerService&) = delete;

    // PomodoroTimerServiceProtocol.
    platform::Published<PomodoroState>& currentState() override { return state_; }
    double progressRatio() const override;
    std::string formattedTime() const override;
    // Assigning it (here or through setFocusIntention) schedules the
    // debounced write and unlinks a task whose title it no longer is.
    platform::Published<std::string>& focusIntention() override { return focusIntention_; }
    platform::Published<std::optional<PomodoroHighlight>>& highlight() override { return highlight_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

    // Seconds left in the phase (whole seconds while running).
    platform::Published<double>& timeRemaining() { return timeRemaining_; }
    // The phase's full length, minutes added by addExtraMinutes included.
    platform::Published<double>& totalDuration() { return totalDuration_; }
    platform::Published<PomodoroConfiguration>& configuration() { return configuration_; }
    // Copies of what the focus history says about today.
    platform::Published<std::int64_t>& completedSessionsToday() { return completedSessionsToday_; }
    platform::Published<std::int64_t>& currentStreakDays() { return currentStreakDays_; }
    platform::Published<std::int64_t>& sessionsCompletedInCycle() { return sessionsCompletedInCycle_; }
    // The task linked to the timer, by its id (upper-case UUID text).
    platform::Published<std::optional<std::string>>& activeTaskID() { return activeTaskID_; }
    const std::optional<std::string>& activeTaskTitle() const { return activeTaskTitle_; }
    // Delivered synchronously, in the order things happen.
    platform::Subject<PomodoroEvent>& eventPublisher() { return events_; }

    // The block's number within the cycle, 1...sessionsPerCycle.
    std::int64_t cycleSessionIndex() const;
    std::int64_t dailyGoal() const { return configuration_->dailyGoal(); }
    std::int64_t sessionsPerCycle() const { return configuration_->sessionsPerCycle(); }
    bool isDailyGoalMet() const { return *completedSessionsToday_ >= configuration_->dailyGoal(); }
    std::int64_t activePresetMinutes() const { return configuration_->workMinutes(); }
    bool isPresetActive(std::int64_t workMinutes, std::int64_t breakMinutes) const;
    // The one-second tick is scheduled (exactly while a phase runs).
    bool isTicking() const { return tick_.isScheduled(); }
    std::optional<double> phaseEndDate() const { return phaseEndDate_; }
    std::int64_t cycleFocusMinutes() const { return cycleFocusMinutes_; }

    FocusHistoryStore& history() { return *history_; }
    // Read by the focus page for per-task totals and recent blocks.
    FocusSessionLog& sessionLog() { return *sessionLog_; }
    // One record per day for the last `days` days, oldest first, empty days
    // filled in with the current goal.
    std::vector<FocusDayRecord> recentHistory(std::int64_t days) const;

    // The transitions. None fails: a command that does not apply to the
    // state does nothing. There is no toggle: callers pause a running phase
    // and start otherwise.
    void start();
    void pause();
    void skipSession();
    void reset();
    // At quit: an intention typed within the write delay is written now, not lost.
    void applicationWillTerminate();
    // Lengthens the current phase (not in idle); a negative count is 0.
    void addExtraMinutes(std::int64_t minutes);
    void updateConfiguration(const PomodoroConfiguration& configuration);
    // Only the service's copy changes, never the settings record.
    void applyPreset(std::int64_t workMinutes, std::int64_t breakMinutes);
    void resetToConfiguredSettings(std::int64_t workMinutes, std::int64_t breakMinutes);

    void setFocusIntention(std::string intention) { focusIntention_.set(std::move(intention)); }
    // Links a task and makes its title the intention, written at once.
    void focus(const std::string& taskID, const std::string& title);
    // Unlinks that task if it is the linked one; an intention that only
    // named it goes too.
    void clearActiveTask(const std::string& taskID);
    void activeTaskRenamed(const std::string& taskID, const std::string& title);

    // The machine is about to sleep: a running phase pauses and its snapshot
    // is written before this returns, so the sleep stand-in may let go of
    // its delay then. Nothing happens at wake.
    void prepareForSleep();
    // Whether the machine's sleep should wait for us: exactly while a phase
    // runs. Told at every change.
    platform::Published<bool>& wantsSleepDelay() { return wantsSleepDelay_; }
    // Holds the sleep's delay exactly while a phase runs and pauses at the
    // announced suspend, until the installation goes (which lets go of the
    // delay). `sleep` must outlive the installation.
    [[nodiscard]] Installation followSystemSleep(platform::SystemSleep& sleep);

    // Receives the title of every notification about to be posted.
    void setNotificationObserver(std::function<void(const std::string& title)> observer) {
        notificationObserver_ = std::move(observer);
    }

private:
    void beginPhase(PomodoroPhase phase);
    void runTimer();
    void stopTimer();
    void tick();
    double remainingTime() const;
    void completeCurrentPhase();
    std::optional<FocusDayRecord> recordCompletedWorkSession();
    void beginBreak(bool isLong, const std::optional<FocusDayRecord>& goalJustReached, bool announce);
    void finishBreak(PomodoroPhase phase);
    void enterIdle();
    void send(const PomodoroEvent& event) { events_.send(event); }

    void persistSession();
    void restoreSession();
    void restoreIntentionAndTask();
    void intentionChanged();
    void debounceSaveFocusIntention();
    void flushFocusIntention();
    void setActiveTask(std::optional<std::string> taskID);
    void saveActiveTask();
    void migrateLegacyTodayCount();
    void refreshDailyStats();
    void followTimeZone();
    void playAlertSound();
    void sendSystemNotification(const std::string& title, const std::string& body);
    void showHighlight(PomodoroHighlight highlight);
    double now() const;

    std::shared_ptr<FocusHistoryStore> history_;
    std::shared_ptr<FocusSessionLog> sessionLog_;
    const platform::Clock& clock_;
    platform::RunLoop& runLoop_;
    platform::BootTimeScheduler& bootTime_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    PlaySound playSound_;
    std::function<void()> duckMusic_;
    platform::UserNotifications* notifications_;
    double highlightDuration_;
    std::function<bool()> timeZoneChanged_;
    int ticksSinceZoneCheck_ = 0;

    platform::Subject<platform::Signal> willChange_;
    platform::Published<PomodoroState> state_{PomodoroState::idle()};
    platform::Published<double> timeRemaining_;
    platform::Published<double> totalDuration_;
    platform::Published<PomodoroConfiguration> configuration_;
    platform::Published<std::int64_t> completedSessionsToday_{0};
    platform::Published<std::int64_t> currentStreakDays_{0};
    platform::Published<std::int64_t> sessionsCompletedInCycle_{0};
    platform::Published<std::optional<PomodoroHighlight>> highlight_;
    platform::Published<std::string> focusIntention_;
    platform::Published<std::optional<std::string>> activeTaskID_;
    platform::Published<bool> wantsSleepDelay_{false};
    bool keepsSleepDelay_ = false;
    std::optional<std::string> activeTaskTitle_;
    std::int64_t cycleFocusMinutes_ = 0;
    std::optional<double> phaseEndDate_;
    std::string trackedDayKey_;
    platform::Subject<PomodoroEvent> events_;
    std::function<void(const std::string&)> notificationObserver_;

    platform::Timer tick_;
    platform::Timer secondSound_;
    platform::BootTimeJob saveIntentionJob_;
    platform::BootTimeJob highlightJob_;
    platform::SubscriptionSet forwards_;
    platform::Subscription intentionSubscription_;
    platform::Subscription settingsSubscription_;
    std::optional<PomodoroConfiguration> lastSettingsConfiguration_;
};
