#include "App/TavrinHubTileViews.h"

#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModules.h"
#include "Features/Monitor/Hub/Views/MonitorHubViews.h"

namespace TavrinHubTileViews {

void registerAll(TavrinHubTiles& tiles) {
    TavrinModules::registerHubTiles(tiles);
    // Tiles, in module order.
    // notch:
    // tray:
    // clipboard:
    // monitor:
    MonitorHubViews::registerTile(tiles);
    // cleaner:
    // focus:

    // Sidebar values, in module order (the notch has none).
    // tray:
    // clipboard:
    // monitor:
    MonitorHubViews::registerSidebarValue(tiles);
    // cleaner:
    // focus:

    // Status lines, in module order.
    // notch:
    // tray:
    // clipboard:
    // monitor:
    MonitorHubViews::registerStatus(tiles);
    // cleaner:
    // focus:
}

} // namespace TavrinHubTileViews
