/*
 * Turns the packages found in the given places into the list of removable applications. Each
 * package passes the protection test, then the test for a repeated identifier, and only then is
 * measured and moved into an InstalledApp, so no measuring is spent on packages that are left out.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppInventory.h"

#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Platform/ApplicationPackages.h"

#include <set>
#include <string>

std::vector<InstalledApp> AppInventory::installedApps(DiskUsageMeter& meter) const {
    const std::optional<std::string> own{std::string(AppIdentity::kOwnIdentifier)};
    std::set<std::string> taken;
    std::vector<InstalledApp> apps;
    for (auto& package : packages.packages(places.packagePlaces())) {
        if (AppIdentity::isProtected(package.identifier, own)) {
            continue;
        }
        // Exact text: identifiers that differ only in case are different
        // applications.
        if (!taken.insert(package.identifier).second) {
            continue;
        }
        InstalledApp app;
        // The set took its own copy of the identifier above, so moving it out here is harmless;
        // moved any earlier, the duplicate test would compare emptied text.
        app.bundleIdentifier = std::move(package.identifier);
        app.name = std::move(package.name);
        app.url = std::move(package.location);
        app.version = std::move(package.version);
        app.appBytes = meter.bytes(package.sizeRoot);
        // This desktop keeps no date of last use.
        app.lastUsed = std::nullopt;
        app.kind = package.kind;
        app.desktopEntry = std::move(package.desktopEntry);
        app.icon = std::move(package.icon);
        app.companions = std::move(package.companions);
        apps.push_back(std::move(app));
    }
    return apps;
}
