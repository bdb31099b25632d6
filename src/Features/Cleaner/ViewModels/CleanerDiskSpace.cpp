/*
 * Turns the capacity of the volume under a folder into a plain value and splits its used part into
 * shares for a ring. `read` takes the byte counts from the platform, clamps them to signed 64-bit
 * numbers and then looks in the mount table for a name; a missing name does not make the read
 * fail. `arcs` works from the stored numbers alone, so it can be called as often as the selection
 * changes without touching the disk.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include "Platform/Files.h"
#include "Platform/MountTable.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters, so /home holds /home/ann but not /homework.
bool holds(const fs::path& mount, const fs::path& folder) {
    auto inner = folder.begin();
    for (const auto& part : mount) {
        if (part.empty()) {
            continue; // a trailing separator
        }
        if (inner == folder.end() || *inner != part) {
            return false;
        }
        ++inner;
    }
    return true;
}

// The label of the device mounted deepest above the folder, else where it
// is mounted. A home under a linked folder (/home → /var/home) is judged by
// where it really lies.
std::optional<std::string> volumeName(const fs::path& at, const platform::MountTable& mounts) {
    std::error_code error;
    fs::path folder = fs::weakly_canonical(at, error);
    if (error) {
        folder = platform::files::standardized(at);
    }
    const platform::MountPoint* deepest = nullptr;
    std::size_t depth = 0;
    // `deepest` points into this local table, so the table has to outlive the loop and the label
    // lookup after it.
    const auto table = mounts.mountPoints();
    for (const auto& mount : table) {
        const auto top = platform::files::standardized(mount.path);
        // Depth is the number of components: "/" counts 1 and "/home" counts 2, so for /home/ann
        // the mount at /home wins.
        const auto size = static_cast<std::size_t>(std::distance(top.begin(), top.end()));
        // Of two mounts at one place the later one is what the path reaches.
        if (holds(top, folder) && (deepest == nullptr || size >= depth)) {
            deepest = &mount;
            depth = size;
        }
    }
    if (deepest == nullptr) {
        return std::nullopt;
    }
    if (deepest->label && !deepest->label->empty()) {
        return deepest->label;
    }
    return platform::files::standardized(deepest->path).string();
}

// A plain cast of a count above the signed maximum would come out negative; such a count becomes
// the maximum instead.
std::int64_t clampedBytes(std::uint64_t bytes) {
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(bytes, limit));
}

} // namespace

std::optional<CleanerDiskSpace> CleanerDiskSpace::read(const fs::path& at,
                                                       const platform::MountTable& mounts) {
    const auto capacity = platform::files::volumeCapacity(at);
    if (!capacity || capacity->totalBytes < 1) {
        return std::nullopt;
    }
    CleanerDiskSpace space;
    space.total = clampedBytes(capacity->totalBytes);
    space.available = std::min(clampedBytes(capacity->availableBytes), space.total);
    space.name = volumeName(at, mounts);
    return space;
}

CleanerDiskSpace::Arcs CleanerDiskSpace::arcs(std::int64_t recoverable, std::int64_t selected) const {
    if (total <= 0) {
        return {};
    }
    // With total 100, available 40, recoverable 30 and selected 10, used is 60 and the shares are
    // 0.3, 0.1 and 0.2. They add up to the used share, 0.6, because each value is cut to the one
    // before it.
    const std::int64_t used = std::max<std::int64_t>(total - std::max<std::int64_t>(available, 0), 0);
    const std::int64_t r = std::clamp<std::int64_t>(recoverable, 0, used);
    const std::int64_t s = std::clamp<std::int64_t>(selected, 0, r);
    const auto whole = static_cast<double>(total);
    return {static_cast<double>(used - r) / whole, static_cast<double>(s) / whole,
            static_cast<double>(r - s) / whole};
}
