#pragma once

#include "Platform/StandardPaths.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folder a catalog path starts from on this desktop. The catalog's
// places were written for another system's home folder; here caches, data,
// the Trash and the user's named folders each follow the desktop's own
// settings, so a path is kept relative to the folder that means the same.
enum class CleanupBase : std::uint8_t {
    home,
    // `$XDG_CACHE_HOME`.
    cacheHome,
    // `$XDG_DATA_HOME`.
    dataHome,
    // The user folders of `user-dirs.dirs` (Movies is Videos).
    downloads,
    documents,
    desktop,
    movies,
};

// A path below one of those folders; an empty `path` is the folder itself.
struct CleanupPlace {
    CleanupBase base = CleanupBase::home;
    std::string path;

    friend bool operator==(const CleanupPlace&, const CleanupPlace&) = default;
};

// The folders of one user, read once for a scan. A folder that is the home
// folder itself or holds it is no place of its own: user-dirs sets a folder
// to `$HOME` to turn it off, and walking it would walk the whole home (or
// more) as if it were Downloads or a cache. Such a base resolves to nothing.
struct CleanupPlaces {
    std::filesystem::path home;
    std::optional<std::filesystem::path> cacheHome;
    std::optional<std::filesystem::path> dataHome;
    std::optional<std::filesystem::path> downloads;
    std::optional<std::filesystem::path> documents;
    std::optional<std::filesystem::path> desktop;
    std::optional<std::filesystem::path> movies;

    // `home` as given (a scanner passes it with links resolved), the rest from
    // the desktop's settings. Pure reads: nothing is created.
    static CleanupPlaces from(const platform::StandardPaths& paths);
    static CleanupPlaces from(const platform::StandardPaths& paths, const std::filesystem::path& home);

    // The absolute path of `place`, dot segments resolved; none when its base
    // has no place here.
    std::optional<std::filesystem::path> resolve(const CleanupPlace& place) const;

    // The name of our cache folder under `$XDG_CACHE_HOME`, lower case like
    // the settings folder; the catalog's name prefixes would not catch it.
    static constexpr std::string_view kOwnCacheFolderName = "tavrin";
    // Our own cache folder, never offered by the cleaner whatever its name.
    std::optional<std::filesystem::path> ownCacheFolder() const;
};
