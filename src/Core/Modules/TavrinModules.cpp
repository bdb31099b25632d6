#include "Core/Modules/TavrinModules.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Features/Clipboard/ClipboardModule.h"
#include "Features/Focus/FocusModule.h"
#include "Features/Monitor/MonitorModule.h"
#include "Features/Tray/TrayModule.h"
#include "Features/Zodiz/ZodizModule.h"

namespace TavrinModules {

void startCore(TavrinCore& core, bool hasConsent, const CoreQuickActions& coreActions,
               const HubTileRegistration& hubTiles) {
    if (!hasConsent) {
        core.registry().holdUntilConsent();
    }
    if (hubTiles) {
        hubTiles(TavrinHubTiles::shared());
    }
    core.start(makeAll(core), coreActions);
}

void startCore(TavrinCore& core, bool hasConsent) {
    startCore(core, hasConsent, registerHubTiles);
}

void startCore(TavrinCore& core, bool hasConsent, const HubTileRegistration& hubTiles) {
    startCore(core, hasConsent, CoreQuickActions::live(), hubTiles);
    // From now on the context's battery flags follow the power source.
    if (BatteryHardwareService::hasShared()) {
        core.observeBattery(BatteryHardwareService::shared().batteryInfo());
    }
}

std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core) {
    std::vector<std::shared_ptr<TavrinModule>> modules;
    // One object per module, in module order; each but the tray's is given
    // the core, through which it reaches the bus, the actions and the context.
    modules.push_back(std::make_shared<ZodizModule>(core, ZodizModule::Music::live()));
    modules.push_back(std::make_shared<TrayModule>());
    // The clipboard module watches the installed history service's lists.
    modules.push_back(std::make_shared<ClipboardModule>(core));
    modules.push_back(std::make_shared<MonitorModule>(core, MonitorModule::Sensors::live()));
    // cleaner:   modules.push_back(std::make_shared<CleanerModule>(core, ...));
    modules.push_back(std::make_shared<FocusModule>(core, FocusModule::Services::live()));
    return modules;
}

void registerHubTiles([[maybe_unused]] TavrinHubTiles& tiles) {
    // Each module's views register here, in this order: the tiles of all
    // modules (notch, tray, clipboard, monitor, cleaner, focus), then the
    // sidebar values (none for the notch), then the status lines. The views
    // belong to the UI layer; their builders wrap them in a TavrinAnyView.
}

} // namespace TavrinModules
