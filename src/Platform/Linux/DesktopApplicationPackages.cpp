/*
 * Lists the Flatpaks and AppImages of a desktop by reading folders, desktop entries and metadata,
 * and uninstalls a Flatpak by running the flatpak tool. A full listing goes through the Flatpak
 * installations, then the AppImage folders, then AppImages known only from the user's menu
 * entries; a query for one location builds its answer with the same helpers. Paths are resolved
 * before they are compared, so a file reached through links is recognised as the same one. An item
 * that cannot be read is left out of a listing rather than reported as an error. Listings and icon
 * lookups are made afresh for each call.
 */
#include "Platform/Linux/DesktopApplicationPackages.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/Files.h"
#include "Platform/Linux/ApplicationPackageFiles.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Logger.h"
#include "Platform/ToolLauncher.h"

#include <algorithm>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;
namespace pkg = applicationPackageFiles;

// The user's own icon theme folders.
fs::path themeFolder(const ApplicationPackagePlaces& places) {
    return places.dataHome / "icons";
}

// Entries, metadata and AppStream files are a few kilobytes; anything far
// larger is not one.
constexpr std::size_t kDescriptionReadLimit = 1024u * 1024u;
// Icon themes nest <theme>/<size>/<context>/<icon>; deeper is not a theme.
constexpr int kIconFolderDepth = 4;
// Vendors nest entries a folder or two deep; a deeper tree is a mistake or a
// loop.
constexpr int kEntryFolderDepth = 4;
// How long a refused or overrunning tool gets to end after SIGTERM.
constexpr double kTerminateGraceSeconds = 2.0;

const Logger& packagesLog() {
    static const Logger logger("com.tavrin.zodiz", "ApplicationPackages");
    return logger;
}

// Lowers only the ASCII letters, so the result does not depend on the locale and the bytes of
// UTF-8 characters stay as they are.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The first variable that is set and not empty decides alone, in the POSIX order of precedence.
// With LC_ALL empty, LC_MESSAGES unset and LANG=es_ES.UTF-8, the languages come from es_ES.UTF-8.
std::vector<std::string> entryLanguages() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = files::environmentValue(variable); value && !value->empty()) {
            return desktopEntryLanguages(*value);
        }
    }
    return {};
}

// Every read failure becomes an empty answer, which callers take as a cue to try the next
// candidate file.
std::optional<std::string> readSmall(const fs::path& path) {
    auto text = files::readFile(path, kDescriptionReadLimit);
    if (!text) {
        return std::nullopt;
    }
    return std::move(text.value());
}

// The folder's entry names, sorted so that every listing of the same folder
// gives the same order; nothing when it cannot be read.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error midway ends the loop but keeps the names gathered so far, so the answer can be a
    // partial listing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The link itself is examined, not its target: a symbolic link to a folder answers false, and so
// does a missing path.
bool isRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// Whether `path` is `folder` or lies below it, component by component and in
// the letter case written: a permission to read never widens by case.
bool isWithin(const fs::path& path, const fs::path& folder) {
    // The comparison is purely lexical and does not interpret links or "..", so both paths have to
    // be resolved beforehand.
    auto inner = path.begin();
    for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
        if (outer->empty()) {
            continue;
        }
        // Whole components are compared, not characters: /var/lib/flatpak-old is not within
        // /var/lib/flatpak, though the text starts the same.
        if (inner == path.end() || *inner != *outer) {
            return false;
        }
    }
    return true;
}

// Whether the file at `path` (links followed) is a regular file that starts
// like an AppImage. Only its first bytes are read, and a FIFO or device in
// its place is never waited on.
bool isAppImage(const fs::path& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here; O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    std::string bytes(pkg::kMagicLength, '\0');
    ssize_t got = -1;
    // The type is checked on the open descriptor, so the bytes read belong to the very file that
    // was checked, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        got = ::pread(fd, bytes.data(), bytes.size(), 0);
    }
    ::close(fd);
    if (got <= 0) {
        return false;
    }
    // A file shorter than the magic is cut to what was really read, so the check does not see the
    // padding zeros as file content.
    bytes.resize(static_cast<std::size_t>(got));
    return pkg::hasAppImageMagic(bytes);
}

