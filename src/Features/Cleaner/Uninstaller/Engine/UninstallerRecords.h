#pragma once

#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"
#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/TrashedItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the application list.
struct UninstallableApp final {
    InstalledApp app;
    std::int64_t leftoverBytes = 0;
    std::int64_t cacheBytes = 0;
    std::int64_t catalogCacheBytes = 0;

    const std::string& id() const { return app.bundleIdentifier; }
    // The cache bytes are not part of it.
    std::int64_t totalBytes() const { return app.appBytes + leftoverBytes + catalogCacheBytes; }
    friend bool operator==(const UninstallableApp&, const UninstallableApp&) = default;
};

// The leftovers of an identifier whose application is gone.
struct OrphanGroup final {
    std::string bundleIdentifier;
    std::vector<AppLeftover> leftovers;

    const std::string& id() const { return bundleIdentifier; }
    std::int64_t bytes() const;
    friend bool operator==(const OrphanGroup&, const OrphanGroup&) = default;
};

// The last removal, held in memory so that it can be undone.
struct UninstallUndo final {
    std::optional<std::string> appName;
    std::string bundleIdentifier;
    std::vector<TrashedItem> items;
    // A Flatpak went with it: the application itself cannot come back.
    bool removedPackage = false;
};

// What an action reports to the screen.
struct UninstallResult final {
    std::int64_t movedBytes = 0;
    std::vector<std::string> failures;
    bool appRemoved = false;
    // A ready text for the outcome, shown instead of the screen's own when
    // there are no failures.
    std::optional<std::string> summary;
};
