/*
 * Checks how the list of installed applications is made from the packages a platform source
 * reports. A test fills the fake source first and then calls the fixture's helpers, which build an
 * inventory over a temporary folder and return its result. One test covers which packages survive
 * and in what order, the other how a package's fields and its size on disk reach the application.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppInventory.h"

#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Testing/FakeApplicationPackages.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ApplicationPackage;

// The order of the assignments matters because both parameters are moved from: the name is built
// from the package's identifier, not from the emptied parameter, and the location is copied before
// it is moved into the size root. By default a package is therefore measured at its own location.
ApplicationPackage packageOf(std::string identifier, fs::path location,
                             ApplicationPackage::Kind kind = ApplicationPackage::Kind::appImage) {
    ApplicationPackage package;
    package.kind = kind;
    package.identifier = std::move(identifier);
    package.name = package.identifier + " name";
    package.location = location;
    package.sizeRoot = std::move(location);
    return package;
}

class AppInventoryTest : public ::testing::Test {
protected:
    // Builds the meter and the inventory anew on each call, so it reflects the packages set last;
    // call setPackages first.
    std::vector<InstalledApp> installed() {
        DiskUsageMeter meter(walker);
        const AppInventory inventory{UninstallerPlaces::from(dir.path(), {}), packages};
        return inventory.installedApps(meter);
    }
    // Keeps the inventory's order, which lets a test check selection and order in one comparison.
    std::vector<std::string> identifiers() {
        std::vector<std::string> found;
        for (const auto& app : installed()) {
            found.push_back(app.bundleIdentifier);
        }
        return found;
    }

    tavrin::testing::TempDir dir;
    platform::DescriptorFolderWalker walker;
    platform::testing::FakeApplicationPackages packages;
};

TEST_F(AppInventoryTest, KeepsThePackageOrderTheFirstCopyOfAnIdentifierAndLeavesProtectedOnesOut) {
    // Seven packages go in and three come out. The system copy of org.example.Editor falls to the
    // user's copy before it, and three are protected, COM.Tavrin.Helper in spite of its case.
    // Duplicates, unlike protection, are compared by exact case, so org.example.editor stays as an
    // application of its own.
    packages.setPackages({
        packageOf("org.example.Editor", dir / "user", ApplicationPackage::Kind::flatpakUser),
        packageOf("com.tavrin.zodiz", dir / "own"),
        packageOf("org.example.Viewer", dir / "viewer"),
        packageOf("org.example.Editor", dir / "system", ApplicationPackage::Kind::flatpakSystem),
        packageOf("COM.Tavrin.Helper", dir / "helper"),
        packageOf("com.apple.Safari", dir / "safari"),
        packageOf("org.example.editor", dir / "lower"),
    });
    EXPECT_EQ(identifiers(),
              (std::vector<std::string>{"org.example.Editor", "org.example.Viewer", "org.example.editor"}));
    EXPECT_EQ(installed().front().url, dir / "user") << "the user's copy comes first and wins";
}

TEST_F(AppInventoryTest, DescribesEachApplicationAsItsPackageDoesAndMeasuresWhatItsSizeRootHolds) {
    // The program lies two levels below the size root set further down, so measuring has to
    // descend into folders to find it.
    const auto deployed = dir / "deploy" / "files";
    fs::create_directories(deployed);
    tavrin::testing::writeBytes(deployed / "program", 20000);
    // Nothing is created at this location, so a size above zero can come only from the separate
    // size root.
    auto flatpak = packageOf("org.example.Editor", dir / "app" / "org.example.Editor",
                             ApplicationPackage::Kind::flatpakSystem);
    flatpak.name = "Editor";
    flatpak.version = "2.4.1";
    flatpak.sizeRoot = dir / "deploy";
    flatpak.desktopEntry = dir / "exports" / "org.example.Editor.desktop";
    flatpak.icon = "org.example.Editor";
    auto appImage = packageOf("Viewer", dir / "Viewer.AppImage");
    appImage.companions = {dir / "viewer.desktop", dir / "icons" / "viewer.png"};
    packages.setPackages({flatpak, appImage});

    const auto apps = installed();
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(apps.size(), 2u);
    InstalledApp expected;
    expected.bundleIdentifier = "org.example.Editor";
    expected.name = "Editor";
    expected.url = dir / "app" / "org.example.Editor";
    expected.version = "2.4.1";
    // Compares with the space allocated on disk, which the file system may round up from the 20000
    // bytes written.
    expected.appBytes = tavrin::testing::allocatedBytesOf(deployed / "program");
    expected.kind = ApplicationPackage::Kind::flatpakSystem;
    expected.desktopEntry = flatpak.desktopEntry;
    expected.icon = "org.example.Editor";
    EXPECT_EQ(apps[0], expected);
    // Guards the comparison above, which would also hold if both sides had measured nothing.
    EXPECT_GT(apps[0].appBytes, 0);
    EXPECT_EQ(apps[1].companions, appImage.companions);
    EXPECT_EQ(apps[1].appBytes, 0) << "nothing at its size root";
    EXPECT_EQ(apps[1].lastUsed, std::nullopt);
}

} // namespace
