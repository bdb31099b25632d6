#include "Features/Cleaner/Uninstaller/Engine/AppUninstallPolicy.h"

#include "Features/Cleaner/Engine/PathContainment.h"
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftoverFinder.h"
#include "Platform/ApplicationPackages.h"
#include "Platform/FileEntries.h"

#include <algorithm>

namespace fs = std::filesystem;
using platform::ApplicationPackage;

namespace {

fs::path standardized(const fs::path& path) {
    auto normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

fs::path resolvedPath(const platform::FileEntries& entries, const fs::path& path) {
    const auto given = standardized(path);
    const auto resolved = entries.resolved(given);
    return resolved ? standardized(*resolved) : given;
}

std::vector<fs::path> resolvedAll(const platform::FileEntries& entries,
                                  const std::vector<fs::path>& folders) {
    std::vector<fs::path> result;
    for (const auto& folder : folders) {
        result.push_back(resolvedPath(entries, folder));
    }
    return result;
}

// Strictly below one of the folders, compared with letter case: what
// permits a move must name exactly the place it was judged on (only
// exclusions ignore case, where a false match only holds more back).
bool isInside(const fs::path& url, const std::vector<fs::path>& folders) {
    const auto inner = PathContainment::standardizedComponents(url.string());
    return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
        const auto outer = PathContainment::standardizedComponents(folder.string());
        return !outer.empty() && inner.size() > outer.size() &&
               std::equal(outer.begin(), outer.end(), inner.begin());
    });
}

bool isProtected(std::string_view identifier) {
    return AppIdentity::isProtected(identifier, std::string(AppIdentity::kOwnIdentifier));
}

} // namespace

AppUninstallPolicy::AppUninstallPolicy(UninstallerPlaces givenPlaces,
                                       const platform::FileEntries& fileEntries,
                                       const platform::ApplicationPackages& applicationPackages,
                                       std::optional<std::vector<fs::path>> givenApplicationFolders,
                                       std::optional<std::vector<fs::path>> givenLinkTargetFolders)
    : places(givenPlaces.resolved(fileEntries)), entries(fileEntries), packages(applicationPackages) {
    applicationFolders =
        resolvedAll(entries, givenApplicationFolders ? *givenApplicationFolders : places.appImageFolders());
    // This desktop has no folder shared between users for applications, so
    // the target of a linked AppImage may lie anywhere in home (a link in
    // ~/.local/bin to ~/Downloads/tool.AppImage is how many install one).
    linkTargetFolders = resolvedAll(entries, givenLinkTargetFolders ? *givenLinkTargetFolders
                                                                    : std::vector<fs::path>{places.home});
    linkTargetFolders.insert(linkTargetFolders.end(), applicationFolders.begin(), applicationFolders.end());
}

std::optional<std::vector<fs::path>>
AppUninstallPolicy::itemsToTrash(const InstalledApp& app, std::string_view bundleIdentifier) const {
    if (isProtected(bundleIdentifier) || app.isFlatpak()) {
        return std::nullopt;
    }
    // Read again from the disk: the file must still be an AppImage of that
    // very identifier.
    const auto package = packages.package(app.url, places.packagePlaces());
    if (!package || package->kind != ApplicationPackage::Kind::appImage ||
        package->identifier != bundleIdentifier) {
        return std::nullopt;
    }
    const fs::path url = standardized(app.url);
    const bool isLink = entries.status(url).isLink();
    const fs::path target = resolvedPath(entries, url);
    if (entries.status(target).kind != platform::EntryKind::File) {
        return std::nullopt;
    }

    std::vector<fs::path> items;
    if (isLink) {
        const fs::path linkLocation = resolvedPath(entries, url.parent_path()) / url.filename();
        if (!isInside(linkLocation, applicationFolders) || !isInside(target, linkTargetFolders)) {
            return std::nullopt;
        }
        // The link as judged, at its folder's real place, so that putting it
        // back never has to pass through a link either.
        items = {target, linkLocation};
    } else {
        // An AppImage a desktop entry names may lie anywhere in home: the
        // entry is what installed it.
        const bool named = package->desktopEntry.has_value() && isInside(target, {places.home});
        if (!isInside(target, applicationFolders) && !named) {
            return std::nullopt;
        }
        items = {target};
    }
    // Its entry and icons, while they are still real files of the data
    // folder.
    for (const auto& companion : package->companions) {
        const fs::path path = standardized(companion);
        const auto status = entries.status(path);
        if (!status.exists() || status.isLink() || resolvedPath(entries, path) != path ||
            !isInside(path, {places.dataHome}) ||
            std::find(items.begin(), items.end(), path) != items.end()) {
            continue;
        }
        items.push_back(path);
    }
    return items;
}

bool AppUninstallPolicy::allowsFlatpak(const InstalledApp& app, std::string_view bundleIdentifier) const {
    if (!app.isFlatpak() || isProtected(bundleIdentifier)) {
        return false;
    }
    const auto package = packages.package(app.url, places.packagePlaces());
    return package && package->identifier == bundleIdentifier && package->kind == app.kind;
}

bool AppUninstallPolicy::allowsLeftover(const fs::path& url, std::string_view bundleIdentifier,
                                        const std::vector<std::string>& appNames) const {
    if (isProtected(bundleIdentifier)) {
        return false;
    }
    const fs::path path = standardized(url);
    // A link, or an item below one, leads somewhere nobody checked.
    const auto resolved = entries.resolved(path);
    if (!resolved || standardized(*resolved) != path) {
        return false;
    }
    const AppLeftoverFinder finder{places, entries};
    auto candidates = finder.candidates(bundleIdentifier);
    if (AppIdentity::looksLikeBundleIdentifier(bundleIdentifier)) {
        for (auto& candidate : finder.catalogCandidates(bundleIdentifier)) {
            candidates.push_back(std::move(candidate));
        }
        for (auto& candidate : finder.nameCandidates(appNames, {})) {
            candidates.push_back(std::move(candidate));
        }
    }
    return std::any_of(
        candidates.begin(), candidates.end(),
        [&](const AppLeftoverFinder::Candidate& candidate) { return standardized(candidate.url) == path; });
}