// Follows every link and needs the file to exist, so a dangling link gives nothing. The result
// serves as the identity of an AppImage when duplicates are dropped and entries are matched.
std::optional<fs::path> resolvedPath(const fs::path& path) {
    std::error_code error;
    auto resolved = fs::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return resolved;
}

struct Installation final {
    fs::path folder;
    ApplicationPackage::Kind kind;
};

// The order here is the order of the listing: the user's Flatpaks come before the system's.
std::vector<Installation> installations(const ApplicationPackagePlaces& places) {
    return {{places.dataHome / "flatpak", ApplicationPackage::Kind::flatpakUser},
            {places.systemFlatpak, ApplicationPackage::Kind::flatpakSystem}};
}

// Tries the metainfo name before the two older appdata ones. A file that exists but states no
// version does not end the search; the next one is still tried.
std::optional<std::string> flatpakVersion(const fs::path& active, const std::string& id) {
    for (const auto& file : {active / "files" / "share" / "metainfo" / (id + ".metainfo.xml"),
                             active / "files" / "share" / "metainfo" / (id + ".appdata.xml"),
                             active / "files" / "share" / "appdata" / (id + ".appdata.xml")}) {
        if (const auto xml = readSmall(file)) {
            if (auto version = pkg::appStreamVersion(*xml)) {
                return version;
            }
        }
    }
    return std::nullopt;
}

// The Flatpak `id` of one installation, when it is deployed: its
// `current/active` leads to a folder inside the installation.
std::optional<ApplicationPackage> flatpakPackage(const Installation& installation, const std::string& id,
                                                 const std::vector<std::string>& languages) {
    // The id is a folder name from disk or from the caller's path and is joined into several paths
    // below, so it is checked before any of them is built.
    if (!isValidDesktopFileId(id)) {
        return std::nullopt;
    }
    const auto location = installation.folder / "app" / id;
    if (!isRealFolder(location)) {
        return std::nullopt;
    }
    const auto root = resolvedPath(installation.folder);
    // Resolving follows the links of the deployment. The resolved folder is what gets measured and
    // read, while the package's location stays the app/<id> folder.
    const auto active = resolvedPath(location / "current" / "active");
    if (!root || !active || !isRealFolder(*active)) {
        return std::nullopt;
    }
    // Both sides are resolved, since an installation folder that is itself reached through a link
    // would otherwise never match its own deployments.
    if (!isWithin(*active, *root)) {
        packagesLog().notice("Un Flatpak apunta fuera de su instalación: se omite %@", id);
        return std::nullopt;
    }

    ApplicationPackage package;
    package.kind = installation.kind;
    package.identifier = id;
    package.location = location;
    package.sizeRoot = *active;
    package.version = flatpakVersion(*active, id);

    std::optional<std::string> name;
    // The entry exported by the installation is preferred to the one inside the deployment. Name,
    // icon and entry path are taken together from the first that parses, never mixed.
    for (const auto& entryPath :
         {installation.folder / "exports" / "share" / "applications" / (id + ".desktop"),
          location / "current" / "active" / "export" / "share" / "applications" / (id + ".desktop")}) {
        const auto text = readSmall(entryPath);
        if (!text) {
            continue;
        }
        if (const auto entry = parseDesktopEntry(*text, languages)) {
            name = entry->name;
            package.icon = entry->icon;
            package.desktopEntry = entryPath;
            break;
        }
    }
    // Without a usable entry the name comes from the deployment's metadata, and failing that the
    // id itself is shown; icon and entry path then stay unset.
    if (!name) {
        if (const auto metadata = readSmall(*active / "metadata")) {
            name = pkg::flatpakMetadataName(*metadata);
        }
    }
    package.name = name.value_or(id);
    return package;
}

