#pragma once

#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallPolicy.h"
#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/TrashedItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ApplicationPackages;
} // namespace platform

// Moves an application and the chosen leftovers to the Trash, each asked of
// the policy first. A Flatpak is removed by the desktop's tool instead, and
// cannot come back. On a background thread.
struct AppUninstallExecutor final {
    struct Outcome final {
        std::int64_t movedBytes = 0;
        std::vector<std::string> failures;
        bool appRemoved = false;
        std::vector<TrashedItem> trashed;
    };

    // How long the Flatpak tool may take, authorisation prompt included.
    static constexpr double kFlatpakTimeoutSeconds = 120.0;

    AppUninstallPolicy policy;
    TrashMover trash;
    platform::ApplicationPackages& packages;

    // `app`: none for an orphan group or a reset.
    Outcome uninstall(const std::optional<InstalledApp>& app, std::string_view bundleIdentifier,
                      const std::vector<AppLeftover>& leftovers,
                      const std::vector<std::string>& appNames) const;
};
