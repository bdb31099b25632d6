#include "Features/Focus/FocusModule.h"

#include "Core/Modules/TavrinCore.h"

namespace FocusTransitions {

std::vector<TavrinEvent> events(PomodoroState, PomodoroState) {
    return {};
}

bool isFocusSession(PomodoroState state) {
    return state.isWork() || (state.isPaused() && state.previous() == PomodoroPhase::work);
}

} // namespace FocusTransitions

FocusModule::Services FocusModule::Services::live() {
    return Services{
        .state = [](auto) { return platform::Subscription(); },
        .tasks = [](auto) { return platform::Subscription(); },
        .currentState = [] { return PomodoroState::idle(); },
        .start = [] {},
        .pause = [] {},
        .addTask = [](const std::string&) {},
        .clock = [](auto) { return platform::Subscription(); },
        .completedBlocks = [](auto) { return platform::Subscription(); },
    };
}

FocusModule::FocusModule(TavrinCore& core, Services services)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::focus)), core_(core),
      services_(std::move(services)), self_(std::make_shared<FocusModule*>(this)) {}

FocusModule::~FocusModule() {
    subscriptions_.cancelAll();
}

void FocusModule::activate() {}
void FocusModule::deactivate() {}

std::optional<TavrinFocusClock> FocusModule::clock(PomodoroState, double, double) {
    return std::nullopt;
}

void FocusModule::publish(const std::vector<TavrinEvent>&) {}
