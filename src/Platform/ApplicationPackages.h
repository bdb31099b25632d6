#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a user's removable applications and the desktop's entries live.
struct ApplicationPackagePlaces final {
    std::filesystem::path home;
    // `$XDG_DATA_HOME` (default ~/.local/share): the user's Flatpak
    // installation and desktop entries.
    std::filesystem::path dataHome;
    // `$XDG_DATA_DIRS` (default /usr/local/share:/usr/share), in order.
    std::vector<std::filesystem::path> dataDirs;
    // The system's Flatpak installation.
    std::filesystem::path systemFlatpak = "/var/lib/flatpak";
    // Folders searched for AppImages, in order (~/Applications, ~/AppImages,
    // ~/.local/bin).
    std::vector<std::filesystem::path> appImageFolders;
    // Where snaps are mounted, for the registered identifiers.
    std::filesystem::path snapMounts = "/snap";
    friend bool operator==(const ApplicationPackagePlaces&, const ApplicationPackagePlaces&) = default;
};

// One application a user can remove, as its files describe it: nothing is
// run or mounted to read it.
struct ApplicationPackage final {
    enum class Kind : std::uint8_t { flatpakUser, flatpakSystem, appImage };
    Kind kind = Kind::appImage;
    // Reverse-DNS for a Flatpak; an AppImage's desktop entry id, else its file
    // name without version and extension.
    std::string identifier;
    // Its entry's name in the user's language, else the id's or file's.
    std::string name;
    std::optional<std::string> version;
    // The deploy folder (…/flatpak/app/<id>) or the AppImage file, as found
    // (a link stays a link).
    std::filesystem::path location;
    // What its size is measured on: a Flatpak's `current/active`, an
    // AppImage's file with links resolved.
    std::filesystem::path sizeRoot;
    // The exported entry (Flatpak) or the user's entry that names the
    // AppImage; none when there is none.
    std::optional<std::filesystem::path> desktopEntry;
    // Its entry's Icon= value, for the icon theme; empty when none.
    std::string icon;
    // Files that go with an AppImage: its desktop entry and the icons that
    // entry names under `$XDG_DATA_HOME/icons`. Empty for a Flatpak.
    std::vector<std::filesystem::path> companions;
    friend bool operator==(const ApplicationPackage&, const ApplicationPackage&) = default;
};

// How a Flatpak's removal ended.
enum class PackageRemoval : std::uint8_t {
    removed,
    // The tool or the desktop's authorisation agent said no.
    refused,
    // It could not be started, overran its time, or failed otherwise.
    failed,
};

// The applications of the user that can be removed, and which identifiers the
// desktop knows as installed. Every call blocks on the disk (and a removal on
// a child process): any thread but the main one.
class ApplicationPackages {
public:
    virtual ~ApplicationPackages() = default;
    // The user's Flatpaks, then the system's, then the AppImages of the
    // folders in their order, then those named by the user's entries; in
    // listing order within each. Unreadable things are skipped.
    virtual std::vector<ApplicationPackage> packages(const ApplicationPackagePlaces& places) const = 0;
    // The package at `location` as it stands now; none when nothing there is
    // one any more.
    virtual std::optional<ApplicationPackage> package(const std::filesystem::path& location,
                                                      const ApplicationPackagePlaces& places) const = 0;
    // Identifiers the desktop knows as installed: every desktop entry's id in
    // the data folders, every Flatpak, every snap; lower-cased.
    virtual std::set<std::string> registeredIdentifiers(const ApplicationPackagePlaces& places) const = 0;
    // Runs the desktop's Flatpak tool to remove `identifier` from the user's
    // or the system's installation, bounded by `timeoutSeconds`.
    virtual PackageRemoval removeFlatpak(std::string_view identifier, bool systemInstallation,
                                         double timeoutSeconds) = 0;
};

} // namespace platform
