/*
 * Decides from path components whether a path lies in a Trash folder. placesFor collects the data
 * home, the mount points and the user number; contains then tries the home Trash, another user's
 * default Trash and the Trash folders of the file's own volume, stopping at the first match.
 */
#include "Core/SystemServices/TrashPath.h"

#include "Platform/Files.h"
#include "Platform/MountTable.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace TrashPath {

namespace {

// An absolute path yields its root as the first part: `/mnt/disk` gives `/`, `mnt`, `disk`.
// Comparing whole parts keeps `Trash2` from matching `Trash`.
std::vector<std::string> componentsOf(const fs::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path) {
        parts.push_back(part.string());
    }
    return parts;
}

// `folder` itself or anything below it.
bool isAtOrBelow(const std::vector<std::string>& path, const std::vector<std::string>& folder) {
    // The size test keeps std::equal from reading past the end of the shorter path; an empty
    // folder would otherwise match every path.
    return !folder.empty() && path.size() >= folder.size() &&
           std::equal(folder.begin(), folder.end(), path.begin());
}

// Another user may have made `.Trash` a link to anywhere; only the real,
// sticky shared folder is a Trash of this volume.
bool isSharedTrashFolder(const fs::path& folder) {
    std::error_code error;
    // symlink_status describes a link itself, not its target, so a link to a directory fails the
    // directory test below.
    const auto status = fs::symlink_status(folder, error);
    return !error && fs::is_directory(status) &&
           (status.permissions() & fs::perms::sticky_bit) != fs::perms::none;
}

} // namespace

Places placesFor(const fs::path& home, const platform::EnvironmentLookup& environment,
                 const platform::MountTable& mounts, unsigned userID) {
    Places places;
    // An empty lookup function is treated like an unset variable.
    const auto configured = environment ? environment("XDG_DATA_HOME") : std::nullopt;
    places.dataHome =
        configured && fs::path(*configured).is_absolute() ? fs::path(*configured) : home / ".local" / "share";
    for (const auto& mount : mounts.mountPoints()) {
        places.mountPoints.push_back(mount.path);
    }
    places.userID = userID;
    return places;
}

bool contains(const fs::path& url, const Places& places) {
    const auto path = platform::files::standardized(url);
    if (!path.is_absolute()) {
        return false;
    }
    const auto parts = componentsOf(path);

    if (isAtOrBelow(parts, componentsOf(platform::files::standardized(places.dataHome / "Trash")))) {
        return true;
    }
    // /home/<name>/.local/share/Trash: another user's Trash in its usual place.
    if (parts.size() >= 6 && parts[1] == "home" && parts[3] == ".local" && parts[4] == "share" &&
        parts[5] == "Trash") {
        return true;
    }

    // The Trash of a volume sits at the top of the file system holding the file.
    const fs::path* top = nullptr;
    std::size_t topDepth = 0;
    for (const auto& mount : places.mountPoints) {
        const auto mountParts = componentsOf(platform::files::standardized(mount));
        // The deepest mount wins: for `/mnt/disk/f`, `/` has depth 1 and `/mnt/disk` depth 3, so
        // the second is chosen whatever the order of the list.
        if (isAtOrBelow(parts, mountParts) && (top == nullptr || mountParts.size() > topDepth)) {
            top = &mount;
            topDepth = mountParts.size();
        }
    }
    if (top == nullptr) {
        return false;
    }
    const auto topDir = platform::files::standardized(*top);
    const auto uid = std::to_string(places.userID);
    if (isAtOrBelow(parts, componentsOf(topDir / (".Trash-" + uid)))) {
        return true;
    }
    // The folder on disk is examined only once the path itself matches.
    return isAtOrBelow(parts, componentsOf(topDir / ".Trash" / uid)) &&
           isSharedTrashFolder(topDir / ".Trash");
}

bool contains(const fs::path& url, const fs::path& home, const platform::MountTable& mounts) {
    return contains(url, placesFor(home, platform::processEnvironment(), mounts, platform::currentUserID()));
}

} // namespace TrashPath
