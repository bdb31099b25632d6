/*
 * Passes requests about shelf files on to the desktop's workspace, alerts and clipboard. The
 * methods are independent of each other and keep no state between calls beyond the references in
 * d_. Showing and opening a file bracket the workspace call with a request for access to it, and
 * opening may first stop at a question.
 */
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Platform/Alerts.h"
#include "Platform/FileBookmarks.h"
#include "Platform/Pasteboard.h"
#include "Platform/Workspace.h"
#include "Shared/Utilities/FileURL.h"

#include <string>

namespace fs = std::filesystem;

namespace {

// A file manager's paste asks for this type: "copy", then one URL a line.
constexpr std::string_view kGnomeCopiedFiles = "x-special/gnome-copied-files";

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

ShelfActionService::ShelfActionService(Dependencies dependencies) : d_(dependencies) {}

void ShelfActionService::revealInFinder(const FileShelfItem& item) {
    // The answer is kept because access may be given back only if it was granted; a stop without a
    // matching start would unbalance the pair. The workspace call is made either way.
    const bool granted = d_.bookmarks.startAccessingSecurityScopedResource(item.fileURL);
    d_.workspace.activateFileViewerSelectingURLs({item.fileURL});
    if (granted) {
        d_.bookmarks.stopAccessingSecurityScopedResource(item.fileURL);
    }
}

void ShelfActionService::open(const FileShelfItem& item) {
    if (item.isExecutableOrScript(d_.fileTypes)) {
        platform::AlertContent alert;
        alert.style = platform::AlertStyle::warning;
        alert.messageText = loc("shelf.openExecutable.title", item.fileName);
        alert.informativeText = loc("shelf.openExecutable.message");
        // Cancel comes first, so that Return does not start a program.
        alert.buttons = {loc("shelf.openExecutable.cancel"), loc("shelf.openExecutable.open")};
        // The index refers to the order of the buttons above: 0 is Cancel and 1 is Open.
        alert.cancelButton = 0;
        // Only the second button lets the call go on. Any other answer counts as a refusal, and
        // returning here comes before access is requested, so there is nothing to release.
        if (d_.alerts.runModal(alert) != platform::kFirstButton + 1) {
            TavrinLog::fileShelf().info("Ejecución cancelada por el usuario: %{private}s", item.fileName);
            return;
        }
    }
    const bool granted = d_.bookmarks.startAccessingSecurityScopedResource(item.fileURL);
    d_.workspace.openFile(item.fileURL);
    if (granted) {
        d_.bookmarks.stopAccessingSecurityScopedResource(item.fileURL);
    }
}

void ShelfActionService::copyPath(const FileShelfItem& item) {
    const std::string path = item.fileURL.string();
    d_.pasteboard.writeString(path);
    TavrinLog::fileShelf().info("Ruta copiada al portapapeles: %{private}s", path);
}

void ShelfActionService::copyFiles(const std::vector<fs::path>& urls) {
    if (urls.empty()) {
        return;
    }
    // The two lists differ in their separators. For URLs u1 and u2, uriList is "u1\r\nu2\r\n",
    // each line closed as the URI list format asks, while copied is "copy\nu1\nu2" without a final
    // line break.
    std::string uriList;
    std::string copied = "copy";
    for (const auto& url : urls) {
        const std::string text = fileURLString(url);
        uriList += text + "\r\n";
        copied += "\n" + text;
    }
    // Both forms go out in one write, so that they describe the same files and a receiver can take
    // the type it understands.
    d_.pasteboard.write(
        {platform::PasteboardItem{std::string(platform::pasteboardType::fileURL), bytesOf(uriList)},
         platform::PasteboardItem{std::string(kGnomeCopiedFiles), bytesOf(copied)}});
    TavrinLog::fileShelf().info("%ld archivo(s) copiados al portapapeles", static_cast<long>(urls.size()));
}
