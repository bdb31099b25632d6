#pragma once

#include "Platform/ApplicationPackages.h"
#include "Platform/StandardPaths.h"

#include <filesystem>
#include <vector>

namespace platform {
class FileEntries;
} // namespace platform

// The folders the uninstaller reads on this desktop, read once per
// operation. What another system keeps in one Library folder lies here in
// the XDG folders and, for sandboxed applications, in `~/.var/app`.
struct UninstallerPlaces final {
    std::filesystem::path home;
    // `$XDG_CONFIG_HOME`, `$XDG_DATA_HOME`, `$XDG_CACHE_HOME`,
    // `$XDG_STATE_HOME`, each with its default below home when unset or not
    // absolute.
    std::filesystem::path configHome;
    std::filesystem::path dataHome;
    std::filesystem::path cacheHome;
    std::filesystem::path stateHome;
    // `$XDG_DATA_DIRS`, in order.
    std::vector<std::filesystem::path> dataDirs;
    std::filesystem::path systemFlatpak = "/var/lib/flatpak";

    // `~/.var/app`: one folder per Flatpak identifier.
    std::filesystem::path sandboxes() const { return home / ".var" / "app"; }
    // `$XDG_CONFIG_HOME/autostart`.
    std::filesystem::path autostart() const { return configHome / "autostart"; }
    // The user's Flatpak installation's applications.
    std::filesystem::path userFlatpakApps() const { return dataHome / "flatpak" / "app"; }
    std::filesystem::path systemFlatpakApps() const { return systemFlatpak / "app"; }
    // ~/Applications, ~/AppImages, ~/.local/bin.
    std::vector<std::filesystem::path> appImageFolders() const;
    // The folders whose listings decide whether the list is stale: the two
    // Flatpak application folders, then the AppImage folders.
    std::vector<std::filesystem::path> applicationFolders() const;
    platform::ApplicationPackagePlaces packagePlaces() const;

    // `home` as given, the rest from the environment. Pure: nothing is read
    // or created.
    static UninstallerPlaces from(const std::filesystem::path& home,
                                  const platform::EnvironmentLookup& environment);
    // The same places with the links of each resolved (for comparisons with
    // what the finders return).
    UninstallerPlaces resolved(const platform::FileEntries& entries) const;
    friend bool operator==(const UninstallerPlaces&, const UninstallerPlaces&) = default;
};
