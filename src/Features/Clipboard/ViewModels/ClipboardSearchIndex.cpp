/*
 * Finds a needle in a list of texts using cached, normalized copies of their contents. A search
 * takes the lock, advances the search counter, fetches or refreshes the copy for each entry, scans
 * it and finally trims the cache. Entries are reached by their position in the previous search
 * first and by id otherwise.
 */
#include "Features/Clipboard/ViewModels/ClipboardSearchIndex.h"

#include "Shared/Utilities/UnicodeText.h"

#include <functional>

namespace {

// Searches an entry may miss before its copy may go, so that two pages
// searching different lists in turn keep both.
constexpr std::uint64_t kKeptSearches = 16;

std::size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

} // namespace

ClipboardSearchIndex& ClipboardSearchIndex::shared() {
    static ClipboardSearchIndex index;
    return index;
}

// Must run with mutex_ held. The reference stays good until the entry is erased, which happens
// after the scan.
const ClipboardSearchIndex::Folded& ClipboardSearchIndex::folded(const TextItem& item, std::size_t position) {
    Folded* found = nullptr;
    if (position < lastOrder_.size() && lastOrder_[position].first != nullptr &&
        *lastOrder_[position].first == item.id) {
        found = lastOrder_[position].second;
    } else {
        const auto [at, added] = entries_.try_emplace(item.id);
        if (position >= lastOrder_.size()) {
            lastOrder_.resize(position + 1);
        }
        lastOrder_[position] = {&at->first, &at->second};
        found = &at->second;
        if (added) {
            // A size that cannot match forces the first fold; the default of 0 would equal the
            // size of an empty text.
            found->contentSize = item.content.size() + 1; // never the content's
        }
    }
    Folded& entry = *found;
    // Stamped before the early return, so a reused copy counts as recently searched too.
    entry.lastSearch = search_;
    if (entry.contentSize == item.content.size() && entry.contentHash == hashOf(item.content)) {
        return entry;
    }
    entry.contentHash = hashOf(item.content);
    entry.contentSize = item.content.size();
    // Composed after lower-casing, because lower-casing can itself leave a base letter followed by
    // a combining mark.
    entry.text = UnicodeText::composed(UnicodeText::lowercased(item.content));
    entry.isBoundary.assign(entry.text.size() + 1, false);
    for (const auto b : UnicodeText::characterBoundaries(entry.text)) {
        entry.isBoundary[b] = true;
    }
    ++foldsMade_;
    return entry;
}

std::vector<std::size_t> ClipboardSearchIndex::matching(const std::vector<TextItem>& items,
                                                        std::string_view loweredNeedle) {
    const std::string wanted = UnicodeText::composed(loweredNeedle);
    std::vector<std::size_t> found;
    const std::lock_guard lock(mutex_);
    ++search_;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (wanted.empty()) {
            found.push_back(i);
            continue;
        }
        const Folded& entry = folded(items[i], i);
        const std::string_view haystack = entry.text;
        // A hit inside a character is not the end: the scan resumes one byte later. Searching "x"
        // passes over an "x" that carries a combining mark and still finds a plain one after it.
        for (auto pos = haystack.find(wanted); pos != std::string_view::npos;
             pos = haystack.find(wanted, pos + 1)) {
            if (entry.isBoundary[pos] && entry.isBoundary[pos + wanted.size()]) {
                found.push_back(i);
                break;
            }
        }
    }
    if (!wanted.empty()) {
        // Cut before dropping: the pointers that remain belong to entries stamped in this search,
        // which dropUnused keeps, so none is left dangling.
        lastOrder_.resize(items.size());
        dropUnused(items.size());
    }
    return found;
}

void ClipboardSearchIndex::dropUnused(std::size_t searchedCount) {
    // For 100 searched entries nothing is dropped until more than 456 copies are held.
    if (entries_.size() <= 2 * searchedCount + 256) {
        return;
    }
    // At search 40 a copy last met in search 23 goes and one met in search 24 stays.
    std::erase_if(entries_,
                  [this](const auto& pair) { return pair.second.lastSearch + kKeptSearches < search_; });
}

std::uint64_t ClipboardSearchIndex::foldsMade() const {
    const std::lock_guard lock(mutex_);
    return foldsMade_;
}
