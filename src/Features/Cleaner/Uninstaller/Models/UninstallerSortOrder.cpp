/*
 * Filters the applications by the search text and sorts the ones left. `visible` trims and
 * lowercases the search once, copies the matching rows, then sorts the copy, so the caller's list
 * is untouched. Every sort is stable, so rows with equal keys keep the order they came in. Name
 * order goes through an ICU collator for the app's locale, with a plain case-folded comparison as
 * the fallback.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerSortOrder.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace {

// Spaces of every script and the tab, but not line breaks: a search pasted
// with a line break is meant as written.
bool isTrimmedSpace(UChar32 codePoint) {
    // The space separator category takes in the no-break space, but not the line and paragraph
    // separators, which have categories of their own.
    return codePoint == U'\t' || u_charType(codePoint) == U_SPACE_SEPARATOR;
}

std::string trimmedSpaces(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 codePoint = 0;
        // Moves `next` past one whole character. Malformed bytes give a negative code point, which
        // is no space, so trimming stops there.
        U8_NEXT(bytes, next, length, codePoint);
        if (!isTrimmedSpace(codePoint)) {
            break;
        }
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        // The start of the last character: back over its continuation bytes.
        std::int32_t previous = end - 1;
        // For "a" and a no-break space, bytes 61 C2 A0, `previous` steps from A0 back to C2; the
        // pair decodes as a space and `end` drops from 3 to 1.
        while (previous > start && (bytes[previous] & 0xC0) == 0x80) {
            --previous;
        }
        std::int32_t next = previous;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, next, end, codePoint);
        if (!isTrimmedSpace(codePoint)) {
            break;
        }
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// `query` must already be lowercased, as only the row's side is converted here.
bool matches(const UninstallableApp& row, const std::string& query) {
    return UnicodeText::lowercased(row.app.name).find(query) != std::string::npos ||
           UnicodeText::lowercased(row.app.bundleIdentifier).find(query) != std::string::npos;
}

void sortByName(std::vector<UninstallableApp>& rows) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(LocalizationManager::appLocale().identifier().c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // Without a collator the list is still sorted, by code point rather than by the language's
    // rules.
    if (U_FAILURE(status) || !collator) {
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return UnicodeText::caseFolded(a.app.name) < UnicodeText::caseFolded(b.app.name);
        });
        return;
    }
    // Secondary strength: accents order, letter case does not.
    collator->setStrength(icu::Collator::SECONDARY);
    // Each sort key is made once per row, so the sort compares ready bytes and doesn't collate
    // names again at each comparison.
    std::vector<std::pair<std::string, UninstallableApp>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows) {
        const auto name = icu::UnicodeString::fromUTF8(row.app.name);
        std::string key;
        // The first call, with no buffer, only asks for the length; the second fills the key.
        const std::int32_t length = collator->getSortKey(name, nullptr, 0);
        key.resize(static_cast<std::size_t>(std::max(length, 0)));
        collator->getSortKey(name, reinterpret_cast<std::uint8_t*>(key.data()), length);
        keyed.emplace_back(std::move(key), std::move(row));
    }
    // `std::string` compares its characters as unsigned bytes, which is the order sort keys are
    // made for. "Zed" and "zed" get equal keys and stay in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The rows were moved from above, so they are dropped and refilled in sorted order.
    rows.clear();
    for (auto& [key, row] : keyed) {
        rows.push_back(std::move(row));
    }
}

} // namespace

namespace UninstallerSortOrders {

std::vector<UninstallableApp> visible(UninstallerSortOrder order, const std::vector<UninstallableApp>& apps,
                                      std::string_view search) {
    const auto query = UnicodeText::lowercased(trimmedSpaces(search));
    std::vector<UninstallableApp> rows;
    // A search of nothing but spaces trims to an empty query and keeps every row.
    std::copy_if(apps.begin(), apps.end(), std::back_inserter(rows),
                 [&](const UninstallableApp& row) { return query.empty() || matches(row, query); });
    switch (order) {
    case UninstallerSortOrder::size:
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.totalBytes() > b.totalBytes(); });
        break;
    case UninstallerSortOrder::cache:
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.cacheBytes > b.cacheBytes; });
        break;
    case UninstallerSortOrder::lastUsed: {
        // Never used counts as the earliest date of all.
        const auto date = [](const UninstallableApp& row) {
            return row.app.lastUsed.value_or(-std::numeric_limits<double>::infinity());
        };
        // Ascending, unlike the size orders: never used comes first, then the longest unused, and
        // the most recent last.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const auto& a, const auto& b) { return date(a) < date(b); });
        break;
    }
    case UninstallerSortOrder::name:
        sortByName(rows);
        break;
    }
    return rows;
}

} // namespace UninstallerSortOrders
