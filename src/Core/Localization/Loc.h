#pragma once

#include "Platform/Format.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Key lookups in the application's current language. Safe on any thread: the
// active table is swapped under a lock and read outside it. A key missing
// from every table shows as the key itself. Table texts are matched against
// the typed arguments; a mismatch renders safely and is logged once per key.

// The count that chooses between a key and its ".one" variant. The count is
// not an argument of the text: pass it again when the text shows it.
struct LocCount {
    std::int64_t value;
};

// Marks a literal as a localization key where it is not passed straight to a
// lookup (tables of title keys). The string-table check collects these too,
// so every marked key must exist in both tables.
consteval std::string_view locKey(std::string_view key) {
    return key;
}

namespace locDetail {

std::string lookup(std::string_view key);
// The key a count selects: key + ".one" for exactly 1 when that variant
// exists, else the key.
std::string countedKey(std::string_view key, std::int64_t count);
// Formats a looked-up text with its arguments through the checked formatter.
std::string format(std::string_view key, const std::string& text, std::span<const platform::FormatArg> args);
// A new table is in place: its texts may mismatch afresh, so report again.
void forgetReportedMismatches();

template <class... A> std::string formatWith(std::string_view key, const std::string& text, A&&... args) {
    const std::vector<platform::FormatArg> list{platform::FormatArg(std::forward<A>(args))...};
    return format(key, text, list);
}

template <class T> inline constexpr bool isCount = std::is_same_v<std::remove_cvref_t<T>, LocCount>;

} // namespace locDetail

// The looked-up text, unchanged (a percent sign stays as written).
inline std::string loc(std::string_view key) {
    return locDetail::lookup(key);
}

// The looked-up text used as a format for the arguments.
template <class... A>
requires(sizeof...(A) > 0 && (!locDetail::isCount<A> && ...)) std::string
    loc(std::string_view key, A&&... args) {
    return locDetail::formatWith(key, locDetail::lookup(key), std::forward<A>(args)...);
}

// The ".one" variant for a count of exactly 1 when it exists, else the key;
// formatted like loc above (unchanged without arguments).
template <class... A> std::string loc(std::string_view key, LocCount count, A&&... args) {
    const std::string chosen = locDetail::countedKey(key, count.value);
    if constexpr (sizeof...(A) == 0) {
        return locDetail::lookup(chosen);
    } else {
        return locDetail::formatWith(chosen, locDetail::lookup(chosen), std::forward<A>(args)...);
    }
}

// The looked-up text, never formatted.
inline std::string localized(std::string_view key) {
    return locDetail::lookup(key);
}

// The looked-up text, always formatted, also without arguments ("%%" → "%").
template <class... A> std::string localizedWith(std::string_view key, A&&... args) {
    return locDetail::formatWith(key, locDetail::lookup(key), std::forward<A>(args)...);
}
