#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class MountTable;
} // namespace platform

// The space of the volume that holds a folder (the home folder, for the
// cleaner and the disk map): its name, its capacity and what is still
// available to the user, and how the cleaner's ring splits the used part.
// A plain value: it changes only when a caller reads the volume again.
struct CleanerDiskSpace {
    // Shares of `total` for the ring: used space no cleanup in view would
    // recover, the recoverable space that is selected, and the rest of it.
    struct Arcs {
        double used = 0;
        double selected = 0;
        double unselected = 0;

        friend bool operator==(const Arcs&, const Arcs&) = default;
    };

    // The device's label, else the mount point; none when neither is known.
    std::optional<std::string> name;
    // Above 0 in every value `read` returns.
    std::int64_t total = 0;
    // What an unprivileged user may still write; never above `total`.
    std::int64_t available = 0;

    // Reads the file system (statvfs and the mount table): call it off the
    // main thread. None when the volume cannot be read or reports no
    // capacity. Logs nothing.
    static std::optional<CleanerDiskSpace> read(const std::filesystem::path& at,
                                                const platform::MountTable& mounts);

    // Counts below 0 count as 0; `recoverable` is cut to the used space and
    // `selected` to `recoverable`. Three zeros when `total` is not above 0.
    Arcs arcs(std::int64_t recoverable, std::int64_t selected) const;

    friend bool operator==(const CleanerDiskSpace&, const CleanerDiskSpace&) = default;
};
