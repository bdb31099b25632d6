#pragma once

#include "Features/Cleaner/Uninstaller/Engine/AppCacheLocation.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"
#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// What the detail panel is about to do, for its button and the
// confirmation. A snapshot: every text is made when read.
struct UninstallPlan final {
    enum class Action : std::uint8_t { cleanCache, uninstall };

    struct CacheGroup final {
        std::string title;
        std::vector<std::filesystem::path> urls;
        std::int64_t bytes = 0;
        friend bool operator==(const CacheGroup&, const CacheGroup&) = default;
    };

    InstalledApp app;
    Action action = Action::uninstall;
    std::vector<AppLeftover> leftovers;
    std::vector<AppCacheLocation> caches;
    // Holds `app.url` when the user keeps the application (a reset).
    std::set<std::filesystem::path> excludedLeftovers;
    std::set<std::filesystem::path> excludedCaches;
    bool isRunning = false;

    bool isReset() const;
    std::vector<AppLeftover> selectedLeftovers() const;
    std::vector<AppCacheLocation> selectedCaches() const;
    std::vector<AppLeftover> selectedUserData() const;
    std::int64_t totalBytes() const;
    std::string actionTitle() const;
    std::string confirmationTitle() const;
    std::string confirmationMessage() const;

    static std::set<std::filesystem::path>
    defaultExclusions(const InstalledApp& app, const std::vector<AppLeftover>& leftovers, bool uninstallsApp);
    static std::vector<CacheGroup> cacheGroups(const std::vector<AppCacheLocation>& locations);
};
