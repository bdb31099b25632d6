/*
 * Runs CleanupExecutor on items in a CleanerTree and compares the cleaned IDs, the failure reasons
 * and what is left on disk. Ordinary items go to a recording Trash mover or are deleted,
 * simulators go to a callback or to xcrun, and systemTrash items are emptied in place. The fixture
 * builds a new executor for each run, while the recorded moves, the scripted tools and the tree
 * are shared by all runs within one test. Some tests hook into the steps of a removal through
 * beforeStep and swap a folder for a link halfway.
 */
#include "CleanerTree.h"
#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/CleanupExecutor.h"
#include "Platform/Testing/FakeToolLauncher.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tavrin::testing::CleanerTree;
namespace fs = std::filesystem;

// The same text names the device folder and must reach the delete call unchanged.
constexpr const char* kUDID = "5C3A2E1B-9D8F-4A7B-8C6D-1E2F3A4B5C6D";

// Looks at the entry itself and does not follow a link, so a link whose target is gone still
// counts as present.
bool present(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

// The defaults describe an item that may be cleaned in either mode; a test that expects a refusal
// changes the path, the risk or the regenerable flag.
CleanerItem itemAt(const fs::path& path, CleanerCategory category = CleanerCategory::userCaches,
                   std::int64_t size = 1, CleanupRisk risk = CleanupRisk::safe, bool regenerable = true) {
    // The counter runs on across tests, so IDs are unique but their numbers depend on what ran
    // before. Compare with item.id, not with a literal.
    static int next = 0;
    const std::string id = "ITEM-" + std::to_string(++next);
    return CleanerItem(id, path.filename().string(), std::nullopt, {}, path, size, category, true,
                       std::nullopt, risk, regenerable, false, std::nullopt, {}, {});
}

class CleanupExecutorTest : public ::testing::Test {
protected:
    // These files must survive each test, and the swapped links point at their folder. It has a
    // subfolder named files so that a Trash replaced by a link to it would still seem to have
    // contents to empty.
    CleanupExecutorTest() {
        tree.file(tree.outside / "precious/a.txt");
        tree.file(tree.outside / "precious/files/b.txt");
    }

    // The mover captures this, so the executor must not outlive the fixture. With no
    // deleteSimulator given, simulator items go through the fake tool launcher instead.
    CleanupExecutor executor(CleanupExecutor::DeleteSimulator deleteSimulator = {}) {
        CleanupPlaces places;
        places.home = tree.home;
        places.cacheHome = tree.home / ".cache";
        places.dataHome = tree.home / ".local/share";
        CleanupSafetyPolicy::Places policyPlaces;
        policyPlaces.home = tree.home;
        TrashMover mover{[this](const fs::path& path) -> TrashMover::MoveResult {
            // The path is recorded before the failure is looked at, so a move that fails is listed
            // in moved as well.
            moved.push_back(path);
            if (moverFailure) {
                return *moverFailure;
            }
            // An empty optional still means success. The file is left where it was, which lets a
            // test tell a move to the Trash from a deletion by looking at the disk.
            return std::optional<fs::path>();
        }};
        return CleanupExecutor(places, policyPlaces, mover, {tree.fake, &tools}, std::move(deleteSimulator));
    }

    // Cleans a single item and returns its failure reason, or nullopt on success. It also checks
    // that the item ends up in just one of the two lists: its ID in cleanedIDs or the item itself
    // in failures.
    std::optional<std::string> failureOf(const CleanerItem& item, CleanupMode mode) {
        const auto outcome = executor().execute({item}, mode);
        if (outcome.failures.empty()) {
            EXPECT_EQ(outcome.cleanedIDs, std::vector<std::string>{item.id});
            return std::nullopt;
        }
        EXPECT_TRUE(outcome.cleanedIDs.empty());
        EXPECT_EQ(outcome.failures.front().item, item);
        return outcome.failures.front().reason;
    }

    void expectOutsideIntact() const {
        EXPECT_TRUE(present(tree.outside / "precious/a.txt"));
        EXPECT_TRUE(present(tree.outside / "precious/files/b.txt"));
    }

    // Must stay below the dataHome given in executor(), since the Trash tests expect the executor
    // to find it there.
    fs::path trash() const { return tree.home / ".local/share/Trash"; }

    tavrin::testing::EnglishTexts texts;
    CleanerTree tree;
    platform::testing::FakeToolLauncher tools;
    std::vector<fs::path> moved;
    std::optional<std::string> moverFailure;
};

// The share is the sum of the sizes handled so far over the total. For 100, 0 and 300 that is
// 100/400, 100/400 and 400/400, followed by the closing 1.0.
TEST_F(CleanupExecutorTest, ReportsTheShareOfBytesAfterEachItemAndOnceMoreAtTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> sizes;
        std::vector<double> heard;
    };
    // A total of zero must not be divided by: two empty items report 0.0 each and the closing call
    // still says 1.0. For -50 and 50 the total is 50 and not 0, which gives 0/50 and then 50/50.
    const Case cases[] = {
        {"sizes", {100, 0, 300}, {0.25, 0.25, 1.0, 1.0}},
        {"no items", {}, {1.0}},
        {"all empty", {0, 0}, {0.0, 0.0, 1.0}},
        {"a negative size counts as none", {-50, 50}, {0.0, 1.0, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CleanerItem> items;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            items.push_back(itemAt(tree.file(tree.home / ".cache" / std::to_string(i)),
                                   CleanerCategory::userCaches, c.sizes[i]));
        }
        std::vector<double> heard;
        const auto outcome = executor().execute(items, CleanupMode::moveToTrash,
                                                [&](double share) { heard.push_back(share); });
        // Comparing doubles exactly works because 0, 0.25 and 1 have exact binary forms. A new
        // case with thirds, for example, would need a tolerance.
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(outcome.cleanedIDs.size(), items.size());
        EXPECT_TRUE(outcome.failures.empty());
    }
}

TEST_F(CleanupExecutorTest, GoesOnPastAnItemThatFailsAndKeepsTheOrder) {
    const auto first = itemAt(tree.file(".cache/first"));
    // Only the path is made up here and no file is created, so the executor meets an item that has
    // disappeared since it was found.
    const auto vanished = itemAt(tree.home / ".cache/vanished");
    const auto last = itemAt(tree.file(".cache/last"));
    const auto outcome = executor().execute({first, vanished, last}, CleanupMode::moveToTrash);
    EXPECT_EQ(outcome.cleanedIDs, (std::vector<std::string>{first.id, last.id}));
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].item, vanished);
    EXPECT_EQ(outcome.failures[0].reason, loc("cleaner.error.fileNotFound"));
    // The vanished item is caught before the mover is called, so it leaves no trace in moved.
    EXPECT_EQ(moved, (std::vector<fs::path>{first.path, last.path}));
}

