/*
 * Derives what the tile, the sidebar and the status line show from the shelf's list or its size
 * alone.
 */
#include "Features/Tray/Hub/TrayHubTileRules.h"

#include "Features/Tray/Hub/TrayText.h"

#include <algorithm>
#include <cstdint>

namespace TrayHubTileRules {

std::vector<FileShelfItem> rows(const std::vector<FileShelfItem>& items) {
    // The smaller of the two sizes keeps the end iterator inside the list: 2 files give 2 rows, 5
    // give the first 3.
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), shownRows))};
}

std::string statusText(std::size_t count) {
    return TrayText::count(static_cast<std::int64_t>(count));
}

std::optional<std::string> sidebarText(std::size_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    // Digits only, never grouped or localized.
    return std::to_string(count);
}

} // namespace TrayHubTileRules
