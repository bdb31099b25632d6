/*
 * Checks that TrayModule carries the tray's identifier and that switching it on and off does not
 * touch a shelf that already holds a file. The shelf's stored text, write time and change notices
 * are recorded first and compared after the switching.
 */
#include "Features/Tray/TrayModule.h"

#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/TrayFiles.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(TrayModuleTest, CarriesTheTrayManifestAndSwitchingItLeavesTheShelfAlone) {
    tavrin::testing::TestEnvironment env;
    tavrin::testing::TempDir dir;
    platform::testing::FakeClock clock{819520080.0};
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    platform::InodeFileBookmarks bookmarks;
    platform::testing::FakeMountTable mounts;
    FileShelfService shelf(dir / "fileshelf.json", dir.path(), {background, loop, clock, bookmarks, mounts});
    shelf.addItem(tavrin::testing::makeFile(dir / "a.txt"));
    const auto stored = tavrin::testing::contentsOf(dir / "fileshelf.json");
    // The write time catches what the text alone would miss: a rewrite with identical content.
    const auto before = fs::last_write_time(dir / "fileshelf.json");
    int changes = 0;
    // Subscribed after the file was added, so that change is not counted and the expected total is
    // 0.
    const auto watch = shelf.objectWillChange().subscribe([&](const auto&) { ++changes; });

    TrayModule module;
    EXPECT_EQ(module.manifest().id, TavrinModuleID::tray);
    // Two rounds, so switching on again after switching off is covered too.
    for (int i = 0; i < 2; ++i) {
        module.activate();
        module.deactivate();
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shelf.items()->size(), 1u);
    EXPECT_EQ(tavrin::testing::contentsOf(dir / "fileshelf.json"), stored);
    EXPECT_EQ(fs::last_write_time(dir / "fileshelf.json"), before);
}

} // namespace
