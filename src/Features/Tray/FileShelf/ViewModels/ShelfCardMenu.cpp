/*
 * Builds a card's menu from two facts about the file; the order of the push_back calls is the
 * order of the entries.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfCardMenu.h"

namespace ShelfCardMenu {

namespace {

Entry item(Action action, const char* key, const char* symbol, const char* keyEquivalent = "") {
    return Entry{false, action, key, symbol, keyEquivalent};
}

Entry separator() {
    // The other fields keep their defaults, and `action` is then Action::open, so a reader of the
    // entries must test isSeparator before it looks at the action.
    Entry entry;
    entry.isSeparator = true;
    return entry;
}

} // namespace

std::vector<Entry> entries(bool isQuickLookSupported, bool isExecutableOrScript) {
    std::vector<Entry> result;
    if (isQuickLookSupported) {
        // The key is a single space, the space bar; the other entries have no key.
        result.push_back(item(Action::quickLook, "shelf.quickLook", "eye", " "));
    }
    // Both forms carry Action::open, so the warning changes only the title and symbol and not what
    // runs.
    result.push_back(isExecutableOrScript
                         ? item(Action::open, "shelf.openExecutable", "exclamationmark.triangle")
                         : item(Action::open, "shelf.open", "arrow.up.forward.app"));
    result.push_back(separator());
    result.push_back(item(Action::reveal, "shelf.showInFinder", "folder"));
    result.push_back(item(Action::copyFile, "shelf.copyFile", "doc.on.doc"));
    result.push_back(item(Action::copyPath, "shelf.copyDiskPath", "link"));
    result.push_back(item(Action::airDrop, "shelf.airdrop", "dot.radiowaves.up.forward"));
    result.push_back(separator());
    result.push_back(item(Action::remove, "shelf.delete", "trash"));
    return result;
}

} // namespace ShelfCardMenu
