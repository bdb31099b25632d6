#pragma once

#include "App/Root/Backends.h"
#include "App/Root/Foundation.h"
#include "App/Root/ModuleCore.h"
#include "App/Root/SystemServices.h"
#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Core/Modules/TavrinModuleEngine.h"

#include <memory>
#include <vector>

namespace AppRoot {

// Every module's engine, built from its descriptor in module order and
// destroyed in the reverse order.
struct ModuleEngines {
    ModuleEngines(Foundation& foundation, SystemServices& services, ModuleCore& modules, Backends& chosen,
                  platform::Background& background, const std::vector<TavrinModuleDescriptor>& descriptors);
    ~ModuleEngines();
    ModuleEngines(const ModuleEngines&) = delete;
    ModuleEngines& operator=(const ModuleEngines&) = delete;

    // Each engine's last word at quit, in module order.
    void applicationWillTerminate();

    TavrinEngineBackends backends;
    TavrinEngineContext context;
    std::vector<std::unique_ptr<TavrinModuleEngine>> engines;
};

} // namespace AppRoot
