#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MountPoint {
    // Where the file system is mounted, as the kernel reports it.
    std::filesystem::path path;
    std::string fileSystemType;
    // What is mounted there as the kernel names it: a device path such as
    // "/dev/nvme0n1p2", or a name of the file system's own ("tmpfs", a
    // server's share).
    std::string source;
    // The name the user gave the device's file system, when it has one.
    std::optional<std::string> label;

    friend bool operator==(const MountPoint&, const MountPoint&) = default;
};

// The mounted file systems of this process's view. Any thread; a table that
// cannot be read answers empty.
class MountTable {
public:
    virtual ~MountTable() = default;
    virtual std::vector<MountPoint> mountPoints() const = 0;
};

// The numeric id of the user the process runs as.
unsigned currentUserID();

} // namespace platform