TEST_F(CleanupExecutorTest, CleansAnOrdinaryItemByItsModeOnlyWhenItIsStillAllowed) {
    struct Case {
        const char* name;
        const char* relative;
        CleanupMode mode;
        CleanupRisk risk;
        bool regenerable;
        // Empty when the item is expected to be cleaned.
        std::optional<const char*> failureKey;
        // Whether the item went: to the fake Trash, or off the disk.
        bool movesToTrash;
        bool removed;
    };
    // Permanent deletion asks for both CleanupRisk::safe and regenerable, so a review item that
    // may go to the Trash is refused for good. A protected path is refused in either mode, even
    // for an item marked safe and regenerable.
    const Case cases[] = {
        {"to the Trash", ".cache/app", CleanupMode::moveToTrash, CleanupRisk::safe, true, std::nullopt, true,
         false},
        {"a review item to the Trash", ".cache/review", CleanupMode::moveToTrash, CleanupRisk::review, true,
         std::nullopt, true, false},
        {"a review item for good", ".cache/review", CleanupMode::deletePermanently, CleanupRisk::review, true,
         "cleaner.error.notRegenerable", false, false},
        {"an item its owner does not remake, for good", ".cache/kept", CleanupMode::deletePermanently,
         CleanupRisk::safe, false, "cleaner.error.notRegenerable", false, false},
        {"a safe regenerable item for good", ".cache/app", CleanupMode::deletePermanently, CleanupRisk::safe,
         true, std::nullopt, false, true},
        {"credentials", ".ssh/keys", CleanupMode::moveToTrash, CleanupRisk::safe, true,
         "cleaner.error.protectedPath", false, false},
        {"credentials for good", ".ssh/keys", CleanupMode::deletePermanently, CleanupRisk::safe, true,
         "cleaner.error.protectedPath", false, false},
        {"a protected root", ".cache", CleanupMode::deletePermanently, CleanupRisk::safe, true,
         "cleaner.error.protectedPath", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases, so moves left from the case before would spoil the
        // comparison below.
        moved.clear();
        const auto path = tree.home / c.relative;
        // Made anew for each case, because .cache/app is used twice and a permanent deletion takes
        // the whole folder away.
        tree.file(path / "inner/blob");
        const auto item = itemAt(path, CleanerCategory::userCaches, 10, c.risk, c.regenerable);
        const auto failure = failureOf(item, c.mode);
        EXPECT_EQ(failure, c.failureKey ? std::optional<std::string>(loc(*c.failureKey)) : std::nullopt);
        EXPECT_EQ(moved, c.movesToTrash ? std::vector<fs::path>{path} : std::vector<fs::path>{});
        // The blob stays after a successful move too, because the fake mover only records; it is
        // gone just in the case that deletes for good.
        EXPECT_EQ(present(path / "inner/blob"), !c.removed);
    }
}

TEST_F(CleanupExecutorTest, HandsOnTheTrashMoversReason) {
    moverFailure = "The disk is full";
    // The mover's own words come back as they are, not replaced by a general localized text.
    EXPECT_EQ(failureOf(itemAt(tree.file(".cache/x")), CleanupMode::moveToTrash), "The disk is full");
}

// Checked and removed are separate steps: a folder swapped for a link in
// between must not lead the removal outside.
TEST_F(CleanupExecutorTest, RemovesNothingOutsideWhenAFolderIsSwappedForALink) {
    const auto app = tree.folder(".cache/app/item");
    tree.file(app / "f");
    // The hook is called for other steps as well, and this flag keeps the swap to a single time.
    // It also proves afterwards that the hook was reached at all.
    bool swapped = false;
    tree.fake->beforeStep = [&](const std::string& step, const fs::path& path) {
        // The swapped folder is the item's parent, so the item is untouched itself and the way to
        // it is what changes.
        if (!swapped && step == "open" && path == tree.home / ".cache/app") {
            swapped = true;
            fs::rename(tree.home / ".cache/app", tree.root / "aside");
            fs::create_directory_symlink(tree.outside / "precious", tree.home / ".cache/app");
        }
    };
    const auto failure = failureOf(itemAt(app), CleanupMode::deletePermanently);
    EXPECT_TRUE(swapped);
    // The reason tells that the path changed during the removal, which sets it apart from a
    // refusal by the policy.
    EXPECT_EQ(failure, loc("cleaner.error.changed"));
    expectOutsideIntact();
}

TEST_F(CleanupExecutorTest, DeletesOnlySimulatorsNamedByAnIDInsideTheDevicesFolder) {
    struct Case {
        const char* name;
        fs::path path;
        bool deleted;
    };
    const auto devices = tree.home / "Library/Developer/CoreSimulator/Devices";
    tree.folder("Library/Developer/CoreSimulator/Devices/not-a-uuid");
    tree.folder(std::string("Library/Developer/CoreSimulator/Devices/") + kUDID);
    tree.folder(std::string("Library/Developer/CoreSimulator/Devices/sub/") + kUDID);
    tree.folder(std::string(".cache/") + kUDID);
    // Two conditions must hold together: the name is an ID, and the folder lies directly in
    // Devices. The last two cases have a proper ID in the wrong place, the second has the right
    // place with a wrong name.
    const Case cases[] = {
        {"inside the devices folder", devices / kUDID, true},
        {"not named by an id", devices / "not-a-uuid", false},
        {"a level deeper", devices / "sub" / kUDID, false},
        {"in another folder", tree.home / ".cache" / kUDID, false},
    };
    // The mode makes no difference for simulators: they are deleted by their ID and do not pass
    // through the Trash mover, as the empty moved list at the end confirms.
    for (const auto mode : {CleanupMode::moveToTrash, CleanupMode::deletePermanently}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::string> asked;
            // Returning an empty optional reports success. The callback deletes nothing, so the
            // same folders serve both modes.
            auto run = executor([&](const std::string& udid) {
                           asked.push_back(udid);
                           return std::optional<std::string>();
                       }).execute({itemAt(c.path, CleanerCategory::simulators)}, mode);
            // A refused item must not even reach the callback; an error returned after asking
            // would be too late.
            EXPECT_EQ(asked, c.deleted ? std::vector<std::string>{kUDID} : std::vector<std::string>{});
            if (!c.deleted) {
                ASSERT_EQ(run.failures.size(), 1u);
                EXPECT_EQ(run.failures[0].reason, loc("cleaner.error.protectedPath"));
            }
        }
    }
    EXPECT_TRUE(moved.empty());
}

