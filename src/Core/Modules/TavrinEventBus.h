#pragma once

#include "Core/Modules/TavrinEvent.h"
#include "Core/Modules/TavrinParticipant.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>

class ModuleRegistry;

// The one channel of events between modules, and a gate: an event sent by a
// module that may not take part is dropped, and a subscriber belonging to
// such a module is skipped, both judged at the moment of delivery. The core
// is never refused. Delivery is synchronous, inside publish(). Nothing is
// kept or replayed. Main thread only.
class TavrinEventBus final {
public:
    using IsActive = std::function<bool(TavrinModuleID)>;
    using Handler = std::function<void(const TavrinEvent&)>;

    explicit TavrinEventBus(IsActive isActive);
    // Asks the registry (without keeping it alive) whether a module is active
    // and not held for consent; with the registry gone no module takes part.
    explicit TavrinEventBus(const ModuleRegistry& registry);
    TavrinEventBus(const TavrinEventBus&) = delete;
    TavrinEventBus& operator=(const TavrinEventBus&) = delete;

    void publish(const TavrinEvent& event, const TavrinParticipant& sender);
    // Delivery lasts until the token is cancelled or dropped, or the bus goes.
    [[nodiscard]] platform::Subscription subscribe(const TavrinParticipant& receiver, Handler handler);

private:
    struct State {
        platform::Subject<TavrinEvent> subject;
        IsActive isActive;
    };
    std::shared_ptr<State> state_;
};
