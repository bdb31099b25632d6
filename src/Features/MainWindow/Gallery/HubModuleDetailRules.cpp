/*
 * Answers what a module's detail pane displays and offers, keeping no state of its own. Each
 * answer is worked out from the registry, the manifest or the arguments at the time of the call,
 * so it must be asked for again after a change.
 */
#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubSurfaces.h"

namespace HubModuleDetailRules {

Actions actions(TavrinModuleID module, const ModuleRegistry& registry) {
    return registry.isActive(module) ? Actions::openAndReplayIntro : Actions::activate;
}

std::string places(TavrinModuleID module, const ModuleRegistry& registry, const platform::Locale& locale) {
    return locale.formatList(HubSurfaces::labels(module, registry));
}

std::vector<std::pair<TavrinPermissionKind, HubPermissionStatus>> permissions(TavrinModuleID module,
                                                                              bool notificationsGranted) {
    std::vector<std::pair<TavrinPermissionKind, HubPermissionStatus>> rows;
    for (const auto kind : TavrinModuleManifest::manifest(module).permissions) {
        // The two fixed values are accessibility and full disk access, in that order; only the
        // notifications answer varies.
        rows.emplace_back(kind, HubPermissionStatus::make(kind, notificationsGranted, true, true));
    }
    return rows;
}

std::string connectionStatus(TavrinConnectionID connection, const ModuleRegistry& registry) {
    // Availability is tested first, so a connection whose switch is on still reads as unavailable
    // while an end is off.
    if (!registry.isConnectionAvailable(connection)) {
        return loc("modules.connection.unavailable");
    }
    return loc(registry.isConnectionOn(connection) ? "modules.connection.on" : "modules.connection.off");
}

// Spacing goes between pieces only: widths 100, 80 and 60 with spacing 8 need 256, and exactly 256
// available is enough. No pieces need 0, which fits unless the available width is negative.
bool fitsInRow(double available, const std::vector<double>& widths, double spacing) {
    double needed = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        needed += widths[i] + (i == 0 ? 0 : spacing);
    }
    return needed <= available;
}

// The seen mark plays no part here; it is set when the introduction is dismissed.
void replayIntro(TavrinModuleID module, HubIntroPresenter& presenter) {
    presenter.replay(module);
}

} // namespace HubModuleDetailRules
