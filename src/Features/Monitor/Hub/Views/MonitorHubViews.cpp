/*
 * Registers three builders under the monitor's module ID, each making a new widget on every call.
 * The builders look the shared service up when they run, not when they are registered, so
 * registration may come before the service is installed.
 */
#include "Features/Monitor/Hub/Views/MonitorHubViews.h"

#include "Features/Monitor/Hub/Views/MonitorHubTile.h"
#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"
#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace MonitorHubViews {

void registerTile(TavrinHubTiles& tiles) {
    tiles.registerTile(TavrinModuleID::monitor, [](const TavrinHubTileContext& context) {
        // shared() is reached only after this check. An empty view stands in when there is no
        // service to refer to.
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        // The widget keeps a reference to the service, so the view made here must be gone before
        // the service is.
        return TavrinWidgetView::make(
            std::make_unique<MonitorHubTile>(SystemMonitorService::shared(), context));
    });
}

void registerSidebarValue(TavrinHubTiles& tiles) {
    tiles.registerSidebarValue(TavrinModuleID::monitor, [] {
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<MonitorSidebarValue>(SystemMonitorService::shared()));
    });
}

void registerStatus(TavrinHubTiles& tiles) {
    tiles.registerStatus(TavrinModuleID::monitor, [] {
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<MonitorStatusLine>(SystemMonitorService::shared()));
    });
}

} // namespace MonitorHubViews
