#pragma once

#include "Platform/MountTable.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads the lines of a mountinfo table: the fifth field is the mount point,
// the field after the " - " separator the file-system type and the next one
// the mounted source. Octal escapes (\040 for a space and so on) are undone;
// malformed lines are skipped. Labels are left to `DiskLabels`.
std::vector<MountPoint> parseMountInfo(std::string_view text);

// The labels udev publishes as links named after them (in /dev/disk/by-label),
// keyed by the device each link resolves to. udev writes a character that
// cannot stand in a file name as \xHH ("My\x20Disk"); the names come back
// unescaped. A folder that cannot be read, and links that lead nowhere, give
// nothing.
std::map<std::filesystem::path, std::string> readDiskLabels(const std::filesystem::path& folder);
// Undoes udev's \xHH escapes; anything else stays as written.
std::string unescapeDeviceName(std::string_view name);

// The kernel's table of this process, read afresh on every call, each mount
// of a labelled device carrying its label.
class ProcMountTable final : public MountTable {
public:
    static constexpr std::size_t kReadLimit = 4u * 1024u * 1024u;

    explicit ProcMountTable(std::filesystem::path source = "/proc/self/mountinfo",
                            std::filesystem::path labels = "/dev/disk/by-label")
        : source_(std::move(source)), labels_(std::move(labels)) {}
    std::vector<MountPoint> mountPoints() const override;

private:
    std::filesystem::path source_;
    std::filesystem::path labels_;
};

} // namespace platform
