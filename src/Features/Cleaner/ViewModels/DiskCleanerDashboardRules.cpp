/*
 * Sums the found items per category, orders the totals, cuts them to the rows that fit and words
 * the result, and also picks the body and its empty state. summary ties the sums together:
 * categoryTotals fixes the order, rowsThatFit tries row counts against cardHeight, and the
 * categories left over become a count. The functions share only their constants and keep no state
 * between calls.
 */
#include "Features/Cleaner/ViewModels/DiskCleanerDashboardRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/SaturatingAdd.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <limits>
#include <map>

namespace DiskCleanerDashboardRules {

std::vector<CategoryTotal> categoryTotals(const std::vector<CleanerItem>& items) {
    std::map<CleanerCategory, std::int64_t> sums;
    for (const auto& item : items) {
        // A category met for the first time starts at zero here, so one whose items are all empty
        // still gets its total.
        auto& sum = sums[item.category];
        sum = saturatingAdd(sum, item.sizeBytes);
    }
    std::vector<CategoryTotal> totals;
    totals.reserve(sums.size());
    for (const auto& [category, bytes] : sums) {
        totals.push_back({category, bytes});
    }
    // Ties go by the raw value's scalar values, composed first, never by a
    // locale's collation: the order must not change with the language.
    std::sort(totals.begin(), totals.end(), [](const CategoryTotal& a, const CategoryTotal& b) {
        if (a.bytes != b.bytes) {
            return a.bytes > b.bytes;
        }
        return UnicodeText::composed(CleanerCategories::rawValue(a.category)) <
               UnicodeText::composed(CleanerCategories::rawValue(b.category));
    });
    return totals;
}

Body body(bool hasItems, bool isScanning, bool hasScannedAtLeastOnce) {
    if (isScanning) {
        return Body::scanning;
    }
    if (hasItems) {
        return Body::summary;
    }
    return hasScannedAtLeastOnce ? Body::nothingToClean : Body::prompt;
}

EmptyState emptyState(Body body) {
    switch (body) {
    case Body::scanning:
        return {"magnifyingglass", locKey("cleaner.scanningStorage"), locKey("cleaner.scanningSub"), true};
    case Body::nothingToClean:
        return {"checkmark", locKey("cleaner.optimizedStorage"), locKey("cleaner.noItemsSub"), false};
    case Body::prompt:
    case Body::summary:
        break;
    }
    return {"internaldrive", locKey("cleaner.smartClean"), locKey("cleaner.scanPromptSub"), false};
}

double cardHeight(std::size_t rows, bool countsTheRest) {
    const auto n = static_cast<double>(rows);
    // Dividers lie only between rows, so no rows give no divider. Three rows take 3 * 30 + 2 * 1 =
    // 92 points, and 92 + 1 + 18 = 111 with the count line.
    double height = n * kRowHeight + std::max(0.0, n - 1) * kDividerHeight;
    if (countsTheRest) {
        height += kDividerHeight + kMoreCompactHeight;
    }
    return height;
}

double moreLineHeight(std::size_t rows, double room) {
    const double left = room - cardHeight(rows, false) - kDividerHeight;
    // Three rows in 115 points leave 115 - 92 - 1 = 22, which is used as it is; in 100 points the
    // 7 left are raised to 18.
    return std::clamp(left, kMoreCompactHeight, kMoreMinimumHeight);
}

std::size_t rowsThatFit(std::size_t categories, double room) {
    std::size_t rows = std::min(categories, kShownCategories);
    // Dropping a row brings in the count line, so the test includes it. Five categories in 100
    // points start at three rows (111), then two rows with the line (61 + 19 = 80) fit. No
    // categories give no rows.
    while (rows > 1 && cardHeight(rows, categories > rows) > room) {
        --rows;
    }
    return rows;
}

Summary summary(const std::vector<CleanerItem>& items, double cardRoom) {
    Summary result;
    const auto totals = categoryTotals(items);
    for (const auto& total : totals) {
        result.totalBytes = saturatingAdd(result.totalBytes, total.bytes);
    }
    result.total = CleanerItem::format(result.totalBytes);
    const auto itemCount = static_cast<std::int64_t>(items.size());
    const auto categoryCount = static_cast<std::int64_t>(totals.size());
    result.counts = loc("cleaner.zodiz.items", LocCount{itemCount}, itemCount) + " \u00B7 " +
                    loc("cleaner.zodiz.categories", LocCount{categoryCount}, categoryCount);
    result.categoryCount = totals.size();
    const std::size_t shown = rowsThatFit(totals.size(), cardRoom);
    // The totals are sorted, so the rows listed are the largest and the ones counted below are the
    // smallest.
    result.rows.assign(totals.begin(), totals.begin() + static_cast<std::ptrdiff_t>(shown));
    if (totals.size() > shown) {
        const auto more = static_cast<std::int64_t>(totals.size() - shown);
        result.moreCategories = loc("cleaner.zodiz.moreCategories", LocCount{more}, more);
    }
    return result;
}

} // namespace DiskCleanerDashboardRules