TEST_F(CleanupExecutorTest, DeletesASimulatorWithTheDeveloperToolsWithinTheirLimit) {
    const auto device = tree.folder(std::string("Library/Developer/CoreSimulator/Devices/") + kUDID);
    const auto item = itemAt(device, CleanerCategory::simulators);
    // No xcrun has been scripted yet, so the item fails with the same reason as when the tool runs
    // and reports failure.
    EXPECT_EQ(failureOf(item, CleanupMode::moveToTrash), loc("cleaner.error.simulator"));

    tools.script("/usr/bin/xcrun", {1, "", true});
    EXPECT_EQ(failureOf(item, CleanupMode::moveToTrash), loc("cleaner.error.simulator"));

    // Differs from the failing script only in its first value: 1 counts as a failed run, 0 as a
    // finished one.
    tools.script("/usr/bin/xcrun", {0, "", true});
    EXPECT_EQ(failureOf(item, CleanupMode::moveToTrash), std::nullopt);
    // Three attempts make two launches, because the first found no scripted xcrun to run.
    ASSERT_EQ(tools.launches().size(), 2u);
    EXPECT_EQ(tools.launches().back().arguments, (std::vector<std::string>{"simctl", "delete", kUDID}));
    EXPECT_FALSE(tools.launches().back().captureOutput);
}

