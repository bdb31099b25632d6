#pragma once

#include "Features/Cleaner/Uninstaller/Engine/AppCacheLocation.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class DiskUsageMeter;

namespace platform {
class FileEntries;
} // namespace platform

// An application's own cache, log and saved-state folders, and the catalog's
// extra ones, each an existing real folder (no link on the way). Any thread.
struct AppCacheFinder final {
    struct Candidate final {
        std::filesystem::path url;
        AppCacheSource source = AppCacheSource::caches;
        std::string titleKey;
        friend bool operator==(const Candidate&, const Candidate&) = default;
    };

    UninstallerPlaces places;
    const platform::FileEntries& entries;

    std::vector<Candidate> candidates(std::string_view identifier) const;
    // Measured with `meter`; folders of 0 bytes left out. `sources`: only
    // these (none: all).
    std::vector<AppCacheLocation> locations(std::string_view identifier, DiskUsageMeter& meter,
                                            bool measureContainers,
                                            const std::optional<std::set<AppCacheSource>>& sources) const;
};
