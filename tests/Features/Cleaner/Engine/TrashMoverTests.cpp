/*
 * Checks how cleaned items reach the Trash and come back, first against a fake trash and then
 * against the real FreedesktopTrash working in a temporary data folder. The fixture builds an
 * executor over a temporary home, and the executor hands items to the mover under test. The system
 * mover acts on a trash only while a TestEnvironment built with false is alive. With no
 * environment, or one built with true, it refuses before asking the trash. Tests that expect a
 * move or a restore therefore build that environment first and hold it to the end.
 */
#include "CleanerTree.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/TrashPath.h"
#include "Features/Cleaner/Engine/CleanupExecutor.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Platform/Linux/FreedesktopTrash.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/FakeTrash.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using platform::TrashError;
using tavrin::testing::CleanerTree;
using tavrin::testing::TestEnvironment;
namespace fs = std::filesystem;

// Looks at the entry itself and not at what it points to, so a symbolic link with a missing target
// still counts as present.
bool present(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

// A file that can't be opened yields an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a file manager does to put an entry back: the record's path, decoded.
fs::path recordedPath(const fs::path& info) {
    // The first line starting with "Path=" decides, and a record without one gives an empty path.
    std::istringstream lines(contentOf(info));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Path=", 0) != 0) {
            continue;
        }
        std::string decoded;
        // Starts at 5 to skip "Path=". In "Path=/a%20b" the percent sign is at index 7, "20" is
        // read as hex for a space, and i moves to 9 so that the loop goes on at "b". A multi-byte
        // character is rebuilt one byte at a time, so ñ comes from %C3%B1.
        for (std::size_t i = 5; i < line.size(); ++i) {
            if (line[i] == '%' && i + 2 < line.size()) {
                decoded += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                // A percent sign with fewer than two characters after it also lands here and is
                // kept as it is, which keeps substr and stoi off an incomplete code.
                decoded += line[i];
            }
        }
        return decoded;
    }
    return {};
}

CleanerItem itemAt(const fs::path& path, CleanerCategory category = CleanerCategory::userCaches) {
    // The counter lives as long as the process, so items get different ids even across tests.
    static int next = 0;
    return CleanerItem("TRASH-" + std::to_string(++next), path.filename().string(), std::nullopt, {}, path, 1,
                       category, true, std::nullopt, CleanupRisk::safe, true, false, std::nullopt, {}, {});
}

class TrashMoverTest : public ::testing::Test {
protected:
    // Takes the mover by value and moves it in, so each test picks the trash behind it. The places
    // and the policy share the temporary home, and the data home is the folder whose Trash the
    // emptying step later clears.
    CleanupExecutor executor(TrashMover mover) const {
        CleanupPlaces places;
        places.home = tree.home;
        places.dataHome = dataHome;
        CleanupSafetyPolicy::Places policyPlaces;
        policyPlaces.home = tree.home;
        return CleanupExecutor(places, policyPlaces, std::move(mover), {tree.fake, nullptr});
    }

    std::vector<std::string> reasons(const CleanupExecutor::Outcome& outcome) const {
        std::vector<std::string> texts;
        for (const auto& failure : outcome.failures) {
            texts.push_back(failure.reason);
        }
        return texts;
    }

    tavrin::testing::EnglishTexts texts;
    CleanerTree tree;
    // Built from tree.home, so it has to stay declared after tree: members are initialised in
    // declaration order.
    const fs::path dataHome = tree.home / ".local/share";
    platform::testing::FakeTrash fakeTrash;
};

TEST_F(TrashMoverTest, TheSystemMoverRefusesWhileTheTestsRun) {
    const auto file = tree.file(".cache/blob");
    // Builds a new executor on each call, so the second check can't be answered by state left over
    // from the first.
    const auto refusedWith = [&] {
        const auto outcome =
            executor(TrashMover::system(fakeTrash)).execute({itemAt(file)}, CleanupMode::moveToTrash);
        return reasons(outcome);
    };
    const std::vector<std::string> refusal{std::string(TrashMover::kRealTrashBlockedInTests)};
    EXPECT_EQ(refusedWith(), refusal) << "no environment built";
    {
        TestEnvironment environment(true);
        EXPECT_EQ(refusedWith(), refusal);
    }
    // The refusal has to come before the trash is asked: no request was recorded and the file is
    // still in place.
    EXPECT_TRUE(fakeTrash.requests().empty());
    EXPECT_TRUE(present(file));
}

