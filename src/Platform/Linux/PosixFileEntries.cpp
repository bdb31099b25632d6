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

EntryStatus failed(int error) {
    EntryStatus out;
    out.kind = (error == ENOENT || error == ENOTDIR) ? EntryKind::Missing : EntryKind::Unreadable;
    out.error = error;
    return out;
}

// statx tells the mount too; a kernel without it still answers fstatat.
EntryStatus statusAt(int dirfd, const char* name, int flags) {
    struct statx sx {};
    if (::statx(dirfd, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_MNT_ID,
                &sx) == 0) {
        EntryStatus out;
        out.kind = kindOf(sx.stx_mode);
        out.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
        out.inode = sx.stx_ino;
        if ((sx.stx_mask & STATX_MNT_ID) != 0) {
            out.mountID = sx.stx_mnt_id;
        }
        return out;
    }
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
    return out;
}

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
    return path.is_absolute() && ::stat(path.c_str(), &st) == 0;
}

std::optional<fs::path> PosixFileEntries::resolved(const fs::path& path) const {
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    // The longest part that exists is resolved; the rest cannot hold a link.
    const fs::path normal = path.lexically_normal();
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
        if (!existing.has_relative_path()) {
            return std::nullopt;
        }
        auto name = existing.filename();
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
    return statusAt(descriptorOf(folder), "", AT_EMPTY_PATH);
}

EntryStatus PosixFileEntries::status(const Folder& parent, const std::string& name) const {
    if (!isOneComponent(name)) {
        return failed(EINVAL);
    }
    return statusAt(descriptorOf(parent), name.c_str(), 0);
}

Expected<std::vector<std::string>> PosixFileEntries::list(const Folder& folder) const {
    // A descriptor of its own: closedir closes it, and reading moves its offset.
    const int copy = ::openat(descriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return Error::fromErrno(errno);
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        const int error = errno;
        ::close(copy);
        return Error::fromErrno(error);
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        return Error::fromErrno(error);
    }
    return names;
}

Expected<void> PosixFileEntries::remove(const Folder& parent, const std::string& name, bool folder) const {
    if (!isOneComponent(name)) {
        return Error::fromErrno(EINVAL, name);
    }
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
    return ::fchmod(fd, (st.st_mode & 07777) | S_IRWXU) == 0;
}

} // namespace platform
