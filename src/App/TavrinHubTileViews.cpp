/*
 * Fills a TavrinHubTiles registry with what builds the hub's tiles, sidebar values and status
 * lines. What the module descriptors carry goes in first, through TavrinModules; the views named
 * here follow, one kind after another. The zodiz views are built by lambdas in this function,
 * while tray, clipboard, monitor and focus each register through functions of their own.
 */
#include "App/TavrinHubTileViews.h"

#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModules.h"
#include "Features/Clipboard/Hub/Views/ClipboardHubViews.h"
#include "Features/Focus/Hub/Views/FocusHubViews.h"
#include "Features/Monitor/Hub/Views/MonitorHubViews.h"
#include "Features/Tray/Hub/Views/TrayHubViews.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTile.h"
#include "Features/Zodiz/Hub/Views/ZodizStatusLine.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

namespace TavrinHubTileViews {

void registerAll(TavrinHubTiles& tiles) {
    TavrinModules::registerHubTiles(tiles);
    // Tiles, in module order.
    // notch:
    tiles.registerTile(TavrinModuleID::zodiz, [](const TavrinHubTileContext& hub) {
        // The lambda captures nothing: the shared services and the core's context are looked up
        // when a tile is built, not when it is registered. Only the hub context comes from whoever
        // asks for the tile.
        return TavrinWidgetView::make(
            std::make_unique<ZodizHubTile>(AudioMediaService::shared(), TavrinCore::shared().context(),
                                           TavrinThemeResolver::shared().zodizThemePublisher(), hub));
    });
    // tray:
    TrayHubViews::registerTile(tiles);
    // clipboard:
    ClipboardHubViews::registerTile(tiles);
    // monitor:
    MonitorHubViews::registerTile(tiles);
    // cleaner:
    // focus:
    FocusHubViews::registerTile(tiles);

    // Sidebar values, in module order (the notch has none).
    // tray:
    TrayHubViews::registerSidebarValue(tiles);
    // clipboard:
    ClipboardHubViews::registerSidebarValue(tiles);
    // monitor:
    MonitorHubViews::registerSidebarValue(tiles);
    // cleaner:
    // focus:
    FocusHubViews::registerSidebarValue(tiles);

    // Status lines, in module order.
    // notch:
    tiles.registerStatus(TavrinModuleID::zodiz, [] {
        // Unlike the tile, the status line takes no hub context; the shared audio service is all
        // it is given.
        return TavrinWidgetView::make(std::make_unique<ZodizStatusLine>(AudioMediaService::shared()));
    });
    // tray:
    TrayHubViews::registerStatus(tiles);
    // clipboard:
    ClipboardHubViews::registerStatus(tiles);
    // monitor:
    MonitorHubViews::registerStatus(tiles);
    // cleaner:
    // focus:
    FocusHubViews::registerStatus(tiles);
}

} // namespace TavrinHubTileViews
