#pragma once

#include "Core/Modules/TavrinHubTiles.h"

// The monitor's three hub builders, each over the installed monitor service
// (the empty view when none is installed, as in a test without one).
namespace MonitorHubViews {

void registerTile(TavrinHubTiles& tiles);
void registerSidebarValue(TavrinHubTiles& tiles);
void registerStatus(TavrinHubTiles& tiles);

} // namespace MonitorHubViews
