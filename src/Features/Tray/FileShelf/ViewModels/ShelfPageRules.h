#pragma once

#include "Features/Tray/FileShelf/ViewModels/ShelfDragRules.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfToolbarRules.h"
#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The two hosts of the shelf page: the notch's row of small cards and the
// hub window's grid of larger ones.
enum class ZodizFileShelfLayout { gallery, grid };

// The shelf page's rules apart from its widgets: sizes by layout, the
// selection and what each action works on. The lists are worked out afresh
// from the shelf at every call (at most 30 entries). An entry is anything
// with `id`, `fileURL` and `isQuickLookSupported()`; the predicate is asked
// only of the entries a rule needs, as it looks at the disk.
struct TavrinTheme;

namespace ShelfPageRules {

using Selection = std::set<std::string>;
using URLs = std::vector<std::filesystem::path>;

inline constexpr int maxItemLimit = ShelfToolbarRules::capacity;
inline constexpr double stackSpacing = 8;
inline constexpr double outlineCornerRadius = 14;
inline constexpr double tileCornerRadius = 12;
inline constexpr double dashLength = 5;
inline constexpr double dashGap = 4;
inline constexpr double emptyZoneInset = 12;
inline constexpr double emptyStateSideInset = 24;
inline constexpr double tileInset = 10;
inline constexpr double cardAreaInset = 1;
// How long a notice stays after its value last changed, and its fade.
inline constexpr double noticeSeconds = 4;
inline constexpr double noticeFadeSeconds = 0.2;
// How long a clear can be undone, as long as a removal from the clipboard history.
inline constexpr double undoSeconds = 5;

platform::Size cardSize(ZodizFileShelfLayout layout);
// Between two cards of the gallery row, or two columns and rows of the grid.
double cardSpacing(ZodizFileShelfLayout layout);
// The grid's columns of card width that fit `width` (the insets included); at least one.
int gridColumns(double width);
// Where the `index`-th cell of the grid goes, in the card area's content.
platform::Rect gridCellFrame(std::size_t index, int columns);
// The grid ends with a tile that invites more files while there is room.
bool showsDropMoreTile(ZodizFileShelfLayout layout, std::size_t itemCount);

// The colours of the drop targets, at rest and under a drag.
struct ZoneColors final {
    std::optional<TavrinRGB> fill;
    TavrinRGB line;
};
ZoneColors emptyZoneColors(const TavrinTheme& theme, bool isDropTargeted);
// On the way between the two, `amount` 0 at rest and 1 under a drag.
ZoneColors emptyZoneColors(const TavrinTheme& theme, double amount);
// The card area's outline shows only under a drag.
TavrinRGB cardAreaOutline(const TavrinTheme& theme, bool isDropTargeted);
TavrinRGB dropMoreForeground(const TavrinTheme& theme, bool isDropTargeted);
TavrinRGB dropMoreLine(const TavrinTheme& theme, bool isDropTargeted);

std::string emptyZoneTitle(bool isDropTargeted);
std::string itemsCountText(std::size_t itemCount);
std::string limitNoticeText(int skippedByLimit);
std::string airDropNoticeText();
// The notice after a clear, and its undo button's title.
std::string clearedNoticeText(std::size_t clearedCount);
std::string undoTitle();

// Selection changes.
Selection toggled(Selection selection, const std::string& id);
template <class Item> Selection toggledAll(const std::vector<Item>& items, const Selection& selection);
// The ids of the selection that are still on the shelf: an entry that left
// by another way (a cleanup, the hub) must not count as selected.
template <class Item> Selection pruned(const std::vector<Item>& items, Selection selection);

template <class Item> bool areAllSelected(const std::vector<Item>& items, const Selection& selection) {
    if (items.empty()) {
        return false;
    }
    return std::all_of(items.begin(), items.end(),
                       [&](const Item& item) { return selection.contains(item.id); });
}

template <class Item> Selection toggledAll(const std::vector<Item>& items, const Selection& selection) {
    if (areAllSelected(items, selection)) {
        return {};
    }
    Selection all;
    for (const Item& item : items) {
        all.insert(item.id);
    }
    return all;
}

template <class Item> Selection pruned(const std::vector<Item>& items, Selection selection) {
    std::erase_if(selection, [&](const std::string& id) {
        return std::none_of(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    });
    return selection;
}

template <class Item>
std::vector<Item> selectedItems(const std::vector<Item>& items, const Selection& selection) {
    std::vector<Item> chosen;
    for (const Item& item : items) {
        if (selection.contains(item.id)) {
            chosen.push_back(item);
        }
    }
    return chosen;
}

template <class Item> URLs fileURLs(const std::vector<Item>& items) {
    URLs urls;
    for (const Item& item : items) {
        urls.push_back(item.fileURL);
    }
    return urls;
}

template <class Item> URLs selectedURLs(const std::vector<Item>& items, const Selection& selection) {
    return fileURLs(selectedItems(items, selection));
}

// The selected entries that can be previewed, in shelf order; with nothing
// of the shelf selected, every entry that can.
template <class Item>
std::vector<Item> previewableSelectedItems(const std::vector<Item>& items, const Selection& selection) {
    std::vector<Item> chosen = selectedItems(items, selection);
    if (chosen.empty()) {
        chosen = items;
    }
    std::erase_if(chosen, [](const Item& item) { return !item.isQuickLookSupported(); });
    return chosen;
}

template <class Item>
ShelfToolbarRules::Inputs toolbarInputs(const std::vector<Item>& items, const Selection& selection) {
    const Selection kept = pruned(items, selection);
    const auto previewable = previewableSelectedItems(items, kept);
    return {areAllSelected(items, kept), static_cast<int>(kept.size()), static_cast<int>(items.size()),
            !previewable.empty(), static_cast<int>(previewable.size())};
}

// What a preview shows and where it starts.
struct Preview final {
    URLs urls;
    std::optional<std::filesystem::path> initialURL;
    friend bool operator==(const Preview&, const Preview&) = default;
};

// Space and the toolbar: the previewable selection from its first file;
// none when nothing can be previewed.
template <class Item>
std::optional<Preview> selectionPreview(const std::vector<Item>& items, const Selection& selection) {
    auto previewable = previewableSelectedItems(items, selection);
    if (previewable.empty()) {
        return std::nullopt;
    }
    return Preview{fileURLs(previewable), std::nullopt};
}

// A card's own preview: the previewable selection from this card when the
// card is part of it, else the card's file alone.
template <class Item>
Preview cardPreview(const std::vector<Item>& items, const Selection& selection, const Item& card) {
    auto chosen = selectedItems(items, selection);
    std::erase_if(chosen, [](const Item& item) { return !item.isQuickLookSupported(); });
    const bool contains =
        std::any_of(chosen.begin(), chosen.end(), [&](const Item& item) { return item.id == card.id; });
    if (contains) {
        return {fileURLs(chosen), card.fileURL};
    }
    return {{card.fileURL}, card.fileURL};
}

// The files a drag out of `card` carries: the selection when the card's
// file is among it, else the card's file alone.
template <class Item>
URLs dragURLs(const std::vector<Item>& items, const Selection& selection, const Item& card) {
    return ShelfDragRules::dragURLs(card.fileURL, selectedURLs(items, selection));
}

} // namespace ShelfPageRules
