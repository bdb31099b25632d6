/*
 * Matches paths against a list of excluded folders. excludes answers for a path at or below an
 * exclusion, holdsExcluded for a folder above one, and excludesUnlinked gives the first answer
 * without resolving links in the path it is asked about. An exclusion is known both as written and
 * as resolved, so either form of a path can meet it.
 */
#include "CleanerTree.h"
#include "Features/Cleaner/Engine/CleanupExclusions.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::CleanerTree;
namespace fs = std::filesystem;

TEST(CleanupExclusions, ExcludeAFolderAsWrittenAndAsItsLinksLead) {
    CleanerTree tree;
    const auto work = tree.folder("Work/app/node_modules");
    // The name begins with Work, so a match by plain text prefix instead of by whole path
    // component would exclude it.
    tree.folder("Workshop/build");
    // The user picked the folder through a link that leads into home.
    tree.link(tree.root / "work-link", tree.home / "Work");
    tree.link(tree.home / "shortcut", tree.home / "Work/app");
    const CleanupExclusions exclusions({(tree.root / "work-link").string(), "relative/ignored", ""},
                                       tree.fake);
    struct ExclusionCase {
        fs::path path;
        bool excluded;
        bool holds;
    };
    // The exclusion resolves to home/Work. home/shortcut/node_modules resolves to
    // home/Work/app/node_modules and so lies below it, while home and root are both above it and
    // count as holding it.
    const ExclusionCase cases[] = {
        {tree.home / "Work", true, false},
        {work, true, false},
        {tree.home / "WORK/app", true, false},
        {tree.home / "shortcut/node_modules", true, false},
        {tree.root / "work-link/app", true, false},
        {tree.home / "Workshop/build", false, false},
        {tree.home, false, true},
        {tree.root, false, true},
        {tree.home / "relative/ignored", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exclusions.excludes(c.path), c.excluded) << c.path;
        EXPECT_EQ(exclusions.holdsExcluded(c.path), c.holds) << c.path;
    }
    // A path taken as having no link to resolve meets the folder by either
    // of its forms, but a link in it is not looked through.
    EXPECT_TRUE(exclusions.excludesUnlinked(tree.home / "WORK/app"));
    EXPECT_TRUE(exclusions.excludesUnlinked(tree.root / "work-link/app"));
    EXPECT_FALSE(exclusions.excludesUnlinked(tree.home / "shortcut/node_modules"));
    EXPECT_FALSE(exclusions.excludesUnlinked(tree.home / "Workshop"));
    EXPECT_FALSE(exclusions.empty());
    // Empty and relative entries are dropped, so a list of nothing else behaves as no exclusions
    // at all.
    EXPECT_TRUE(CleanupExclusions({"", "relative"}, tree.fake).empty());
}

TEST(CleanupExclusions, HoldsBackTheFolderThatContainsAnExclusionInAnyCase) {
    CleanerTree tree;
    tree.folder("Projects/keep");
    const CleanupExclusions exclusions({(tree.home / "projects/KEEP").string()}, tree.fake);
    EXPECT_TRUE(exclusions.holdsExcluded(tree.home / "Projects"));
    EXPECT_TRUE(exclusions.excludes(tree.home / "Projects/keep/x"));
    EXPECT_FALSE(exclusions.excludes(tree.home / "Projects/other"));
    EXPECT_FALSE(CleanupExclusions({}, tree.fake).excludes(tree.home / "Projects"));
}

} // namespace
