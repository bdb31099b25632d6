#pragma once

#include "Platform/FolderWalker.h"

#include <cstddef>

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
class DescriptorFolderWalker final : public FolderWalker {
public:
    static constexpr std::size_t kDefaultMaxOpenFolders = 64;
    static constexpr std::size_t kListingBufferBytes = 256u * 1024u;

    explicit DescriptorFolderWalker(std::size_t maxOpenFolders = kDefaultMaxOpenFolders);

    FolderUsage usage(const std::filesystem::path& root, std::stop_token cancel) const override;

private:
    std::size_t maxOpenFolders_;
};

} // namespace platform
