/*
 * Looks up, lists and removes file entries through system calls, reporting a symbolic link as
 * itself except in exists and resolved, which follow links. A caller opens a folder by absolute
 * path and then works from its descriptor one name at a time, so renaming a parent folder does not
 * redirect later calls. Path calls refuse relative paths, and calls that take a parent and a name
 * refuse anything but a single component. The status calls share statusAt, and both listings share
 * readEntries.
 */
#include "Platform/Linux/PosixFileEntries.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Owns its descriptor and closes it on destruction. A copy would close the same number twice,
// perhaps after the system had given it to another file, so copying is deleted.
class DescriptorFolder final : public FileEntries::Folder {
public:
    explicit DescriptorFolder(int fd) : fd(fd) {}
    ~DescriptorFolder() override { ::close(fd); }
    DescriptorFolder(const DescriptorFolder&) = delete;
    DescriptorFolder& operator=(const DescriptorFolder&) = delete;
    const int fd;
};

int descriptorOf(const FileEntries::Folder& folder) {
    // Only folders this backend opened are ever handed back to it.
    return static_cast<const DescriptorFolder&>(folder).fd;
}

// O_NOFOLLOW guards only the last component of a path. A name with a slash could pass through a
// link on the way, and ".." would climb out of the parent, so both are refused before any call
// relative to a descriptor.
bool isOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

EntryKind kindOf(unsigned mode) {
    if (S_ISLNK(mode)) {
        return EntryKind::SymbolicLink;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    if (S_ISREG(mode)) {
        return EntryKind::File;
    }
    return EntryKind::Other;
}

// ENOENT and ENOTDIR both prove that nothing is there, the latter because a component on the way
// is no folder. Other errors, such as EACCES, leave the question open and count as Unreadable.
EntryStatus failed(int error) {
    EntryStatus out;
    out.kind = (error == ENOENT || error == ENOTDIR) ? EntryKind::Missing : EntryKind::Unreadable;
    out.error = error;
    return out;
}

// 10 s and 500000000 ns give 10.5. For present-day times a double resolves about a quarter of a
// microsecond, so the last nanosecond digits are lost.
double secondsOf(std::int64_t seconds, std::int64_t nanoseconds) {
    return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9;
}

EntryKind kindOfListed(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
        return EntryKind::SymbolicLink;
    // Missing serves as a marker here: the listing did not tell the kind, and listEntries must ask
    // statusAt.
    case DT_UNKNOWN:
        return EntryKind::Missing;
    default:
        return EntryKind::Other;
    }
}

// statx tells the mount too; a kernel without it still answers fstatat.
EntryStatus statusAt(int dirfd, const char* name, int flags) {
    struct statx sx {};
    if (::statx(dirfd, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_MNT_ID,
                &sx) == 0) {
        EntryStatus out;
        out.kind = kindOf(sx.stx_mode);
        // The major number takes the high 32 bits and the minor the low ones, so 8:1 becomes
        // 0x800000001. The fstatat branch packs them the same way, which keeps device numbers
        // comparable whichever call answered.
        out.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
        out.inode = sx.stx_ino;
        // The mask tells which fields the kernel really filled in. One that is not set keeps the
        // default of EntryStatus instead of passing a zero off as a value.
        if ((sx.stx_mask & STATX_MNT_ID) != 0) {
            out.mountID = sx.stx_mnt_id;
        }
        if ((sx.stx_mask & STATX_SIZE) != 0) {
            out.size = static_cast<std::int64_t>(sx.stx_size);
        }
        if ((sx.stx_mask & STATX_MTIME) != 0) {
            out.modified = secondsOf(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
        }
        return out;
    }
    // Only ENOSYS means that the call itself is absent. Any other error is the answer about this
    // entry, and asking again through fstatat would not improve it.
    if (errno != ENOSYS) {
        return failed(errno);
    }
    struct stat st {};
    if (::fstatat(dirfd, name, &st, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
        return failed(errno);
    }
    EntryStatus out;
    out.kind = kindOf(st.st_mode);
    out.device = (static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev);
    out.inode = st.st_ino;
    out.size = static_cast<std::int64_t>(st.st_size);
    out.modified = secondsOf(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return out;
}

// Takes ownership of the descriptor on success. On a negative one it reads errno, so no other
// system call may come between the failed open and this function.
Expected<std::unique_ptr<FileEntries::Folder>> opened(int fd, const std::string& what) {
    if (fd < 0) {
        return Error::fromErrno(errno, what);
    }
    return std::unique_ptr<FileEntries::Folder>(std::make_unique<DescriptorFolder>(fd));
}

} // namespace

EntryStatus PosixFileEntries::status(const fs::path& path) const {
    if (!path.is_absolute()) {
        return failed(EINVAL);
    }
    return statusAt(AT_FDCWD, path.c_str(), 0);
}

bool PosixFileEntries::exists(const fs::path& path) const {
    struct stat st {};
    // stat follows links, so a link whose target is gone does not exist here, although status
    // reports it as a SymbolicLink.
    return path.is_absolute() && ::stat(path.c_str(), &st) == 0;
}

std::optional<fs::path> PosixFileEntries::resolved(const fs::path& path) const {
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    // The longest part that exists is resolved; the rest cannot hold a link.
    const fs::path normal = path.lexically_normal();
    // Names cut off the end, deepest first, hence the reverse walk when they are put back. With
    // /a/link leading to /b and no x in it, /a/link/x/y leaves "y", "x" here, realpath gives /b,
    // and the result is /b/x/y.
    std::vector<fs::path> rest;
    fs::path existing = normal;
    while (true) {
        char buffer[PATH_MAX];
        if (::realpath(existing.c_str(), buffer) != nullptr) {
            fs::path out(buffer);
            for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
                out /= *it;
            }
            return out.lexically_normal();
        }
        // Not even the root could be resolved, so nothing is left to cut and the loop must end.
        if (!existing.has_relative_path()) {
            return std::nullopt;
        }
        auto name = existing.filename();
        // A trailing slash gives an empty last name. Taking the parent drops just the slash, and
        // no component is recorded for it.
        if (name.empty()) {
            existing = existing.parent_path();
            continue;
        }
        rest.push_back(std::move(name));
        existing = existing.parent_path();
    }
}

Expected<std::unique_ptr<FileEntries::Folder>> PosixFileEntries::openFolder(const fs::path& path) const {
    if (!path.is_absolute()) {
        return Error::fromErrno(EINVAL, path.string());
    }
    // A link as the last component makes the open fail, as does anything that is not a folder.
    // Links earlier in the path are still followed.
    return opened(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), path.string());
}

