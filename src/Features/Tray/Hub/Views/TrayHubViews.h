#pragma once

#include "Core/Modules/TavrinHubTiles.h"

// The tray's three hub builders, each over the installed shelf (the empty
// view when none is installed, as in a test without one).
namespace TrayHubViews {

void registerTile(TavrinHubTiles& tiles);
void registerSidebarValue(TavrinHubTiles& tiles);
void registerStatus(TavrinHubTiles& tiles);

} // namespace TrayHubViews
