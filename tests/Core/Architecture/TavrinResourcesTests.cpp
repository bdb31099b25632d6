/*
 * Checks which resource bundle is picked for a given program path by building small bundles in a
 * temporary tree and reading back the marker text that tells them apart, then checks the bundle of
 * the test process itself.
 */
#include "Core/Architecture/TavrinResources.h"

#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using tavrin::testing::TempDir;

namespace {

void makeBundle(const fs::path& folder, const std::string& marker) {
    // The folders come first because an ofstream does not create missing parents. The stream is a
    // temporary, so the file is flushed and closed when the statement ends.
    fs::create_directories(folder / "Tavrin_Tavrin.bundle" / "es.lproj");
    std::ofstream(folder / "Tavrin_Tavrin.bundle" / "es.lproj" / "Localizable.strings")
        << "\"marker\" = \"" << marker << "\";\n";
}

// A null bundle gives nullopt, so a failed lookup shows up as a mismatch instead of a crash.
std::optional<std::string> marker(const std::shared_ptr<const platform::Bundle>& b) {
    return b ? b->localizedString("marker", {"es"}) : std::nullopt;
}

TEST(TavrinResources, PrefersTheInstalledResourcesFolderThenTheProgramFolder) {
    TempDir root;
    fs::create_directories(root / "bin");
    const auto main = TavrinResources::mainBundleFor(root / "bin" / "tavrin");
    EXPECT_FALSE(main.resourcesFolder.has_value());
    EXPECT_EQ(TavrinResources::locate(main), nullptr);

    makeBundle(root / "bin", "beside");
    EXPECT_EQ(marker(TavrinResources::locate(TavrinResources::mainBundleFor(root / "bin" / "tavrin"))),
              "beside");

    // The bundle beside the program is still there, so reading "installed" proves precedence.
    makeBundle(root / "share" / "tavrin", "installed");
    const auto installed = TavrinResources::mainBundleFor(root / "bin" / "tavrin");
    ASSERT_TRUE(installed.resourcesFolder.has_value());
    EXPECT_EQ(marker(TavrinResources::locate(installed)), "installed");
}

TEST(TavrinResources, TheProcessBundleIsTheOneBesideTheBinary) {
    const auto bundle = TavrinResources::tavrinResources();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->path().filename(), "Tavrin_Tavrin.bundle");
    // Compares pointers: a second call must hand out the same object.
    EXPECT_EQ(bundle, TavrinResources::tavrinResources());
}

TEST(TavrinResourcesDeathTest, NoBundleAnywhereStopsTheProgram) {
    EXPECT_DEATH(TavrinResources::requireBundle(nullptr), "unable to find bundle named Tavrin_Tavrin");
}

} // namespace