// The user's own entries that start an AppImage, by the AppImage's resolved
// path; the first entry met for a file wins.
struct AppImageEntry final {
    DesktopEntry entry;
    // The program as the entry names it.
    fs::path program;
};

std::map<fs::path, AppImageEntry> appImageEntries(const ApplicationPackagePlaces& places,
                                                  const std::vector<std::string>& languages) {
    std::map<fs::path, AppImageEntry> found;
    for (auto& entry : readDesktopEntries({places.dataHome / "applications"}, languages)) {
        // The file is read a second time because the programs are extracted from the raw text, not
        // from the parsed entry.
        const auto text = readSmall(entry.path);
        if (!text) {
            continue;
        }
        for (const auto& program : pkg::desktopEntryPrograms(*text)) {
            const fs::path path(program);
            // A relative program is skipped: it would be looked up from whatever folder this
            // process happens to run in.
            if (!path.is_absolute() || !isAppImage(path)) {
                continue;
            }
            if (const auto resolved = resolvedPath(path)) {
                // emplace leaves an existing key untouched, which is what makes the first entry
                // win. The break ties an entry to at most one AppImage, the first of its programs
                // that qualifies.
                found.emplace(*resolved, AppImageEntry{entry, path});
                break;
            }
        }
    }
    return found;
}

// The icon files under the user's icon folder whose name, without its
// extension, is `icon`; looked up once per listing and only when asked.
class UserIcons final {
public:
    explicit UserIcons(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<fs::path> named(const std::string& icon) {
        // An icon given as a path is not a theme name, so no file is looked up for it.
        if (icon.empty() || icon.find('/') != std::string::npos) {
            return {};
        }
        if (!read_) {
            read();
        }
        const auto found = byStem_.find(icon);
        return found == byStem_.end() ? std::vector<fs::path>{} : found->second;
    }

private:
    void read() {
        // Set before the scan, so a missing or unreadable icon folder is not scanned again for
        // each further name.
        read_ = true;
        std::error_code error;
        fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            // Depth counts from 0: in icons/hicolor/48x48/apps/foo.png the theme is at 0 and the
            // file at 3. Files at depth 4 are still indexed, but folders there are not entered.
            if (it.depth() >= kIconFolderDepth) {
                it.disable_recursion_pending();
            }
            std::error_code typeError;
            // Links are left out. The stem drops only the last extension, so foo.png and foo.svg
            // share the key foo, and org.example.App.png is filed under org.example.App.
            if (it->symlink_status(typeError).type() == fs::file_type::regular) {
                byStem_[it->path().stem().string()].push_back(it->path());
            }
        }
        for (auto& [stem, paths] : byStem_) {
            std::sort(paths.begin(), paths.end());
        }
    }

    fs::path folder_;
    bool read_ = false;
    std::map<std::string, std::vector<fs::path>> byStem_;
};

ApplicationPackage appImagePackage(const fs::path& location, const fs::path& resolved,
                                   const std::map<fs::path, AppImageEntry>& entries, UserIcons& icons) {
    ApplicationPackage package;
    package.kind = ApplicationPackage::Kind::appImage;
    package.location = location;
    package.sizeRoot = resolved;
    const auto fileName = location.filename().string();
    // Looked up by resolved path, so an AppImage listed through a link still finds the entry that
    // starts it. Without an entry, identifier and name come from the file name and there are no
    // companions.
    if (const auto found = entries.find(resolved); found != entries.end()) {
        const auto& entry = found->second.entry;
        package.identifier = entry.id;
        package.name = entry.name;
        package.icon = entry.icon;
        package.desktopEntry = entry.path;
        package.companions.push_back(entry.path);
        // The lookup returns a copy of the list, so moving the paths out leaves the index intact
        // for the next package.
        for (auto& icon : icons.named(entry.icon)) {
            package.companions.push_back(std::move(icon));
        }
    } else {
        package.identifier = pkg::appImageIdentifier(fileName);
        package.name = pkg::withoutAppImageExtension(fileName);
    }
    return package;
}

