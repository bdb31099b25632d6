/*
 * Works out the user's folders from the desktop's settings and turns a catalog place into an
 * absolute path below one of them. `from` puts each folder but the home through the same steps,
 * moving it to the given home and then dropping it if it is or holds that home. `resolve` and
 * `ownCacheFolder` therefore just have to handle an empty optional.
 */
#include "Features/Cleaner/Engine/CleanupPlaces.h"

#include "Platform/Files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// `folder` is `home` or one of the folders above it.
bool holdsHome(const fs::path& folder, const fs::path& home) {
    // Compared part by part, not as text: for the home `/home/ann`, both `/` and `/home` hold it,
    // while `/home/an` does not.
    return std::mismatch(folder.begin(), folder.end(), home.begin(), home.end()).first == folder.end();
}

// `path` with the leading `from` replaced by `to` when it lies below `from`.
fs::path rebased(const fs::path& path, const fs::path& from, const fs::path& to) {
    const auto [pathAt, fromAt] = std::mismatch(path.begin(), path.end(), from.begin(), from.end());
    // Parts of `from` left over mean that `path` lies elsewhere and stays as it is. From
    // `/home/ann` to `/data/ann`, `/home/ann/Downloads` becomes `/data/ann/Downloads`, and
    // `/srv/media` is unchanged.
    if (fromAt != from.end() || from == to) {
        return path;
    }
    fs::path out = to;
    for (auto part = pathAt; part != path.end(); ++part) {
        out /= *part;
    }
    return out;
}

std::optional<fs::path> placeOfItsOwn(const fs::path& folder, const fs::path& home) {
    const auto path = platform::files::standardized(folder);
    if (!path.is_absolute() || holdsHome(path, home)) {
        return std::nullopt;
    }
    return path;
}

} // namespace

CleanupPlaces CleanupPlaces::from(const platform::StandardPaths& paths) {
    return from(paths, paths.home());
}

CleanupPlaces CleanupPlaces::from(const platform::StandardPaths& paths, const fs::path& home) {
    CleanupPlaces places;
    places.home = platform::files::standardized(home);
    // The desktop's folders are written from the home it knows; one handed in
    // with its links resolved keeps them below it.
    const auto knownHome = platform::files::standardized(paths.home());
    const auto own = [&](const fs::path& folder) {
        // Rebasing must come before the test against `places.home`: a folder turned off by setting
        // it to `/home/ann` would pass as a place of its own if the home was handed in as
        // `/data/ann`.
        return placeOfItsOwn(rebased(platform::files::standardized(folder), knownHome, places.home),
                             places.home);
    };
    places.cacheHome = own(paths.caches());
    places.dataHome = own(paths.applicationSupport());
    places.downloads = own(paths.userFolder(platform::UserFolder::Downloads));
    places.documents = own(paths.userFolder(platform::UserFolder::Documents));
    places.desktop = own(paths.userFolder(platform::UserFolder::Desktop));
    places.movies = own(paths.userFolder(platform::UserFolder::Movies));
    return places;
}

std::optional<fs::path> CleanupPlaces::resolve(const CleanupPlace& place) const {
    std::optional<fs::path> base;
    switch (place.base) {
    case CleanupBase::home:
        base = home;
        break;
    case CleanupBase::cacheHome:
        base = cacheHome;
        break;
    case CleanupBase::dataHome:
        base = dataHome;
        break;
    case CleanupBase::downloads:
        base = downloads;
        break;
    case CleanupBase::documents:
        base = documents;
        break;
    case CleanupBase::desktop:
        base = desktop;
        break;
    case CleanupBase::movies:
        base = movies;
        break;
    }
    if (!base) {
        return std::nullopt;
    }
    // Appending an empty path would add a trailing slash, so the base is returned directly.
    // `place.path` has to be relative, since `/` drops the base when its right side is absolute.
    return place.path.empty() ? *base : platform::files::standardized(*base / place.path);
}

std::optional<fs::path> CleanupPlaces::ownCacheFolder() const {
    if (!cacheHome) {
        return std::nullopt;
    }
    return *cacheHome / std::string(kOwnCacheFolderName);
}
