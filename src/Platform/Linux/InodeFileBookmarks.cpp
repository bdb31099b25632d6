#include "Platform/Linux/InodeFileBookmarks.h"

#include <array>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'T', 'V', 'B', 'K'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 8 + 8;

struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t numberAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

std::optional<Identity> identityOf(const fs::path& path, bool followLink) {
    struct stat st {};
    const int rc = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0) {
        return std::nullopt;
    }
    return Identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Lists one opened folder (taking ownership of `fd`): the entry that is the
// file, and the names of the real folders in it. Stops once `budget` entries
// have been looked at.
std::optional<std::string> scanFolder(int fd, const Identity& wanted, std::size_t& budget,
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
        struct stat st {};
        const bool maybeMatch = entry->d_ino == wanted.inode;
        const bool maybeFolder =
            subfolders != nullptr && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN);
        if (!maybeMatch && !maybeFolder) {
            continue;
        }
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (static_cast<std::uint64_t>(st.st_dev) == wanted.device &&
            static_cast<std::uint64_t>(st.st_ino) == wanted.inode) {
            found = std::string(name);
            break;
        }
        if (maybeFolder && S_ISDIR(st.st_mode)) {
            subfolders->emplace_back(name);
        }
    }
    ::closedir(dir);
    return found;
}

// The file among the entries of `root` and of its real folders (one level
// deep, links never followed), at most kMaxScannedEntries in all.
std::optional<fs::path> findNear(const fs::path& root, const Identity& wanted) {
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
    const std::string& path = url.native();
    out.insert(out.end(), path.begin(), path.end());
    return out;
}

std::optional<BookmarkResolution> InodeFileBookmarks::resolve(std::span<const std::uint8_t> bookmark,
                                                              bool /*withSecurityScope*/) const {
    if (bookmark.size() <= kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bookmark.begin()) ||
        bookmark[kMagic.size()] != kVersion) {
        return std::nullopt;
    }
    const Identity wanted{numberAt(bookmark, kMagic.size() + 1), numberAt(bookmark, kMagic.size() + 9)};
    const std::string text(bookmark.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), bookmark.end());
    if (text.find('\0') != std::string::npos || text.front() != '/') {
        return std::nullopt;
    }
    const fs::path recorded(text);
    if (identityOf(recorded, true) == wanted) {
        return BookmarkResolution{recorded, false};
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
