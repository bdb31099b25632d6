#include "Features/Cleaner/Uninstaller/Engine/AppCachePolicy.h"

#include "Features/Cleaner/Engine/PathContainment.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheFinder.h"

#include <algorithm>

namespace fs = std::filesystem;

bool AppCachePolicy::allowsLocation(const fs::path& url, std::string_view bundleIdentifier) const {
    auto path = url.lexically_normal();
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    const bool excluded =
        std::any_of(excludedPaths.begin(), excludedPaths.end(), [&](const std::string& folder) {
            return !folder.empty() && PathContainment::isPath(path.string(), folder);
        });
    if (excluded) {
        return false;
    }
    // Asked again now: a folder is emptied only while it is still one of
    // this very application's, reached without a link.
    const AppCacheFinder finder{places.resolved(entries), entries};
    const auto candidates = finder.candidates(bundleIdentifier);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const AppCacheFinder::Candidate& candidate) { return candidate.url == path; });
}

bool AppCachePolicy::isExcluded(std::string_view path) const {
    // An empty entry would otherwise hold everything.
    return std::any_of(excludedPaths.begin(), excludedPaths.end(), [&](const std::string& excluded) {
        return !excluded.empty() &&
               (PathContainment::isPath(path, excluded) || PathContainment::isPath(excluded, path));
    });
}
