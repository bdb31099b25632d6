/*
 * Works out the uninstaller's folders from a home folder and an environment lookup, and derives
 * from them the lists to scan. `from` only combines paths and variables, while `resolved` asks the
 * file system and returns a second value, leaving the first untouched. The list builders read the
 * fields at each call, so a resolved copy gives lists below resolved roots.
 */
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include "Platform/FileEntries.h"

#include <sstream>

namespace fs = std::filesystem;

namespace {

// An unset, empty or relative value gives the fallback; an empty path is not absolute, so it needs
// no check of its own. `/data/x/../cfg` becomes `/data/cfg` by text alone, without following
// links.
fs::path folderOf(const platform::EnvironmentLookup& environment, const char* name,
                  const fs::path& fallback) {
    const auto value = environment ? environment(name) : std::nullopt;
    if (value && fs::path(*value).is_absolute()) {
        return fs::path(*value).lexically_normal();
    }
    return fallback;
}

// A colon-separated list; relative entries mean nothing and are dropped.
std::vector<fs::path> folderList(const std::optional<std::string>& value,
                                 const std::vector<fs::path>& fallback) {
    // With `share:/opt/share::/usr/share` the result is `/opt/share`, then `/usr/share`: order is
    // kept, and the relative and empty parts go.
    if (!value || value->empty()) {
        return fallback;
    }
    std::vector<fs::path> folders;
    std::stringstream stream(*value);
    std::string part;
    while (std::getline(stream, part, ':')) {
        if (!part.empty() && fs::path(part).is_absolute()) {
            folders.push_back(fs::path(part).lexically_normal());
        }
    }
    // A list whose entries were all dropped counts as unset.
    return folders.empty() ? fallback : folders;
}

} // namespace

std::vector<fs::path> UninstallerPlaces::appImageFolders() const {
    return {home / "Applications", home / "AppImages", home / ".local" / "bin"};
}

std::vector<fs::path> UninstallerPlaces::applicationFolders() const {
    std::vector<fs::path> folders{userFlatpakApps(), systemFlatpakApps()};
    // The list is a temporary that lives until the loop ends, so its paths can be moved out.
    for (auto& folder : appImageFolders()) {
        folders.push_back(std::move(folder));
    }
    return folders;
}

platform::ApplicationPackagePlaces UninstallerPlaces::packagePlaces() const {
    platform::ApplicationPackagePlaces places;
    places.home = home;
    places.dataHome = dataHome;
    places.dataDirs = dataDirs;
    places.systemFlatpak = systemFlatpak;
    places.appImageFolders = appImageFolders();
    return places;
}

UninstallerPlaces UninstallerPlaces::from(const fs::path& home,
                                          const platform::EnvironmentLookup& environment) {
    UninstallerPlaces places;
    places.home = home;
    places.configHome = folderOf(environment, "XDG_CONFIG_HOME", home / ".config");
    places.dataHome = folderOf(environment, "XDG_DATA_HOME", home / ".local" / "share");
    places.cacheHome = folderOf(environment, "XDG_CACHE_HOME", home / ".cache");
    places.stateHome = folderOf(environment, "XDG_STATE_HOME", home / ".local" / "state");
    places.dataDirs = folderList(environment ? environment("XDG_DATA_DIRS") : std::nullopt,
                                 {fs::path("/usr/local/share"), fs::path("/usr/share")});
    return places;
}

UninstallerPlaces UninstallerPlaces::resolved(const platform::FileEntries& entries) const {
    const auto resolve = [&entries](const fs::path& path) {
        auto resolvedPath = entries.resolved(path);
        // A path that gives no result stays as it was, so no field is emptied by a failed lookup.
        return resolvedPath ? resolvedPath->lexically_normal() : path;
    };
    // Folders derived later, such as `sandboxes()`, are appended to the resolved roots; a link
    // further down is not followed here.
    UninstallerPlaces places = *this;
    places.home = resolve(home);
    places.configHome = resolve(configHome);
    places.dataHome = resolve(dataHome);
    places.cacheHome = resolve(cacheHome);
    places.stateHome = resolve(stateHome);
    places.systemFlatpak = resolve(systemFlatpak);
    for (auto& folder : places.dataDirs) {
        folder = resolve(folder);
    }
    return places;
}
