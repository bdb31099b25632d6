#include "Platform/Linux/ProcMountTable.h"

#include <gtest/gtest.h>

using platform::MountPoint;

namespace {

const std::filesystem::path kFixtures = TAVRIN_LINUX_FIXTURES;

TEST(ProcMountTable, ReadsMountPointsAndTypesFromARecordedTable) {
    const auto mounts = platform::ProcMountTable(kFixtures / "mountinfo-laptop.txt").mountPoints();
    const std::vector<MountPoint> expected = {
        {"/", "ext4"},
        {"/proc", "proc"},
        {"/sys", "sysfs"},
        {"/boot/efi", "vfat"},
        {"/home", "btrfs"},             // no optional fields before the separator
        {"/media/me/My Disk", "exfat"}, // \040 is a space, two optional fields
        {"/run/user/1000", "tmpfs"},
        {"/run/user/1000/doc", "fuse.portal"},
        {"/mnt/back\\slash\ttab", "ext4"}, // \134 and \011
    };
    EXPECT_EQ(mounts, expected) << "the malformed lines are skipped";
}

TEST(ProcMountTable, ToleratesOddInput) {
    EXPECT_TRUE(platform::parseMountInfo("").empty());
    EXPECT_TRUE(platform::ProcMountTable("/nonexistent/mountinfo").mountPoints().empty());
    // A relative mount point is not one we can put a Trash under; a trailing
    // backslash that starts no escape stays as it is.
    const auto mounts = platform::parseMountInfo("1 0 0:1 / relative rw - ext4 a rw\n"
                                                 "2 0 0:1 / /odd\\ rw - ext4 a rw");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].path, "/odd\\");
}

} // namespace
