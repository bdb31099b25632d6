#include "Platform/Linux/InodeFileBookmarks.h"

#include <array>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'T', 'V', 'B', 'K'};
// Version 1 held the device and the inode alone; version 2 adds what tells
// a file from a later one that was given its freed inode.
constexpr std::uint8_t kVersionDeviceAndInode = 1;
constexpr std::uint8_t kVersion = 2;
constexpr std::size_t kNumberSize = 8;
constexpr std::size_t kVersion1Size = kMagic.size() + 1 + 2 * kNumberSize;
// Then one byte of flags and five numbers: birth time (seconds,
// nanoseconds), size, modification time (seconds, nanoseconds).
constexpr std::size_t kVersion2Size = kVersion1Size + 1 + 5 * kNumberSize;
constexpr std::uint8_t kHasBirthTime = 1;

struct Timestamp {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Known only where the file system records it.
    std::optional<Timestamp> birth;
    std::uint64_t size = 0;
    Timestamp modified;
};

// What a bookmark asks of a file on disk. Device and inode alone name
// whatever file holds that inode now, so a newer bookmark also wants the
// birth time or, where the file system keeps none, the size and the
// modification time.
struct Wanted {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::optional<Identity> recorded;

    bool isSameInode(std::uint64_t otherDevice, std::uint64_t otherInode) const {
        return otherDevice == device && otherInode == inode;
    }
    bool matches(const Identity& found) const {
        if (!isSameInode(found.device, found.inode)) {
            return false;
        }
        if (!recorded) {
            return true;
        }
        if (recorded->birth && found.birth) {
            return *recorded->birth == *found.birth;
        }
        return recorded->size == found.size && recorded->modified == found.modified;
    }
};

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (std::size_t i = 0; i < kNumberSize; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t numberAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = kNumberSize; i-- > 0;) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

Timestamp timestampOf(const struct statx_timestamp& time) {
    return {static_cast<std::int64_t>(time.tv_sec), time.tv_nsec};
}

// The file at `name` in the folder `folder` (AT_FDCWD: `name` is a path).
std::optional<Identity> identityAt(int folder, const char* name, bool followLink, bool* isFolder = nullptr) {
    struct statx st {};
    const int flags = (followLink ? 0 : AT_SYMLINK_NOFOLLOW) | AT_STATX_SYNC_AS_STAT;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        return std::nullopt;
    }
    if (isFolder != nullptr) {
        *isFolder = S_ISDIR(st.stx_mode);
    }
    Identity identity{
        .device = static_cast<std::uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor)),
        .inode = st.stx_ino,
        .birth = std::nullopt,
        .size = st.stx_size,
        .modified = timestampOf(st.stx_mtime),
    };
    if ((st.stx_mask & STATX_BTIME) != 0) {
        identity.birth = timestampOf(st.stx_btime);
    }
    return identity;
}

std::optional<Identity> identityOf(const fs::path& path, bool followLink) {
    return identityAt(AT_FDCWD, path.c_str(), followLink);
}

// Lists one opened folder (taking ownership of `fd`): the entry that is the
// file, and the names of the real folders in it. Stops once `budget` entries
// have been looked at.
std::optional<std::string> scanFolder(int fd, const Wanted& wanted, std::size_t& budget,
                                      std::vector<std::string>* subfolders) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (budget > 0) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        --budget;
        const bool maybeMatch = entry->d_ino == wanted.inode;
        const bool maybeFolder =
            subfolders != nullptr && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN);
        if (!maybeMatch && !maybeFolder) {
            continue;
        }
        bool isFolder = false;
        const auto identity = identityAt(::dirfd(dir), entry->d_name, false, &isFolder);
        if (!identity) {
            continue;
        }
        if (wanted.matches(*identity)) {
            found = std::string(name);
            break;
        }
        if (maybeFolder && isFolder) {
            subfolders->emplace_back(name);
        }
    }
    ::closedir(dir);
    return found;
}

