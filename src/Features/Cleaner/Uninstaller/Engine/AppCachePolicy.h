#pragma once

#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileEntries;
} // namespace platform

// Whether a cache folder may be emptied now, and which items in it stay.
struct AppCachePolicy final {
    UninstallerPlaces places;
    std::vector<std::string> excludedPaths;
    const platform::FileEntries& entries;

    // Only while it is still a current candidate of that very application
    // and not inside an excluded folder.
    bool allowsLocation(const std::filesystem::path& url, std::string_view bundleIdentifier) const;
    // Inside an excluded folder, or holding one.
    bool isExcluded(std::string_view path) const;
};
