#include "App/TavrinHubTileViews.h"

#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModules.h"

namespace TavrinHubTileViews {

void registerAll(TavrinHubTiles& tiles) {
    TavrinModules::registerHubTiles(tiles);
    // Tiles, in module order.
    // notch:
    // tray:
    // clipboard:
    // monitor:
    // cleaner:
    // focus:

    // Sidebar values, in module order (the notch has none).
    // tray:
    // clipboard:
    // monitor:
    // cleaner:
    // focus:

    // Status lines, in module order.
    // notch:
    // tray:
    // clipboard:
    // monitor:
    // cleaner:
    // focus:
}

} // namespace TavrinHubTileViews
