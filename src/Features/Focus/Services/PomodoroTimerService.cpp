#include "Features/Focus/Services/PomodoroTimerService.h"

#include "Platform/Clock.h"

// The state machine lands in the next steps; until then the timer stays idle.

PomodoroTimerService::PomodoroTimerService(Dependencies dependencies)
    : clock_(*dependencies.clock), runLoop_(*dependencies.runLoop), bootTime_(*dependencies.bootTime),
      defaults_(std::move(dependencies.defaults)), playSound_(std::move(dependencies.playSound)),
      duckMusic_(std::move(dependencies.duckMusic)), notifications_(dependencies.notifications),
      highlightDuration_(dependencies.highlightDuration), configuration_(dependencies.configuration) {}

PomodoroTimerService::~PomodoroTimerService() = default;

std::string PomodoroTimerService::formatTime(double) {
    return "00:00";
}
std::int64_t PomodoroTimerService::recordedMinutes(double) {
    return 0;
}

double PomodoroTimerService::progressRatio() const {
    return 0;
}
std::string PomodoroTimerService::formattedTime() const {
    return "00:00";
}
std::int64_t PomodoroTimerService::cycleSessionIndex() const {
    return 1;
}
bool PomodoroTimerService::isPresetActive(std::int64_t workMinutes, std::int64_t breakMinutes) const {
    return configuration_->workMinutes() == workMinutes &&
           configuration_->shortBreakMinutes() == breakMinutes;
}
void PomodoroTimerService::start() {}
void PomodoroTimerService::pause() {}
void PomodoroTimerService::skipSession() {}
void PomodoroTimerService::reset() {}
void PomodoroTimerService::addExtraMinutes(std::int64_t) {}
void PomodoroTimerService::updateConfiguration(const PomodoroConfiguration& configuration) {
    configuration_.set(configuration);
}
void PomodoroTimerService::applyPreset(std::int64_t workMinutes, std::int64_t breakMinutes) {
    updateConfiguration(configuration_->withDurations(workMinutes, breakMinutes));
}
void PomodoroTimerService::resetToConfiguredSettings(std::int64_t workMinutes, std::int64_t breakMinutes) {
    applyPreset(workMinutes, breakMinutes);
    reset();
}
void PomodoroTimerService::focus(const std::string&, const std::string&) {}
void PomodoroTimerService::clearActiveTask(const std::string&) {}
void PomodoroTimerService::activeTaskRenamed(const std::string&, const std::string&) {}
void PomodoroTimerService::prepareForSleep() {}
