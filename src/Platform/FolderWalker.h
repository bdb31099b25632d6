#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace platform {

// A regular file with two or more links, as one walk met it. Its device and
// inode name it on this machine while it exists; the same file reached by
// another link (or by another walk) gives the same pair.
struct LinkedFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t allocatedBytes = 0;

    friend bool operator==(const LinkedFile&, const LinkedFile&) = default;
};

// What one walk of a file or folder tree found, in allocated bytes (the
// space on disk, so a sparse file counts what it holds, not its length).
struct FolderUsage {
    // The regular files with a single link.
    std::int64_t singlyLinkedBytes = 0;
    // The regular files with several links, once for each link met: whoever
    // sums them decides what counts once.
    std::vector<LinkedFile> linkedFiles;
    // Folders that could not be listed or whose entries could not be read;
    // they and what lies below them count nothing.
    int unreadableFolders = 0;
    // The walk saw the stop request and ended early: the figures are partial.
    bool cancelled = false;
};

// A regular file a large-file search found, with its length as written.
struct LargeFile {
    std::filesystem::path path;
    std::int64_t size = 0;

    friend bool operator==(const LargeFile&, const LargeFile&) = default;
};

// What a large-file search looks for. Hidden entries (a name that starts
// with ".") and the insides of application bundles (folders named "*.app",
// any letter case) are never searched: what a user keeps in plain sight is
// what they would recognise and choose to remove.
struct LargeFileSearch {
    // The smallest length taken, in bytes as written: a sparse file of that
    // length counts however little it takes on disk.
    std::int64_t minimumSize = 0;
    // Asked with the absolute path of every folder below the root before it
    // is entered (root / names, as listed); true leaves its whole tree out.
    // Called on the walk's threads, several at once.
    std::function<bool(const std::filesystem::path& folder)> skipsFolder;
};

// What one entry of a folder is, read without following it.
struct FolderEntry {
    enum class Kind : std::uint8_t { file, folder, symbolicLink, other };
    Kind kind = Kind::other;
    // The space it takes on disk (a folder's own blocks included: callers
    // that count only contents leave them out).
    std::int64_t allocatedBytes = 0;
    std::uint64_t device = 0;
    // The mount it lies on, when the kernel tells it: a bind mount of a folder
    // of the same file system has the same device but a mount of its own.
    std::optional<std::uint64_t> mountID;
    std::uint64_t inode = 0;
    std::uint64_t linkCount = 1;

    bool sameVolume(const FolderEntry& other) const {
        if (device != other.device) {
            return false;
        }
        return !mountID || !other.mountID || *mountID == *other.mountID;
    }
};

// The names of a folder's entries, "." and ".." left out, in the order the
// file system lists them, packed in one buffer. What the listing told of an
// entry's kind comes with it, so that a link is passed over without a look.
struct FolderNames {
    struct Name {
        std::uint32_t start = 0;
        // None when the file system's listing does not tell.
        std::optional<FolderEntry::Kind> kind;
    };
    // Each name ends with a NUL.
    std::string bytes;
    std::vector<Name> names;

    std::size_t size() const { return names.size(); }
    const char* name(std::size_t i) const { return bytes.data() + names[i].start; }
    void clear() {
        bytes.clear();
        names.clear();
    }
};

// A folder held open: its entries are listed, read and opened relative to
// it, never through a path rebuilt for each call, so depth costs nothing.
// `list` from one thread at a time; `entry` and `openFolder` from any
// number at once. Closed when destroyed.
class OpenFolder {
public:
    virtual ~OpenFolder() = default;
    // False when the folder cannot be listed; `names` then holds what was
    // read before the failure.
    virtual bool list(FolderNames& names) = 0;
    // None when the entry cannot be read (gone, or the folder cannot be searched).
    virtual std::optional<FolderEntry> entry(const char* name) const = 0;
    // The subfolder `name`, not through a link; none when it cannot be opened.
    virtual std::unique_ptr<OpenFolder> openFolder(const char* name) const = 0;
};

// Measures a file or a folder tree without following symbolic links: a link
// counts nothing, even as the root, and folders, links, devices and sockets
// add nothing of their own. Hidden entries count like the others. The walk
// stays on the root's file system: a file system mounted inside is left out.
// A missing root, an unreadable folder or an entry that vanishes while the
// walk runs contributes nothing; nothing is thrown.
//
// Any thread, several walks at once; each call blocks for as long as the file
// system takes (a network home may hang), so never on the main thread.
// `cancel` is tested before each entry of a folder.
class FolderWalker {
public:
    virtual ~FolderWalker() = default;
    virtual FolderUsage usage(const std::filesystem::path& root, std::stop_token cancel) const = 0;

    // The regular files below the folder `root` at least `search.minimumSize`
    // long, in the order of a walk of one thread; the same walk as `usage`
    // (no link followed, on the root's file system only, unreadable folders
    // passed over). A stop request ends it with what it found.
    virtual std::vector<LargeFile> largeFiles(const std::filesystem::path& root,
                                              const LargeFileSearch& search,
                                              std::stop_token cancel) const = 0;

    // What the folder `path` itself is; none when it cannot be read.
    virtual std::optional<FolderEntry> entry(const std::filesystem::path& path) const = 0;
    // The folder `path` held open, not through a link at its end; none when
    // it cannot be opened. For walks that keep more than sums: the caller
    // descends with `OpenFolder::openFolder`.
    virtual std::unique_ptr<OpenFolder> openFolder(const std::filesystem::path& path) const = 0;
};

} // namespace platform