// The file among the entries of `root` and of its real folders (one level
// deep, links never followed), at most kMaxScannedEntries in all.
std::optional<fs::path> findNear(const fs::path& root, const Wanted& wanted) {
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    const int rootCopy = ::dup(fd);
    std::size_t budget = InodeFileBookmarks::kMaxScannedEntries;
    std::vector<std::string> subfolders;
    if (auto name = scanFolder(fd, wanted, budget, &subfolders)) {
        if (rootCopy >= 0) {
            ::close(rootCopy);
        }
        return root / *name;
    }
    if (rootCopy < 0) {
        return std::nullopt;
    }
    std::optional<fs::path> found;
    for (const auto& sub : subfolders) {
        if (budget == 0) {
            break;
        }
        const int subFd =
            ::openat(rootCopy, sub.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (subFd < 0) {
            continue;
        }
        if (auto name = scanFolder(subFd, wanted, budget, nullptr)) {
            found = root / sub / *name;
            break;
        }
    }
    ::close(rootCopy);
    return found;
}

} // namespace

std::optional<std::vector<std::uint8_t>> InodeFileBookmarks::bookmarkData(const fs::path& url) const {
    if (!url.is_absolute()) {
        return std::nullopt;
    }
    const auto identity = identityOf(url, true);
    if (!identity) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.push_back(kVersion);
    putNumber(out, identity->device);
    putNumber(out, identity->inode);
    out.push_back(identity->birth ? kHasBirthTime : 0);
    const Timestamp birth = identity->birth.value_or(Timestamp{});
    putNumber(out, static_cast<std::uint64_t>(birth.seconds));
    putNumber(out, birth.nanoseconds);
    putNumber(out, identity->size);
    putNumber(out, static_cast<std::uint64_t>(identity->modified.seconds));
    putNumber(out, identity->modified.nanoseconds);
    const std::string& path = url.native();
    out.insert(out.end(), path.begin(), path.end());
    return out;
}

std::optional<BookmarkResolution> InodeFileBookmarks::resolve(std::span<const std::uint8_t> bookmark,
                                                              bool /*withSecurityScope*/) const {
    if (bookmark.size() <= kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bookmark.begin())) {
        return std::nullopt;
    }
    const std::uint8_t version = bookmark[kMagic.size()];
    const std::size_t headerSize = version == kVersion                 ? kVersion2Size
                                   : version == kVersionDeviceAndInode ? kVersion1Size
                                                                       : 0;
    if (headerSize == 0 || bookmark.size() <= headerSize) {
        return std::nullopt;
    }
    const std::size_t numbers = kMagic.size() + 1;
    Wanted wanted{numberAt(bookmark, numbers), numberAt(bookmark, numbers + kNumberSize), std::nullopt};
    if (version == kVersion) {
        const std::size_t flags = kVersion1Size;
        const auto number = [&](std::size_t index) {
            return numberAt(bookmark, flags + 1 + index * kNumberSize);
        };
        Identity recorded{
            .device = wanted.device,
            .inode = wanted.inode,
            .birth = std::nullopt,
            .size = number(2),
            .modified = {static_cast<std::int64_t>(number(3)), static_cast<std::uint32_t>(number(4))},
        };
        if ((bookmark[flags] & kHasBirthTime) != 0) {
            recorded.birth =
                Timestamp{static_cast<std::int64_t>(number(0)), static_cast<std::uint32_t>(number(1))};
        }
        wanted.recorded = recorded;
    }
    const std::string text(bookmark.begin() + static_cast<std::ptrdiff_t>(headerSize), bookmark.end());
    if (text.find('\0') != std::string::npos || text.front() != '/') {
        return std::nullopt;
    }
    // An older bookmark is found as it always was, and then reported stale
    // so that the caller keeps a newer one in its place.
    const bool isOld = version != kVersion;
    const fs::path recorded(text);
    if (const auto here = identityOf(recorded, true); here && wanted.matches(*here)) {
        return BookmarkResolution{recorded, isOld};
    }
    const fs::path folder = recorded.parent_path();
    if (auto found = findNear(folder, wanted)) {
        return BookmarkResolution{*found, true};
    }
    if (const fs::path parent = folder.parent_path(); parent != folder) {
        if (auto found = findNear(parent, wanted)) {
            return BookmarkResolution{*found, true};
        }
    }
    return std::nullopt;
}

bool InodeFileBookmarks::startAccessingSecurityScopedResource(const fs::path& /*url*/) {
    return false;
}

void InodeFileBookmarks::stopAccessingSecurityScopedResource(const fs::path& /*url*/) {}

} // namespace platform
