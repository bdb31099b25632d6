/*
 * Describes a file on the shelf and decides whether it can be previewed or counts as something
 * that runs. An item is made either from a path, with its size and bookmark taken at that moment,
 * or from stored JSON, which brings those values as saved. The checks combine lower-case
 * extensions, the target behind links, MIME types and execute permission. The MIME database is
 * shared by the whole process through one atomic pointer, set by installFileTypes(); while it is
 * null, the MIME step is skipped.
 */
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Base64.h"
#include "Platform/FileBookmarks.h"
#include "Platform/FileTypes.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"
#include "Shared/Utilities/FileURL.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Beyond these the kernel itself gives up on a chain of links.
constexpr int kMaxAliasHops = 8;

// The slot does not own what it points to. As a function-local static it is ready at the first
// call, even during static initialisation.
std::atomic<const platform::FileTypes*>& fileTypesSlot() {
    static std::atomic<const platform::FileTypes*> slot{nullptr};
    return slot;
}

// The last component that names something ("Tool.app/" is "Tool.app").
std::string lastComponent(const fs::path& url) {
    std::string text = url.native();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Lower-case ASCII extension without the dot; a dot-file ("…/.profile") has none.
std::string lowerExtension(const fs::path& url) {
    const std::string name = lastComponent(url);
    const auto dot = name.rfind('.');
    // There is no extension in "name", ".profile" or "name."; "archive.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        return {};
    }
    std::string ext = name.substr(dot + 1);
    // Changes just A to Z, so the locale has no say and the bytes of other UTF-8 characters stay
    // as they are.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return ext;
}

// Links resolved as far as they exist; a loop or an unreadable folder keeps
// the path as written.
fs::path resolvingSymlinks(const fs::path& url) {
    std::error_code ec;
    auto resolved = fs::weakly_canonical(url, ec);
    if (ec) {
        return url.lexically_normal();
    }
    return resolved;
}

// One hop of a link: where the entry at `url` points; none when it is no link.
std::optional<fs::path> followOneLink(const fs::path& url) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(url, ec))) {
        return std::nullopt;
    }
    auto target = fs::read_symlink(url, ec);
    if (ec) {
        return std::nullopt;
    }
    // A relative target counts from the link's folder: "../b" in /a/link gives /a/../b, which
    // resolvingSymlinks() then shortens.
    return target.is_absolute() ? target : url.parent_path() / target;
}

} // namespace

// The other members read fileURL because url has been moved from. Members are initialised in the
// order of their declaration, so fileURL must be declared before them. A folder or an unreadable
// file gets the text for size 0.
FileShelfItem::FileShelfItem(fs::path url, const platform::FileBookmarks& bookmarks)
    : id(platform::makeUUIDString()), fileURL(std::move(url)), fileName(displayName(fileURL)),
      fileSizeFormatted(
          formattedSize(fileURL).value_or(TavrinByteFormat::string(0, LocalizationManager::appLocale()))),
      bookmarkData(bookmarks.bookmarkData(fileURL)) {}

FileShelfItem::FileShelfItem(std::string id_, fs::path fileURL_, std::string fileName_,
                             std::string fileSizeFormatted_,
                             std::optional<std::vector<std::uint8_t>> bookmarkData_)
    : id(std::move(id_)), fileURL(std::move(fileURL_)), fileName(std::move(fileName_)),
      fileSizeFormatted(std::move(fileSizeFormatted_)), bookmarkData(std::move(bookmarkData_)) {}

// A file name on disk can be any bytes, while the JSON library throws on writing invalid UTF-8.
// Use fileURL, not this name, to reach the file.
std::string FileShelfItem::displayName(const fs::path& url) {
    return UnicodeText::wellFormed(lastComponent(url));
}

// Follows links, so a link reports its target's size. Folders, devices and missing files give
// none.
std::optional<std::string> FileShelfItem::formattedSize(const fs::path& url) {
    std::error_code ec;
    const auto status = fs::status(url, ec);
    if (ec || !fs::is_regular_file(status)) {
        return std::nullopt;
    }
    // The file can vanish after the status call, so the error is checked again.
    const auto size = fs::file_size(url, ec);
    if (ec) {
        return std::nullopt;
    }
    return TavrinByteFormat::string(static_cast<std::int64_t>(size), LocalizationManager::appLocale());
}

// Entries must be lower case and without the dot, as lowerExtension() returns them.
const std::set<std::string>& FileShelfItem::supportedQuickLookExtensions() {
    static const std::set<std::string> extensions{
        "jpg",     "jpeg", "png",  "heic", "heif", "gif", "webp", "svg",  "bmp",   "tiff",    "ico",
        "pdf",     "doc",  "docx", "xls",  "xlsx", "csv", "ppt",  "pptx", "pages", "numbers", "key",
        "keynote", "txt",  "rtf",  "mp3",  "m4a",  "wav", "aac",  "mp4",  "mov",   "m4v"};
    return extensions;
}

const std::set<std::string>& FileShelfItem::executableOrScriptExtensions() {
    static const std::set<std::string> extensions{
        "app", "command", "sh", "bash", "zsh", "bin", "tool", "exe", "pkg", "dmg", "dylib", "so", "bundle",
        "py", "js", "ts", "jsx", "tsx", "c", "cpp", "h", "m", "swift", "php", "rb", "pl", "go", "rs", "java",
        "kt", "lua", "vbs", "bat", "cmd", "ps1", "scpt", "applescript", "workflow", "jar", "terminal", "mpkg",
        "scptd", "action", "osax", "prefpane", "kext", "plugin", "inetloc", "fileloc", "webloc",
        "mobileconfig", "iso", "term", "saver", "shortcut", "sparseimage", "sparsebundle", "url",
        // What starts or installs programs on a Linux desktop.
        "desktop", "appimage", "run", "deb", "rpm", "snap", "flatpak", "flatpakref"};
    return extensions;
}

