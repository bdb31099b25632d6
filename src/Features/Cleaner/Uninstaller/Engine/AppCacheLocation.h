/*
 * Carries a cache folder from the finder, which measures it, to the cleaner, which empties it and
 * subtracts what is left from `bytes`.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class AppCacheSource : std::uint8_t { caches, logs, savedState, sandboxCaches, catalog };

namespace AppCacheSources {
std::string_view rawValue(AppCacheSource source);
std::optional<AppCacheSource> fromRawValue(std::string_view text);
} // namespace AppCacheSources

// One measured cache folder of an application.
struct AppCacheLocation final {
    std::filesystem::path url;
    AppCacheSource source = AppCacheSource::caches;
    std::string titleKey;
    // The cleaner refuses the location when this differs from the identifier it was asked to
    // clean.
    std::string bundleIdentifier;
    // At least 1 once measured.
    std::int64_t bytes = 0;

    const std::filesystem::path& id() const { return url; }
    std::string localizedTitle() const;
    friend bool operator==(const AppCacheLocation&, const AppCacheLocation&) = default;
};
