/*
 * Registers builders for the tray's tile, sidebar value and status line with the hub. Each builder
 * looks the shelf up when it runs, not when it is registered, so registering may come before the
 * shelf is installed.
 */
#include "Features/Tray/Hub/Views/TrayHubViews.h"

#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/Hub/Views/TrayHubTile.h"
#include "Features/Tray/Hub/Views/TraySidebarValue.h"
#include "Features/Tray/Hub/Views/TrayStatusLine.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace TrayHubViews {

void registerTile(TavrinHubTiles& tiles) {
    tiles.registerTile(TavrinModuleID::tray, [](const TavrinHubTileContext& context) {
        // The tile takes the shelf by reference and subscribes to it in its constructor, so
        // without a shelf it cannot be built at all. The two builders below keep the same rule.
        if (!FileShelfService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<TrayHubTile>(FileShelfService::shared(), context));
    });
}

void registerSidebarValue(TavrinHubTiles& tiles) {
    tiles.registerSidebarValue(TavrinModuleID::tray, [] {
        if (!FileShelfService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<TraySidebarValue>(FileShelfService::shared()));
    });
}

void registerStatus(TavrinHubTiles& tiles) {
    tiles.registerStatus(TavrinModuleID::tray, [] {
        if (!FileShelfService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<TrayStatusLine>(FileShelfService::shared()));
    });
}

} // namespace TrayHubViews
