/*
 * Moves entries into a Trash of `files/` and `info/` folders and puts them back. A move picks the
 * Trash on the entry's own volume, so that a rename is enough; it writes the record into `info/`
 * first, which claims the name, and then renames the entry into `files/`. A restore checks that
 * the path lies in such a Trash, makes the folders it has to return to, renames or, across file
 * systems, copies and deletes, and drops the record last. Both work through held folder
 * descriptors and `*at` calls, so later steps still reach the folders that were checked, even if a
 * path changes meanwhile.
 */
#include "Platform/Linux/FreedesktopTrash.h"

#include "Platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Ten bytes that every record name carries on top of the entry's name; candidateName leaves room
// for them.
constexpr std::string_view kInfoSuffix = ".trashinfo";
// Longer "extensions" are part of the name: nothing would recognise them.
constexpr std::size_t kMaxKeptExtension = 16;

// Owns one file descriptor and closes it on every way out, which lets the functions below return
// early after any failed step. -1 stands for holding none.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // Swaps instead of closing: the descriptor held before goes to `other` and is closed when that
    // one ends. In madeFolder this closes the outer folder at the end of each round, once the
    // inner one is open.
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor to the caller, so that an explicit close can report its error and the
    // destructor does not close the same number again.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A code of 0 means that no system call failed, and the error then carries just the context as its
// message.
TrashError failure(TrashError::Kind kind, int code, const std::string& context) {
    return TrashError{kind, code != 0 ? Error::fromErrno(code, context) : Error::withMessage(context)};
}

// Reads errno itself, so it has to come straight after the call that failed.
TrashError systemFailure(const std::string& context) {
    return failure(TrashError::Kind::System, errno, context);
}

std::vector<std::string> componentsOf(const fs::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path) {
        parts.push_back(part.string());
    }
    return parts;
}

// Compares whole components, not characters: "/media/usb2" is not below "/media/usb", though the
// text starts the same. A path counts as at or below itself.
bool isAtOrBelow(const fs::path& path, const fs::path& folder) {
    const auto inner = componentsOf(path);
    const auto outer = componentsOf(folder);
    return inner.size() >= outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// The existing part with its links resolved, the rest as written.
fs::path resolvedPath(const fs::path& path) {
    std::error_code error;
    auto resolved = fs::weakly_canonical(path, error);
    return error ? files::standardized(path) : resolved;
}

// The mount point holding `path`: the deepest one it lies at or below.
std::optional<fs::path> mountOf(const fs::path& path, const std::vector<MountPoint>& mounts) {
    std::optional<fs::path> deepest;
    std::size_t depth = 0;
    for (const auto& mount : mounts) {
        const auto top = files::standardized(mount.path);
        const std::size_t size = componentsOf(top).size();
        if (isAtOrBelow(path, top) && (!deepest || size > depth)) {
            deepest = top;
            depth = size;
        }
    }
    return deepest;
}

// A folder of the Trash: made owner-only when missing, then taken only when
// it is a real folder of ours (a link or another user's folder in its place
// would send the user's files where they did not mean them to go).
Expected<Descriptor, TrashError> ownFolder(int parent, const char* name, unsigned userID,
                                           TrashError::Kind refused) {
    Descriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) {
        return failure(refused, errno, name);
    }
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0) {
        return failure(refused, errno, name);
    }
    // Checked on the open descriptor, not on the name, so the folder examined is the very one that
    // is used afterwards.
    if (status.st_uid != userID) {
        return failure(refused, EPERM, name);
    }
    return folder;
}

// Tries to create first and takes EEXIST as success, so two programs making the same folder at
// once do not fail each other. Whatever stands there is then judged by ownFolder. The 0700 applies
// to a new folder; an existing one keeps its mode.
Expected<Descriptor, TrashError> trashFolder(int parent, const char* name, unsigned userID,
                                             TrashError::Kind refused) {
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) {
        return failure(refused, errno, name);
    }
    return ownFolder(parent, name, userID, refused);
}