// The ids of every desktop entry file in the folders, read from their paths
// alone: an entry the user hid from the menu, or one that is no application,
// still says that something with that id is installed.
std::set<std::string> desktopFileIds(const std::vector<fs::path>& directories) {
    std::set<std::string> ids;
    for (const auto& directory : directories) {
        std::error_code error;
        fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, error);
        for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
            if (it.depth() >= kEntryFolderDepth) {
                it.disable_recursion_pending();
            }
            if (it->path().extension() != ".desktop") {
                continue;
            }
            // The id is the path below the folder with slashes turned into dashes: kde/foo.desktop
            // gives kde-foo. The extension check above guarantees the suffix that is cut off here.
            auto id = it->path().lexically_relative(directory).string();
            id.resize(id.size() - std::string_view(".desktop").size());
            std::replace(id.begin(), id.end(), '/', '-');
            if (isValidDesktopFileId(id)) {
                ids.insert(lowered(std::move(id)));
            }
        }
    }
    return ids;
}

// A file where `flatpak` can be run from on PATH; none when there is none.
std::optional<fs::path> flatpakTool() {
    const auto path = files::environmentValue("PATH");
    if (!path) {
        return std::nullopt;
    }
    std::size_t start = 0;
    // The bound includes the size itself, so an empty last item is also visited; start then
    // becomes size + 1 and ends the loop.
    while (start <= path->size()) {
        auto end = path->find(':', start);
        if (end == std::string::npos) {
            end = path->size();
        }
        const fs::path folder(path->substr(start, end - start));
        start = end + 1;
        // Empty and relative items are passed over, as they would make the tool found depend on
        // the current folder.
        if (!folder.is_absolute()) {
            continue;
        }
        const auto candidate = folder / "flatpak";
        std::error_code error;
        // A folder can pass the X_OK test too, hence the check for a regular file first.
        if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<ApplicationPackage>
DesktopApplicationPackages::packages(const ApplicationPackagePlaces& places) const {
    const auto languages = entryLanguages();
    std::vector<ApplicationPackage> found;
    for (const auto& installation : installations(places)) {
        for (const auto& id : namesIn(installation.folder / "app")) {
            if (auto package = flatpakPackage(installation, id, languages)) {
                found.push_back(std::move(*package));
            }
        }
    }

    const auto entries = appImageEntries(places, languages);
    // Shared by all AppImages of this listing, so the icon folder is scanned at most once.
    UserIcons icons(themeFolder(places));
    std::vector<fs::path> seen;
    for (const auto& folder : places.appImageFolders) {
        for (const auto& name : namesIn(folder)) {
            const auto location = folder / name;
            const auto resolved = resolvedPath(location);
            // A file reachable from two folders or through a link is listed once, under the first
            // location met. The content test comes last because it has to open the file.
            if (!resolved || std::find(seen.begin(), seen.end(), *resolved) != seen.end() ||
                !isAppImage(*resolved)) {
                continue;
            }
            seen.push_back(*resolved);
            found.push_back(appImagePackage(location, *resolved, entries, icons));
        }
    }
    // AppImages kept elsewhere that the user's menu starts.
    std::vector<std::pair<std::string, const std::pair<const fs::path, AppImageEntry>*>> elsewhere;
    // The pointers lead into the entries map, which must not change until the packages are built
    // from them.
    for (const auto& item : entries) {
        if (std::find(seen.begin(), seen.end(), item.first) == seen.end()) {
            elsewhere.emplace_back(item.second.entry.id, &item);
        }
    }
    // The map is ordered by path; sorting by entry id makes the order independent of where the
    // files are kept.
    std::sort(elsewhere.begin(), elsewhere.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, item] : elsewhere) {
        found.push_back(appImagePackage(item->second.program, item->first, entries, icons));
    }
    return found;
}

std::optional<ApplicationPackage>
DesktopApplicationPackages::package(const std::filesystem::path& location,
                                    const ApplicationPackagePlaces& places) const {
    const auto languages = entryLanguages();
    for (const auto& installation : installations(places)) {
        // A location directly under an installation's app folder is settled as a Flatpak: when
        // none is deployed there the answer is nothing, and it is not tried as an AppImage.
        if (location.parent_path() == installation.folder / "app") {
            return flatpakPackage(installation, location.filename().string(), languages);
        }
    }
    const auto resolved = resolvedPath(location);
    if (!resolved || !isAppImage(*resolved)) {
        return std::nullopt;
    }
    UserIcons icons(themeFolder(places));
    return appImagePackage(location, *resolved, appImageEntries(places, languages), icons);
}

std::set<std::string>
DesktopApplicationPackages::registeredIdentifiers(const ApplicationPackagePlaces& places) const {
    // The snap entry folder is derived from the parent of the mount folder: /snap leads to
    // /var/lib/snapd/desktop/applications. The ids collected are all in lower case, so compare
    // against them with a lowered id.
    std::vector<fs::path> directories{places.dataHome / "applications"};
    for (const auto& folder : places.dataDirs) {
        directories.push_back(folder / "applications");
    }
    // Snaps export their entries here, named <snap>_<app>.desktop.
    directories.push_back(places.snapMounts.parent_path() / "var" / "lib" / "snapd" / "desktop" /
                          "applications");

    auto identifiers = desktopFileIds(directories);
    for (const auto& installation : installations(places)) {
        // The folder name alone is enough here: unlike the package listing, an id counts even when
        // nothing is deployed under it.
        for (const auto& id : namesIn(installation.folder / "app")) {
            if (isValidDesktopFileId(id)) {
                identifiers.insert(lowered(id));
            }
        }
    }
    for (const auto& name : namesIn(places.snapMounts)) {
        if (isValidDesktopFileId(name) && isRealFolder(places.snapMounts / name)) {
            identifiers.insert(lowered(name));
        }
    }
    return identifiers;
}

// Blocks the calling thread for up to the timeout plus two grace periods: 60 seconds can become
// 64. A tool that ran and answered with an error is reported as refused; one that could not be
// started or finish in time, as failed.
PackageRemoval DesktopApplicationPackages::removeFlatpak(std::string_view identifier, bool systemInstallation,
                                                         double timeoutSeconds) {
    const std::string id(identifier);
    // Also keeps an identifier from being read as one of the tool's options.
    if (!isValidDesktopFileId(id)) {
        packagesLog().error("Identificador de Flatpak no válido: no se desinstala %@", id);
        return PackageRemoval::failed;
    }
    const auto tool = flatpakTool();
    if (!tool) {
        packagesLog().error("No se encuentra la herramienta flatpak en PATH");
        return PackageRemoval::failed;
    }
    // Naming the installation matters because the same id can be present in both; --noninteractive
    // keeps the tool from waiting for an answer nobody can give.
    auto launched = tools_.launch(
        tool->string(), {"uninstall", "--noninteractive", systemInstallation ? "--system" : "--user", id},
        false);
    if (!launched) {
        packagesLog().error("No se pudo iniciar flatpak para desinstalar %@", id);
        return PackageRemoval::failed;
    }
    const auto status = launched->waitForExit(timeoutSeconds);
    // Asked to end first and killed only if it is still running after the grace period. The answer
    // is failed even when it ends within that period, as its exit status is not looked at, so the
    // Flatpak may or may not still be there.
    if (!status) {
        launched->terminate();
        if (!launched->waitForExit(kTerminateGraceSeconds)) {
            launched->kill();
            launched->waitForExit(kTerminateGraceSeconds);
        }
        packagesLog().error("flatpak no terminó a tiempo al desinstalar %@", id);
        return PackageRemoval::failed;
    }
    if (*status != 0) {
        packagesLog().notice("flatpak rechazó desinstalar %@ (estado %d)", id, *status);
        return PackageRemoval::refused;
    }
    packagesLog().info("Flatpak desinstalado: %@", id);
    return PackageRemoval::removed;
}

} // namespace platform
