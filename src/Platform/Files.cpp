/*
 * Reads, writes, renames and removes files through POSIX calls and reports failures as values. A
 * save through saveStoredFile finds the real target behind links, writes a temporary beside it,
 * renames that into place and then tells the observer. removeStaleTemporaries clears what a killed
 * save left behind; it relies on the writers' name pattern and on the lock they take on the
 * temporary. OwnFolder does similar work relative to a held descriptor, so a folder swapped in
 * under the same path does not redirect it. The save observer is shared between threads and kept
 * under a mutex.
 */
#include "Platform/Files.h"

#include "Platform/Identifiers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

// With the context "a.json" and ENOENT the message reads "a.json: No such file or directory"; an
// empty context leaves the system's text alone.
Error Error::fromErrno(int errnoValue, std::string context) {
    std::string message = std::strerror(errnoValue);
    if (!context.empty()) {
        message = context + ": " + message;
    }
    return Error{errnoValue, std::move(message)};
}

} // namespace platform

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out.
class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Two owners would close the same number twice, and the second close could hit a descriptor
    // opened in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Why opening `name` failed: it is not there, or it is and cannot be read.
ReadError openFailure(const std::string& name) {
    // Taken before anything else, since building the message may change errno. ENOTDIR counts as
    // missing too: a part of the path before the last is not a folder, so nothing can exist below
    // it.
    const int e = errno;
    const bool missing = e == ENOENT || e == ENOTDIR;
    return ReadError{missing ? ReadFailure::NotFound : ReadFailure::Unreadable, Error::fromErrno(e, name)};
}

// Reads the opened `fd` to its end if it is a regular file of at most
// `limit` bytes.
Expected<std::string, ReadError> readOpened(const FileDescriptor& fd, const std::string& name,
                                            std::size_t limit) {
    struct stat st {};
    // Asks the descriptor and not the path, so the kind checked is that of the very file being
    // read.
    if (::fstat(fd.get(), &st) != 0) {
        return ReadError{ReadFailure::Unreadable, Error::fromErrno(errno, name)};
    }
    if (S_ISDIR(st.st_mode)) {
        return ReadError{ReadFailure::Folder, Error{EISDIR, name + ": is a folder"}};
    }
    if (!S_ISREG(st.st_mode)) {
        return ReadError{ReadFailure::NotRegularFile, Error::withMessage(name + ": not a regular file")};
    }
    // The size fstat gives only sizes the first buffer: /proc and /sys report 0 or 4096.
    std::string out;
    out.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReadError{ReadFailure::Unreadable, Error::fromErrno(errno, name)};
        }
        if (n == 0) {
            break;
        }
        // Counts the bytes really read, so a file that grows after fstat is still held to the
        // limit. Exactly `limit` bytes pass: with a limit of 10, ten bytes are returned, while an
        // eleventh fails the whole read instead of cutting the content short.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            return ReadError{ReadFailure::TooLarge,
                             Error::withMessage(name + ": file exceeds the size limit")};
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

} // namespace

Expected<std::string, ReadError> readFile(const fs::path& path, std::size_t limit) {
    const auto name = path.filename().string();
    // Without O_NONBLOCK a FIFO in the file's place holds open() until some
    // writer comes, past the signal that asks the program to quit; O_NOCTTY
    // keeps a terminal there from becoming ours.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return openFailure(name);
    }
    return readOpened(fd, name, limit);
}

namespace {

constexpr char kSuffixChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 8;

std::string temporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

// The sweep deletes files by this test, so length and alphabet must both fit. For "a.json",
// ".a.json.tmp-k3x9q0ab" matches and ".a.json.tmp-backup" does not, having six characters after
// the prefix. Change it together with randomSuffix, or leftovers are no longer found.
bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) {
        return false;
    }
    // One less than the array's size, so that the closing NUL is not an allowed character.
    const std::string_view chars(kSuffixChars, sizeof kSuffixChars - 1);
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [&](char c) { return chars.find(c) != std::string_view::npos; });
}

std::string randomSuffix() {
    // One generator per thread needs no lock. Uniqueness does not rest on it: O_EXCL in the
    // callers refuses a name that is taken.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string s(kSuffixLength, 'x');
    for (auto& c : s) {
        c = kSuffixChars[rng() % (sizeof kSuffixChars - 1)];
    }
    return s;
}

} // namespace

