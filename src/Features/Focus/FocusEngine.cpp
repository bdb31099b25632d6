/*
 * Builds the pomodoro timer and the task list from the engine context and installs each as a
 * shared instance. The timer gets its clocks, settings, sounds and sleep source here, with empty
 * callbacks where a backend is absent. Members are built in the header's order, so each
 * installation follows its service and is destroyed before it.
 */
#include "Features/Focus/FocusEngine.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/SystemSounds.h"

#include <optional>

namespace {

// The phase ends ask the module that serves the music, if any, to lower it
// for a moment; the core may not run yet when the timer is built.
void duckMusic() {
    if (TavrinCore::hasShared()) {
        (void)TavrinCore::shared().actions().perform(TavrinAction::duckMusic());
    }
}

// A null backend gives an empty callback instead of one that would dereference it. Otherwise the
// raw pointer is captured, so the backend has to outlive the timer that receives the callback.
PomodoroTimerService::PlaySound soundsOf(platform::SystemSounds* sounds) {
    if (sounds == nullptr) {
        return {};
    }
    return [sounds](const std::string& name) { sounds->play(name); };
}

} // namespace

// The time zone callback captures `this` during construction. That works because `hostTimeZone` is
// declared before `timer`: it exists before the timer is built and goes only after it.
FocusEngine::FocusEngine(TavrinEngineContext& context)
    : timer(PomodoroTimerService::Dependencies{
          .history = nullptr,
          .sessionLog = nullptr,
          .dataDirectory = context.environment.dataDirectory(),
          .background = &context.background,
          .configuration = PomodoroConfiguration::defaultConfiguration(),
          .settingsManager = &context.settings,
          .defaults = context.environment.userDefaults(),
          .highlightDuration = PomodoroTimerService::kDefaultHighlightDuration,
          .clock = &context.clock,
          .runLoop = &context.runLoop,
          .bootTime = &context.bootTimers,
          .playSound = soundsOf(context.backends.sounds),
          .duckMusic =
              context.backends.ducksMusic ? std::function<void()>(&duckMusic) : std::function<void()>(),
          .notifications = context.notifications,
          .timeZoneChanged = [this] { return hostTimeZone.refresh(); }}),
      timerShared(PomodoroTimerService::install(timer)),
      sleepFollowsTimer(timer.followSystemSleep(context.backends.systemSleep)),
      tasks(std::nullopt,
            TaskManagerService::Dependencies{context.background, context.runLoop, context.clock}),
      tasksShared(TaskManagerService::install(tasks)) {}

void FocusEngine::applicationWillTerminate() {
    TavrinLog::app().info("Cerrando: guardando la intención de enfoque pendiente");
    timer.applicationWillTerminate();
}
