#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Focus/Services/HostTimeZone.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"

// The focus engine: the timer with its history and block log, and the task
// list. Built before the notch, whose closed state and pomodoro page read
// the timer. While a phase runs the machine's sleep waits for the timer,
// which pauses and writes its snapshot before the delay is let go.
class FocusEngine final : public TavrinModuleEngine {
public:
    explicit FocusEngine(TavrinEngineContext& context);

    void applicationWillTerminate() override;

    HostTimeZone hostTimeZone;
    PomodoroTimerService timer;
    Installation timerShared;
    Installation sleepFollowsTimer;
    TaskManagerService tasks;
    Installation tasksShared;
};
