/*
 * Looks for what applications leave in the user's folders, by identifier, by a built-in catalog
 * and by name, and also for identifiers whose application is gone. The tables pair a Base with a
 * kind, and baseFolder() turns the Base into a real path from `places`. The listing searches share
 * listed(), which treats an unreadable folder as nothing to report. Paths found by identifier or
 * catalog must also pass isOwnPath(), whereas the name search judges links by the listed entry's
 * kind.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppLeftoverFinder.h"

#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Platform/FileEntries.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Where a folder lies among the places, so that tables name places rather
// than paths.
enum class Base : std::uint8_t { config, data, cache, state, sandboxes };

fs::path baseFolder(const UninstallerPlaces& places, Base base) {
    switch (base) {
    case Base::config:
        return places.configHome;
    case Base::data:
        return places.dataHome;
    case Base::cache:
        return places.cacheHome;
    case Base::state:
        return places.stateHome;
    case Base::sandboxes:
        return places.sandboxes();
    }
    return {};
}

// Folders a few applications keep apart from their identifier, as
// (place, path below it, kind); a Flatpak build keeps the same folders inside
// its sandbox, below `~/.var/app/<id>/config` and `…/cache`.
struct CatalogEntry final {
    Base base;
    std::string_view path;
    AppLeftoverKind kind;
};

struct AppLeftoverCatalog final {
    // Keys match by exact case. The transparent comparison lets find() take a string_view without
    // building a string first.
    static const std::map<std::string, std::vector<CatalogEntry>, std::less<>>& entries() {
        static const std::map<std::string, std::vector<CatalogEntry>, std::less<>> catalog = {
            {"com.brave.Browser",
             {
                 {Base::config, "BraveSoftware/Brave-Browser", AppLeftoverKind::browserProfiles},
                 {Base::cache, "BraveSoftware/Brave-Browser", AppLeftoverKind::caches},
                 {Base::sandboxes, "com.brave.Browser/config/BraveSoftware/Brave-Browser",
                  AppLeftoverKind::browserProfiles},
                 {Base::sandboxes, "com.brave.Browser/cache/BraveSoftware/Brave-Browser",
                  AppLeftoverKind::caches},
             }},
            {"com.google.Chrome",
             {
                 {Base::config, "google-chrome", AppLeftoverKind::browserProfiles},
                 {Base::cache, "google-chrome", AppLeftoverKind::caches},
                 {Base::sandboxes, "com.google.Chrome/config/google-chrome",
                  AppLeftoverKind::browserProfiles},
                 {Base::sandboxes, "com.google.Chrome/cache/google-chrome", AppLeftoverKind::caches},
             }},
        };
        return catalog;
    }
};

// Items named after the identifier, in the order their kinds are listed.
constexpr std::array<std::pair<Base, AppLeftoverKind>, 5> kExactNames = {{
    {Base::data, AppLeftoverKind::applicationSupport},
    {Base::cache, AppLeftoverKind::caches},
    {Base::sandboxes, AppLeftoverKind::containers},
    {Base::config, AppLeftoverKind::preferences},
    {Base::state, AppLeftoverKind::savedState},
}};

// Searched for the application's names, with the kind each folder means.
constexpr std::array<std::pair<Base, AppLeftoverKind>, 4> kNameFolders = {{
    {Base::data, AppLeftoverKind::applicationSupport},
    {Base::cache, AppLeftoverKind::caches},
    {Base::config, AppLeftoverKind::preferences},
    {Base::state, AppLeftoverKind::savedState},
}};

// Listed for orphans' identifiers.
constexpr std::array<Base, 5> kOrphanFolders = {Base::data, Base::cache, Base::sandboxes, Base::config,
                                                Base::state};

// Kept from the desktops where an identifier names a file of settings or
// saved state with one of these endings.
constexpr std::array<std::string_view, 3> kOrphanSuffixes = {".plist", ".savedState", ".binarycookies"};

std::string ownIdentifier() {
    return std::string(AppIdentity::kOwnIdentifier);
}

// None means the folder could not be opened or read, which also covers a missing one; an empty
// folder gives an empty list. Callers skip on none, so one bad folder does not end a search.
std::optional<std::vector<platform::ListedEntry>> listed(const platform::FileEntries& entries,
                                                         const fs::path& folder) {
    auto opened = entries.openFolder(folder);
    if (!opened) {
        return std::nullopt;
    }
    auto listing = entries.listEntries(**opened);
    if (!listing) {
        return std::nullopt;
    }
    return std::move(*listing);
}

// Neither a link nor below one: what resolving leaves unchanged.
bool isOwnPath(const platform::FileEntries& entries, const fs::path& path) {
    // A path that cannot be resolved counts as not its own and is dropped. The comparison covers
    // the whole path, so `places` must already be resolved: with a link in the home folder's path,
    // everything below it would be refused.
    const auto resolved = entries.resolved(path);
    return resolved && resolved->lexically_normal() == path.lexically_normal();
}

// Empty text passes here; nameCandidates() rejects it by its length.
bool isTrimmed(std::string_view name) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    return name.empty() || (!isBlank(name.front()) && !isBlank(name.back()));
}

} // namespace

std::vector<AppLeftoverFinder::Candidate> AppLeftoverFinder::candidates(std::string_view identifier) const {
    // This also guards the paths built below. Empty text would make `folder / id` mean the folder
    // itself, and a slash could lead elsewhere; neither passes the test, which wants three or more
    // non-empty pieces without such characters.
    if (!AppIdentity::looksLikeBundleIdentifier(identifier)) {
        return {};
    }
    const std::string id(identifier);
    std::vector<Candidate> found;
    for (const auto& [base, kind] : kExactNames) {
        const auto path = baseFolder(places, base) / id;
        if (entries.exists(path)) {
            found.push_back({path, kind});
        }
    }
    // An entry that starts the application at login, and any further entries
    // it added under its identifier.
    const auto autostart = places.autostart();
    // Tested by itself, so that it can be found even when the autostart folder cannot be listed.
    const auto exactEntry = autostart / (id + ".desktop");
    if (entries.exists(exactEntry)) {
        found.push_back({exactEntry, AppLeftoverKind::launchAgents});
    }
    if (const auto listing = listed(entries, autostart)) {
        for (const auto& entry : *listing) {
            // The added dot keeps a longer identifier out: for "org.acme.Tool",
            // "org.acme.Tool.helper.desktop" matches and "org.acme.Toolbox.desktop" does not. The
            // exact entry matches as well and so is found twice, which the pass below settles.
            if (entry.name.starts_with(id + ".") && fs::path(entry.name).extension() == ".desktop") {
                found.push_back({autostart / entry.name, AppLeftoverKind::launchAgents});
            }
        }
    }

    std::vector<Candidate> result;
    for (auto& candidate : found) {
        // Paths are normalized before they are compared, so two spellings of one place count as
        // one. The first find keeps its kind, which makes the order of kExactNames decide when two
        // bases are the same folder.
        const auto normal = candidate.url.lexically_normal();
        if (!isOwnPath(entries, normal)) {
            continue;
        }
        const bool seen = std::any_of(result.begin(), result.end(),
                                      [&](const Candidate& kept) { return kept.url == normal; });
        if (!seen) {
            result.push_back({normal, candidate.kind});
        }
    }
    return result;
}

std::vector<AppLeftoverFinder::Candidate>
AppLeftoverFinder::catalogCandidates(std::string_view identifier) const {
    // Protection is checked before the catalog is consulted, so an entry added for a protected
    // identifier would still yield nothing.
    if (AppIdentity::isProtected(identifier, ownIdentifier())) {
        return {};
    }
    const auto& catalog = AppLeftoverCatalog::entries();
    const auto entry = catalog.find(identifier);
    if (entry == catalog.end()) {
        return {};
    }
    std::vector<Candidate> result;
    for (const auto& item : entry->second) {
        const auto path = (baseFolder(places, item.base) / fs::path(item.path)).lexically_normal();
        // Only real folders count: a plain file at a catalog path is passed over, and so is a
        // folder reached through a link.
        if (entries.exists(path) && entries.status(path).isFolder() && isOwnPath(entries, path)) {
            result.push_back({path, item.kind});
        }
    }
    return result;
}

std::vector<AppLeftoverFinder::Candidate>
AppLeftoverFinder::nameCandidates(const std::vector<std::string>& names,
                                  const std::set<std::string>& otherAppNames) const {
    // Names of other applications are compared in lower case, more strictly than folder entries
    // are matched later: another application called "tool" rules out "Tool". The caller must leave
    // the application's own names out of this set, or they would all be dropped.
    std::set<std::string> others;
    for (const auto& name : otherAppNames) {
        others.insert(UnicodeText::lowercased(name));
    }
    const auto& reserved = reservedNames();
    std::vector<std::string> retained;
    for (const auto& name : names) {
        const auto lower = UnicodeText::lowercased(name);
        // A name is weaker evidence than an identifier, so it must pass every test here. Short
        // names would match too much, a leading dot means a hidden item, a slash could never equal
        // a single entry's name, and text shaped like an identifier belongs to candidates().
        if (isTrimmed(name) && UnicodeText::characterCount(name) >= 3 && !name.starts_with('.') &&
            name.find('/') == std::string::npos && !AppIdentity::looksLikeBundleIdentifier(name) &&
            !reserved.contains(lower) && !others.contains(lower)) {
            retained.push_back(name);
        }
    }
    // With no usable name left, the folders need not be listed at all.
    if (retained.empty()) {
        return {};
    }

    std::vector<Candidate> result;
    for (const auto& [base, kind] : kNameFolders) {
        const auto folder = baseFolder(places, base);
        const auto listing = listed(entries, folder);
        if (!listing) {
            continue;
        }
        for (const auto& entry : *listing) {
            // Exact, case-sensitive equality and never a prefix: "Tool" finds neither "tool" nor
            // "Tool-old".
            if (std::find(retained.begin(), retained.end(), entry.name) == retained.end()) {
                continue;
            }
            // A link is somebody else's place; an entry that could not be
            // looked at is offered, and the policy looks again before a move.
            if (entry.kind == platform::EntryKind::SymbolicLink) {
                continue;
            }
            const auto path = (folder / entry.name).lexically_normal();
            // Two places may be set to the same folder; the item is then reported once, with the
            // kind that comes first in kNameFolders.
            const bool seen = std::any_of(result.begin(), result.end(),
                                          [&](const Candidate& kept) { return kept.url == path; });
            if (!seen) {
                result.push_back({path, kind});
            }
        }
    }
    return result;
}

std::vector<std::string>
AppLeftoverFinder::orphanIdentifiers(const std::set<std::string>& installed,
                                     const std::function<bool(const std::string&)>& isRegisteredApp) const {
    // Being a set, it folds an identifier seen in several folders into one and gives the result
    // its sorted order.
    std::set<std::string> foundNames;
    for (const auto base : kOrphanFolders) {
        const auto listing = listed(entries, baseFolder(places, base));
        if (!listing) {
            continue;
        }
        for (const auto& entry : *listing) {
            std::string name = entry.name;
            // The loop goes on after a match, so endings can come off one after another in table
            // order: "org.acme.Tool.savedState.plist" loses ".plist", then ".savedState". Names
            // without such an ending stay whole.
            for (const auto suffix : kOrphanSuffixes) {
                if (name.ends_with(suffix)) {
                    name.resize(name.size() - suffix.size());
                }
            }
            foundNames.insert(std::move(name));
        }
    }

    // Three views of the installed identifiers, from narrow to wide: the whole text, the vendor's
    // pieces and every single piece. "com.github.acme.Tool" adds "com.github" to the vendors, and
    // "com", "github", "acme" and "tool" to the parts.
    std::set<std::string> installedLower;
    std::set<std::string> installedVendors;
    std::set<std::string> installedParts;
    for (const auto& identifier : installed) {
        const auto lower = UnicodeText::lowercased(identifier);
        installedVendors.insert(AppIdentity::vendor(identifier));
        std::size_t start = 0;
        // `start` is at most the text's size, even after a closing dot, so substr() cannot throw;
        // the empty piece it then gives is not stored.
        while (start <= lower.size()) {
            const auto dot = lower.find('.', start);
            const auto part = lower.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!part.empty()) {
                installedParts.insert(part);
            }
            if (dot == std::string::npos) {
                break;
            }
            start = dot + 1;
        }
        installedLower.insert(lower);
    }

    const auto own = ownIdentifier();
    const auto& sharedVendors = AppIdentity::sharedComponentVendors();
    std::vector<std::string> orphans;
    for (const auto& name : foundNames) {
        // Doubt counts in the item's favour: one match is enough to keep a name off the list.
        // Sharing a vendor suffices, so with "org.acme.Tool" installed, "org.acme.Helper" is no
        // orphan.
        if (!AppIdentity::looksLikeBundleIdentifier(name) || AppIdentity::isGroupIdentifier(name) ||
            name.starts_with("TavrinTests.") || AppIdentity::isProtected(name, own) ||
            installedLower.contains(UnicodeText::lowercased(name)) ||
            installedVendors.contains(AppIdentity::vendor(name))) {
            continue;
        }
        // Catches a vendor that appears under another domain: "net.acme.Helper" gives "acme",
        // which is a part of an installed "com.github.acme.Tool" although the vendors "net.acme"
        // and "com.github" differ.
        const auto vendorName = AppIdentity::vendorName(name);
        if (installedParts.contains(vendorName) || sharedVendors.contains(vendorName)) {
            continue;
        }
        // The desktop's own answer costs most, so it is asked last.
        if (isRegisteredApp && isRegisteredApp(name)) {
            continue;
        }
        orphans.push_back(name);
    }
    return orphans;
}

std::vector<std::string> AppLeftoverFinder::names(const InstalledApp& app) {
    // The display name comes first and is not checked here, even when empty; nameCandidates() does
    // the sifting.
    std::vector<std::string> result{app.name};
    // A Flatpak's deploy folder is named by its identifier, which is no name.
    if (!app.isFlatpak()) {
        // Only the package's own extension goes: "Tool-1.2" keeps its ".2".
        auto fileName = app.url.filename().string();
        constexpr std::string_view kExtension = ".appimage";
        // The ending is compared in lower case, so "Tool-1.2.AppImage" gives "Tool-1.2". A file
        // called just ".appimage" keeps its name, as nothing would remain without it.
        if (fileName.size() > kExtension.size() &&
            UnicodeText::lowercased(fileName.substr(fileName.size() - kExtension.size())) == kExtension) {
            fileName.resize(fileName.size() - kExtension.size());
        }
        if (!fileName.empty() && fileName != app.name) {
            result.push_back(fileName);
        }
    }
    return result;
}

// Entries must be written in lower case, because nameCandidates() lowercases a name before looking
// it up; one with a capital would never match.
const std::set<std::string, std::less<>>& AppLeftoverFinder::reservedNames() {
    static const std::set<std::string, std::less<>> names = {
        "addressbook",
        "animoji",
        "callhistorydb",
        "callhistorytransactions",
        "clouddocs",
        "crashreporter",
        "diagnosticreports",
        "differentialprivacy",
        "facetime",
        "fileprovider",
        "icloud",
        "knowledge",
        "music",
        "mobilesync",
        "syncservices",
        "quick look",
        "assistant",
        "baseband",
        "coresimulator",
        "google",
        "microsoft",
        "adobe",
        "jetbrains",
        "mozilla",
        "homebrew",
        "default.store",
        "go",
        // What every desktop keeps in the XDG folders, whoever put it there.
        "applications",
        "icons",
        "mime",
        "fonts",
        "trash",
        "flatpak",
        "systemd",
        "autostart",
        "dconf",
        "pulse",
        "keyrings",
        "gtk-2.0",
        "gtk-3.0",
        "gtk-4.0",
        "menus",
        "recently-used.xbel",
        "user-dirs.dirs",
        "user-dirs.locale",
        "mimeapps.list",
        "fontconfig",
        "ibus",
        "gvfs-metadata",
        "nautilus",
        "xdg-desktop-portal",
        "desktop-directories",
        "thumbnails",
        "sounds",
        "themes",
        "color-schemes",
        "environment.d",
        "pipewire",
        "wireplumber",
        "dbus-1",
        "mesa_shader_cache",
        "mesa_shader_cache_db",
        "event-sound-cache.tdb",
        "tracker",
        "tracker3",
        "evolution",
        "gnome-shell",
        "gnome-session",
        "gnome-settings-daemon",
        "kde.org",
        "kdeglobals",
        "plasma",
        "xorg",
        "xsettingsd",
        "yelp",
        "gnupg",
        "ssh",
        "backgrounds",
        "wallpapers",
        "containers",
        "session",
        "kwinrc",
        "kwalletd",
        "kwallet",
        "flatpak-builder",
        "bash",
        "zsh",
        "lesshst",
        "recently-used",
    };
    return names;
}
