#pragma once

#include "Platform/MountTable.h"

#include <filesystem>
#include <string_view>

namespace platform {

// Reads the lines of a mountinfo table: the fifth field is the mount point
// and the field after the " - " separator the file-system type. Octal
// escapes (\040 for a space and so on) are undone; malformed lines are skipped.
std::vector<MountPoint> parseMountInfo(std::string_view text);

// The kernel's table of this process, read afresh on every call.
class ProcMountTable final : public MountTable {
public:
    static constexpr std::size_t kReadLimit = 4u * 1024u * 1024u;

    explicit ProcMountTable(std::filesystem::path source = "/proc/self/mountinfo")
        : source_(std::move(source)) {}
    std::vector<MountPoint> mountPoints() const override;

private:
    std::filesystem::path source_;
};

} // namespace platform