// The path serves to tell the caller where the entry ended up; the work itself goes through the
// two descriptors.
struct TrashFolders {
    fs::path files;
    Descriptor filesFd;
    Descriptor infoFd;
};

// Only the Trash and its two subfolders are made here; the folder holding the Trash must exist
// already. Links are followed on the way to that folder but refused from the Trash downwards.
// `refused` is the kind reported for any failure, so a volume that cannot be written to shows up
// as having no Trash.
Expected<TrashFolders, TrashError> openTrash(const fs::path& trash, unsigned userID,
                                             TrashError::Kind refused) {
    Descriptor top(::open(trash.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.valid()) {
        return failure(refused, errno, trash.parent_path().string());
    }
    auto folder = trashFolder(top.get(), trash.filename().c_str(), userID, refused);
    if (!folder) {
        return folder.error();
    }
    auto filesFd = trashFolder(folder->get(), "files", userID, refused);
    if (!filesFd) {
        return filesFd.error();
    }
    auto infoFd = trashFolder(folder->get(), "info", userID, refused);
    if (!infoFd) {
        return infoFd.error();
    }
    return TrashFolders{trash / "files", std::move(filesFd.value()), std::move(infoFd.value())};
}

// Renames without replacing: on a file system that cannot promise that, the
// name is looked at first (a tiny window, but a record of ours already holds
// the name against any program that follows the rules).
int renameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two codes mean that the file system or the kernel lacks the flag. Any other code, such
    // as EEXIST or EXDEV, is a real answer about this rename and goes back to the caller, who acts
    // on it.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    struct stat status {};
    if (::fstatat(toFolder, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return EEXIST;
    }
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in a held folder, "." and ".." left out; errno on failure.
int namesIn(int folder, std::vector<std::string>& names) {
    // closedir closes the descriptor its stream was opened on, so the stream gets a duplicate and
    // the caller's folder stays open. The two share one read position, so a second listing through
    // the same descriptor would start where this one ended.
    const int copy = ::dup(folder);
    if (copy < 0) {
        return errno;
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        const int code = errno;
        ::close(copy);
        return code;
    }
    // readdir returns null both at the end and on an error; only errno tells them apart, and it
    // has to be 0 beforehand for that.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    // Kept before closedir, which may change errno.
    const int code = errno;
    ::closedir(dir);
    return code;
}

// The folder at the absolute `folder`, entered from the root one name at a
// time and made where missing: a link anywhere on the way is refused, so
// nothing is put back through a link planted since the entry left.
Expected<Descriptor, TrashError> madeFolder(const fs::path& folder) {
    Descriptor current(::open("/", kFolderFlags));
    if (!current.valid()) {
        return systemFailure("/");
    }
    for (const auto& part : folder.relative_path()) {
        const std::string name = part.string();
        // A trailing slash yields an empty last component.
        if (name.empty()) {
            continue;
        }
        Descriptor next(::openat(current.get(), name.c_str(), kFolderFlags));
        if (!next.valid() && errno == ENOENT) {
            // EEXIST means that someone else made the folder in between; the second open below
            // then decides whether it can be used. The mode 0777 is narrowed by the process's
            // umask, as for any ordinary new folder.
            if (::mkdirat(current.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                return systemFailure(name);
            }
            next = Descriptor(::openat(current.get(), name.c_str(), kFolderFlags));
        }
        if (!next.valid()) {
            return systemFailure(name);
        }
        current = std::move(next);
    }
    return current;
}

// Copies one regular file with its mode and times. `seen` is what copyTree found under the name
// before it was opened here, and `made` turns true once the target exists, so that the caller
// knows there is something to remove after a failure.
int copyFile(int fromFolder, const std::string& from, int toFolder, const std::string& to,
             const struct stat& seen, bool& made) {
    Descriptor source(::openat(fromFolder, from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!source.valid()) {
        return errno;
    }
    struct stat status {};
    if (::fstat(source.get(), &status) != 0) {
        return errno;
    }
    // Device and inode together identify a file: if they differ, the name was given to another
    // file between the look and the open, and that one is not copied in its place.
    if (!S_ISREG(status.st_mode) || status.st_ino != seen.st_ino || status.st_dev != seen.st_dev) {
        return EAGAIN;
    }
    // O_EXCL makes an existing target fail with EEXIST while `made` is still false, so the
    // caller's cleanup does not delete a file that was there before. The content stays private to
    // the owner until the real mode is set at the end.
    Descriptor target(
        ::openat(toFolder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.valid()) {
        return errno;
    }
    made = true;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t count = ::read(source.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break;
        }
        if (!files::writeAll(target.get(),
                             std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
            return errno != 0 ? errno : EIO;
        }
    }
    // Set after the last write, since writing changes the modification time and can clear the
    // set-user-ID and set-group-ID bits.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (::fchmod(target.get(), status.st_mode & 07777) != 0 || ::futimens(target.get(), times) != 0) {
        return errno;
    }
    // Closed by hand because some file systems report a failed write only here; a copy that failed
    // this way must not count as done, as the one in the Trash is deleted next.
    return ::close(target.release()) == 0 ? 0 : errno;
}

// Copies the entry `from` as `to`, never following a link; errno of the
// first failure. `made` says whether anything of it was created at `to`.
int copyTree(int fromFolder, const std::string& from, int toFolder, const std::string& to, int depth,
             bool& made) {
    made = false;
    struct stat status {};
    if (::fstatat(fromFolder, from.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno;
    }
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    if (S_ISREG(status.st_mode)) {
        return copyFile(fromFolder, from, toFolder, to, status, made);
    }
    if (S_ISLNK(status.st_mode)) {
        // One byte more than the size reported, for the final zero. A size of 0 is not relied on,
        // and PATH_MAX is used instead. If the whole buffer comes back filled, the link may have
        // grown since and its target may be cut off, hence the refusal below.
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) +
                                 1);
        const ssize_t length = ::readlinkat(fromFolder, from.c_str(), target.data(), target.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) >= target.size()) {
            return ENAMETOOLONG;
        }
        target[static_cast<std::size_t>(length)] = '\0';
        if (::symlinkat(target.data(), toFolder, to.c_str()) != 0) {
            return errno;
        }
        made = true;
        return ::utimensat(toFolder, to.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    }
    // Pipes, sockets and devices cannot be copied by their content, so one of them anywhere in the
    // tree fails the whole copy.
    if (!S_ISDIR(status.st_mode)) {
        return EOPNOTSUPP;
    }
    // Each level keeps two folders open while its children are copied, so the limit bounds both
    // the descriptors and the stack. The entry itself is at depth 0.
    if (depth >= FreedesktopTrash::kMaxCopyDepth) {
        return ELOOP;
    }
    Descriptor source(::openat(fromFolder, from.c_str(), kFolderFlags));
    if (!source.valid()) {
        return errno;
    }
    // Owner-only and writable at first, so that even a folder whose own mode forbids writing can
    // be filled; it gets that mode after its children. A folder already at `to` fails here rather
    // than being merged into.
    if (::mkdirat(toFolder, to.c_str(), 0700) != 0) {
        return errno;
    }
    made = true;
    Descriptor target(::openat(toFolder, to.c_str(), kFolderFlags));
    if (!target.valid()) {
        return errno;
    }
    std::vector<std::string> names;
    if (const int listed = namesIn(source.get(), names); listed != 0) {
        return listed;
    }
    for (const auto& name : names) {
        // What a child made needs no report of its own: this folder's `made` is already true, and
        // the caller that cleans up removes the whole tree.
        bool inner = false;
        if (const int copied = copyTree(source.get(), name, target.get(), name, depth + 1, inner);
            copied != 0) {
            return copied;
        }
    }
    // Comes after the children because each entry created inside renews the folder's modification
    // time.
    if (::fchmod(target.get(), status.st_mode & 07777) != 0 || ::futimens(target.get(), times) != 0) {
        return errno;
    }
    return 0;
}

// Removes the entry `name` and what it holds, a link as a link; errno of the
// first failure (what could go went).
int removeTree(int folder, const std::string& name, int depth) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // An entry that is already gone counts as removed.
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
    }
    if (depth >= FreedesktopTrash::kMaxCopyDepth) {
        return ELOOP;
    }
    Descriptor inner(::openat(folder, name.c_str(), kFolderFlags));
    if (!inner.valid()) {
        return errno;
    }
    std::vector<std::string> names;
    // A failure is remembered but does not stop the loop, so the other children are still removed.
    // The folder itself is then left, as it would not be empty.
    int first = namesIn(inner.get(), names);
    for (const auto& child : names) {
        const int removed = removeTree(inner.get(), child, depth + 1);
        if (first == 0) {
            first = removed;
        }
    }
    if (first != 0) {
        return first;
    }
    return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// The longest start of `text` of at most `bytes` bytes that ends between
// characters.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it stands
    // before a first byte. "aé" is 61 C3 A9: with a limit of 2 the byte after the cut is A9, the
    // cut moves to 1, and "a" is left.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace

FreedesktopTrash::FreedesktopTrash(fs::path dataHome, const MountTable& mounts, unsigned userID)
    : dataHome_(std::move(dataHome)), mounts_(mounts), userID_(userID) {}

// Works on bytes, not characters, and keeps "/" so that the path stays readable: "/my é" becomes
// "/my%20%C3%A9". A line break in a name is encoded too, so it cannot start a new line in the
// record.
std::string FreedesktopTrash::percentEncoded(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

// The date is local time without a zone, such as 2024-03-09T14:05:00. The path comes in as it
// should be recorded, absolute or relative to the volume; moveToTrash decides which.
std::string FreedesktopTrash::infoText(const std::string& originalPath, std::time_t deletedAt) {
    std::tm local{};
    ::localtime_r(&deletedAt, &local);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + percentEncoded(originalPath) + "\nDeletionDate=" + date + "\n";
}

// The first attempt keeps the name if it fits, and later ones put their number before the
// extension: "report.txt" becomes "report.2.txt". A name like ".profile" has no extension by the
// rules of std::filesystem and becomes ".profile.2".
std::string FreedesktopTrash::candidateName(const std::string& name, int attempt) {
    const fs::path asPath(name);
    std::string extension = asPath.extension().string();
    std::string stem = asPath.stem().string();
    // The size includes the dot, so at most 15 characters after it are kept as an extension.
    if (extension.size() > kMaxKeptExtension) {
        stem = name;
        extension.clear();
    }
    const std::string number = attempt > 1 ? "." + std::to_string(attempt) : std::string();
    // The record's name has to fit into NAME_MAX, so the entry's may take 255 - 10 = 245 bytes.
    // With ".txt" on the second attempt, number and extension take 2 + 4 = 6, and the stem is cut
    // to at most 239. Only the stem is shortened, so the number survives and each attempt gives a
    // different name.
    const std::size_t budget = NAME_MAX - kInfoSuffix.size();
    const std::size_t fixed = number.size() + extension.size();
    if (stem.size() + fixed > budget) {
        stem = utf8Prefix(stem, budget > fixed ? budget - fixed : 0);
    }
    return stem + number + extension;
}

// Returns the entry's new path in `files/`. The entry is not copied: if it cannot be renamed into
// the Trash chosen for it, the call fails and the entry stays where it was.
Expected<fs::path, TrashError> FreedesktopTrash::moveToTrash(const fs::path& path) {
    if (!path.is_absolute()) {
        return failure(TrashError::Kind::System, EINVAL, path.string());
    }
    const fs::path item = files::standardized(path);
    const std::string name = item.filename().string();
    if (name.empty() || name == "." || name == "..") {
        return failure(TrashError::Kind::System, EINVAL, item.string());
    }
    // Held until the rename, so the entry that is looked at and the one that is moved are taken
    // from the same folder.
    Descriptor parent(::open(item.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid()) {
        return failure(errno == ENOENT ? TrashError::Kind::NotFound : TrashError::Kind::System, errno,
                       item.parent_path().string());
    }
    struct stat status {};
    // The entry itself is looked at, not what it links to, so a link whose target is gone can be
    // trashed as well.
    if (::fstatat(parent.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return failure(errno == ENOENT ? TrashError::Kind::NotFound : TrashError::Kind::System, errno,
                       item.string());
    }

    // Where the entry really is, links of its folders resolved, which is
    // also what the record says it came from.
    const fs::path original = resolvedPath(item.parent_path()) / name;
    const fs::path homeTrash = resolvedPath(dataHome_) / "Trash";
    const auto mounts = mounts_.mountPoints();
    const auto itemMount = mountOf(original.parent_path(), mounts);
    // An entry on no known mount is tried with the home Trash; should that be another file system
    // after all, the rename reports EXDEV. On a volume at "/media/usb", user 1000 gets
    // "/media/usb/.Trash-1000".
    const bool onHomeVolume = !itemMount || itemMount == mountOf(homeTrash, mounts);
    const fs::path trash = onHomeVolume ? homeTrash : *itemMount / (".Trash-" + std::to_string(userID_));
    // Neither a Trash nor what holds one can go into it.
    if (isAtOrBelow(original, trash) || isAtOrBelow(trash, original) ||
        (!onHomeVolume && isAtOrBelow(original, *itemMount / ".Trash"))) {
        return failure(TrashError::Kind::InTrash, 0, original.string());
    }
    if (onHomeVolume) {
        // openTrash does not create the folder above the Trash, and a new account may not have its
        // data folder yet. A volume's top exists by being mounted.
        if (auto made = files::createFolders(dataHome_); !made) {
            return TrashError{TrashError::Kind::System, made.error()};
        }
    }
    auto folders = openTrash(trash, userID_,
                             onHomeVolume ? TrashError::Kind::System : TrashError::Kind::NoTrashOnVolume);
    if (!folders) {
        return folders.error();
    }
    // A record in the home Trash names its entry absolutely; one in a
    // volume's Trash relative to the volume's top, so that it still leads
    // home when the volume is mounted somewhere else next time.
    const std::string recorded =
        onHomeVolume ? original.string() : original.lexically_relative(*itemMount).string();
    const std::string text = infoText(recorded, std::time(nullptr));

    // Each round claims a name by creating its record with O_EXCL, then moves the entry. A name
    // taken in either folder leads to the next number, up to kMaxNameAttempts.
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string candidate = candidateName(name, attempt);
        const std::string infoName = candidate + std::string(kInfoSuffix);
        Descriptor info(::openat(folders->infoFd.get(), infoName.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!info.valid()) {
            // Another entry, or another program at this moment, holds this name.
            if (errno == EEXIST) {
                continue;
            }
            return systemFailure(infoName);
        }
        const bool written = files::writeAll(info.get(), text);
        int writeError = written ? 0 : errno;
        // A write error may surface only at the close. The first error is the one kept, and a
        // record that may be incomplete is deleted before the entry has been touched.
        if (::close(info.release()) != 0 && writeError == 0) {
            writeError = errno;
        }
        if (writeError != 0 || !written) {
            ::unlinkat(folders->infoFd.get(), infoName.c_str(), 0);
            return failure(TrashError::Kind::System, writeError != 0 ? writeError : EIO, infoName);
        }
        const int renamed = renameWithoutReplacing(parent.get(), name, folders->filesFd.get(), candidate);
        if (renamed == 0) {
            return folders->files / candidate;
        }
        ::unlinkat(folders->infoFd.get(), infoName.c_str(), 0);
        // `files/` holds an entry of this name that has no record. The record just written was
        // taken back above, so it does not end up describing that other entry.
        if (renamed == EEXIST || renamed == ENOTEMPTY) {
            continue;
        }
        switch (renamed) {
        case ENOENT:
            return failure(TrashError::Kind::NotFound, renamed, item.string());
        // The mount table put both on one volume, but the kernel does not rename between them, as
        // can happen with bind mounts.
        case EXDEV:
            return failure(TrashError::Kind::NoTrashOnVolume, renamed, item.string());
        default:
            return failure(TrashError::Kind::System, renamed, item.string());
        }
    }
    return failure(TrashError::Kind::System, EEXIST, name);
}

// `inTrash` is a path as returned by moveToTrash, and `original` has to be absolute: a path
// recorded relative to a volume must be joined to its mount point first. Something already at
// `original` is not overwritten; the call then fails and the entry stays in the Trash.
Expected<void, TrashError> FreedesktopTrash::restore(const fs::path& inTrash, const fs::path& original) {
    if (!inTrash.is_absolute() || !original.is_absolute()) {
        return failure(TrashError::Kind::System, EINVAL, inTrash.string());
    }
    const fs::path item = files::standardized(inTrash);
    const fs::path target = files::standardized(original);
    const std::string name = item.filename().string();
    const std::string leaf = target.filename().string();
    for (const auto& part : {name, leaf}) {
        if (part.empty() || part == "." || part == "..") {
            return failure(TrashError::Kind::System, EINVAL, item.string());
        }
    }
    // Only what lies directly in `files/` of a Trash of ours comes back: any
    // other path would make this a move of anything anywhere.
    const fs::path trash = item.parent_path().parent_path();
    // moveToTrash returns paths below the resolved data folder; the second form accepts the same
    // Trash written through a link.
    bool ours =
        trash == resolvedPath(dataHome_) / "Trash" || trash == files::standardized(dataHome_) / "Trash";
    for (const auto& mount : mounts_.mountPoints()) {
        ours = ours || trash == files::standardized(mount.path) / (".Trash-" + std::to_string(userID_));
    }
    ours = ours && item.parent_path().filename() == "files";
    if (!ours) {
        return failure(TrashError::Kind::System, EINVAL, item.string());
    }
    Descriptor top(::open(trash.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.valid()) {
        return failure(errno == ENOENT ? TrashError::Kind::NotFound : TrashError::Kind::System, errno,
                       trash.parent_path().string());
    }
    // ownFolder rather than trashFolder: a restore has no reason to create a Trash that is
    // missing.
    auto folder = ownFolder(top.get(), trash.filename().c_str(), userID_, TrashError::Kind::System);
    if (!folder) {
        return folder.error();
    }
    auto filesFd = ownFolder(folder->get(), "files", userID_, TrashError::Kind::System);
    if (!filesFd) {
        return filesFd.error();
    }
    struct stat status {};
    // Looked up before the target's folders are made, so that a missing entry does not leave empty
    // folders behind.
    if (::fstatat(filesFd->get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return failure(errno == ENOENT ? TrashError::Kind::NotFound : TrashError::Kind::System, errno,
                       item.string());
    }
    auto parent = madeFolder(target.parent_path());
    if (!parent) {
        return parent.error();
    }
    int renamed = renameWithoutReplacing(filesFd->get(), name, parent->get(), leaf);
    bool copyLeftInTrash = false;
    // The place to return to may be on another file system now, for example when a different
    // volume is mounted there. The copy must be complete before anything is taken from the Trash.
    if (renamed == EXDEV) {
        bool made = false;
        renamed = copyTree(filesFd->get(), name, parent->get(), leaf, 0, made);
        // `made` is false when the target already existed, and that entry must not be deleted as
        // if it were a failed copy.
        if (renamed != 0 && made) {
            // Half an entry at its place would pass for the whole one.
            removeTree(parent->get(), leaf, 0);
        }
        if (renamed == 0) {
            // A failure here does not fail the restore, because the whole entry is back at its
            // place by now.
            copyLeftInTrash = removeTree(filesFd->get(), name, 0) != 0;
        }
    }
    if (renamed != 0) {
        return failure(renamed == ENOENT ? TrashError::Kind::NotFound : TrashError::Kind::System, renamed,
                       target.string());
    }
    // A copy that could not be taken out of the Trash keeps its record, so
    // that what is left there still says where it belongs.
    if (!copyLeftInTrash) {
        // The entry is already restored, so a record that cannot be reached or removed is not
        // reported.
        if (auto info = ownFolder(folder->get(), "info", userID_, TrashError::Kind::System); info) {
            ::unlinkat(info->get(), (name + std::string(kInfoSuffix)).c_str(), 0);
        }
    }
    return {};
}

} // namespace platform
