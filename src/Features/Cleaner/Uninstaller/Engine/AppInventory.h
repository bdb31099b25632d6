#pragma once

#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <vector>

class DiskUsageMeter;

namespace platform {
class ApplicationPackages;
} // namespace platform

// Which applications the user can remove: the packages the desktop's files
// describe, the protected ones and later copies of an identifier left out.
// Made for one scan, on its background thread.
struct AppInventory final {
    UninstallerPlaces places;
    const platform::ApplicationPackages& packages;

    // In package order; the first copy of an identifier (exact text) wins.
    // Sizes come from the caller's meter, one for the whole scan.
    std::vector<InstalledApp> installedApps(DiskUsageMeter& meter) const;
};