TEST_F(TrashMoverTest, TheSystemMoverTellsWhyTheTrashRefused) {
    TestEnvironment environment(false);
    struct Case {
        const char* name;
        TrashError error;
        std::string reason;
    };
    const Case cases[] = {
        {"no Trash on its volume",
         {TrashError::Kind::NoTrashOnVolume, {}},
         loc("cleaner.error.noTrashOnVolume")},
        {"gone", {TrashError::Kind::NotFound, {}}, loc("cleaner.error.fileNotFound")},
        {"permission",
         {TrashError::Kind::System, platform::Error::fromErrno(EACCES)},
         loc("cleaner.error.permission")},
        {"another system error",
         {TrashError::Kind::System, platform::Error::fromErrno(EIO)},
         loc("cleaner.error.system", std::string(std::strerror(EIO)))},
    };
    // Made once, before any failure is set. The loop changes fakeTrash afterwards, so the mover
    // has to work on that same object for the cases to differ.
    const auto mover = TrashMover::system(fakeTrash);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeTrash.failWith = c.error;
        // Nothing creates .cache/x on disk. The fake's scripted answer alone decides the result,
        // here and in the success below.
        const auto moved = mover.moveItem(tree.home / ".cache/x");
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error(), c.reason);
    }
    fakeTrash.failWith.reset();
    const auto moved = mover.moveItem(tree.home / ".cache/x");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved.value(), tree.home / ".cache/x");
}