// write may take fewer bytes than offered, so what it took is dropped from the front and the rest
// is offered again. A result of 0 for a non-empty rest counts as failure, or the loop might never
// end.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Readers of `path` see the old content or the new, never a mixture, because rename swaps the name
// in one step. A link at `path` would itself be replaced; writeStoredFile avoids that by passing
// the result of writeTarget.
Expected<void> writeFileAtomically(const fs::path& path, std::string_view bytes, unsigned permissions) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temp;
    int fd = -1;
    // Only a taken name (EEXIST) is worth another suffix; any other error would come back with
    // every name, so it ends the loop at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary lies in the target's own folder because rename cannot cross file systems.
        temp = dir / (temporaryPrefix(path) + randomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 07777);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Error::fromErrno(errno, path.filename().string());
    }
    // Held until the temporary has its final name: the sweep of leftovers at
    // load tells a save in progress (in any process) from one that was killed.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, permissions & 07777);
    // The chain stops at the first failure, so the rename happens only once all bytes are written
    // and flushed. Renamed earlier, the final name could point at incomplete content after a
    // crash.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept before close and unlink, which may overwrite errno.
        const int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Error::fromErrno(e, path.filename().string());
    }
    // fsync has already reported any write error; the file is in place.
    ::close(fd);
    // Make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

// A file goes only if its name, type, owner, age and a free lock all agree; one that fails a test
// is skipped. An unreadable folder ends the sweep without an error, with the count reached so far.
std::size_t removeStaleTemporaries(const fs::path& stored, std::chrono::seconds minimumAge) {
    // A save through a link writes beside its target, so that is where a killed one left its temporary.
    const auto resolved = writeTarget(stored);
    const fs::path file = resolved ? *resolved : stored;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(file);
    // The wall clock, because file times are compared with it. With a minimum age of 60 seconds, a
    // file changed 59 seconds ago is kept and one changed 60 seconds ago goes on to the next
    // checks.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!isTemporaryOf(candidate.filename().string(), prefix)) {
            continue;
        }
        struct stat seen {};
        // lstat does not follow links, so a link with a fitting name is passed over.
        if (::lstat(candidate.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid()) {
            continue;
        }
        // A save that was just opened may not hold its lock yet.
        if (now.tv_sec - seen.st_mtim.tv_sec < minimumAge.count()) {
            continue;
        }
        const FileDescriptor fd(::open(candidate.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened {};
        // Device and inode must be those lstat saw, or the checks above were made on another file.
        // LOCK_NB skips a temporary whose writer still holds the lock instead of waiting for it.
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || opened.st_dev != seen.st_dev ||
            opened.st_ino != seen.st_ino || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // Still the same file under that name now that we hold its lock.
        struct stat again {};
        if (::lstat(candidate.c_str(), &again) == 0 && again.st_dev == opened.st_dev &&
            again.st_ino == opened.st_ino && ::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

// Follows links one at a time, so a link to a file that does not exist yet still yields a path to
// write to. Only the last component is examined; links among the parent folders are left to the
// kernel. A path that is no link, or that lstat cannot look at, comes back as it is.
Expected<fs::path> writeTarget(const fs::path& path) {
    // The kernel's own bound on links followed in one lookup.
    constexpr int kMaxLinks = 40;
    fs::path current = path;
    // Hops 0 to 40 look at 41 paths, so a chain of 40 links ending in a file still resolves, and a
    // loop of links ends in ELOOP.
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            return Error{ec.value(), path.filename().string() + ": " + ec.message()};
        }
        // A relative link counts from the folder holding it: /home/a/x.json pointing to
        // ../b/y.json gives /home/a/../b/y.json. The ".." is left for the kernel, which resolves
        // it correctly even if /home/a is a link.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return Error::fromErrno(ELOOP, path.filename().string());
}

namespace {

// Built on first use, so a save made while other static objects are still being constructed finds
// the lock ready.
std::mutex& saveObserverLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const StoredFileSaveObserver>& saveObserver() {
    static std::shared_ptr<const StoredFileSaveObserver> observer;
    return observer;
}

Expected<void> writeStoredFile(const fs::path& path, std::string_view bytes) {
    auto target = writeTarget(path);
    if (!target) {
        return target.error();
    }
    // Equal paths mean that no link was followed; only then are missing parent folders made. A
    // link into a folder that does not exist makes the write fail instead.
    if (*target == path) {
        if (auto folders = createFolders(path.parent_path()); !folders) {
            return folders.error();
        }
    }
    return writeFileAtomically(*target, bytes, 0600);
}

} // namespace

// An empty function removes the observer. A save already running may still call the previous one,
// having copied the pointer.
void observeStoredFileSaves(StoredFileSaveObserver observer) {
    auto next = observer ? std::make_shared<const StoredFileSaveObserver>(std::move(observer)) : nullptr;
    std::lock_guard lock(saveObserverLock());
    saveObserver() = std::move(next);
}

Expected<void> saveStoredFile(const fs::path& path, std::string_view bytes) {
    auto written = writeStoredFile(path, bytes);
    std::shared_ptr<const StoredFileSaveObserver> observer;
    {
        // Only the pointer is copied under the lock. The observer then runs unlocked, so it may
        // set another observer without deadlock, and the copy keeps it alive if another thread
        // replaces it meanwhile.
        std::lock_guard lock(saveObserverLock());
        observer = saveObserver();
    }
    // Failure is reported as well as success, which passes null. The error belongs to the local
    // result, so the observer must not keep the pointer after it returns.
    if (observer) {
        (*observer)(path, written ? nullptr : &written.error());
    }
    return written;
}

// Renames the entry within its folder, so its content is kept: "a.json" becomes "a.json.corrupt-"
// and the stamp. A link is moved itself, while its target stays.
Expected<fs::path> setAside(const fs::path& path, double secondsSince2001) {
    const auto name = path.filename().string();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return Error::fromErrno(errno, name);
    }
    if (S_ISDIR(st.st_mode)) {
        return Error{EISDIR, name + ": is a folder; it stays where it is"};
    }
    const auto destination = path.parent_path() / (name + ".corrupt-" + setAsideStamp(secondsSince2001));
    // rename would silently replace a file there, so a name already taken is an error.
    if (entryExists(destination)) {
        return Error::fromErrno(EEXIST, destination.filename().string());
    }
    if (::rename(path.c_str(), destination.c_str()) != 0) {
        return Error::fromErrno(errno, name);
    }
    return destination;
}

// Climbs until it meets an existing folder, then creates the missing ones from the outside in. For
// /a/b/c with only /a present, the list holds c then b and is walked backwards. Folders that
// already exist keep their mode; an empty path succeeds with nothing to do.
Expected<void> createFolders(const fs::path& path) {
    std::vector<fs::path> missing;
    for (fs::path p = path; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return Error::fromErrno(ENOTDIR, p.string());
            }
            break;
        }
        missing.push_back(p);
        // The root is its own parent, so without this stop a failing stat there would loop
        // forever. Relative paths end when the parent becomes empty.
        if (p == p.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            // Made meanwhile by someone else: theirs, so its mode stays.
            struct stat st {};
            if (errno == EEXIST && ::stat(it->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                continue;
            }
            return Error::fromErrno(errno, it->string());
        }
        // The umask may have taken the owner's own bits.
        const FileDescriptor fd(::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() >= 0) {
            ::fchmod(fd.get(), 0700);
        }
    }
    return {};
}

bool setPermissions(const fs::path& path, unsigned permissions) {
    return ::chmod(path.c_str(), permissions & 07777) == 0;
}

// Follows links. The mask drops the file type and keeps the permission, setuid, setgid and sticky
// bits: a mode of 0100644 gives 0644.
std::optional<unsigned> permissionsOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(st.st_mode & 07777);
}

