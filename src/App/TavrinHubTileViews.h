#pragma once

class TavrinHubTiles;

// The hub views of every module that has them. The views live in the UI
// layer, which the core cannot see, so the root hands this to the core's
// start instead of the core's own (empty) registration.
namespace TavrinHubTileViews {

// Tiles first for all modules in module order (notch, tray, clipboard,
// monitor, cleaner, focus), then the sidebar values (none for the notch),
// then the status lines.
void registerAll(TavrinHubTiles& tiles);

} // namespace TavrinHubTileViews
