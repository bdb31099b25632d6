#pragma once

#include <cstdint>
#include <filesystem>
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
};

} // namespace platform