std::optional<VolumeCapacity> volumeCapacity(const fs::path& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    // Block counts are in units of f_frsize, with f_bsize used only when that is 0: 1000 blocks of
    // 4096 give 4096000 bytes. The counts are widened before multiplying so the product is
    // computed in 64 bits. f_bavail leaves out blocks reserved for privileged users.
    const auto unit = static_cast<std::uint64_t>(st.f_frsize != 0 ? st.f_frsize : st.f_bsize);
    return VolumeCapacity{static_cast<std::uint64_t>(st.f_blocks) * unit,
                          static_cast<std::uint64_t>(st.f_bavail) * unit};
}

// lstat makes a dangling link count as present: its name is taken.
bool entryExists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// access checks with the real user ID, not the effective one. A folder that may be searched also
// passes.
bool isExecutableByUser(const fs::path& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

// A link is refused even if it leads to a folder of ours, since lstat describes the link itself.
bool isPrivateDirectoryCandidate(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::optional<fs::path> makePrivateDirectory(const fs::path& parent, const std::string& name) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    const fs::path wanted = parent / name;
    // An existing entry is accepted only as a real folder of this user. A file, a link or another
    // user's folder under that name leads to the fallback below.
    if (::mkdir(wanted.c_str(), 0700) == 0 || (errno == EEXIST && isPrivateDirectoryCandidate(wanted))) {
        if (isPrivateDirectoryCandidate(wanted)) {
            ::chmod(wanted.c_str(), 0700);
            return wanted;
        }
    }
    // mkdtemp fills in the six X's in place and creates the folder with mode 0700. The name then
    // differs from the one asked for, so callers must use the returned path.
    std::string pattern = (parent / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        return fs::path(pattern);
    }
    return std::nullopt;
}

// The source is left with -1, which its destructor skips, so exactly one object closes the
// descriptor.
OwnFolder::OwnFolder(OwnFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OwnFolder::~OwnFolder() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<OwnFolder> OwnFolder::open(const fs::path& path, bool create) {
    // An existing entry is no failure here; the checks on the opened descriptor decide whether it
    // will do. Only the last component is created, so the parent must exist.
    if (create && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    // O_NOFOLLOW refuses a link in the folder's place; the checks below are
    // made on what was opened, so a swap after them changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return std::nullopt;
    }
    if ((st.st_mode & 07777) != 0700) {
        ::fchmod(fd, 0700);
    }
    return OwnFolder(fd);
}

std::optional<std::vector<std::string>> OwnFolder::list() const {
    // A descriptor of its own: closedir closes it, and reading moves its offset.
    const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) {
        return std::nullopt;
    }
    // On success the stream owns the descriptor and closedir closes it; only a failed fdopendir
    // leaves that to us.
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return std::nullopt;
    }
    std::vector<std::string> names;
    // readdir answers null both at the end and on failure, and only errno tells them apart. It is
    // cleared before the loop and read before closedir can change it, so a partial listing is not
    // passed off as complete.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed) {
        return std::nullopt;
    }
    return names;
}