TEST_F(CleanupExecutorTest, EmptiesOnlyTheDesktopsTrash) {
    struct Case {
        const char* name;
        // A function rather than a ready path, because each case lays out the same places
        // differently and must do so just before it runs.
        std::function<fs::path()> prepare;
        std::optional<const char*> failureKey;
    };
    const auto files = trash() / "files";
    // The accepted path is exactly the files folder in the Trash below dataHome, with neither
    // files nor Trash being a link. The Trash folder itself is refused although it is the parent,
    // and a link is refused even when it leads to the right folder.
    const Case cases[] = {
        {"an empty Trash", [&] { return tree.folder(".local/share/Trash/files"); }, std::nullopt},
        {"no Trash", [&] { return files; }, "cleaner.error.folderNotFound"},
        {"another folder", [&] { return tree.folder(".cache/Trash/files"); }, "cleaner.error.protectedPath"},
        {"the Trash folder above files", [&] { return tree.folder(".local/share/Trash"); },
         "cleaner.error.protectedPath"},
        {"a link to the Trash",
         [&] {
             tree.folder(".local/share/Trash/files");
             return tree.link(tree.home / ".cache/trash-link", files);
         },
         "cleaner.error.protectedPath"},
        {"files is a link",
         [&] {
             tree.folder(".local/share/Trash");
             return tree.link(files, tree.outside / "precious/files");
         },
         "cleaner.error.protectedPath"},
        {"the Trash is a link",
         [&] {
             tree.folder(".local/share");
             // The path returned looks right here, yet it would lead to precious/files, so
             // checking the last component alone would not be enough.
             tree.link(trash(), tree.outside / "precious");
             return files;
         },
         "cleaner.error.protectedPath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.prepare();
        // The second mode runs on what the first one left, so an already emptied Trash must again
        // count as success.
        for (const auto mode : {CleanupMode::moveToTrash, CleanupMode::deletePermanently}) {
            const auto failure = failureOf(itemAt(path, CleanerCategory::systemTrash), mode);
            EXPECT_EQ(failure, c.failureKey ? std::optional<std::string>(loc(*c.failureKey)) : std::nullopt);
        }
        expectOutsideIntact();
        // A link in the Trash's place goes as a link.
        fs::remove_all(trash());
        // Takes away what the other cases built in .cache. Together with the line above it gives
        // each case a bare start, which the case with no Trash depends on.
        fs::remove_all(tree.home / ".cache");
    }
    EXPECT_TRUE(moved.empty());
}

TEST_F(CleanupExecutorTest, EmptyingTheTrashKeepsItsFoldersAndUnlinksLinksInside) {
    tree.file(trash() / "files/report.pdf");
    tree.file(trash() / "files/project/src/main.c");
    tree.file(trash() / "files/.hidden");
    tree.link(trash() / "files/to-outside", tree.outside / "precious");
    fs::create_symlink(tree.outside / "precious/a.txt", trash() / "files/file-link");
    tree.file(trash() / "info/report.pdf.trashinfo");
    tree.file(trash() / "info/project.trashinfo");
    tree.file(trash() / "expunged/half-gone/x");
    tree.file(trash() / "directorysizes");
    // The item names the files folder, but info, expunged and directorysizes are cleared with it,
    // since they describe or hold trashed files too. This happens in moveToTrash mode as well, as
    // the Trash cannot be moved into itself.
    const auto outcome = executor().execute({itemAt(trash() / "files", CleanerCategory::systemTrash)},
                                            CleanupMode::moveToTrash);
    EXPECT_TRUE(outcome.failures.empty());
    for (const char* folder : {"files", "info", "expunged"}) {
        SCOPED_TRACE(folder);
        // Asserted first because fs::is_empty throws for a missing path. symlink_status makes sure
        // that a real folder remained and not a link to one.
        ASSERT_TRUE(fs::is_directory(fs::symlink_status(trash() / folder)));
        EXPECT_TRUE(fs::is_empty(trash() / folder));
    }
    EXPECT_FALSE(present(trash() / "directorysizes"));
    expectOutsideIntact();
}

TEST_F(CleanupExecutorTest, EmptyingTheTrashNeverFollowsAFolderSwappedForALink) {
    struct Case {
        const char* name;
        // Swapped for a link to the outside just before it is opened.
        fs::path swapped;
    };
    // Covers each level on the way: above the Trash, the Trash, its files folder and a folder
    // found while emptying.
    const Case cases[] = {
        {"the Trash", trash()},
        {"its files folder", trash() / "files"},
        {"a folder inside", trash() / "files/project"},
        {"the data folder above it", tree.home / ".local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, as the loop ends by removing the whole Trash.
        tree.file(trash() / "files/project/f");
        tree.file(trash() / "info/project.trashinfo");
        bool swapped = false;
        tree.fake->beforeStep = [&](const std::string& step, const fs::path& path) {
            if (!swapped && step == "open" && path == c.swapped) {
                swapped = true;
                fs::rename(c.swapped, tree.root / "aside");
                fs::create_directory_symlink(tree.outside / "precious", c.swapped);
            }
        };
        const auto failure =
            failureOf(itemAt(trash() / "files", CleanerCategory::systemTrash), CleanupMode::moveToTrash);
        // The hook holds references to variables of this loop round, while the fake lives on, so
        // it has to be unset before they go out of scope.
        tree.fake->beforeStep = nullptr;
        EXPECT_TRUE(swapped);
        // The exact reason is left open; what counts is that a swap is not reported as success.
        EXPECT_NE(failure, std::nullopt);
        expectOutsideIntact();
        // Takes only the link, not the folder it points to. It has to go before the rename,
        // because a folder cannot be renamed onto a link.
        fs::remove(c.swapped);
        fs::rename(tree.root / "aside", c.swapped);
        fs::remove_all(trash());
    }
}

} // namespace
