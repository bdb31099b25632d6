#pragma once

#include "Platform/FileEntries.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The folders the user excluded from cleaning. A folder is known both as the
// user wrote it and as its links resolve, and so is every path tested, so an
// exclusion spelled through a link still protects its folder, and a folder
// reached through a link is still seen to be excluded. Letter case is
// ignored: a false match only ever holds more back.
//
// The exclusions are resolved once, when made; the paths tested are resolved
// on every call (a few file-system reads each). Immutable; any thread.
class CleanupExclusions final {
public:
    CleanupExclusions(const std::vector<std::string>& excludedPaths,
                      std::shared_ptr<const platform::FileEntries> entries);

    // `path` is an excluded folder or lies inside one.
    bool excludes(const std::filesystem::path& path) const;
    // `path` holds an excluded folder: removing it would take that folder along.
    bool holdsExcluded(const std::filesystem::path& path) const;
    // `excludes` for a path that has no link to resolve, such as one a walk
    // that follows no link reached from a resolved folder: nothing is read,
    // so a walk may ask it of every folder it meets.
    bool excludesUnlinked(const std::filesystem::path& path) const;
    // Whether there is any exclusion at all.
    bool empty() const { return excluded_.empty(); }

private:
    std::vector<std::vector<std::string>> formsOf(const std::filesystem::path& path) const;

    std::vector<std::vector<std::string>> excluded_;
    std::shared_ptr<const platform::FileEntries> entries_;
};
