#pragma once

#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Platform/FileEntries.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class StandardPaths;
}

// The guard every path passes before the cleaner offers it and again before
// it is cleaned: only something strictly inside the home folder, reached
// without a link below home, on the home's own file system, that is neither
// a well-known folder itself (nor holds one), nor inside personal data,
// credentials, application data or our own folders, nor inside an
// application bundle or a media library.
//
// An immutable value: `allows` only reads the file system, nothing is
// cached between calls, and it may be called from any thread in parallel.
class CleanupSafetyPolicy final {
public:
    // Folders that are the same everywhere, relative to home. A root itself
    // is refused while what lies inside may be allowed; a zone is refused
    // with everything inside it.
    static constexpr std::array<std::string_view, 18> protectedRoots = {
        "", "Library", "Library/Caches", "Library/Logs", ".Trash", "Downloads", "Documents", "Desktop",
        "Movies", "Music", "Pictures", "Library/Developer", "Library/Developer/Xcode",
        // The base folders of the desktop; the user folders come from `Places`.
        ".cache", ".local", ".local/share", ".local/state", ".config"};
    static constexpr std::array<std::string_view, 33> forbiddenZones = {
        "Library/Keychains", "Library/Mail", "Library/Messages", "Library/Mobile Documents",
        "Library/Preferences", "Library/Application Support", "Library/Accounts", "Library/Cookies",
        "Library/Safari", "Library/Calendars", "Library/Reminders", "Library/HomeKit", "Library/Containers",
        "Library/Group Containers", "Library/LaunchAgents", "Library/HTTPStorages", "Library/WebKit", ".ssh",
        ".gnupg", ".aws", ".kube", ".config", ".docker", ".azure", ".netrc",
        // Application data, keyrings, our own data and the Trash (which only its
        // own rule empties); browser and mail profiles; keys and certificates;
        // the data of sandboxed and packaged applications.
        ".local/share", ".mozilla", ".thunderbird", ".password-store", ".pki", ".var/app", "snap", ".steam"};
    static constexpr std::array<std::string_view, 5> protectedPackageExtensions = {
        "app", "photoslibrary", "musiclibrary", "tvlibrary", "photolibrary"};

    // The folders of this user that depend on the desktop's settings, as
    // absolute paths; those outside home change nothing.
    struct Places final {
        std::filesystem::path home;
        std::vector<std::filesystem::path> protectedRoots;
        std::vector<std::filesystem::path> forbiddenZones;

        // Home; the cache folder and the user folders as roots; the
        // configuration and data folders, our own cache folder and our data
        // folder as zones, wherever the desktop put them.
        static Places of(const platform::StandardPaths& paths);
    };

    // Our own cache folder's name inside the cache folder.
    static constexpr std::string_view kOwnCacheFolderName = CleanupPlaces::kOwnCacheFolderName;

    CleanupSafetyPolicy(const Places& places, std::shared_ptr<const platform::FileEntries> entries);

    // The home folder, standardized and with its links resolved.
    const std::filesystem::path& home() const { return home_; }
    const platform::FileEntries& entries() const { return *entries_; }

    // Whether the entry at `path` may be cleaned. Never throws; every doubt
    // answers false.
    bool allows(const std::filesystem::path& path) const;

    // The components of `path` below home once standardized and resolved, in
    // the letter case they have on disk; none when it is not inside home
    // (home itself gives an empty list).
    std::optional<std::vector<std::string>> relativeComponents(const std::filesystem::path& path) const;

    // The rules on components below home: a root, a zone (outside its caches
    // exception), a folder that holds either, an application bundle or a
    // media library refuse. Only a component named like an application is
    // looked up on disk. The removal asks this again on the names it
    // descends through.
    bool refuses(const std::vector<std::string>& components) const;

    // Whether `status` lies on the home's file system.
    bool onHomeFileSystem(const platform::EntryStatus& status) const;

private:
    bool passesThroughLinkBelowHome(const std::filesystem::path& standardized) const;
    bool leavesHomeFileSystem(const std::vector<std::string>& components) const;

    std::filesystem::path home_;
    std::vector<std::string> homeComponents_;
    platform::EntryStatus homeStatus_;
    // Lower-cased components below home.
    std::vector<std::vector<std::string>> roots_;
    std::vector<std::vector<std::string>> zones_;
    std::shared_ptr<const platform::FileEntries> entries_;
};
