#pragma once

#include "Features/Cleaner/Uninstaller/Engine/AppCacheLocation.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCachePolicy.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FolderWalker;
} // namespace platform

// Empties cache folders: their contents go, the folders stay. Every item is
// removed relative to the folder held open, never following a link. On a
// background thread.
struct AppCacheCleaner final {
    struct Outcome final {
        std::int64_t freedBytes = 0;
        std::vector<std::string> failures;
    };

    AppCachePolicy policy;
    // Measures again after emptying.
    const platform::FolderWalker& walker;

    Outcome clean(std::string_view bundleIdentifier, const std::vector<AppCacheLocation>& locations,
                  const std::function<bool(std::string_view)>& isRunning) const;
};
