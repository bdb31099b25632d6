/*
 * Turns cache sources into fixed texts and back by searching one table in both directions, and
 * looks up a location's title when it is asked for.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppCacheLocation.h"

#include "Core/Localization/Loc.h"

#include <array>
#include <utility>

namespace {

// A new source needs a row here: without one, `rawValue` returns an empty text and `fromRawValue`
// cannot yield it.
constexpr std::array<std::pair<AppCacheSource, std::string_view>, 5> kRawValues = {{
    {AppCacheSource::caches, "caches"},
    {AppCacheSource::logs, "logs"},
    {AppCacheSource::savedState, "savedState"},
    {AppCacheSource::sandboxCaches, "sandboxCaches"},
    {AppCacheSource::catalog, "catalog"},
}};

} // namespace

namespace AppCacheSources {

std::string_view rawValue(AppCacheSource source) {
    for (const auto& [value, text] : kRawValues) {
        if (value == source) {
            return text;
        }
    }
    return {};
}

std::optional<AppCacheSource> fromRawValue(std::string_view text) {
    for (const auto& [value, raw] : kRawValues) {
        if (raw == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace AppCacheSources

std::string AppCacheLocation::localizedTitle() const {
    return loc(titleKey);
}
