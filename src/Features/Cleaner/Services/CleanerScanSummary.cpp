/*
 * Reduces a scan to byte sums by category, derives the total and the ranking from them, and codes
 * the summary as JSON. `make` writes only known categories with positive sums, but `from_json`
 * also lets in unknown keys and negative values, so the methods that read the map have to cope
 * with both. Additions saturate instead of overflowing.
 */
#include "Features/Cleaner/Services/CleanerScanSummary.h"

#include "Shared/Utilities/SaturatingAdd.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// A template because `json` and `ordered_json` are separate types; both overloads below share this
// one layout.
template <class Json> void encodeSummary(Json& j, const CleanerScanSummary& summary) {
    // Made an object from the start: a default value would be null, and a summary without
    // categories would then be refused by `from_json`.
    Json bytes = Json::object();
    for (const auto& [key, value] : summary.bytesByCategory) {
        bytes[key] = value;
    }
    j = Json{{"date", summary.date}, {"bytesByCategory", std::move(bytes)}};
}

// The reference points into `j`, so it must not outlive it.
const nlohmann::json& requiredKey(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) {
        throw std::invalid_argument(std::string("falta la clave ") + key);
    }
    return *it;
}

} // namespace

CleanerScanSummary CleanerScanSummary::make(const std::vector<CleanerItem>& items, double date) {
    CleanerScanSummary summary;
    summary.date = date;
    for (const auto& item : items) {
        if (item.sizeBytes > 0) {
            // The first item of a category creates its entry at 0; the size test above keeps
            // categories that hold only empty items out of the map.
            auto& total = summary.bytesByCategory[std::string(CleanerCategories::rawValue(item.category))];
            total = saturatingAdd(total, item.sizeBytes);
        }
    }
    return summary;
}

std::int64_t CleanerScanSummary::totalBytes() const {
    // Positive and negative values of a hand-edited file are summed apart, so
    // that the order of the keys cannot change where the sum is clamped.
    std::int64_t positive = 0;
    std::int64_t negative = 0;
    for (const auto& [key, value] : bytesByCategory) {
        if (value > 0) {
            positive = saturatingAdd(positive, value);
        } else {
            negative = saturatingAdd(negative, value);
        }
    }
    // With the int64 maximum, 1 and -1, a single running sum could end at the maximum or one below
    // it, depending on order. Summed apart, the positives stop at the maximum and the result is
    // one below it every time.
    return saturatingAdd(positive, negative);
}

std::vector<CleanerScanSummary::CategoryBytes> CleanerScanSummary::topCategories(int limit) const {
    std::vector<CategoryBytes> pairs;
    for (const auto& [key, value] : bytesByCategory) {
        if (auto category = CleanerCategories::fromRaw(key)) {
            pairs.push_back({category, value});
        }
    }
    // Raw values are fixed composed texts, so their UTF-8 bytes sort as their
    // scalar values do.
    std::sort(pairs.begin(), pairs.end(), [](const CategoryBytes& a, const CategoryBytes& b) {
        if (a.bytes != b.bytes) {
            return a.bytes > b.bytes;
        }
        // `std::sort` does not keep the order of equal elements, so the raw value settles ties and
        // the ranking stays the same between calls.
        return CleanerCategories::rawValue(*a.category) < CleanerCategories::rawValue(*b.category);
    });
    const auto n = static_cast<std::size_t>(std::max(limit, 1));
    // Also takes the empty list, so below this point there are more pairs than `n` and `n - 1` is
    // a valid position.
    if (n >= pairs.size()) {
        return pairs;
    }
    // Sizes 50, 30, 15 and 5 with a limit of 3 keep 50 and 30, and the last pair holds 15 + 5 =
    // 20. With a limit of 1 all four merge into one pair of 100.
    CategoryBytes rest{std::nullopt, 0};
    for (auto it = pairs.begin() + static_cast<std::ptrdiff_t>(n - 1); it != pairs.end(); ++it) {
        rest.bytes = saturatingAdd(rest.bytes, it->bytes);
    }
    pairs.resize(n - 1);
    pairs.push_back(rest);
    return pairs;
}

void to_json(nlohmann::json& j, const CleanerScanSummary& summary) {
    encodeSummary(j, summary);
}

void to_json(nlohmann::ordered_json& j, const CleanerScanSummary& summary) {
    encodeSummary(j, summary);
}

void from_json(const nlohmann::json& j, CleanerScanSummary& summary) {
    if (!j.is_object()) {
        throw std::invalid_argument("el resumen no es un objeto");
    }
    const auto& date = requiredKey(j, "date");
    if (!date.is_number() || !std::isfinite(date.get<double>())) {
        throw std::invalid_argument("la clave date no es un número");
    }
    const auto& bytes = requiredKey(j, "bytesByCategory");
    if (!bytes.is_object()) {
        throw std::invalid_argument("la clave bytesByCategory no es un objeto");
    }
    // Filled apart from the caller's summary, so a bad entry halfway through throws without
    // leaving that summary half replaced.
    CleanerScanSummary decoded;
    decoded.date = date.get<double>();
    for (const auto& [key, value] : bytes.items()) {
        // An unsigned number counts as an integer for the library, and one above the int64 maximum
        // would not survive the conversion below: 9223372036854775807 is accepted,
        // 9223372036854775808 throws. A value written as 1.0 is a float and throws too.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            throw std::invalid_argument("el valor de " + key + " no es un entero");
        }
        decoded.bytesByCategory[key] = value.get<std::int64_t>();
    }
    summary = std::move(decoded);
}
