#pragma once

#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ApplicationPackages;
class FileEntries;
} // namespace platform

// What may go to the Trash, decided again at the moment of each move from
// the disk as it is then, never from the list the user saw. Containment is
// judged with letter case (only exclusions ignore it).
struct AppUninstallPolicy final {
    // Resolved places.
    UninstallerPlaces places;
    // Folders whose AppImages may be removed; resolved. Defaults to the
    // places' AppImage folders.
    std::vector<std::filesystem::path> applicationFolders;
    // Folders where the target of a linked AppImage may lie; resolved; ends
    // with the application folders.
    std::vector<std::filesystem::path> linkTargetFolders;
    const platform::FileEntries& entries;
    const platform::ApplicationPackages& packages;

    AppUninstallPolicy(UninstallerPlaces places, const platform::FileEntries& entries,
                       const platform::ApplicationPackages& packages,
                       std::optional<std::vector<std::filesystem::path>> applicationFolders = std::nullopt,
                       std::optional<std::vector<std::filesystem::path>> linkTargetFolders = std::nullopt);

    // The AppImage's files to move (target, then the link when it is one,
    // then its companions that still stand), or none when it may not go. A
    // Flatpak is never moved: see `allowsFlatpak`.
    std::optional<std::vector<std::filesystem::path>> itemsToTrash(const InstalledApp& app,
                                                                   std::string_view bundleIdentifier) const;
    // Whether the Flatpak at `app.url` is still installed under that
    // identifier and not protected.
    bool allowsFlatpak(const InstalledApp& app, std::string_view bundleIdentifier) const;
    bool allowsLeftover(const std::filesystem::path& url, std::string_view bundleIdentifier,
                        const std::vector<std::string>& appNames) const;
};
