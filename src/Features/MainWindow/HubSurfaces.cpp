/*
 * Checks the module's manifest against the registry's current state and collects the matching
 * localized labels in one pass.
 */
#include "Features/MainWindow/HubSurfaces.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"

namespace HubSurfaces {

std::vector<std::string> labels(TavrinModuleID module, const ModuleRegistry& registry) {
    const auto manifest = TavrinModuleManifest::manifest(module);
    std::vector<std::string> labels{loc("hub.surfaces.hub")};
    // An empty zodizPageKeys drops this entry even if the manifest lists the surface. A page the
    // user can't see there still gets a label, the zodizHidden one.
    if (manifest.surfaces.contains(TavrinSurfaces::zodizPage) && !manifest.zodizPageKeys.empty() &&
        registry.isActive(TavrinModuleID::zodiz)) {
        labels.push_back(
            loc(registry.isVisibleInZodiz(module) ? "hub.surfaces.zodiz" : "hub.surfaces.zodizHidden"));
    }
    if (manifest.surfaces.contains(TavrinSurfaces::menuBarTile)) {
        labels.push_back(loc("hub.surfaces.menuBar"));
    }
    return labels;
}

} // namespace HubSurfaces
