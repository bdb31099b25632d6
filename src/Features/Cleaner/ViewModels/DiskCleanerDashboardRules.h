#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the notch's compact cleaner summary shows of the service's finds,
// apart from drawing it. Pure; texts in the application's language.
namespace DiskCleanerDashboardRules {

// The bytes found in one category.
struct CategoryTotal final {
    CleanerCategory category = CleanerCategory::userCaches;
    std::int64_t bytes = 0;

    friend bool operator==(const CategoryTotal&, const CategoryTotal&) = default;
};

// One total per category that has items (also one whose items are all
// empty), most bytes first; equal ones by raw value. Sums stop at the int64
// bounds.
std::vector<CategoryTotal> categoryTotals(const std::vector<CleanerItem>& items);

// What the body shows: a scan replaces earlier results until it ends, and
// without results the page's flag tells a first visit from an empty scan.
enum class Body { summary, scanning, prompt, nothingToClean };
Body body(bool hasItems, bool isScanning, bool hasScannedAtLeastOnce);

// The empty state of a body other than the summary.
struct EmptyState final {
    std::string_view systemImage;
    std::string_view titleKey;
    std::string_view messageKey;
    bool showsSpinner = false;
};
EmptyState emptyState(Body body);

// The card lists at most this many categories; the rest are counted below
// them.
inline constexpr std::size_t kShownCategories = 3;
inline constexpr double kRowHeight = 30;
inline constexpr double kDividerHeight = 1;
// The line that counts the rest is this high where there is room, and
// gives way down to its text's height before a row has to go.
inline constexpr double kMoreMinimumHeight = 26;
inline constexpr double kMoreCompactHeight = 18;

// The card's height with `rows` rows and, when some categories are left out,
// the line that counts them at its least.
double cardHeight(std::size_t rows, bool countsTheRest);
// How many rows of `categories` the card lists in `room` points: up to three,
// fewer when they would not fit whole (a short notch), but always one.
std::size_t rowsThatFit(std::size_t categories, double room);
// The height of the line that counts the rest under `rows` rows.
double moreLineHeight(std::size_t rows, double room);

struct Summary final {
    // Over every category, not only those the card lists.
    std::int64_t totalBytes = 0;
    std::string total;
    // "12 items · 5 categories".
    std::string counts;
    std::size_t categoryCount = 0;
    std::vector<CategoryTotal> rows;
    // Only with more categories than the card lists.
    std::optional<std::string> moreCategories;
};
// The card listing as many rows as fit in `cardRoom` points.
Summary summary(const std::vector<CleanerItem>& items, double cardRoom = 1e9);

} // namespace DiskCleanerDashboardRules
