#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class FolderWalker;
} // namespace platform

// Measures a folder tree into a trimmed size tree: everything on the
// folder's own mount counted once by the space it takes on disk, but only
// the largest children of the upper levels kept as nodes. Symbolic links
// are neither followed nor counted; a file with several links counts for
// the first path met in listing order, and lists 0 bytes elsewhere.
//
// Stateless; `scan` blocks its thread for the whole walk (never the main
// one). With more than one thread, folders at any depth are shared out
// among the threads and the files with several links given to their first
// path in listing order once all have ended, so the tree is the one a
// single thread makes.
class DiskMapScanner final {
public:
    static constexpr int keptDepth = 3;
    static constexpr std::size_t keptChildren = 40;
    static constexpr int maxWalkDepth = 48;

    static constexpr std::size_t kDefaultThreads = 8;

    // `walker` outlives the scanner.
    explicit DiskMapScanner(const platform::FolderWalker& walker, std::size_t threads = kDefaultThreads);

    // The root node of `path`, or none when `isCancelled` answered yes on
    // the way (asked before every entry, from any of the walk's threads).
    // `progress` hears (i + 1) / n after each of the n top-level entries, in
    // order; `entriesWalked` (when given) counts every entry met so far,
    // for a page that shows the walk moving inside one large folder.
    std::optional<DiskMapNode> scan(const std::string& path, const std::function<bool()>& isCancelled,
                                    const std::function<void(double)>& progress = {},
                                    std::atomic<std::uint64_t>* entriesWalked = nullptr) const;

    // `node` with its children sorted (largest first, then by name) and cut
    // for its depth: the 40 largest kept above `keptDepth`, none from it on.
    static DiskMapNode trimmed(DiskMapNode node, int depth);
    // The order of names among children of equal size: by Unicode scalar
    // values after canonical composition, so upper case comes before lower
    // case; a name that is not UTF-8 after every one that is, by its bytes.
    static bool namePrecedes(const std::string& a, const std::string& b);

private:
    const platform::FolderWalker& walker_;
    std::size_t threads_;
};
