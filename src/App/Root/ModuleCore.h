#pragma once

#include "App/Root/Foundation.h"
#include "App/Root/SystemServices.h"
#include "Core/Architecture/Installation.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"

#include <memory>

namespace AppRoot {

// Built after the services and before the modules' engines: the engines and
// the notch view model read the registry and the core's context, so both
// exist (without running anything) before them.
struct ModuleCore {
    ModuleCore(Foundation& foundation, SystemServices& services);

    // The registry keeps its layout inside the settings record.
    std::unique_ptr<ModuleRegistry> registry;
    Installation registryShared;
    TavrinCore core;
    Installation coreShared;
    TavrinHubTiles hubTiles;
    Installation hubTilesShared;
};

} // namespace AppRoot
