#pragma once

#include "Platform/Expected.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File-system operations the standard library does not offer: crash-safe
// replacement with owner-only permissions, owner checks and bounded reads.
// Every function may be called from any thread; failures come back as values.
namespace platform::files {

inline constexpr std::size_t kDefaultReadLimit = 64u * 1024u * 1024u;

// Folders and other things that are not plain files (FIFOs, devices,
// sockets) are told apart: a folder in a file's place is never moved.
enum class ReadFailure { NotFound, Unreadable, TooLarge, Folder, NotRegularFile };

struct ReadError {
    ReadFailure kind = ReadFailure::Unreadable;
    Error error;
};

// Reads a regular file, following links, up to `limit` bytes. The open never
// blocks: a FIFO or device in the file's place is refused, not waited on.
Expected<std::string, ReadError> readFile(const std::filesystem::path& path,
                                          std::size_t limit = kDefaultReadLimit);

// Writes all of `bytes` to the open descriptor `fd`, going on after
// interruptions and short writes; false once a write fails.
bool writeAll(int fd, std::string_view bytes);

// Writes to a temporary file `.<name>.tmp-XXXXXXXX` in the same folder, held
// under an exclusive lock while written, flushes it and renames it over the
// target, so readers see the old or the new content, never a mix. A link at
// `path` is replaced, not followed (see writeTarget).
Expected<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                   unsigned permissions = 0600);

// Removes the temporaries of writeFileAtomically(file) that a killed save left
// behind: plain files of the current user, older than `minimumAge` and not
// locked by a writer. Through a link they are looked for beside its target,
// where the save wrote them. Returns how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& file,
                                   std::chrono::seconds minimumAge = std::chrono::seconds(60));

// The path a save of `path` should replace: the end of the chain when `path`
// is a symbolic link (the target need not exist yet), else `path` itself.
Expected<std::filesystem::path> writeTarget(const std::filesystem::path& path);

// Saves a stored file of ours: written atomically, 0600, through a link to
// its target (a user's dotfiles stay links). Only the folders of our own path
// are made; a link's target lives where its owner put it.
Expected<void> saveStoredFile(const std::filesystem::path& path, std::string_view bytes);

// Told the outcome of every saveStoredFile, on the thread that saved: the
// file asked for and, when the save failed, why (none when it was written).
// One observer for the whole process, so that a store that cannot write is
// never only a log line; an empty function removes it. The observer is
// called from any thread and must return quickly.
using StoredFileSaveObserver = std::function<void(const std::filesystem::path& file, const Error* failure)>;
void observeStoredFileSaves(StoredFileSaveObserver observer);

// Moves a stored file that cannot be used out of the way, to
// `<name>.corrupt-<stamp>` beside it, so that the next save cannot replace the
// only copy. The entry itself is moved (a link stays a link); a folder is
// never moved. Returns where it went.
Expected<std::filesystem::path> setAside(const std::filesystem::path& path, double secondsSince2001);

// Creates the folders of `path` that are missing, each owner-only (0700).
// Folders that exist already, or are reached through a link, keep their mode.
Expected<void> createFolders(const std::filesystem::path& path);

bool setPermissions(const std::filesystem::path& path, unsigned permissions);
std::optional<unsigned> permissionsOf(const std::filesystem::path& path);

// The entry exists (a dangling symbolic link counts).
bool entryExists(const std::filesystem::path& path);

// The current user may execute the file (through links), as the kernel
// judges it for this process.
bool isExecutableByUser(const std::filesystem::path& path);

// The size of the file system holding `path` and what of it an ordinary
// user may still write, in bytes. Blocks for as long as the file system
// takes to answer (a network home may hang): never call it on the main thread.
struct VolumeCapacity {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};
std::optional<VolumeCapacity> volumeCapacity(const std::filesystem::path& path);

// Dot segments resolved and a trailing separator dropped, without touching
// the disk, so a link is judged by where it sits, not where it points.
inline std::filesystem::path standardized(const std::filesystem::path& path) {
    auto normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

// A real folder (not a symbolic link) owned by the current user.
bool isPrivateDirectoryCandidate(const std::filesystem::path& path);

// Creates `parent/name` owner-only (0700), or takes an existing one that is a
// real folder of the current user and narrows it to 0700. When the name is
// taken by a link, a file or another user's folder, a fresh unique folder
// `parent/name-XXXXXX` is made instead. None when nothing could be created.
std::optional<std::filesystem::path> makePrivateDirectory(const std::filesystem::path& parent,
                                                          const std::string& name);

// A folder of the current user's, opened once without following a link, so
// that every later step names its entries relative to what was opened: a
// link or another user's folder put in its place afterwards is never
// written into. Entries are unlinked themselves, never followed, and a
// folder inside is only ever removed when empty. Movable, not copyable;
// one thread at a time.
class OwnFolder final {
public:
    // Opens `path` when it is a real folder (not a link) of the current user,
    // narrowing it to 0700; with `create`, a missing one is made 0700 first
    // (its parent must exist). None otherwise.
    static std::optional<OwnFolder> open(const std::filesystem::path& path, bool create);

    OwnFolder(OwnFolder&& other) noexcept;
    OwnFolder& operator=(OwnFolder&& other) noexcept;
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    ~OwnFolder();

    // The names of its entries, hidden ones included; none when it cannot be read.
    std::optional<std::vector<std::string>> list() const;
    // Writes `name` as writeFileAtomically does (a temporary beside it,
    // flushed, renamed over it, the folder flushed), mode `permissions`.
    // Several files written in a row may leave the folder's flush to the last.
    Expected<void> writeFileAtomically(const std::string& name, std::string_view bytes,
                                       unsigned permissions = 0600, bool flushFolder = true) const;
    // Reads `name` when it is a regular file (not a link), up to `limit` bytes.
    Expected<std::string, ReadError> readFile(const std::string& name,
                                              std::size_t limit = kDefaultReadLimit) const;
    // Unlinks `name` itself: a file or a link; a folder only when empty.
    bool removeEntry(const std::string& name) const;

private:
    explicit OwnFolder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Moves a folder of ours out of the way, to `<name>.corrupt-<stamp>` beside
// it, with everything in it. A link or another user's folder in its place is
// not moved. Returns where it went.
Expected<std::filesystem::path> setAsideFolder(const std::filesystem::path& path, const std::string& stamp);

int processId();
std::filesystem::path executablePath();
std::optional<std::string> environmentValue(const std::string& name);

} // namespace platform::files
