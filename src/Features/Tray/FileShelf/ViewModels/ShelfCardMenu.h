#pragma once

#include <string>
#include <vector>

// The right-click menu of a shelf card, as data: the view builds its menu
// from it and runs the chosen action. Pure.
namespace ShelfCardMenu {

enum class Action { quickLook, open, reveal, copyFile, copyPath, airDrop, remove };

struct Entry final {
    bool isSeparator = false;
    Action action = Action::open;
    std::string titleKey;
    std::string symbol;
    // The key that picks the entry while the menu is open; empty for none.
    std::string keyEquivalent;

    friend bool operator==(const Entry&, const Entry&) = default;
};

// The menu's title key.
inline constexpr const char* titleKey = "shelf.fileActions";

// The entries for a file: the preview only for what it can show, and a
// warning title and symbol on "open" for a program or script.
std::vector<Entry> entries(bool isQuickLookSupported, bool isExecutableOrScript);

} // namespace ShelfCardMenu
