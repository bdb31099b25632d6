/*
 * Gives the focus page tests a complete set of real services over fakes, pinned to one moment and
 * one time zone. A test holds a FocusServices, adds tasks through it and hands its task list and
 * timer to the widgets under test. Both services share the clock, run loop and temporary folder,
 * so time moves when a test moves it.
 */
#pragma once

#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QColor>

#include <memory>
#include <unicode/timezone.h>

namespace focuspagetest {

// Thursday 2026-03-12 15:00 in Madrid (14:00 UTC), as seconds since 2001.
inline constexpr double kNow = 795016800.0;
inline constexpr double kHour = 3600;
inline constexpr double kDay = 24 * kHour;

// Days start where Madrid's do while it lives, whatever the machine's zone.
class PinnedTimeZone final {
public:
    // `createDefault` returns a copy the caller owns, kept here to be put back. `adoptDefault`
    // takes over the zone it is given, so nothing is deleted by hand. The default belongs to the
    // whole process, so nested pins must end in reverse order.
    explicit PinnedTimeZone(const char* zone) : previous_(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    }
    ~PinnedTimeZone() { icu::TimeZone::adoptDefault(previous_.release()); }
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> previous_;
};

// The real task list and timer over a temporary folder, a fake clock, a
// manual run loop and a fake boot-time clock, with the English tables.
struct FocusServices {
    // Widgets need a Qt application before the first one is built, so having the services is
    // enough for a test to create them.
    FocusServices() { tavrin::testing::qtTestApp(); }

    static PomodoroTimerService::Dependencies timerDependencies(FocusServices& s) {
        PomodoroTimerService::Dependencies d;
        d.dataDirectory = s.dir.path();
        d.defaults = s.env.defaults().standard();
        d.clock = &s.clock;
        d.runLoop = &s.loop;
        d.bootTime = &s.bootTime;
        d.background = &s.background;
        return d;
    }

    // The result is a snapshot: later changes don't reach it, so read the task again by id. The
    // title must be one that `addTask` accepts, as its result is dereferenced at once.
    TaskItem add(const std::string& title, std::optional<double> due = std::nullopt,
                 TaskPriority priority = TaskPriority::none) {
        return *tasks.addTask(title, priority, due);
    }

    // Members are built in this order and destroyed in reverse, so the order matters. The zone is
    // pinned before anything can work out a day, the loop needs the clock, and the timer comes
    // last because `timerDependencies` takes the addresses of members above it.
    PinnedTimeZone zone{"Europe/Madrid"};
    tavrin::testing::TempDir dir;
    tavrin::testing::TestEnvironment env;
    tavrin::testing::AppTexts texts{"en"};
    platform::testing::FakeClock clock{kNow};
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBootTimeScheduler bootTime;
    platform::testing::FakeBackground background{true};
    Installation timing = ViewTiming::install(loop, clock);
    TaskManagerService tasks{dir / "tasks.json", {background, loop, clock}};
    PomodoroTimerService pomodoro{timerDependencies(*this)};
};

// Compares each channel, alpha included, and allows a small difference because blending and
// rounding can shift a value by a step or so.
inline bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace focuspagetest
