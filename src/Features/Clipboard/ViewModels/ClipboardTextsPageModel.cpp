/*
 * Derives what the texts page shows from the history, the query, the filter and the selected id.
 * Items are searched, then filtered, then grouped by day, and the groups are flattened into the
 * visible rows on which the selection functions work. The functions keep no state of their own and
 * return new values; the one thing shared between calls is the search index.
 */
#include "Features/Clipboard/ViewModels/ClipboardTextsPageModel.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ClipboardSearchIndex.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <cstdint>

namespace ClipboardTextsPageModel {

std::vector<TextItem> searched(const std::vector<TextItem>& items, std::string_view query) {
    const std::string needle = UnicodeText::lowercased(UnicodeText::trimmed(query));
    // An empty or blank query returns here, so the index is neither locked nor filled.
    if (needle.empty()) {
        return items;
    }
    const auto positions = ClipboardSearchIndex::shared().matching(items, needle);
    std::vector<TextItem> found;
    found.reserve(positions.size());
    for (const auto at : positions) {
        found.push_back(items[at]);
    }
    return found;
}

std::vector<TextItem> filtered(const std::vector<TextItem>& searched, ClipboardFilter filter) {
    std::vector<TextItem> kept;
    std::copy_if(searched.begin(), searched.end(), std::back_inserter(kept), [filter](const TextItem& item) {
        return ClipboardFilters::admits(filter, item.contentType);
    });
    return kept;
}

std::vector<ClipboardGroup> groups(const std::vector<TextItem>& items, std::string_view query,
                                   ClipboardFilter filter, double now,
                                   const TavrinCalendarModel::Calendar& calendar) {
    // Grouping comes last because it sorts by time and sets pinned entries apart, so row order is
    // settled here and not by the search.
    return ClipboardGroup::make(filtered(searched(items, query), filter), now, calendar);
}

std::vector<TextItem> visibleItems(const std::vector<ClipboardGroup>& groups) {
    std::vector<TextItem> visible;
    for (const auto& group : groups) {
        visible.insert(visible.end(), group.items.begin(), group.items.end());
    }
    return visible;
}

// Pass the search result before filtering: counted on a filtered list, the other kinds would drop
// to 0 and their chips would vanish as soon as one was chosen.
std::vector<Chip> chips(const std::vector<TextItem>& searched, ClipboardFilter current) {
    std::vector<Chip> row;
    for (const ClipboardFilter filter : ClipboardFilters::allCases) {
        const auto count = std::count_if(searched.begin(), searched.end(), [filter](const TextItem& item) {
            return ClipboardFilters::admits(filter, item.contentType);
        });
        // The current filter keeps its chip at 0, so the user can still see what is narrowing the
        // list.
        if (filter == ClipboardFilter::all || count > 0 || filter == current) {
            row.push_back(Chip{filter, static_cast<int>(count), filter == current});
        }
    }
    return row;
}

bool showsShortcutHint(std::string_view query) {
    return query.empty();
}

std::string searchPrompt(int historyCount) {
    return loc("clipboard.page.search", std::int64_t{historyCount});
}

namespace {

std::optional<std::size_t> indexOf(const std::vector<TextItem>& visible,
                                   const std::optional<std::string>& id) {
    if (!id) {
        return std::nullopt;
    }
    const auto it =
        std::find_if(visible.begin(), visible.end(), [&](const TextItem& item) { return item.id == *id; });
    if (it == visible.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - visible.begin());
}

} // namespace

std::optional<TextItem> selectedItem(const std::vector<TextItem>& visible,
                                     const std::optional<std::string>& selectedID) {
    // An id that a new query or filter has hidden is not found, and the first row takes over.
    if (const auto index = indexOf(visible, selectedID)) {
        return visible[*index];
    }
    if (visible.empty()) {
        return std::nullopt;
    }
    return visible.front();
}

std::optional<std::string> movedSelection(const std::vector<TextItem>& visible,
                                          const std::optional<std::string>& selectedID, int delta) {
    if (visible.empty()) {
        return std::nullopt;
    }
    // Engaged for certain, since visible is not empty here. Moving starts from the entry shown as
    // selected, so with no valid id a delta of 1 goes from the first row to the second.
    const auto selected = selectedItem(visible, selectedID);
    const auto current = static_cast<std::int64_t>(indexOf(visible, selected->id).value_or(0));
    const auto last = static_cast<std::int64_t>(visible.size()) - 1;
    // Computed in 64 bits so that a large delta cannot overflow before the clamp. In a list of 5,
    // row 4 with delta 1 stays at 4, and delta -10 gives 0.
    const auto target = std::clamp(current + delta, std::int64_t{0}, last);
    return visible[static_cast<std::size_t>(target)].id;
}

std::optional<std::string> selectionAfterRemoving(const std::vector<TextItem>& visible,
                                                  const std::string& removedID,
                                                  const std::optional<std::string>& selectedID) {
    // When the removed entry is visible, its position alone decides the result; selectedID is
    // returned just when it is not.
    const auto index = indexOf(visible, removedID);
    if (!index) {
        return selectedID;
    }
    std::vector<TextItem> remaining;
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(remaining),
                 [&](const TextItem& item) { return item.id != removedID; });
    if (remaining.empty()) {
        return std::nullopt;
    }
    // From a, b, c, removing b (index 1) selects c, which moves up to index 1; removing c (index
    // 2) is held to index 1 and selects b.
    return remaining[std::min(*index, remaining.size() - 1)].id;
}

// The history is checked first, because an empty one also has no groups and would otherwise be
// reported as a search without results.
ListContent listContent(const std::vector<TextItem>& items, const std::vector<ClipboardGroup>& groups) {
    if (items.empty()) {
        return ListContent::emptyHistory;
    }
    return groups.empty() ? ListContent::noResult : ListContent::rows;
}

// Takes the untrimmed query: a single space counts as a query here, though the search treats it as
// none.
std::string noResultTitle(std::string_view query) {
    if (query.empty()) {
        return loc("clipboard.page.noneOfType");
    }
    return loc("clipboard.noMatches", std::string(query));
}

std::optional<ClearButton> clearButton(bool hasEntries, bool hasPinnedEntry) {
    if (!hasEntries) {
        return std::nullopt;
    }
    // The title and the flag are chosen together, so the button's wording agrees with what it
    // clears.
    if (hasPinnedEntry) {
        return ClearButton{loc("clipboard.clearRest"), true};
    }
    return ClearButton{loc("clipboard.clearAll"), false};
}

} // namespace ClipboardTextsPageModel
