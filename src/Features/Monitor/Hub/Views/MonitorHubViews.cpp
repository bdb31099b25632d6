#include "Features/Monitor/Hub/Views/MonitorHubViews.h"

#include "Features/Monitor/Hub/Views/MonitorHubTile.h"
#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"
#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"
#include "Features/Monitor/Services/SystemMonitorService.h"

namespace {

TavrinAnyView wrap(QWidget* widget) {
    return TavrinAnyView(std::make_unique<MonitorHubViewContent>(widget));
}

} // namespace

namespace MonitorHubViews {

void registerTile(TavrinHubTiles& tiles) {
    tiles.registerTile(TavrinModuleID::monitor, [](const TavrinHubTileContext& context) {
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return wrap(new MonitorHubTile(SystemMonitorService::shared(), context));
    });
}

void registerSidebarValue(TavrinHubTiles& tiles) {
    tiles.registerSidebarValue(TavrinModuleID::monitor, [] {
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return wrap(new MonitorSidebarValue(SystemMonitorService::shared()));
    });
}

void registerStatus(TavrinHubTiles& tiles) {
    tiles.registerStatus(TavrinModuleID::monitor, [] {
        if (!SystemMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return wrap(new MonitorStatusLine(SystemMonitorService::shared()));
    });
}

} // namespace MonitorHubViews
