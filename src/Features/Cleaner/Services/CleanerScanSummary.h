#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// How many bytes each category held at the last scan, and when it ran: the
// one piece of cleaner state that outlives the program. Keys are category raw
// values; a key that names no category is kept, counts in the total and is
// left out of the ranking, so a file of a later version still reads.
struct CleanerScanSummary {
    // Clock time (seconds since 2001-01-01 UTC) the scan completed.
    double date = 0;
    std::map<std::string, std::int64_t> bytesByCategory;

    struct CategoryBytes {
        // None for the pair that stands for the remaining categories.
        std::optional<CleanerCategory> category;
        std::int64_t bytes = 0;
        friend bool operator==(const CategoryBytes&, const CategoryBytes&) = default;
    };

    // Only items of a positive size count, and only their categories get a key.
    static CleanerScanSummary make(const std::vector<CleanerItem>& items, double date);

    // Sums stop at the int64 bounds: a hand-edited file must not overflow them.
    std::int64_t totalBytes() const;

    // The largest known categories, most bytes first (equal ones by raw value);
    // when there are more than `limit`, the last of the `limit` pairs has no
    // category and holds the rest. A limit below 1 counts as 1.
    std::vector<CategoryBytes> topCategories(int limit) const;

    friend bool operator==(const CleanerScanSummary&, const CleanerScanSummary&) = default;
};

// {"date": number, "bytesByCategory": {raw value: integer}}; both required,
// other members ignored. Reading anything else throws.
void to_json(nlohmann::json& j, const CleanerScanSummary& summary);
void to_json(nlohmann::ordered_json& j, const CleanerScanSummary& summary);
void from_json(const nlohmann::json& j, CleanerScanSummary& summary);
