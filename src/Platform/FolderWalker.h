#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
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
};

} // namespace platform
