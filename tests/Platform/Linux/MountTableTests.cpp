#include "Platform/Linux/ProcMountTable.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::MountPoint;

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = TAVRIN_LINUX_FIXTURES;
// No labels: the test machine's own devices stay out of the answers.
const fs::path kNoLabels = "/nonexistent/by-label";

MountPoint mount(fs::path path, std::string type, std::string source) {
    return {
        .path = std::move(path), .fileSystemType = std::move(type), .source = std::move(source), .label = {}};
}

TEST(ProcMountTable, ReadsMountPointsTypesAndSourcesFromARecordedTable) {
    const auto mounts = platform::ProcMountTable(kFixtures / "mountinfo-laptop.txt", kNoLabels).mountPoints();
    const std::vector<MountPoint> expected = {
        mount("/", "ext4", "/dev/nvme0n1p2"),
        mount("/proc", "proc", "proc"),
        mount("/sys", "sysfs", "sysfs"),
        mount("/boot/efi", "vfat", "/dev/nvme0n1p1"),
        mount("/home", "btrfs", "/dev/nvme0n1p3"),        // no optional fields before the separator
        mount("/media/me/My Disk", "exfat", "/dev/sdb1"), // \040 is a space, two optional fields
        mount("/run/user/1000", "tmpfs", "tmpfs"),
        mount("/run/user/1000/doc", "fuse.portal", "portal"),
        mount("/mnt/back\\slash\ttab", "ext4", "/dev/sdc1"), // \134 and \011
    };
    EXPECT_EQ(mounts, expected) << "the malformed lines are skipped";
}

TEST(ProcMountTable, ToleratesOddInput) {
    EXPECT_TRUE(platform::parseMountInfo("").empty());
    EXPECT_TRUE(platform::ProcMountTable("/nonexistent/mountinfo").mountPoints().empty());
    // A relative mount point is not one we can put a Trash under; a trailing
    // backslash that starts no escape stays as it is; a line cut after the
    // type has no source.
    const auto mounts = platform::parseMountInfo("1 0 0:1 / relative rw - ext4 a rw\n"
                                                 "2 0 0:1 / /odd\\ rw - ext4 a rw\n"
                                                 "3 0 0:1 / /cut rw - ext4");
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].path, "/odd\\");
    EXPECT_EQ(mounts[1].source, "");
}

// A by-label folder as udev lays it out, with devices of the test's own: a
// mount of a labelled device by its own name or by another link to it gets
// the label, unescaped; others get none.
TEST(ProcMountTable, LabelsMountsOfLabelledDevicesFromTheirLinks) {
    tavrin::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    fs::create_directories(root / "dev/mapper");
    fs::create_directories(root / "by-label");
    for (const char* device : {"sda1", "sdb1", "dm-0", "sdc1"}) {
        std::ofstream(root / "dev" / device).put('\0');
    }
    fs::create_symlink("../dm-0", root / "dev/mapper/vault");
    fs::create_symlink("../dev/sda1", root / "by-label/My\\x20Disk");
    fs::create_symlink(root / "dev/dm-0", root / "by-label/Vault\\x2fOld");
    fs::create_symlink("../dev/gone", root / "by-label/Dangling");
    fs::create_symlink("../dev/sdb1", root / "by-label/back\\xZZ");
    std::ofstream(root / "by-label/not-a-link").put('\0');

    const auto dev = (root / "dev").string();
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 " << dev << "/sda1 rw\n"
                                      << "2 1 253:0 / /vault rw - ext4 " << dev << "/mapper/vault rw\n"
                                      << "3 1 8:17 / /usb rw - vfat " << dev << "/sdb1 rw\n"
                                      << "4 1 8:33 / /plain rw - ext4 " << dev << "/sdc1 rw\n"
                                      << "5 1 0:45 / /tmp rw - tmpfs tmpfs rw\n";

    const auto labels = platform::readDiskLabels(root / "by-label");
    EXPECT_EQ(labels.size(), 3u) << "the dangling link and the plain file give nothing";

    const auto mounts = platform::ProcMountTable(root / "mountinfo", root / "by-label").mountPoints();
    ASSERT_EQ(mounts.size(), 5u);
    EXPECT_EQ(mounts[0].label, "My Disk");
    EXPECT_EQ(mounts[1].label, "Vault/Old") << "found through the mapper link";
    EXPECT_EQ(mounts[2].label, "back\\xZZ") << "what is no escape stays as written";
    EXPECT_EQ(mounts[3].label, std::nullopt);
    EXPECT_EQ(mounts[4].label, std::nullopt);
}

} // namespace
