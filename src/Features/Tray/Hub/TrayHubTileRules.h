#pragma once

#include "Features/Tray/FileShelf/Models/FileShelfItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the tray's hub tile, sidebar value and status line show, apart from
// their widgets. Pure.
namespace TrayHubTileRules {

// How many files the tile lists.
inline constexpr std::size_t shownRows = 3;

// The tile's rows: the first entries of the shelf, in its order. The shelf
// appends, so these are the oldest files.
std::vector<FileShelfItem> rows(const std::vector<FileShelfItem>& items);
// The header's status and the module's status line.
std::string statusText(std::size_t count);
// The number of files in plain digits; none for an empty shelf.
std::optional<std::string> sidebarText(std::size_t count);

} // namespace TrayHubTileRules
