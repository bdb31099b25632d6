#pragma once

#include "Core/Modules/TavrinHubTiles.h"

// The focus module's three hub builders, each over the installed timer (and
// task list for the tile); the empty view when the root installed none, as
// in a test without them.
namespace FocusHubViews {

void registerTile(TavrinHubTiles& tiles);
void registerSidebarValue(TavrinHubTiles& tiles);
void registerStatus(TavrinHubTiles& tiles);

} // namespace FocusHubViews
