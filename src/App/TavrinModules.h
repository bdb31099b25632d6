#pragma once

#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleDescriptor.h"

#include <functional>
#include <memory>
#include <vector>

class TavrinCore;
class TavrinHubTiles;

// The composition root of the modules: the one place that names them, as
// the list of their descriptors, and builds their objects and hub views from
// it. Holds no state.
namespace TavrinModules {

using HubTileRegistration = std::function<void(TavrinHubTiles&)>;

// Every module that exists, in module order. Built once; never changes.
const std::vector<TavrinModuleDescriptor>& descriptors();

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

// The module objects, in module order. Building one starts nothing.
std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core);
std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core,
                                                   const std::vector<TavrinModuleDescriptor>& modules);

// The hub views of every module that has them, tiles first for all modules
// in module order, then the sidebar values, then the status lines.
void registerHubTiles(TavrinHubTiles& tiles);
void registerHubTiles(TavrinHubTiles& tiles, const std::vector<TavrinModuleDescriptor>& modules);

// The snapshot the status item's menu shows, made afresh at each call.
MenuBarStatus menuBarStatus();

// The view of a notch page, as the module whose manifest lists the page
// builds it; the empty view for a page no module builds.
TavrinAnyView zodizPageView(ZodizPage page, const TavrinZodizPageContext& context);

// The descriptor of a module that exists; null for one not built.
const TavrinModuleDescriptor* descriptor(TavrinModuleID id);

} // namespace TavrinModules
