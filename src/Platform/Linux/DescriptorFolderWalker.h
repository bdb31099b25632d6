#pragma once

#include "Platform/FolderWalker.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace platform {

// Walks through folder descriptors: each folder is opened relative to its
// parent's descriptor, listed with getdents64 into one large buffer, and its
// entries are read with statx relative to it, asking only for what the sums
// need. No path is rebuilt for a system call, so depth costs nothing and a
// folder renamed during the walk is still measured where it was opened.
//
// A folder's descriptor stays open while its subfolders are walked; past
// `maxOpenFolders` levels the highest ones are closed and later reopened
// through "..", checked to be the same folder (one moved away meanwhile is
// left there).
//
// The subfolders of the root are walked by up to `threads` threads at once
// (the calling one among them), each tree on one thread; the parts are
// added in listing order, so the answer is the one a single thread gives.
// A large-file search walks the same way, building the path of a folder
// only as it is entered. `openFolder` hands out the same descriptors and
// listings one folder at a time, for walks that build trees of their own.
class DescriptorFolderWalker final : public FolderWalker {
public:
    static constexpr std::size_t kDefaultMaxOpenFolders = 64;
    static constexpr std::size_t kListingBufferBytes = 256u * 1024u;

    static constexpr std::size_t kDefaultThreads = 4;

    explicit DescriptorFolderWalker(std::size_t maxOpenFolders = kDefaultMaxOpenFolders,
                                    std::size_t threads = kDefaultThreads);

    FolderUsage usage(const std::filesystem::path& root, std::stop_token cancel) const override;
    std::vector<LargeFile> largeFiles(const std::filesystem::path& root, const LargeFileSearch& search,
                                      std::stop_token cancel) const override;
    std::optional<FolderEntry> entry(const std::filesystem::path& path) const override;
    std::unique_ptr<OpenFolder> openFolder(const std::filesystem::path& path) const override;

private:
    std::size_t maxOpenFolders_;
    std::size_t threads_;
};

} // namespace platform
