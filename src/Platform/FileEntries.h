#pragma once

#include "Platform/Expected.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class EntryKind { Missing, Unreadable, File, Folder, SymbolicLink, Other };

// What an entry is, seen without following it when it is a link.
struct EntryStatus final {
    EntryKind kind = EntryKind::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The mount the entry lies on, when the kernel tells it: a subvolume of
    // the same mount has a device of its own, yet is the same file system.
    std::optional<std::uint64_t> mountID;
    // errno when the entry could not be looked at (Missing or Unreadable).
    int error = 0;
    // Its length in bytes as written (a sparse file's is more than it takes
    // on disk; a link's is the length of what it points at).
    std::int64_t size = 0;
    // When its content last changed, in seconds since 1970-01-01 UTC; none
    // when the file system does not tell.
    std::optional<double> modified;

    bool exists() const { return kind != EntryKind::Missing && kind != EntryKind::Unreadable; }
    bool isLink() const { return kind == EntryKind::SymbolicLink; }
    bool isFolder() const { return kind == EntryKind::Folder; }
    bool sameFileSystem(const EntryStatus& other) const {
        if (mountID && other.mountID) {
            return *mountID == *other.mountID;
        }
        return device == other.device;
    }
    bool sameEntry(const EntryStatus& other) const { return device == other.device && inode == other.inode; }
};

// One entry of a folder's listing. A link is listed as a link; the kind is
// what the listing told, or what a look at the entry told when the file
// system's listing does not say.
struct ListedEntry final {
    std::string name;
    EntryKind kind = EntryKind::Other;

    friend bool operator==(const ListedEntry&, const ListedEntry&) = default;
};

// The file system as the cleaner needs it: entries looked at without
// following links, where links lead, and folders held open so that every
// later step names entries relative to what was opened (a link swapped in
// after a check is never followed).
//
// Calls block for the file system's reads and may be made from any thread,
// in parallel; a held folder is used from one thread at a time. Failures are
// values: a status of kind Missing or Unreadable, none, or an Error with
// errno.
class FileEntries {
public:
    // A folder held open; only the FileEntries that opened it takes it back.
    class Folder {
    public:
        virtual ~Folder() = default;
    };

    virtual ~FileEntries() = default;

    // The entry at an absolute path; a link is reported as a link.
    virtual EntryStatus status(const std::filesystem::path& path) const = 0;
    // Whether something is at the path, links followed (a dangling one is not).
    virtual bool exists(const std::filesystem::path& path) const = 0;
    // The absolute path with every link of its existing part resolved and the
    // part that does not exist appended as written; none for a relative path.
    virtual std::optional<std::filesystem::path> resolved(const std::filesystem::path& path) const = 0;

    // Opens the folder at an absolute path, refusing a link in its place.
    virtual Expected<std::unique_ptr<Folder>> openFolder(const std::filesystem::path& path) const = 0;
    // Opens the folder `name` (one component) inside `parent`, refusing a link.
    virtual Expected<std::unique_ptr<Folder>> openFolder(const Folder& parent,
                                                         const std::string& name) const = 0;
    // The held folder itself.
    virtual EntryStatus status(const Folder& folder) const = 0;
    // The entry `name` inside `parent`, a link reported as a link.
    virtual EntryStatus status(const Folder& parent, const std::string& name) const = 0;
    // The names of its entries, hidden ones included.
    virtual Expected<std::vector<std::string>> list(const Folder& folder) const = 0;
    // Its entries with their kinds, hidden ones included, in the order the
    // file system lists them: a search that only descends into folders need
    // not look at every file. An entry gone before it could be looked at is
    // left out.
    virtual Expected<std::vector<ListedEntry>> listEntries(const Folder& folder) const = 0;
    // Unlinks `name` inside `parent`: a file or a link itself, or an empty folder.
    virtual Expected<void> remove(const Folder& parent, const std::string& name, bool folder) const = 0;
    // Gives the owner every permission on a held folder of theirs, so that a
    // read-only folder the user chose to remove can be emptied.
    virtual bool makeOwnerAccessible(const Folder& folder) const = 0;
};

} // namespace platform
