#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"

#include <cstdint>
#include <string>
#include <vector>

// An item whose cleaning failed, as it was handed in, and why: a text
// already in the user's language.
struct CleanerFailure {
    CleanerItem item;
    std::string reason;

    friend bool operator==(const CleanerFailure&, const CleanerFailure&) = default;
};

// What one cleaning run did. `movedBytes` counts every cleaned item, however
// it went; `freedBytes` is the part free at once (removed for good, or a
// Trash emptied), so what now sits in the Trash is the difference.
struct CleanerResult {
    std::int64_t movedBytes = 0;
    // In the order they were cleaned.
    std::vector<std::string> movedIDs;
    std::vector<CleanerFailure> failures;
    std::int64_t freedBytes = 0;
};
