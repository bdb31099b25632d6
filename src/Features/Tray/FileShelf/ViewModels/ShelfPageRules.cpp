/*
 * Works out the sizes, colours and texts of the shelf page and flips single entries in its
 * selection, keeping no state between calls. gridColumns() and gridCellFrame() read the same card
 * size, spacing and inset, so the column count from the first can be handed to the second. Colours
 * come from the theme passed in, and texts are looked up through loc() at each call.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfPageRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <cmath>

namespace ShelfPageRules {

platform::Size cardSize(ZodizFileShelfLayout layout) {
    return layout == ZodizFileShelfLayout::gallery ? platform::Size{116, 110} : platform::Size{168, 150};
}

double cardSpacing(ZodizFileShelfLayout layout) {
    return layout == ZodizFileShelfLayout::gallery ? 8 : 12;
}

int gridColumns(double width) {
    const platform::Size cell = cardSize(ZodizFileShelfLayout::grid);
    const double spacing = cardSpacing(ZodizFileShelfLayout::grid);
    const double room = width - 2 * cardAreaInset;
    // The finite check also catches NaN, which would pass the width comparison and then be cast to
    // int.
    if (!std::isfinite(room) || room < cell.width) {
        return 1;
    }
    // N columns have only N - 1 gaps, so one spacing is added to the room before dividing. A width
    // of 400 leaves 398, and 410 / 180 gives 2 columns.
    return static_cast<int>(std::floor((room + spacing) / (cell.width + spacing)));
}

platform::Rect gridCellFrame(std::size_t index, int columns) {
    const platform::Size cell = cardSize(ZodizFileShelfLayout::grid);
    const double spacing = cardSpacing(ZodizFileShelfLayout::grid);
    // At least one column, so the modulo and division below never divide by zero. With 3 columns,
    // index 4 lands in column 1, row 1, at x 181 and y 163.
    const auto perRow = static_cast<std::size_t>(std::max(columns, 1));
    const auto column = static_cast<double>(index % perRow);
    const auto row = static_cast<double>(index / perRow);
    return {cardAreaInset + column * (cell.width + spacing), cardAreaInset + row * (cell.height + spacing),
            cell.width, cell.height};
}

bool showsDropMoreTile(ZodizFileShelfLayout layout, std::size_t itemCount) {
    return layout == ZodizFileShelfLayout::grid && itemCount < static_cast<std::size_t>(maxItemLimit);
}

ZoneColors emptyZoneColors(const TavrinTheme& theme, bool isDropTargeted) {
    if (isDropTargeted) {
        return {theme.accentSoft(), theme.accent()};
    }
    return {std::nullopt, theme.strongLine()};
}

ZoneColors emptyZoneColors(const TavrinTheme& theme, double amount) {
    if (amount <= 0) {
        // The end points go through the two-state overload, so at rest the fill is absent rather
        // than fully transparent.
        return emptyZoneColors(theme, false);
    }
    if (amount >= 1) {
        return emptyZoneColors(theme, true);
    }
    const TavrinRGB soft = theme.accentSoft();
    return {soft.withAlpha(soft.alpha * amount), theme.strongLine().blended(theme.accent(), amount)};
}

TavrinRGB cardAreaOutline(const TavrinTheme& theme, bool isDropTargeted) {
    return theme.accent().withAlpha(isDropTargeted ? theme.accent().alpha : 0);
}

TavrinRGB dropMoreForeground(const TavrinTheme& theme, bool isDropTargeted) {
    return isDropTargeted ? theme.accentText() : theme.textTertiary();
}

TavrinRGB dropMoreLine(const TavrinTheme& theme, bool isDropTargeted) {
    return isDropTargeted ? theme.accent() : theme.strongLine();
}

std::string emptyZoneTitle(bool isDropTargeted) {
    return isDropTargeted ? loc("shelf.dropToSave") : loc("shelf.dropHere");
}

std::string itemsCountText(std::size_t itemCount) {
    return loc("shelf.itemsCount", static_cast<long long>(itemCount), maxItemLimit);
}

std::string limitNoticeText(int skippedByLimit) {
    return loc("shelf.limitReached", maxItemLimit, skippedByLimit);
}

std::string airDropNoticeText() {
    return loc("shelf.airdrop.unavailable");
}

std::string clearedNoticeText(std::size_t clearedCount) {
    // Zero takes the "many" text too; only exactly one has its own.
    return clearedCount == 1 ? loc("shelf.cleared.one")
                             : loc("shelf.cleared.many", static_cast<long long>(clearedCount));
}

std::string undoTitle() {
    return loc("shelf.undo");
}

Selection toggled(Selection selection, const std::string& id) {
    // erase() returns how many ids it removed, so 0 means the id was not selected and has to go
    // in.
    if (selection.erase(id) == 0) {
        selection.insert(id);
    }
    return selection;
}

} // namespace ShelfPageRules
