#pragma once

#include "Features/Focus/FocusViewStage.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <memory>
#include <optional>
#include <string>

namespace focusviewtest {

// The real timer and task list on the manual clock and run loop, over a
// temporary data folder, sandboxed defaults and an in-memory settings record.
// The timer is made on first use, so a test may set the record first.
struct ServiceStage : ViewStage {
    static constexpr double kDay = 86400;

    PomodoroTimerService& timer() {
        if (!timer_) {
            PomodoroTimerService::Dependencies d;
            d.dataDirectory = data.path();
            d.settingsManager = &settings;
            d.defaults = environment.defaults().suite("com.tavrin.zodiz.tests");
            d.clock = &clock;
            d.runLoop = &loop;
            d.bootTime = &boot;
            d.background = &background;
            timer_ = std::make_unique<PomodoroTimerService>(std::move(d));
        }
        return *timer_;
    }

    // Adds an open task due `days` from now (none: undated) and answers its id.
    std::string addTask(const std::string& title, std::optional<double> days = std::nullopt,
                        TaskPriority priority = TaskPriority::none) {
        const auto due = days ? std::optional<double>(clock.now() + *days * kDay) : std::nullopt;
        return tasks.addTask(title, priority, due)->id;
    }

    // Runs the clock on by `seconds`, one tick at a time.
    void runFor(double seconds) {
        for (double done = 0; done < seconds; done += 1) {
            loop.advance(1);
        }
    }

    std::function<double()> now() {
        return [this] { return clock.now(); };
    }

    tavrin::testing::TestEnvironment environment;
    tavrin::testing::TempDir data;
    tavrin::testing::InMemorySettings settings;
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBootTimeScheduler boot;
    TaskManagerService tasks{data / "tasks.json", {background, loop, clock}};

private:
    std::unique_ptr<PomodoroTimerService> timer_;
};

} // namespace focusviewtest
