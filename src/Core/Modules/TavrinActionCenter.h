#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Core/Modules/TavrinParticipant.h"

#include <functional>
#include <map>

class ModuleRegistry;

// One handler per kind of action, with the participant that serves it.
// A module's handler is refused while the module may not take part (judged
// at each perform, never at registration), so modules register afresh on
// every activation and never remove anything. The core's handlers always
// run. Main thread only; handlers run synchronously inside perform().
class TavrinActionCenter final {
public:
    using IsActive = std::function<bool(TavrinModuleID)>;
    using Perform = std::function<void(const TavrinAction&)>;

    struct Handler {
        TavrinParticipant owner;
        Perform perform;
    };

    explicit TavrinActionCenter(IsActive isActive) : isActive_(std::move(isActive)) {}
    // The same test as the event bus: the registry still exists, the module
    // is active in it and no consent hold is in force.
    explicit TavrinActionCenter(const ModuleRegistry& registry);
    TavrinActionCenter(const TavrinActionCenter&) = delete;
    TavrinActionCenter& operator=(const TavrinActionCenter&) = delete;

    // Replaces any earlier handler of the kind, whoever registered it.
    void registerHandler(TavrinAction::Kind kind, const TavrinParticipant& owner, Perform perform);
    // True when a live handler received the action, whatever it made of it.
    bool perform(const TavrinAction& action);
    bool isAvailable(TavrinAction::Kind kind) const;

private:
    bool mayServe(const TavrinParticipant& owner) const;

    std::map<TavrinAction::Kind, Handler> handlers_;
    IsActive isActive_;
};
