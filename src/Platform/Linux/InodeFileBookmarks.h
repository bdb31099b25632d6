#pragma once

#include "Platform/FileBookmarks.h"

#include <cstddef>

namespace platform {

// Bookmarks as the file's identity on disk: a token of its path, device,
// inode and birth time, with its size and modification time for the file
// systems that keep no birth time. A freed inode soon goes to a new file, so
// a file is taken only when its birth time matches too (else its size and
// modification time). Resolving looks for the file at the recorded path,
// else one level deep in the recorded folder, else one level deep in that
// folder's parent (at most kMaxScannedEntries entries in each), so a file
// renamed in place or moved into a folder beside it is found again; found
// anywhere but the recorded path, the bookmark is stale. Entries are compared
// and folders entered without following links, so a link to the file is
// never taken for the file. An older token of device and inode alone still
// resolves by them, and is reported stale so that a fuller one replaces it.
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
