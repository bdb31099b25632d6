#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"

#include <array>
#include <optional>
#include <vector>

class HubIntroPresenter;
class ModuleRegistry;

// Which connections the hub lists and what they still need, read from the
// registry's current layout. Main thread only where a registry is read.
namespace HubConnectionList {

// The modules that are an end of some connection, in module order: the
// connections page filters by them.
inline constexpr std::array<TavrinModuleID, 4> filterModules{TavrinModuleID::zodiz, TavrinModuleID::monitor,
                                                             TavrinModuleID::cleaner, TavrinModuleID::focus};

// Both ends active (registered and switched on), in catalog order; whether
// the connection is switched on plays no part.
std::vector<TavrinConnectionID> available(const ModuleRegistry& registry);
// Every connection without a filter; otherwise those with the module at
// either end. Availability plays no part.
std::vector<TavrinConnectionID> shown(std::optional<TavrinModuleID> filter);
// The ends that are not active, source first; empty when both are.
std::vector<TavrinModuleID> missing(TavrinConnectionID connection, const ModuleRegistry& registry);
// Available and switched on (stored switch, else the default).
bool isLive(TavrinConnectionID connection, const ModuleRegistry& registry);
// How many available connections are switched on.
int enabledCount(const ModuleRegistry& registry);

// Stores the switch only when it differs from the value in force (stored
// or default); the value in force writes nothing. Answers whether it wrote.
bool setSwitch(ModuleRegistry& registry, TavrinConnectionID connection, bool on);
// The module the activation button names: the first missing end this
// program has (an object in the registry). None when both ends are active,
// and when only modules not built into this program are missing: switching
// one on could do nothing, so no button offers it.
std::optional<TavrinModuleID> activationTarget(TavrinConnectionID connection, const ModuleRegistry& registry);
// Switches on the activation target and, when no other introduction is
// showing and this module's was never seen, presents its introduction.
// Answers the module switched on; none (and nothing changes) without a target.
std::optional<TavrinModuleID> activateFirstMissing(TavrinConnectionID connection, ModuleRegistry& registry,
                                                   HubIntroPresenter& intro);

} // namespace HubConnectionList
