#pragma once

#include "Platform/FileBookmarks.h"

#include <map>
#include <string>
#include <vector>

namespace platform::testing {

// Bookmarks whose answers the test sets: a bookmark is the path's bytes,
// resolved through `moves` (old path → where the file is now, stale) or to
// itself when `present` holds it. Scoped access is granted to the paths in
// `grants` and every start and stop is recorded.
class FakeFileBookmarks final : public FileBookmarks {
public:
    std::map<std::string, std::string> moves;
    std::vector<std::string> present;
    std::vector<std::string> grants;
    // What was done, in order: "start <path>", "stop <path>".
    std::vector<std::string> calls;
    bool makesBookmarks = true;

    std::optional<std::vector<std::uint8_t>> bookmarkData(const std::filesystem::path& url) const override {
        if (!makesBookmarks) {
            return std::nullopt;
        }
        const std::string& text = url.native();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    std::optional<BookmarkResolution> resolve(std::span<const std::uint8_t> bookmark, bool) const override {
        const std::string path(bookmark.begin(), bookmark.end());
        if (const auto moved = moves.find(path); moved != moves.end()) {
            return BookmarkResolution{moved->second, true};
        }
        for (const auto& p : present) {
            if (p == path) {
                return BookmarkResolution{path, false};
            }
        }
        return std::nullopt;
    }
    bool startAccessingSecurityScopedResource(const std::filesystem::path& url) override {
        calls.push_back("start " + url.string());
        for (const auto& g : grants) {
            if (g == url.native()) {
                return true;
            }
        }
        return false;
    }
    void stopAccessingSecurityScopedResource(const std::filesystem::path& url) override {
        calls.push_back("stop " + url.string());
    }
};

// Bookmarks that are never made, resolved or granted, as on a desktop that
// keeps no bookmarks: files are known by their paths alone.
class NoFileBookmarks final : public FileBookmarks {
public:
    std::optional<std::vector<std::uint8_t>> bookmarkData(const std::filesystem::path&) const override {
        return std::nullopt;
    }
    std::optional<BookmarkResolution> resolve(std::span<const std::uint8_t>, bool) const override {
        return std::nullopt;
    }
    bool startAccessingSecurityScopedResource(const std::filesystem::path&) override { return false; }
    void stopAccessingSecurityScopedResource(const std::filesystem::path&) override {}
};

} // namespace platform::testing
