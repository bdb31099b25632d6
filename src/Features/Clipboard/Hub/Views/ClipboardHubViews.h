#pragma once

#include "Core/Modules/TavrinHubTiles.h"

// The clipboard's three hub builders, each over the installed clipboard
// service (the empty view when none is installed, as in a test without one).
namespace ClipboardHubViews {

void registerTile(TavrinHubTiles& tiles);
void registerSidebarValue(TavrinHubTiles& tiles);
void registerStatus(TavrinHubTiles& tiles);

} // namespace ClipboardHubViews
