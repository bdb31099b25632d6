#pragma once

#include "Features/Clipboard/Models/TextItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the clipboard's hub tile, sidebar value and status line show, apart
// from their widgets. Pure.
namespace ClipboardHubTileRules {

// How many texts the tile lists, newest first.
inline constexpr std::size_t shownRows = 3;

// "hub.tile.clipboard.detail" with the number of texts, then of images.
std::string statusText(std::size_t textCount, std::size_t imageCount);
// The first texts of the history, in its order (pinned ones get no place of their own).
std::vector<TextItem> rows(const std::vector<TextItem>& items);
// The sum of both counts in plain digits; none when it is 0.
std::optional<std::string> sidebarText(std::size_t textCount, std::size_t imageCount);

} // namespace ClipboardHubTileRules