Expected<std::unique_ptr<FileEntries::Folder>> PosixFileEntries::openFolder(const Folder& parent,
                                                                            const std::string& name) const {
    if (!isOneComponent(name)) {
        return Error::fromErrno(EINVAL, name);
    }
    return opened(
        ::openat(descriptorOf(parent), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), name);
}

EntryStatus PosixFileEntries::status(const Folder& folder) const {
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself, so the answer stays with
    // the opened folder even after it is renamed.
    return statusAt(descriptorOf(folder), "", AT_EMPTY_PATH);
}

EntryStatus PosixFileEntries::status(const Folder& parent, const std::string& name) const {
    if (!isOneComponent(name)) {
        return failed(EINVAL);
    }
    return statusAt(descriptorOf(parent), name.c_str(), 0);
}

namespace {

// Calls `each(entry)` for every entry of the folder but "." and "..".
template <class Each> Expected<void> readEntries(int folderFd, Each&& each) {
    // A descriptor of its own: closedir closes it, and reading moves its offset.
    const int copy = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return Error::fromErrno(errno);
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        // close may overwrite errno, so the cause is saved first.
        const int error = errno;
        ::close(copy);
        return Error::fromErrno(error);
    }
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call because the callback may leave a value behind, as statusAt does
    // when it fails.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))) {
            each(*entry);
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        return Error::fromErrno(error);
    }
    return {};
}

} // namespace

Expected<std::vector<std::string>> PosixFileEntries::list(const Folder& folder) const {
    std::vector<std::string> names;
    auto read =
        readEntries(descriptorOf(folder), [&](const dirent& entry) { names.emplace_back(entry.d_name); });
    if (!read) {
        return read.error();
    }
    return names;
}

Expected<std::vector<ListedEntry>> PosixFileEntries::listEntries(const Folder& folder) const {
    const int fd = descriptorOf(folder);
    std::vector<ListedEntry> entries;
    auto read = readEntries(fd, [&](const dirent& entry) {
        auto kind = kindOfListed(entry.d_type);
        if (kind == EntryKind::Missing) {
            // The file system keeps no kind in its listing: look.
            kind = statusAt(fd, entry.d_name, 0).kind;
            // The entry went away between the listing and the look, so it is left out. One that is
            // Unreadable stays in the list with that kind.
            if (kind == EntryKind::Missing) {
                return;
            }
        }
        entries.push_back(ListedEntry{entry.d_name, kind});
    });
    if (!read) {
        return read.error();
    }
    return entries;
}

Expected<void> PosixFileEntries::remove(const Folder& parent, const std::string& name, bool folder) const {
    if (!isOneComponent(name)) {
        return Error::fromErrno(EINVAL, name);
    }
    // With AT_REMOVEDIR the call acts as rmdir and takes only an empty folder; without it a folder
    // is refused. A symbolic link is removed itself, not its target.
    if (::unlinkat(descriptorOf(parent), name.c_str(), folder ? AT_REMOVEDIR : 0) != 0) {
        return Error::fromErrno(errno, name);
    }
    return {};
}

bool PosixFileEntries::makeOwnerAccessible(const Folder& folder) const {
    struct stat st {};
    const int fd = descriptorOf(folder);
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    if ((st.st_mode & S_IRWXU) == S_IRWXU) {
        return true;
    }
    // The mask drops the file type and keeps the special bits and the rights of group and others:
    // 0555 becomes 0755.
    return ::fchmod(fd, (st.st_mode & 07777) | S_IRWXU) == 0;
}

} // namespace platform
