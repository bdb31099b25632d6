/*
 * Checks how a path in the home folder is shortened to a tilde. Real folders in a temporary
 * directory are used because links in the home folder are resolved on disk.
 */
#include "Shared/Utilities/HomeRelativePath.h"

#include "Support/FoundationFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

TEST(HomeRelativePath, AbbreviatesOnlyTheHomeFolderAndWhatLiesBelowIt) {
    const tavrin::testing::TempDir dir;
    // The temporary directory may itself be reached through a link. Only the home folder gets
    // resolved, so paths built from an unresolved name would not match it.
    const fs::path home = fs::canonical(dir.path()) / "bob";
    fs::create_directories(home);
    const std::string h = home.string();
    struct Case {
        const char* name;
        std::string path;
        fs::path home;
        std::string shown;
    };
    // The sibling row turns bob into bobby: a bare prefix test would shorten it to "~by/x", so the
    // match has to end at a separator or at the end of the path. With an empty home nothing is
    // shortened.
    const Case cases[] = {
        {"equal", h, home, "~"},
        {"below", h + "/Library/x", home, "~/Library/x"},
        {"sibling sharing the prefix", h + "by/x", home, h + "by/x"},
        {"outside", "/opt/data", home, "/opt/data"},
        {"home with a trailing slash", h + "/x", h + "/", "~/x"},
        {"home with dot segments", h + "/x", home / "sub/..", "~/x"},
        {"home that does not exist", "/nowhere/bob/x", "/nowhere/bob", "~/x"},
        {"path not normalised is kept as stored", h + "/./x", home, "~/./x"},
        {"no home", h, fs::path(), h},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeRelativePath::abbreviate(c.path, c.home), c.shown) << c.name;
    }
}

TEST(HomeRelativePath, ResolvesTheHomeFoldersLinksButNotThePaths) {
    const tavrin::testing::TempDir dir;
    const fs::path real = fs::canonical(dir.path()) / "real";
    fs::create_directories(real);
    const fs::path link = fs::canonical(dir.path()) / "link";
    fs::create_directory_symlink(real, link);

    // The home folder is given as the link and resolves to the real folder, so a path spelled
    // through the real folder lies below it.
    EXPECT_EQ(HomeRelativePath::abbreviate(real / "x", link), "~/x");
    // A path stored through the link is another spelling of the home folder.
    EXPECT_EQ(HomeRelativePath::abbreviate(link / "x", link), (link / "x").string());
}
