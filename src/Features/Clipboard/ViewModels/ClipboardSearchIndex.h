#pragma once

#include "Features/Clipboard/Models/TextItem.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The folded copies the clipboard's search scans, one per entry: its text
// lower-cased by the root rules and composed (NFC), with which of its byte
// offsets fall between characters. A copy is made the first time an entry
// (by id and content) meets a search and reused while both stay the same, so
// a keystroke only scans. Both pages use `shared()`, so each entry is folded
// once for the two of them. Copies of entries that no search has met for a
// while are dropped once they outnumber the searched ones. Thread-safe.
class ClipboardSearchIndex final {
public:
    static ClipboardSearchIndex& shared();

    // The positions in `items` of the entries whose lower-cased text
    // contains `loweredNeedle` under canonical equivalence, starting and
    // ending on character boundaries; accents, widths and other variants are
    // not folded. The caller lower-cases the needle as its page asks. An
    // empty needle is found in every entry. Ascending.
    std::vector<std::size_t> matching(const std::vector<TextItem>& items, std::string_view loweredNeedle);

    // How many folded copies were made so far: once per new entry, again
    // when an entry's content changes under the same id.
    std::uint64_t foldsMade() const;

private:
    struct Folded {
        std::size_t contentHash = 0;
        std::size_t contentSize = 0;
        std::string text;
        std::vector<bool> isBoundary; // text.size() + 1 flags
        std::uint64_t lastSearch = 0;
    };

    const Folded& folded(const TextItem& item, std::size_t position);
    void dropUnused(std::size_t searchedCount);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Folded> entries_;
    // The last search's entries in its list's order: the next keystroke
    // mostly meets the same list and finds each entry without a lookup.
    // Nodes of the map stay put; only entries of older searches are dropped.
    std::vector<std::pair<const std::string*, Folded*>> lastOrder_;
    std::uint64_t search_ = 0;
    std::uint64_t foldsMade_ = 0;
};