const std::vector<std::string>& FileShelfItem::executableMimeTypes() {
    static const std::vector<std::string> types{"application/x-executable", "application/x-sharedlib",
                                                "application/x-shellscript", "application/x-desktop"};
    return types;
}

fs::path FileShelfItem::resolvedTarget(const fs::path& url) {
    fs::path current = resolvingSymlinks(url);
    // A link whose target is missing is left in place by weakly_canonical, so it is followed by
    // hand: "a.pdf" pointing to a missing "run.sh" ends at "run.sh". Two links that point at each
    // other would go round for ever without the hop limit.
    for (int hop = 0; hop < kMaxAliasHops; ++hop) {
        auto next = followOneLink(current);
        if (!next) {
            break;
        }
        auto resolved = resolvingSymlinks(*next);
        if (resolved == current) {
            break;
        }
        current = std::move(resolved);
    }
    return current;
}

bool FileShelfItem::isExecutableOrScript(const fs::path& url, const platform::FileTypes* types) {
    // Comes first because it needs no file on disk; a folder such as "Tool.app" is recognised here
    // and nowhere below.
    if (executableOrScriptExtensions().contains(lowerExtension(url))) {
        return true;
    }
    std::error_code ec;
    const auto status = fs::status(url, ec);
    // Folders must leave before the permission test, since their execute bit means that they can
    // be entered.
    if (ec || !fs::exists(status) || fs::is_directory(status)) {
        return false;
    }
    if (types != nullptr) {
        const auto kinds = types->mimeTypeAndAncestors(url);
        // Ancestors count too, so a type derived from a listed one also matches.
        for (const auto& kind : kinds) {
            if (std::find(executableMimeTypes().begin(), executableMimeTypes().end(), kind) !=
                executableMimeTypes().end()) {
                return true;
            }
        }
    }
    return platform::files::isExecutableByUser(url);
}

bool FileShelfItem::isExecutableOrScript(const platform::FileTypes* types) const {
    // Both ends of a link are tested: "run.sh" pointing to "notes.txt" is caught by the first
    // call, "notes.txt" pointing to "run.sh" by the second.
    return isExecutableOrScript(fileURL, types) || isExecutableOrScript(resolvedTarget(fileURL), types);
}

bool FileShelfItem::isExecutableOrScript() const {
    return isExecutableOrScript(installedFileTypes());
}

// The name as shown and the target must both have a supported extension, so a file without one is
// refused. The two extension lists share no entry, which is why the target alone goes through the
// executable test, for its type and permission.
bool FileShelfItem::isQuickLookSupported(const platform::FileTypes* types) const {
    if (!supportedQuickLookExtensions().contains(lowerExtension(fileURL))) {
        return false;
    }
    const fs::path target = resolvedTarget(fileURL);
    if (!supportedQuickLookExtensions().contains(lowerExtension(target))) {
        return false;
    }
    return !isExecutableOrScript(target, types);
}

bool FileShelfItem::isQuickLookSupported() const {
    return isQuickLookSupported(installedFileTypes());
}

// The database must outlive its installation, since just its address is kept. A later call
// replaces the earlier database.
Installation FileShelfItem::installFileTypes(const platform::FileTypes& types) {
    fileTypesSlot().store(&types);
    return Installation([pointer = &types] {
        // Clears the slot just if it still holds this database: after installing A and then B,
        // ending A leaves B in place. The local copy is needed because a failed exchange writes
        // the value it found into it.
        const platform::FileTypes* expected = pointer;
        fileTypesSlot().compare_exchange_strong(expected, nullptr);
    });
}

const platform::FileTypes* FileShelfItem::installedFileTypes() {
    return fileTypesSlot().load();
}

namespace {

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeFileShelfItem(Json& j, const FileShelfItem& item) {
    j = Json{{"id", item.id},
             {"fileURL", fileURLString(item.fileURL)},
             {"fileName", item.fileName},
             {"fileSizeFormatted", item.fileSizeFormatted}};
    // Without a bookmark the key is left out, which from_json() reads back as none.
    if (item.bookmarkData) {
        j["bookmarkData"] = platform::base64Encode(*item.bookmarkData);
    }
}

} // namespace

void to_json(nlohmann::json& j, const FileShelfItem& item) {
    encodeFileShelfItem(j, item);
}

void to_json(nlohmann::ordered_json& j, const FileShelfItem& item) {
    encodeFileShelfItem(j, item);
}

// Every value is read and checked before item is assigned, so a throw leaves item as it was.
void from_json(const nlohmann::json& j, FileShelfItem& item) {
    // at() throws for a missing key, get<std::string>() for null or another type.
    auto id = platform::canonicalUUIDString(j.at("id").get<std::string>());
    if (!id) {
        throw std::invalid_argument("\"id\" is not a UUID");
    }
    auto url = pathFromFileURL(j.at("fileURL").get<std::string>());
    if (!url) {
        throw std::invalid_argument("\"fileURL\" is not a file URL");
    }
    std::optional<std::vector<std::uint8_t>> bookmark;
    if (const auto found = j.find("bookmarkData"); found != j.end() && !found->is_null()) {
        bookmark = platform::base64Decode(found->get<std::string>());
        if (!bookmark) {
            throw std::invalid_argument("\"bookmarkData\" is not Base64");
        }
    }
    // The name and size are taken as stored, without looking at the disk, so they can differ from
    // the file's present state.
    item = FileShelfItem(std::move(*id), std::move(*url), j.at("fileName").get<std::string>(),
                         j.at("fileSizeFormatted").get<std::string>(), std::move(bookmark));
}
