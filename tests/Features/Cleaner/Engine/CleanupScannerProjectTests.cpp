/*
 * Scans a scratch home for what build tools leave in project folders and checks which artifacts
 * are offered, how they are named and how old their project is said to be. The tests lay out
 * manifests and artifact folders, set exclusions or extra roots in the inputs, and only then scan
 * with a rule made by projectsRule. Tests that run a table build a new ScanHome per case, while
 * the others use the one the fixture inherits. Artifacts hold a file because a folder that
 * measures nothing would not be listed.
 */
#include "ScanHome.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;
using namespace tavrin::testing;

CleanupRule projectsRule(std::vector<CleanupPlace> roots = {inHome("Projects")}) {
    return rule("project.artifacts", CleanupTargets::ProjectArtifacts{std::move(roots)},
                CleanerCategory::projectArtifacts);
}

// Inheriting ScanHome lets a test body call project, data, age and scan directly and set inputs
// and tree as its own members.
class CleanupScannerProjectTest : public ::testing::Test, public ScanHome {};

TEST_F(CleanupScannerProjectTest, FindsTheArtifactsEachManifestNamesBesideIt) {
    const struct {
        const char* manifest;
        std::vector<std::string> artifacts;
    } cases[] = {
        {"package.json", {".next", ".nuxt", ".parcel-cache", ".turbo", "node_modules"}},
        {"Cargo.toml", {"target"}},
        {"pyproject.toml", {".venv"}},
        {"requirements.txt", {".venv"}},
        {"setup.py", {".venv"}},
        {"Podfile", {"Pods"}},
        {"Package.swift", {".build"}},
        {"build.gradle", {".gradle", "build"}},
        {"build.gradle.kts", {".gradle", "build"}},
        {"settings.gradle", {".gradle"}},
        {"settings.gradle.kts", {".gradle"}},
    };
    for (const auto& c : cases) {
        // A new home per case keeps the manifest of one row from justifying the artifacts of the
        // next.
        ScanHome home;
        home.data(std::string("Projects/app/") + c.manifest, 100);
        std::vector<std::string> expected;
        for (const auto& artifact : c.artifacts) {
            home.data("Projects/app/" + artifact + "/blob");
            expected.push_back("Projects/app/" + artifact);
        }
        // What another kind of project makes is left alone.
        home.data("Projects/app/Pods2/blob");
        // The decoy must be a name the manifest does not claim. Cargo.toml owns target, so its row
        // gets build instead, and the other rows get target.
        home.data(std::string("Projects/app/") +
                  (c.manifest == std::string("Cargo.toml") ? "build" : "target") + "/blob");
        const auto items = home.scan({projectsRule()});
        // The list is compared unsorted. The artifact blobs are made alike, so size does not
        // reorder them and the order seen is that of the names.
        EXPECT_EQ(home.found(items), expected) << c.manifest << ": in name order, each once";
        for (const auto& item : items) {
            EXPECT_EQ(item.nameKey, "cleaner.item.projectArtifact");
            // The arguments are the artifact's own folder name and then the project's, such as
            // node_modules and app.
            EXPECT_EQ(item.nameArguments, (std::vector<std::string>{item.fixedName, "app"}));
            EXPECT_EQ(item.category, CleanerCategory::projectArtifacts);
        }
    }
}

TEST_F(CleanupScannerProjectTest, SearchesSixLevelsDownAndNeverIntoWhatItCleansHidesOrCannotOwn) {
    // Levels count from below the root: a, b, c, d, e and atSix make six, so this project is
    // found, while f pushes atSeven to a seventh level and out of reach.
    project("Projects/a/b/c/d/e/atSix", {"package.json", "node_modules/"});
    project("Projects/a/b/c/d/e/f/atSeven", {"package.json", "node_modules/"});
    // A project inside another is still found, since mono's own manifest does not end the search
    // below it.
    project("Projects/mono", {"package.json", "node_modules/"});
    project("Projects/mono/packages/app", {"package.json", "node_modules/"});
    // Nothing beside stray's node_modules names it, so it is not offered, yet it is not entered
    // either and the package inside stays unseen.
    project("Projects/stray/node_modules/pkg", {"package.json", "node_modules/"});
    project("Projects/.hidden/p", {"package.json", "node_modules/"});
    project("Projects/Tool.app/p", {"package.json", "node_modules/"});
    project("Projects/rust", {"Cargo.toml", "target/"});
    project("Projects/rust/target/debug/generated", {"package.json", "node_modules/"});
    // Without the trailing slash node_modules is a plain file, which does not count as an
    // artifact. The linked project below covers a link in the same place.
    project("Projects/fileOnly", {"package.json", "node_modules"});
    project("Projects/linked", {"package.json"});
    project("Projects/bare", {"package.json"});
    project("Projects/bare/sub", {"Cargo.toml", "target/"});
    // Two manifests here name the same .venv, which must still be listed once.
    project("Projects/py", {"requirements.txt", "pyproject.toml", ".venv/"});
    data("linkedTarget/blob");
    tree.link(tree.home / "Projects/linked/node_modules", tree.home / "linkedTarget");
    // The path is written relative to the home, so it climbs out through its parents. The project
    // is complete, and only the refusal to follow the link toOutside keeps it off the list.
    project((tree.outside / "proj").lexically_relative(tree.home).string(),
            {"package.json", "node_modules/"});
    tree.link(tree.home / "Projects/toOutside", tree.outside);

    EXPECT_EQ(foundSorted(scan({projectsRule()})), (std::vector<std::string>{
                                                       "Projects/a/b/c/d/e/atSix/node_modules",
                                                       "Projects/bare/sub/target",
                                                       "Projects/mono/node_modules",
                                                       "Projects/mono/packages/app/node_modules",
                                                       "Projects/py/.venv",
                                                       "Projects/rust/target",
                                                   }));
}

