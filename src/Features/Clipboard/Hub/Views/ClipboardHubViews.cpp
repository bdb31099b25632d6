#include "Features/Clipboard/Hub/Views/ClipboardHubViews.h"

#include "Features/Clipboard/Hub/Views/ClipboardHubTile.h"
#include "Features/Clipboard/Hub/Views/ClipboardSidebarValue.h"
#include "Features/Clipboard/Hub/Views/ClipboardStatusLine.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace ClipboardHubViews {

void registerTile(TavrinHubTiles& tiles) {
    tiles.registerTile(TavrinModuleID::clipboard, [](const TavrinHubTileContext& context) {
        if (!ClipboardMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(
            std::make_unique<ClipboardHubTile>(ClipboardMonitorService::shared(), context));
    });
}

void registerSidebarValue(TavrinHubTiles& tiles) {
    tiles.registerSidebarValue(TavrinModuleID::clipboard, [] {
        if (!ClipboardMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(
            std::make_unique<ClipboardSidebarValue>(ClipboardMonitorService::shared()));
    });
}

void registerStatus(TavrinHubTiles& tiles) {
    tiles.registerStatus(TavrinModuleID::clipboard, [] {
        if (!ClipboardMonitorService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(
            std::make_unique<ClipboardStatusLine>(ClipboardMonitorService::shared()));
    });
}

} // namespace ClipboardHubViews
