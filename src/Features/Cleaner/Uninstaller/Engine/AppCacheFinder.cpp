/*
 * Works out which cache folders an application has and how large they are. `candidates` joins the
 * folders named after the identifier with the catalog's rows, expands browser profiles, then keeps
 * the existing, link-free folders once each. `locations` filters those by source and measures the
 * rest. The policy calls `candidates` again before a clean and compares paths exactly, so both
 * sides rely on the same normalized form.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppCacheFinder.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCatalog.h"
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Platform/FileEntries.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProfile = "{profile}";

// Lexical normalizing keeps a trailing slash, which would make `/a/b/` differ from `/a/b`; taking
// the parent drops it. The bare root has no relative part and stays as it is.
fs::path normal(const fs::path& path) {
    auto result = path.lexically_normal();
    if (!result.has_filename() && result.has_relative_path()) {
        result = result.parent_path();
    }
    return result;
}

// Accepts `Default` and names such as `Profile 12`, but not `Profile 1a`. The size check is needed
// because `all_of` over no characters is true, which would let a bare `Profile ` through.
bool isProfileName(std::string_view name) {
    constexpr std::string_view prefix = "Profile ";
    if (name == "Default") {
        return true;
    }
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Only the sandbox base depends on the identifier: there a row's path starts inside the
// application's own folder, elsewhere in a folder shared by all applications.
fs::path baseOf(const UninstallerPlaces& places, AppCacheCatalog::Base base, std::string_view identifier) {
    using AppCacheCatalog::Base;
    switch (base) {
    case Base::configHome:
        return places.configHome;
    case Base::cacheHome:
        return places.cacheHome;
    case Base::dataHome:
        return places.dataHome;
    case Base::sandbox:
        return places.sandboxes() / std::string(identifier);
    }
    return {};
}

// The folders a catalog path names: itself, or one per browser profile
// found where "{profile}" stands, in text order.
std::vector<fs::path> expand(const platform::FileEntries& entries, const fs::path& base,
                             const std::string& path) {
    // For `google-chrome/{profile}/Code Cache` the folder listed is `google-chrome` and the suffix
    // is `/Code Cache`, so a profile `Default` gives `google-chrome/Default/Code Cache`. A path
    // without the marker is returned unchecked, as `candidates` tests existence later.
    const auto marker = path.find(kProfile);
    if (marker == std::string::npos) {
        return {normal(base / path)};
    }
    const fs::path folder = normal(base / path.substr(0, marker));
    const std::string suffix = path.substr(marker + kProfile.size());
    auto opened = entries.openFolder(folder);
    if (!opened) {
        return {};
    }
    auto names = entries.list(**opened);
    if (!names) {
        return {};
    }
    std::vector<std::string> profiles;
    for (auto& name : *names) {
        if (isProfileName(name)) {
            profiles.push_back(std::move(name));
        }
    }
    std::sort(profiles.begin(), profiles.end());
    std::vector<fs::path> folders;
    for (const auto& name : profiles) {
        // The suffix is joined as text because it starts with a slash: the path operator `/` would
        // take it as absolute and drop the folder before it.
        folders.push_back(normal(fs::path((folder / name).string() + suffix)));
    }
    return folders;
}

} // namespace

std::vector<AppCacheFinder::Candidate> AppCacheFinder::candidates(std::string_view identifier) const {
    // The identifier becomes a folder name below, so one that fails these checks yields no
    // candidates at all, not even from the catalog.
    if (!AppIdentity::looksLikeBundleIdentifier(identifier) ||
        AppIdentity::isProtected(identifier, std::string(AppIdentity::kOwnIdentifier))) {
        return {};
    }
    const std::string id(identifier);
    // There is no folder of logs apart from state on this desktop, so an
    // application's logs are among its caches or its state.
    std::vector<Candidate> found = {
        {places.cacheHome / id, AppCacheSource::caches, std::string(locKey("appCache.item.caches"))},
        {places.stateHome / id, AppCacheSource::savedState, std::string(locKey("appCache.item.savedState"))},
        {places.sandboxes() / id / "cache", AppCacheSource::sandboxCaches,
         std::string(locKey("appCache.item.caches"))},
    };
    const auto& catalog = AppCacheCatalog::entries();
    if (const auto entry = catalog.find(identifier); entry != catalog.end()) {
        for (const auto& row : entry->second.paths) {
            for (auto& folder : expand(entries, baseOf(places, row.base, identifier), row.path)) {
                found.push_back({std::move(folder), AppCacheSource::catalog, row.titleKey});
            }
        }
    }

    std::vector<Candidate> kept;
    for (auto& candidate : found) {
        candidate.url = normal(candidate.url);
        if (!entries.status(candidate.url).isFolder()) {
            continue;
        }
        // A folder reached through a link is somebody else's place.
        const auto resolved = entries.resolved(candidate.url);
        // The whole path must resolve to itself, so `places` has to be resolved beforehand: with a
        // home reached through a link, every folder below it would be dropped here.
        if (!resolved || normal(*resolved) != candidate.url) {
            continue;
        }
        // The first of two equal paths wins. The application's own folders come before the
        // catalog's, so they keep their own source and title.
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const Candidate& other) { return other.url == candidate.url; });
        if (!seen) {
            kept.push_back(std::move(candidate));
        }
    }
    return kept;
}

std::vector<AppCacheLocation>
AppCacheFinder::locations(std::string_view identifier, DiskUsageMeter& meter, bool measureContainers,
                          const std::optional<std::set<AppCacheSource>>& sources) const {
    std::vector<AppCacheLocation> result;
    for (auto& candidate : candidates(identifier)) {
        // Leaves out only the sandbox's general cache folder; catalog rows inside the sandbox have
        // the source `catalog` and are still measured. Both filters come before the meter, so a
        // skipped folder costs no walk.
        if (candidate.source == AppCacheSource::sandboxCaches && !measureContainers) {
            continue;
        }
        // An empty set differs from none: it lets no source through.
        if (sources && !sources->contains(candidate.source)) {
            continue;
        }
        const auto bytes = meter.bytes(candidate.url);
        if (bytes <= 0) {
            continue;
        }
        result.push_back({std::move(candidate.url), candidate.source, std::move(candidate.titleKey),
                          std::string(identifier), bytes});
    }
    return result;
}