TEST_F(TrashMoverTest, TheSystemMoverPutsBackOnlyOutsideTheTestsAndTellsWhyNotInTheUsersWords) {
    const auto mover = TrashMover::system(fakeTrash);
    const fs::path inTrash = tree.home / ".local/share/Trash/files/a";
    const fs::path original = tree.home / ".config/a";
    {
        // Lives only in this block, so it is gone before the environment built with false takes
        // over for the rest of the test.
        TestEnvironment environment(true);
        const auto restored = mover.restoreItem(inTrash, original);
        ASSERT_FALSE(restored);
        EXPECT_EQ(restored.error(), TrashMover::kRealTrashBlockedInTests);
        EXPECT_TRUE(fakeTrash.restoreRequests().empty());
    }
    TestEnvironment environment(false);
    struct Case {
        const char* name;
        TrashError error;
        std::string reason;
    };
    // Never the system's own words in the process's locale for these.
    const Case cases[] = {
        {"gone from the Trash", {TrashError::Kind::NotFound, {}}, loc("cleaner.error.fileNotFound")},
        {"something in its place",
         {TrashError::Kind::System, platform::Error::fromErrno(EEXIST)},
         loc("cleaner.error.exists")},
        {"a folder not empty",
         {TrashError::Kind::System, platform::Error::fromErrno(ENOTEMPTY)},
         loc("cleaner.error.notEmpty")},
        {"another file system",
         {TrashError::Kind::System, platform::Error::fromErrno(EXDEV)},
         loc("cleaner.error.otherFileSystem")},
        {"read-only",
         {TrashError::Kind::System, platform::Error::fromErrno(EROFS)},
         loc("cleaner.error.readOnly")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeTrash.failRestoreWith = c.error;
        const auto restored = mover.restoreItem(inTrash, original);
        ASSERT_FALSE(restored);
        EXPECT_EQ(restored.error(), c.reason);
    }
    fakeTrash.failRestoreWith.reset();
    // The successful restore needs a real file, because the content is read back from its original
    // place below.
    tree.file(inTrash, "back");
    EXPECT_TRUE(mover.restoreItem(inTrash, original));
    EXPECT_EQ(contentOf(original), "back");
    // Looks only at the latest request, so it doesn't matter whether the failed attempts above
    // were recorded too.
    EXPECT_EQ(fakeTrash.restoreRequests().back(),
              (platform::testing::FakeTrash::RestoreRequest{inTrash, original}));
}

// The real Trash of a temporary data folder, as the program uses it: what
// goes in is seen by the tray as trashed, a file manager can put it back,
// and emptying the Trash clears it.
TEST_F(TrashMoverTest, TheDesktopsTrashKeepsWhatTheCleanerMovesRestorableUntilEmptied) {
    TestEnvironment environment(false);
    // With "/" as the only mount, the data folder and the items count as one volume, so everything
    // goes to the Trash below dataHome, whatever the machine's real mounts are.
    platform::testing::FakeMountTable mounts(std::vector<platform::MountPoint>{
        {.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}}});
    platform::FreedesktopTrash desktopTrash(dataHome, mounts, platform::currentUserID());
    const auto cleaner = executor(TrashMover::system(desktopTrash));

    const auto folder = tree.folder(".cache/app");
    tree.file(folder / "index/blob", "cached");
    // The space, the percent sign and the ñ make the record's path encoding matter: a literal %
    // left unencoded would be misread or decoded wrongly.
    const auto download = tree.file(tree.home / "Downloads/informe 100% año.crdownload", "partial");
    // Its folder is also called "app". It is passed after the first one, so it is the one that has
    // to take the name "app.2".
    const auto again = tree.file(tree.home / ".cache/other/app/f", "second");
    const auto outcome = cleaner.execute({itemAt(folder), itemAt(download), itemAt(again.parent_path())},
                                         CleanupMode::moveToTrash);
    // The streamed text is evaluated only when the assertion fails, so front() never runs on an
    // empty list.
    ASSERT_TRUE(outcome.failures.empty()) << reasons(outcome).front();
    EXPECT_FALSE(present(folder));
    EXPECT_FALSE(present(download));

    const auto trash = dataHome / "Trash";
    const TrashPath::Places places{dataHome, {"/"}, platform::currentUserID()};
    for (const char* name : {"app", "informe 100% año.crdownload", "app.2"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TrashPath::contains(trash / "files" / name, places));
        EXPECT_TRUE(present(trash / "info" / (std::string(name) + ".trashinfo")));
    }
    EXPECT_EQ(recordedPath(trash / "info/informe 100% año.crdownload.trashinfo"), download);
    EXPECT_EQ(recordedPath(trash / "info/app.2.trashinfo"), again.parent_path());

    // Put back by a rename to the recorded place, as a file manager does.
    const auto info = trash / "info/app.trashinfo";
    // An assertion and not an expectation, because the rename below would otherwise move the
    // folder to a wrong place.
    ASSERT_EQ(recordedPath(info), folder);
    fs::rename(trash / "files/app", recordedPath(info));
    fs::remove(info);
    EXPECT_EQ(contentOf(folder / "index/blob"), "cached");

    // With the systemTrash category, the same mode empties the folder instead of moving it. The
    // other two entries are still inside, and their records have to go with them. Both folders
    // must remain, since is_empty throws on a missing path.
    const auto emptied =
        cleaner.execute({itemAt(trash / "files", CleanerCategory::systemTrash)}, CleanupMode::moveToTrash);
    EXPECT_TRUE(emptied.failures.empty());
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
    EXPECT_TRUE(present(folder / "index/blob"));
}

TEST_F(TrashMoverTest, WhatGoesToAVolumesTrashIsSeenAsTrashedThere) {
    TestEnvironment environment(false);
    // An ordinary folder on disk. Only the mount table below makes it a volume of its own, so no
    // real device is needed.
    const auto volume = tree.root / "media/usb";
    const auto photo = tree.file(volume / "photos/beach.jpg", "jpeg");
    platform::testing::FakeMountTable mounts(std::vector<platform::MountPoint>{
        {.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}},
        {.path = volume, .fileSystemType = "vfat", .source = {}, .label = {}}});
    platform::FreedesktopTrash desktopTrash(dataHome, mounts, platform::currentUserID());
    const auto moved = TrashMover::system(desktopTrash).moveItem(photo);
    ASSERT_TRUE(moved) << moved.error();
    // Success may still carry no path, so this is checked before the value is dereferenced.
    ASSERT_TRUE(moved.value());
    EXPECT_TRUE(TrashPath::contains(*moved.value(), {dataHome, {"/", volume}, platform::currentUserID()}));
    EXPECT_EQ(contentOf(*moved.value()), "jpeg");
}

} // namespace
