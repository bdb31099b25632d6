#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// What resolving a bookmark found: where the file is now, and whether it was
// found somewhere other than where the bookmark says (then a fresh bookmark
// should be made of it).
struct BookmarkResolution final {
    std::filesystem::path url;
    bool isStale = false;

    friend bool operator==(const BookmarkResolution&, const BookmarkResolution&) = default;
};

// Bookmarks of files: opaque bytes that let a file be found again after it
// was renamed or moved nearby, and scoped access to the files a sandbox
// would otherwise keep from us.
//
// The bytes are the backend's own; callers only store them (as Base64) and
// hand them back. Calls block for a few file-system reads and may be made on
// any thread; failures answer none (or false).
class FileBookmarks {
public:
    virtual ~FileBookmarks() = default;

    // A bookmark of the file at `url`; none when it cannot be made (no such
    // file, an unreadable one).
    virtual std::optional<std::vector<std::uint8_t>> bookmarkData(const std::filesystem::path& url) const = 0;
    // Where the bookmarked file is now; none when the bytes are not a
    // bookmark of ours or the file cannot be found.
    virtual std::optional<BookmarkResolution> resolve(std::span<const std::uint8_t> bookmark,
                                                      bool withSecurityScope) const = 0;

    // Scoped access to a file: whether access was started (and so must be
    // stopped again). A desktop without such gates never starts any.
    virtual bool startAccessingSecurityScopedResource(const std::filesystem::path& url) = 0;
    virtual void stopAccessingSecurityScopedResource(const std::filesystem::path& url) = 0;
};

} // namespace platform
