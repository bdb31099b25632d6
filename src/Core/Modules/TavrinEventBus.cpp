/*
 * Delivers events through a shared state that holds the subject and the activity check; the sender
 * is judged once in publish, then each receiver in its own wrapper.
 */
#include "Core/Modules/TavrinEventBus.h"

#include "Core/Modules/ModuleRegistry.h"

namespace {

bool mayTakePart(const TavrinParticipant& participant, const TavrinEventBus::IsActive& isActive) {
    const auto module = participant.moduleID();
    // A participant without a module id passes; with an empty check, every module is refused.
    return !module || (isActive && isActive(*module));
}

} // namespace

TavrinEventBus::TavrinEventBus(IsActive isActive) : state_(std::make_shared<State>()) {
    state_->isActive = std::move(isActive);
}

TavrinEventBus::TavrinEventBus(const ModuleRegistry& registry)
    : TavrinEventBus(registry.participationCheck()) {}

void TavrinEventBus::publish(const TavrinEvent& event, const TavrinParticipant& sender) {
    if (!mayTakePart(sender, state_->isActive)) {
        return;
    }
    state_->subject.send(event);
}

platform::Subscription TavrinEventBus::subscribe(const TavrinParticipant& receiver, Handler handler) {
    // The subject inside the state stores this lambda, so a strong pointer here would form a cycle
    // and keep the state alive.
    std::weak_ptr<State> weak = state_;
    return state_->subject.subscribe(
        [weak, receiver, handler = std::move(handler)](const TavrinEvent& event) {
            // The locked pointer keeps the state alive until the handler returns.
            const auto state = weak.lock();
            if (!state || !mayTakePart(receiver, state->isActive)) {
                return;
            }
            handler(event);
        });
}
