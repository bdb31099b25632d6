/*
 * Registers three builders under the focus module's id, for the grid tile, the sidebar value and
 * the status text. The builders look the shared services up when they are called, not when they
 * are registered, so registration may come before the services are installed. The widgets keep
 * references to those services, which must therefore stay alive as long as the widgets do.
 */
#include "Features/Focus/Hub/Views/FocusHubViews.h"

#include "Features/Focus/Hub/Views/FocusHubTile.h"
#include "Features/Focus/Hub/Views/FocusSidebarValue.h"
#include "Features/Focus/Hub/Views/FocusStatusLine.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace FocusHubViews {

void registerTile(TavrinHubTiles& tiles) {
    tiles.registerTile(TavrinModuleID::focus, [](const TavrinHubTileContext& context) {
        // The tile takes a reference to both services, so with just one of them installed the
        // result is still the empty view.
        if (!PomodoroTimerService::hasShared() || !TaskManagerService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<FocusHubTile>(PomodoroTimerService::shared(),
                                                                     TaskManagerService::shared(), context));
    });
}

void registerSidebarValue(TavrinHubTiles& tiles) {
    tiles.registerSidebarValue(TavrinModuleID::focus, [] {
        if (!PomodoroTimerService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<FocusSidebarValue>(PomodoroTimerService::shared()));
    });
}

void registerStatus(TavrinHubTiles& tiles) {
    tiles.registerStatus(TavrinModuleID::focus, [] {
        if (!PomodoroTimerService::hasShared()) {
            return TavrinAnyView();
        }
        return TavrinWidgetView::make(std::make_unique<FocusStatusLine>(PomodoroTimerService::shared()));
    });
}

} // namespace FocusHubViews
