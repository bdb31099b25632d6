#pragma once

#include "Features/Cleaner/Models/CleanerResult.h"
#include "Platform/Locale.h"

#include <cstdint>
#include <optional>
#include <string>

// What the card after a clean says and offers, from the clean's result:
// the amount that came back and how (freed for good, or moved to the Trash
// and so still recoverable), how many items failed, whether the Trash is
// worth opening, and the next step. Any thread.
namespace CleanerDoneRules {

// What now sits in the Trash: what was cleaned less what went for good.
std::int64_t trashedBytes(const CleanerResult& result);

struct Summary {
    std::string headline;
    // A byte text.
    std::string amount;
    std::string detail;

    friend bool operator==(const Summary&, const Summary&) = default;
};

enum class NextStep { review, rescan };

struct Content {
    // None when nothing was cleaned (every item failed).
    std::optional<Summary> summary;
    // None without failures.
    std::optional<std::string> failureLine;
    bool offersOpenTrash = false;
    NextStep next = NextStep::rescan;
    std::string nextTitle;

    friend bool operator==(const Content&, const Content&) = default;
};

// The sentence under the amount.
std::string detail(const CleanerResult& result, const platform::Locale& locale);

Content content(const CleanerResult& result, bool hasItemsLeft, const platform::Locale& locale);

} // namespace CleanerDoneRules
