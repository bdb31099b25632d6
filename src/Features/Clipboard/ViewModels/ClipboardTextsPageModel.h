#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Features/Clipboard/ViewModels/ClipboardFilter.h"
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of the clipboard page in the hub window, apart from its widgets:
// what the search finds, which chips show with which counts, which rows are
// visible in which order, which entry is selected, where the selection goes
// on an arrow key or a removal, and what the list and the clear button show.
// The page derives everything again from the service's lists on every
// update; only the search's folded copies of the texts are kept, in the
// shared ClipboardSearchIndex. Any thread.
namespace ClipboardTextsPageModel {

// The entries whose content contains the query, both lower-cased by the
// root rules and compared under canonical equivalence on character
// boundaries; accents, widths and other variants are not folded (through
// ClipboardSearchIndex::shared()). The query is trimmed first; an empty
// one keeps every entry. The service's order.
std::vector<TextItem> searched(const std::vector<TextItem>& items, std::string_view query);
// The searched entries the filter admits, in their order.
std::vector<TextItem> filtered(const std::vector<TextItem>& searched, ClipboardFilter filter);
// The day groups of the filtered search result.
std::vector<ClipboardGroup> groups(const std::vector<TextItem>& items, std::string_view query,
                                   ClipboardFilter filter, double now,
                                   const TavrinCalendarModel::Calendar& calendar);
// The groups' entries one group after the other: the rows on screen.
std::vector<TextItem> visibleItems(const std::vector<ClipboardGroup>& groups);

// One chip of the filter row.
struct Chip final {
    ClipboardFilter filter = ClipboardFilter::all;
    // Entries of the search result the filter admits (the current filter aside).
    int count = 0;
    bool isOn = false;
    friend bool operator==(const Chip&, const Chip&) = default;
};
// In filter order: `all` always, any other when it has entries or is the
// current filter (then possibly with 0).
std::vector<Chip> chips(const std::vector<TextItem>& searched, ClipboardFilter current);

// The search box: the shortcut hint while the query (as typed) is empty,
// the clear button otherwise.
bool showsShortcutHint(std::string_view query);
// The field's prompt, with the number of texts in the whole history.
std::string searchPrompt(int historyCount);

// The selected entry: the visible one named by `selectedID`, else the first
// visible one; none when nothing is visible.
std::optional<TextItem> selectedItem(const std::vector<TextItem>& visible,
                                     const std::optional<std::string>& selectedID);
// The id an arrow key selects: `delta` rows from the selected entry, held
// to the list's ends. None (the key is ignored) when nothing is visible.
std::optional<std::string> movedSelection(const std::vector<TextItem>& visible,
                                          const std::optional<std::string>& selectedID, int delta);
// The selection once `removedID` goes: the entry that takes its place, or the
// new last one; none when nothing remains. Unchanged (`selectedID`) when the
// removed entry is not visible.
std::optional<std::string> selectionAfterRemoving(const std::vector<TextItem>& visible,
                                                  const std::string& removedID,
                                                  const std::optional<std::string>& selectedID);

// What the list card holds.
enum class ListContent { emptyHistory, noResult, rows };
ListContent listContent(const std::vector<TextItem>& items, const std::vector<ClipboardGroup>& groups);
// The title of the no-result state: the query as typed (spaces count) in
// the no-match text, or the no-entry-of-this-kind text for an empty query.
std::string noResultTitle(std::string_view query);

// The clear button of either tab: none for an empty list; with a pinned
// entry it clears only the unpinned ones.
struct ClearButton final {
    std::string title;
    bool clearsUnpinnedOnly = false;
    friend bool operator==(const ClearButton&, const ClearButton&) = default;
};
std::optional<ClearButton> clearButton(bool hasEntries, bool hasPinnedEntry);

} // namespace ClipboardTextsPageModel
