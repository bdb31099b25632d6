/*
 * Routes each action to the one handler stored for its kind, if the handler's owner may take part
 * at that moment.
 */
#include "Core/Modules/TavrinActionCenter.h"

#include "Core/Modules/ModuleRegistry.h"

TavrinActionCenter::TavrinActionCenter(const ModuleRegistry& registry)
    : TavrinActionCenter(registry.participationCheck()) {}

void TavrinActionCenter::registerHandler(TavrinAction::Kind kind, const TavrinParticipant& owner,
                                         Perform perform) {
    handlers_.insert_or_assign(kind, Handler{owner, std::move(perform)});
}

bool TavrinActionCenter::perform(const TavrinAction& action) {
    const auto it = handlers_.find(action.kind());
    if (it == handlers_.end() || !mayServe(it->second.owner)) {
        return false;
    }
    // A copy: the handler may register a replacement for its own kind.
    const Perform run = it->second.perform;
    // An empty function is skipped, yet the action counts as received, in agreement with
    // isAvailable().
    if (run) {
        run(action);
    }
    return true;
}

bool TavrinActionCenter::isAvailable(TavrinAction::Kind kind) const {
    const auto it = handlers_.find(kind);
    return it != handlers_.end() && mayServe(it->second.owner);
}

bool TavrinActionCenter::mayServe(const TavrinParticipant& owner) const {
    const auto module = owner.moduleID();
    // An owner without a module id is always served. For a module, a missing check means refusal,
    // since calling an empty std::function would throw.
    return !module || (isActive_ && isActive_(*module));
}
