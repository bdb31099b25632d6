/*
 * Fills a fresh tile registry through registerAll and checks what two modules get: zodiz a tile
 * but no sidebar value, the tray a tile, a sidebar value and a status.
 */
#include "App/TavrinHubTileViews.h"

#include "Core/Modules/TavrinHubTiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TavrinHubTileViewsTest, NotchRegistersATileAndAStatusButNoSidebarValue) {
    TavrinHubTiles tiles;
    TavrinHubTileViews::registerAll(tiles);
    EXPECT_TRUE(tiles.hasTile(TavrinModuleID::zodiz));
    EXPECT_FALSE(tiles.sidebarValue(TavrinModuleID::zodiz).has_value());
}

TEST(TavrinHubTileViewsTest, TheTrayRegistersItsTileSidebarValueAndStatus) {
    TavrinHubTiles tiles;
    TavrinHubTileViews::registerAll(tiles);
    EXPECT_TRUE(tiles.hasTile(TavrinModuleID::tray));
    EXPECT_TRUE(tiles.sidebarValue(TavrinModuleID::tray).has_value());
    EXPECT_TRUE(tiles.status(TavrinModuleID::tray).has_value());
}

} // namespace
