/*
 * Keeps the single list of module descriptors and derives everything else from it: module objects,
 * hub registrations, notch pages and the menu bar snapshot. A descriptor's builders are optional,
 * so the loops test each one before using it. At launch startCore ties these together, from the
 * consent hold through the hub tiles to the start of the core.
 */
#include "App/TavrinModules.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Features/Cleaner/Views/CleanerModuleDescriptor.h"
#include "Features/Clipboard/Views/ClipboardModuleDescriptor.h"
#include "Features/Focus/Views/FocusModuleDescriptor.h"
#include "Features/Monitor/Views/MonitorModuleDescriptor.h"
#include "Features/Tray/Views/TrayModuleDescriptor.h"
#include "Features/Zodiz/Views/ZodizModuleDescriptor.h"

#include <algorithm>
#include <string>

namespace TavrinModules {

const std::vector<TavrinModuleDescriptor>& descriptors() {
    // A function-local constant: the descriptors hold builders only, no
    // state, so one list serves the whole run.
    static const std::vector<TavrinModuleDescriptor> modules{
        ZodizModuleDescriptor::make(),   TrayModuleDescriptor::make(),    ClipboardModuleDescriptor::make(),
        MonitorModuleDescriptor::make(), CleanerModuleDescriptor::make(), FocusModuleDescriptor::make(),
    };
    return modules;
}

const TavrinModuleDescriptor* descriptor(TavrinModuleID id) {
    for (const auto& module : descriptors()) {
        if (module.id == id) {
            // Points into the static list, which is never changed, so the caller may keep the
            // pointer but does not own it.
            return &module;
        }
    }
    return nullptr;
}

TavrinAnyView zodizPageView(ZodizPage page, const TavrinZodizPageContext& context) {
    const auto key = std::string(pageKey(page));
    for (const auto& module : descriptors()) {
        const auto& keys = TavrinModuleManifest::manifest(module.id).zodizPageKeys;
        // A module that lists the page but has no page builder is passed over and the search goes
        // on. If two modules with builders listed the same page, the earlier one in module order
        // would build it.
        if (module.zodizPage && std::find(keys.begin(), keys.end(), key) != keys.end()) {
            return module.zodizPage(page, context);
        }
    }
    return {};
}

void startCore(TavrinCore& core, bool hasConsent, const CoreQuickActions& coreActions,
               const HubTileRegistration& hubTiles) {
    if (!hasConsent) {
        core.registry().holdUntilConsent();
    }
    // Calling an empty std::function throws, so a caller that passes none just gets no hub tiles
    // registered here.
    if (hubTiles) {
        hubTiles(TavrinHubTiles::shared());
    }
    core.start(makeAll(core), coreActions);
}

void startCore(TavrinCore& core, bool hasConsent) {
    // The lambda selects the one-argument registerHubTiles; the bare name is overloaded and could
    // not be turned into a std::function.
    startCore(core, hasConsent, CoreQuickActions::live(),
              [](TavrinHubTiles& tiles) { registerHubTiles(tiles); });
    // From now on the context's battery flags follow the power source.
    if (BatteryHardwareService::hasShared()) {
        core.observeBattery(BatteryHardwareService::shared().batteryInfo());
    }
}

std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core) {
    return makeAll(core, descriptors());
}

std::vector<std::shared_ptr<TavrinModule>> makeAll(TavrinCore& core,
                                                   const std::vector<TavrinModuleDescriptor>& modules) {
    std::vector<std::shared_ptr<TavrinModule>> objects;
    for (const auto& module : modules) {
        // A descriptor without a builder adds no null entry, so the result can be shorter than the
        // list: with six descriptors and one lacking makeModule, five objects come back. Don't
        // match the two by index.
        if (module.makeModule) {
            objects.push_back(module.makeModule(core));
        }
    }
    return objects;
}

void registerHubTiles(TavrinHubTiles& tiles) {
    registerHubTiles(tiles, descriptors());
}

void registerHubTiles(TavrinHubTiles& tiles, const std::vector<TavrinModuleDescriptor>& modules) {
    // Three passes keep the kinds apart. For modules A and B that have everything, the calls are
    // tile A, tile B, sidebar A, sidebar B, status A, status B; a single loop would mix them.
    for (const auto& module : modules) {
        if (module.hubTile) {
            tiles.registerTile(module.id, module.hubTile);
        }
    }
    for (const auto& module : modules) {
        if (module.sidebarValue) {
            tiles.registerSidebarValue(module.id, module.sidebarValue);
        }
    }
    for (const auto& module : modules) {
        if (module.statusLine) {
            tiles.registerStatus(module.id, module.statusLine);
        }
    }
}

MenuBarStatus menuBarStatus() {
    return MenuBarStatus::live(descriptors());
}

} // namespace TavrinModules
