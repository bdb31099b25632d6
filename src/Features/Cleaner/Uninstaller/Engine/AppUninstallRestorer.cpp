#include "Features/Cleaner/Uninstaller/Engine/AppUninstallRestorer.h"

#include "Core/Localization/Loc.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Something is there, a dangling link included.
bool standsAt(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

AppUninstallRestorer::Outcome AppUninstallRestorer::restore(const std::vector<TrashedItem>& items) const {
    Outcome outcome;
    for (const auto& item : items) {
        const std::string name = item.original.filename().string();
        // Only a place in a Trash is ever moved from: an undo record naming
        // any other path would make this a move of anything anywhere.
        if (!TrashPath::contains(item.inTrash, trashPlaces) || !standsAt(item.inTrash)) {
            outcome.failures.push_back(loc("uninstaller.undo.missing", name));
            continue;
        }
        if (standsAt(item.original)) {
            // Never overwrite: what took the place goes to the Trash first.
            if (!trash.moveItem || !trash.moveItem(item.original)) {
                outcome.failures.push_back(loc("uninstaller.undo.failed", name));
                continue;
            }
            ++outcome.replaced;
        }
        if (!trash.restoreItem || !trash.restoreItem(item.inTrash, item.original)) {
            outcome.failures.push_back(loc("uninstaller.undo.failed", name));
            continue;
        }
        ++outcome.restored;
    }
    return outcome;
}