// Works like the free function of this name, but resolves both names against the held folder, so
// temporary and target stay together even if the folder's path is renamed midway. A link at `name`
// is replaced, not followed.
Expected<void> OwnFolder::writeFileAtomically(const std::string& name, std::string_view bytes,
                                              unsigned permissions, bool flushFolder) const {
    if (name.empty() || name.find('/') != std::string::npos) {
        return Error{EINVAL, name + ": not a name in the folder"};
    }
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryPrefix(name) + randomSuffix();
        fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      permissions & 07777);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Error::fromErrno(errno, name);
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, permissions & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || ::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlinkat(fd_, temp.c_str(), 0);
        return Error::fromErrno(e, name);
    }
    ::close(fd);
    // Without this flush a crash may bring the old file back, but not a half-written one.
    if (flushFolder) {
        ::fsync(fd_);
    }
    return {};
}

Expected<std::string, ReadError> OwnFolder::readFile(const std::string& name, std::size_t limit) const {
    const FileDescriptor fd(
        ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    // A link under that name fails with ELOOP because of O_NOFOLLOW, and so is reported as
    // Unreadable, not NotFound.
    if (fd.get() < 0) {
        return openFailure(name);
    }
    return readOpened(fd, name, limit);
}

bool OwnFolder::removeEntry(const std::string& name) const {
    // What passes names a direct entry of this folder; a slash could lead elsewhere.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return false;
    }
    if (::unlinkat(fd_, name.c_str(), 0) == 0) {
        return true;
    }
    // A folder: only an empty one goes; what is inside is never walked.
    return (errno == EISDIR || errno == EPERM) && ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
}

// Takes a finished stamp, unlike setAside, and moves only a real folder owned by this user.
Expected<fs::path> setAsideFolder(const fs::path& path, const std::string& stamp) {
    const auto name = path.filename().string();
    if (!isPrivateDirectoryCandidate(path)) {
        return Error{ENOTDIR, name + ": not a folder of ours; it stays where it is"};
    }
    const auto destination = path.parent_path() / (name + ".corrupt-" + stamp);
    // rename can replace an empty folder, so a taken name is refused first.
    if (entryExists(destination)) {
        return Error::fromErrno(EEXIST, destination.filename().string());
    }
    if (::rename(path.c_str(), destination.c_str()) != 0) {
        return Error::fromErrno(errno, name);
    }
    return destination;
}

int processId() {
    return static_cast<int>(::getpid());
}

// Linux keeps this link to the running program; an empty path means it could not be read.
fs::path executablePath() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

// A variable set to nothing gives an empty string, an unset one gives none. The text is copied
// because a later change to the environment may invalidate getenv's pointer.
std::optional<std::string> environmentValue(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) {
        return std::nullopt;
    }
    return std::string(v);
}

} // namespace platform::files
