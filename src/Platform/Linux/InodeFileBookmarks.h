#pragma once

#include "Platform/FileBookmarks.h"

#include <cstddef>

namespace platform {

// Bookmarks as the file's identity on disk: a token of its path, device and
// inode. Resolving looks for that inode at the recorded path, else one level
// deep in the recorded folder, else one level deep in that folder's parent
// (at most kMaxScannedEntries entries in each), so a file renamed in place or
// moved into a folder beside it is found again; found anywhere but the
// recorded path, the bookmark is stale. Entries are compared and folders
// entered without following links, so a link to the file is never taken for
// the file.
//
// Linux has no sandbox to open files through: scoped access is never started.
class InodeFileBookmarks final : public FileBookmarks {
public:
    static constexpr std::size_t kMaxScannedEntries = 4096;

    std::optional<std::vector<std::uint8_t>> bookmarkData(const std::filesystem::path& url) const override;
    std::optional<BookmarkResolution> resolve(std::span<const std::uint8_t> bookmark,
                                              bool withSecurityScope) const override;
    bool startAccessingSecurityScopedResource(const std::filesystem::path& url) override;
    void stopAccessingSecurityScopedResource(const std::filesystem::path& url) override;
};

} // namespace platform
