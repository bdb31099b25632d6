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

} // namespace
