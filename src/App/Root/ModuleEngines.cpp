/*
 * Turns the module descriptors into running engines and controls the order in which they start,
 * hear of the quit and go away. The bundle of backends is taken first, then the context that
 * refers to it, then the engines made from that context.
 */
#include "App/Root/ModuleEngines.h"

namespace AppRoot {

// The context refers to this object's own backends, so it is valid only while this object lives.
ModuleEngines::ModuleEngines(Foundation& foundation, SystemServices& services, ModuleCore& modules,
                             Backends& chosen, platform::Background& background,
                             const std::vector<TavrinModuleDescriptor>& descriptors)
    : backends(chosen.forEngines()), context{.runLoop = foundation.runLoop,
                                             .clock = foundation.clock,
                                             .background = background,
                                             .paths = *foundation.paths,
                                             .environment = foundation.environment,
                                             .settings = services.settings,
                                             .localization = services.localization,
                                             .bootTimers = services.bootTimers,
                                             .displayManager = services.displayManager,
                                             .battery = services.battery,
                                             .quickLook = services.quickLookService,
                                             .workspace = services.workspace,
                                             .permissions = services.permissions,
                                             .imageCodec = services.imageCodec,
                                             // A test run posts no notification, and neither does a program
                                             // not installed as an application.
                                             .notifications = foundation.environment.isRunningTests() ||
                                                                      !services.runsAsApplication
                                                                  ? nullptr
                                                                  : &services.notifications,
                                             .core = modules.core,
                                             .backends = this->backends} {
    for (const auto& descriptor : descriptors) {
        // A descriptor without a factory is skipped, so positions in the two lists may differ:
        // with three descriptors and no factory in the second, engines[1] belongs to the third.
        if (descriptor.makeEngine) {
            engines.push_back(descriptor.makeEngine(context));
        }
    }
}

ModuleEngines::~ModuleEngines() {
    // The later engine may stand on an earlier one's shared services.
    while (!engines.empty()) {
        // Emptied by hand because the standard does not fix the order in which a vector destroys
        // its elements.
        engines.pop_back();
    }
}

// Destroys nothing: every engine still exists while each is told, so one may still use another
// here.
void ModuleEngines::applicationWillTerminate() {
    for (const auto& engine : engines) {
        engine->applicationWillTerminate();
    }
}

} // namespace AppRoot