TEST_F(CleanupScannerProjectTest, TakesEachRootOnceWithTheUsersOwnAndLeavesExcludedAndMountedOnesOut) {
    project("Projects/web", {"package.json", "node_modules/"});
    project("Projects/secret/inner", {"package.json", "node_modules/"});
    project("Projects/mounted/p", {"Cargo.toml", "target/"});
    project("Work/api", {"Cargo.toml", "target/"});
    project("Elsewhere/tool", {"Cargo.toml", "target/"});
    tree.fake->putOnOtherFileSystem(tree.home / "Projects/mounted");
    tree.link(tree.outside / "toSecret", tree.home / "Projects/secret");
    inputs.excludedPaths = {(tree.outside / "toSecret").string()};
    // Work is absolute and is searched. Elsewhere is relative and is dropped, although a matching
    // project lies in the home under that name. Projects/web repeats a root of the rule.
    inputs.extraProjectRoots = {(tree.home / "Work").string(), "Elsewhere",
                                (tree.home / "Projects/web").string()};

    // Projects/web is reachable as a root of its own, through Projects given twice and as the
    // user's root, and it must still come out once.
    const auto items = scan({projectsRule({inHome("Projects/web"), inHome("Projects"), inHome("Projects")})});
    EXPECT_EQ(foundSorted(items), (std::vector<std::string>{"Projects/web/node_modules", "Work/api/target"}));
}

TEST_F(CleanupScannerProjectTest, CountsInactivityFromTheProjectsNewestOwnFile) {
    const struct {
        const char* name;
        double newestOwnFileDays;
        std::int64_t inactiveDays;
    } cases[] = {
        {"47 hours are one whole day", 47.0 / 24, 1},
        {"a fortnight", 14.5, 14},
        {"a file dated after now", -3, 0},
    };
    for (const auto& c : cases) {
        ScanHome home;
        const auto at = [&](const std::string& relative) {
            return home.tree.home / "Projects/app" / relative;
        };
        home.project("Projects/app", {"package.json", "src/main.js", "node_modules/", "build.gradle",
                                      "build/", ".cache/", "Helper.app/", "docs/old.md"});
        for (const auto* old : {"package.json", "build.gradle", "docs/old.md"}) {
            home.age(at(old), 40);
        }
        home.age(at("src/main.js"), c.newestOwnFileDays);
        // Newer than anything of the project's own, and none of it counts.
        for (const auto* ignored : {"node_modules/blob", "build/blob", ".cache/blob", "Helper.app/blob"}) {
            // Ten days ahead of now. If one of these counted, the first two cases would report 0
            // instead of 1 and 14.
            home.age(at(ignored), -10);
        }
        // Folders count for nothing, whatever their date.
        home.age(at("docs"), -10);

        const auto items = home.scan({projectsRule()});
        // Asserted, because with an empty list the loop below would check nothing. Both artifacts
        // belong to one project and so share its age.
        ASSERT_EQ(home.found(items),
                  (std::vector<std::string>{"Projects/app/build", "Projects/app/node_modules"}))
            << c.name;
        for (const auto& item : items) {
            EXPECT_EQ(item.inactiveDays, c.inactiveDays) << c.name << ": " << item.path;
        }
    }
}

TEST_F(CleanupScannerProjectTest, ReadsTheAgeOfAProjectFromItsFirstTwoThousandEntries) {
    const auto app = tree.home / "Projects/app";
    project("Projects/app", {"package.json", "node_modules/"});
    fs::create_directories(app / "src");
    for (int i = 0; i < 2100; ++i) {
        tree.file(app / "src" / ("f" + std::to_string(i)), "");
    }
    // The walk's own order, as the file system lists: each folder's entries
    // right after it.
    std::vector<fs::path> order;
    const platform::PosixFileEntries entries;
    // A std::function, because the lambda has to call itself. A failed assertion leaves just the
    // current call, so the size check after the walk is what catches a listing cut short.
    const std::function<void(const fs::path&)> walk = [&](const fs::path& folder) {
        auto held = entries.openFolder(folder);
        ASSERT_TRUE(held);
        auto listed = entries.listEntries(*held.value());
        ASSERT_TRUE(listed);
        for (const auto& entry : listed.value()) {
            order.push_back(folder / entry.name);
            // node_modules takes a place in the order as an entry, but its contents take none.
            if (entry.kind == platform::EntryKind::Folder && entry.name != "node_modules") {
                walk(folder / entry.name);
            }
        }
    };
    walk(app);
    ASSERT_GT(order.size(), 2001u);
    for (const auto& path : order) {
        age(path, 30);
    }
    // These are the 2000th and 2001st entries. At most src and two other entries come before the
    // 2100 files of src, so both indexes fall on files of src, whatever order the file system
    // lists.
    age(order[1999], 5);
    age(order[2000], 1);
    // The walk did not enter node_modules, so its blob is not in order and is aged by hand.
    age(app / "node_modules/blob", 30);

    const auto items = scan({projectsRule()});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].inactiveDays, 5) << "the 2001st entry is never looked at";
}

} // namespace
