/*
 * Turns the history's counts into display text and cuts its list of texts to the few rows the tile
 * shows.
 */
#include "Features/Clipboard/Hub/ClipboardHubTileRules.h"

#include "Core/Localization/Loc.h"

#include <cstdint>

namespace ClipboardHubTileRules {

std::string statusText(std::size_t textCount, std::size_t imageCount) {
    return loc("hub.tile.clipboard.detail", static_cast<std::int64_t>(textCount),
               static_cast<std::int64_t>(imageCount));
}

// The smaller of the two sizes keeps the end inside a short list: 2 items give both, 10 give the
// first 3.
std::vector<TextItem> rows(const std::vector<TextItem>& items) {
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), shownRows))};
}

std::optional<std::string> sidebarText(std::size_t textCount, std::size_t imageCount) {
    const std::size_t total = textCount + imageCount;
    if (total == 0) {
        return std::nullopt;
    }
    // Digits only, never grouped or localized.
    return std::to_string(total);
}

} // namespace ClipboardHubTileRules
