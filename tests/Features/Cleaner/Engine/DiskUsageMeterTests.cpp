/*
 * Checks how the disk usage meter adds up allocated bytes for files and folders. The meter
 * remembers files with several hard links for as long as it lives, so the order of calls on one
 * meter changes later answers, and a test that needs a clean count makes a new one. Links, missing
 * paths, stopped walks and unreadable folders yield a number rather than an error.
 */
#include "Features/Cleaner/Engine/DiskUsageMeter.h"

#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using tavrin::testing::allocatedBytesOf;
using tavrin::testing::withoutPermissionOverride;
using tavrin::testing::writeBytes;

// Folders a and b each hold a file of their own and one link to the same shared file. The three
// sizes differ, so a sum shows which files went into it; with blocks of 4096 bytes they take
// 40960, 8192 and 12288.
class DiskUsageMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir / "a");
        fs::create_directory(dir / "b");
        writeBytes(dir / "a" / "shared", 40000);
        fs::create_hard_link(dir / "a" / "shared", dir / "b" / "shared");
        writeBytes(dir / "a" / "own", 5000);
        writeBytes(dir / "b" / "own", 9000);
        shared = allocatedBytesOf(dir / "a" / "shared");
        ownA = allocatedBytesOf(dir / "a" / "own");
        ownB = allocatedBytesOf(dir / "b" / "own");
    }

    tavrin::testing::TempDir dir;
    platform::DescriptorFolderWalker walker;
    std::int64_t shared = 0;
    std::int64_t ownA = 0;
    std::int64_t ownB = 0;
};

TEST_F(DiskUsageMeterTest, AHardLinkedFileCountsOnceForTheLifeOfTheMeter) {
    DiskUsageMeter meter(walker);
    EXPECT_EQ(meter.bytes(dir / "a"), shared + ownA);
    EXPECT_EQ(meter.bytes(dir / "b"), ownB) << "the other link was counted in the first folder";
    EXPECT_EQ(meter.bytes(dir / "b" / "shared"), 0);
    // The shared file was already counted through a, so the whole tree adds just the two files of
    // single link.
    EXPECT_EQ(meter.bytes(dir.path()), ownA + ownB);

    DiskUsageMeter fresh(walker);
    EXPECT_EQ(fresh.bytes(dir / "b" / "shared"), shared);
    EXPECT_EQ(fresh.bytes(dir.path()), ownA + ownB);
}

TEST_F(DiskUsageMeterTest, ASinglyLinkedFileCountsEveryTimeItIsMeasured) {
    DiskUsageMeter meter(walker);
    EXPECT_EQ(meter.bytes(dir / "a" / "own"), ownA);
    EXPECT_EQ(meter.bytes(dir / "a" / "own"), ownA);
    EXPECT_EQ(meter.bytes(dir / "a"), shared + ownA);
}

TEST_F(DiskUsageMeterTest, LinksMissingPathsAndStoppedWalksAnswerWithoutFailing) {
    fs::create_directory_symlink(dir / "a", dir / "link");
    DiskUsageMeter meter(walker);
    EXPECT_EQ(meter.bytes(dir / "link"), 0);
    EXPECT_EQ(meter.bytes(dir / "missing"), 0);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(meter.bytes(dir / "a", stop.get_token()), 0);
    // The stop request ends the walk of a folder, but a path that is itself a file is still
    // measured in full.
    EXPECT_EQ(meter.bytes(dir / "a" / "own", stop.get_token()), ownA);
    // The stopped walk reached no link, so the shared file is still to count.
    EXPECT_EQ(meter.bytes(dir / "a"), shared + ownA);
}

TEST_F(DiskUsageMeterTest, LogsOnceForACallThatMetUnreadableFolders) {
    fs::create_directory(dir / "a" / "closed");
    fs::create_directory(dir / "a" / "closed2");
    fs::permissions(dir / "a" / "closed", fs::perms::none);
    fs::permissions(dir / "a" / "closed2", fs::perms::none);

    platform::testing::LogCapture log;
    std::int64_t measured = -1;
    // A process allowed to override permission bits, such as root's, could open the closed folders
    // and nothing would be logged.
    withoutPermissionOverride([&] {
        DiskUsageMeter meter(walker);
        measured = meter.bytes(dir / "a");
        meter.bytes(dir / "b");
        meter.bytes(dir / "missing");
    });
    // Access is given back before the checks so that the temporary tree can be opened again and
    // removed.
    fs::permissions(dir / "a" / "closed", fs::perms::owner_all);
    fs::permissions(dir / "a" / "closed2", fs::perms::owner_all);

    EXPECT_EQ(measured, shared + ownA);
    EXPECT_EQ(log.countContaining("Carpetas sin permiso de lectura"), 1u);
    // Both closed folders are reported in one line that carries their number.
    EXPECT_EQ(log.countContaining(": 2"), 1u);
}

} // namespace
