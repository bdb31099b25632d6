/*
 * Exercises CleanupRemoval::remove, which asks the safety policy first and then opens, lists and
 * deletes its way through a tree. The tests change the tree between those steps through the fake's
 * beforeStep hook and check that nothing outside home is lost. They also cover obstacles that
 * leave a tree partly removed: another file system inside it and too deep a nesting.
 */
#include "CleanerTree.h"
#include "Features/Cleaner/Engine/CleanupRemoval.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::CleanerTree;
using Failure = CleanupRemoval::Failure;
namespace fs = std::filesystem;

// Judges a link by itself and not by its target, so a link left behind is noticed even when it
// dangles.
bool present(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

class CleanupRemovalTest : public ::testing::Test {
protected:
    // Stands for the user's data outside home. The links in these tests lead here, so following
    // one during a removal would cost one of these files.
    CleanupRemovalTest() {
        tree.file(tree.outside / "precious/a.txt");
        tree.file(tree.outside / "precious/deep/b.txt");
    }

    void expectOutsideIntact() const {
        EXPECT_TRUE(present(tree.outside / "precious/a.txt"));
        EXPECT_TRUE(present(tree.outside / "precious/deep/b.txt"));
    }

    // Turns the result around so that it can be compared directly: nullopt means removed,
    // otherwise the kind of failure is returned.
    std::optional<Failure> removeNow(const fs::path& path) const {
        const auto result = CleanupRemoval(policy).remove(path);
        if (result) {
            return std::nullopt;
        }
        return result.error().failure;
    }

    CleanerTree tree;
    // Must be declared after tree, because members are initialized in this order and the policy is
    // built from the tree.
    CleanupSafetyPolicy policy = tree.policy();
};

TEST_F(CleanupRemovalTest, RemovesATreeAndUnlinksTheLinksInsideIt) {
    const auto app = tree.folder(".cache/app");
    tree.file(app / "blob");
    tree.file(app / ".hidden/index");
    tree.file(app / "a/b/c/d");
    tree.link(app / "a/to-outside", tree.outside / "precious");
    fs::create_symlink(tree.outside / "precious/a.txt", app / "file-link");
    const auto readOnly = tree.folder(".cache/app/modules/pkg@v1");
    tree.file(readOnly / "go.mod");
    // Deleting an entry needs write permission on the folder that holds it, so the removal has to
    // give itself that right first. The permissions are taken away last, or go.mod could not be
    // created.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(app / "modules", fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(removeNow(app), std::nullopt);
    EXPECT_FALSE(present(app));
    // The removal ends at the item and leaves its parent folder standing.
    EXPECT_TRUE(present(tree.home / ".cache"));
    expectOutsideIntact();

    const auto single = tree.file(".cache/single.log");
    EXPECT_EQ(removeNow(single), std::nullopt);
    EXPECT_FALSE(present(single));
}

TEST_F(CleanupRemovalTest, AsksThePolicyFirst) {
    const auto key = tree.file(".ssh/id_ed25519");
    tree.link(tree.home / ".cache/out", tree.outside / "precious");
    EXPECT_EQ(removeNow(key), Failure::Refused);
    // In turn a protected root, a link and a path that passes through a link. All are refused
    // before anything is touched, whereas a path in an allowed place that does not exist is
    // reported as NotFound.
    EXPECT_EQ(removeNow(tree.home / ".cache"), Failure::Refused);
    EXPECT_EQ(removeNow(tree.home / ".cache/out"), Failure::Refused);
    EXPECT_EQ(removeNow(tree.home / ".cache/out/deep"), Failure::Refused);
    EXPECT_EQ(removeNow(tree.home / ".cache/gone"), Failure::NotFound);
    EXPECT_TRUE(present(key));
    expectOutsideIntact();
}

// The policy has said yes; then, before the removal reaches it, a folder on
// the way is moved aside and a link to the outside put in its place.
TEST_F(CleanupRemovalTest, NeverFollowsAFolderSwappedForALinkAfterTheCheck) {
    // Both stepAt and swapped are relative to home, and the swap happens in the hook that runs
    // just before the step itself.
    struct SwapCase {
        const char* name;
        // The step after which the swap happens, and the folder swapped.
        const char* step;
        const char* stepAt;
        const char* swapped;
    };
    const SwapCase cases[] = {
        {"on the way down", "open", ".cache/app", ".cache/app"},
        {"the item itself", "open", ".cache/app/item", ".cache/app/item"},
        {"inside the item", "open", ".cache/app/item/sub", ".cache/app/item/sub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = tree.folder(".cache/app/item/sub");
        tree.file(item / "f");
        const auto target = tree.home / ".cache/app/item";
        // Shows that the policy has no objection to this tree, so the failure below can come only
        // from the swap.
        ASSERT_TRUE(policy.allows(target));
        bool swapped = false;
        tree.fake->beforeStep = [&](const std::string& step, const fs::path& path) {
            if (!swapped && step == c.step && path == tree.home / c.stepAt) {
                swapped = true;
                fs::rename(tree.home / c.swapped, tree.root / "moved-aside");
                fs::create_directory_symlink(tree.outside / "precious", tree.home / c.swapped);
            }
        };
        EXPECT_EQ(removeNow(target), Failure::Changed);
        EXPECT_TRUE(swapped);
        tree.fake->beforeStep = nullptr;
        expectOutsideIntact();
        // Removes the link alone, so that the next case can build a real folder under the same
        // name.
        fs::remove(tree.home / c.swapped);
        fs::remove_all(tree.root / "moved-aside");
        fs::remove_all(tree.home / ".cache/app");
    }
}

// A folder already held goes on being the one emptied, wherever it moved.
TEST_F(CleanupRemovalTest, KeepsToTheHeldFolderWhenItsPathIsRedirected) {
    const auto item = tree.folder(".cache/app/item");
    tree.file(item / "f");
    tree.fake->beforeStep = [&](const std::string& step, const fs::path& path) {
        // By the time of the list step the item is already open. The check for app.old makes the
        // swap happen once, since the folder has that name from then on.
        if (step == "list" && path == item && !present(tree.home / ".cache/app.old")) {
            fs::rename(tree.home / ".cache/app", tree.home / ".cache/app.old");
            fs::create_directory_symlink(tree.outside, tree.home / ".cache/app");
            fs::create_directories(tree.outside / "item");
            // A decoy with the same names. A removal that went by path again after the swap would
            // find this file and delete it.
            tree.file(tree.outside / "item/f");
        }
    };
    EXPECT_EQ(removeNow(item), std::nullopt);
    // The item folder itself is gone too, although its parent had been renamed in the meantime.
    EXPECT_FALSE(present(tree.home / ".cache/app.old/item"));
    EXPECT_TRUE(present(tree.outside / "item/f"));
    expectOutsideIntact();
}

TEST_F(CleanupRemovalTest, LeavesAnotherFileSystemInsideAloneAndRemovesTheRest) {
    const auto item = tree.folder(".cache/app");
    tree.file(item / "mnt/remote.txt");
    tree.file(item / "local.txt");
    // The fake reports mnt as a different file system, so no real mount is needed.
    tree.fake->putOnOtherFileSystem(item / "mnt");
    const auto result = CleanupRemoval(policy).remove(item);
    // Asserted, because error() may only be read from a failed result. The failure does not mean
    // that nothing happened: local.txt is gone while mnt stays, and with it the item folder.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().failure, Failure::OtherFileSystem);
    EXPECT_TRUE(present(item / "mnt/remote.txt"));
    EXPECT_FALSE(present(item / "local.txt"));
}

TEST_F(CleanupRemovalTest, StopsAtTheDepthLimitWithoutLosingTheWayBack) {
    fs::path deep = tree.folder(".cache/deep");
    const auto top = deep;
    // Goes five levels past the limit, so the leaf lies well beyond what the removal may reach.
    for (std::size_t i = 0; i < CleanupRemoval::kMaxDepth + 5; ++i) {
        deep /= "d";
    }
    tree.file(deep / "leaf");
    // Lies next to the deep chain. If the chain is walked first, the removal must find its way
    // back up to the top to delete this file.
    tree.file(top / "shallow.txt");
    EXPECT_EQ(removeNow(top), Failure::TooDeep);
    EXPECT_TRUE(present(deep / "leaf"));
    EXPECT_FALSE(present(top / "shallow.txt"));
}

} // namespace
