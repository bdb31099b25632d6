#pragma once

#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeUserNotifications.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Platform/UserDefaults.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavrin::testing {

// A timer on virtual time: the wall clock moves with the run loop, the
// boot-time clock on its own (so a suspend can pass on one and not the
// other), the stores in a private folder, and every outside effect recorded.
class PomodoroTimerTest : public ::testing::Test {
protected:
    // 2026-03-02 09:00:00 UTC, a Monday.
    static constexpr double kMonday9 = 794134800.0;

    PomodoroTimerTest() : runLoop(&clock) { clock.setNow(kMonday9); }

    TavrinCalendarModel::Calendar calendar() const {
        return TavrinCalendarModel::Calendar(platform::Locale("en_US_POSIX"), "UTC");
    }

    std::shared_ptr<platform::UserDefaults> defaults() { return env.environment().userDefaults(); }

    std::unique_ptr<PomodoroTimerService>
    makeTimer(PomodoroConfiguration configuration = PomodoroConfiguration::defaultConfiguration(),
              SettingsManagerProtocol* settings = nullptr) {
        PomodoroTimerService::Dependencies deps;
        deps.history =
            std::make_shared<FocusHistoryStore>(folder / "focus_history.json", calendar(),
                                                FocusHistoryStore::Dependencies{background, runLoop, clock});
        deps.sessionLog =
            std::make_shared<FocusSessionLog>(folder / "focus_sessions.json", calendar(),
                                              FocusSessionLog::Dependencies{background, runLoop, clock});
        deps.configuration = configuration;
        deps.settingsManager = settings;
        deps.defaults = defaults();
        deps.clock = &clock;
        deps.runLoop = &runLoop;
        deps.bootTime = &bootTime;
        deps.background = &background;
        deps.playSound = [this](const std::string& name) { sounds.push_back(name); };
        deps.duckMusic = [this] { ++ducks; };
        deps.notifications = &notifications;
        auto timer = std::make_unique<PomodoroTimerService>(std::move(deps));
        timer->setNotificationObserver(
            [this](const std::string& title) { notificationTitles.push_back(title); });
        events.clear();
        eventsSub =
            timer->eventPublisher().subscribe([this](const PomodoroEvent& e) { events.push_back(e); });
        return timer;
    }

    // Seconds of wall and run-loop time together, as when the machine is awake.
    // Steps of at most half a second keep the two clocks close enough for
    // what is scheduled on one during a step of the other.
    void advance(double seconds) {
        while (seconds > 0) {
            const double step = std::min(seconds, 0.5);
            runLoop.advance(step);
            bootTime.advance(step);
            seconds -= step;
        }
    }

    TestEnvironment env;
    TempDir folder;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop runLoop;
    platform::testing::FakeBootTimeScheduler bootTime;
    platform::testing::FakeBackground background{true};
    platform::testing::FakeUserNotifications notifications;
    std::vector<std::string> sounds;
    int ducks = 0;
    std::vector<std::string> notificationTitles;
    std::vector<PomodoroEvent> events;
    platform::Subscription eventsSub;
};

} // namespace tavrin::testing
