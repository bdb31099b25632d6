#pragma once

#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/TavrinModule.h"

#include <functional>
#include <memory>
#include <vector>

class TavrinCore;
class TavrinHubTiles;

// The composition root of the modules: the one place that builds module
// objects and fills the hub tile registry. Holds no state.
namespace TavrinModules {

using HubTileRegistration = std::function<void(TavrinHubTiles&)>;

// At launch, once: without consent the registry holds every module first,
// so none starts even for a moment; then the hub tiles go into
// `TavrinHubTiles::shared()`, the modules are built and the core starts
// with them and its two actions.
void startCore(TavrinCore& core, bool hasConsent, const CoreQuickActions& coreActions,
               const HubTileRegistration& hubTiles);
// The same with the live actions over the installed keep-awake service and
// the tiles of `registerHubTiles`; then the context follows the installed
// battery service.
void startCore(TavrinCore& core, bool hasConsent);
// The same with other hub tiles: the root passes the views' registration.
void startCore(TavrinCore& core, bool hasConsent, const HubTileRegistration& hubTiles);

// The module objects, in module order. Building one starts nothing.
std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core);

// The hub views of every module that has them, tiles first for all ids in
// module order, then the sidebar values, then the status lines.
void registerHubTiles(TavrinHubTiles& tiles);

} // namespace TavrinModules
