#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What kind of place a leftover lies in. The order is fixed: lists and
// stored values rely on it.
enum class AppLeftoverKind : std::uint8_t {
    applicationSupport,
    caches,
    containers,
    groupContainers,
    preferences,
    savedState,
    webData,
    logs,
    launchAgents,
    applicationScripts,
    browserProfiles,
};

namespace AppLeftoverKinds {
inline constexpr std::array<AppLeftoverKind, 11> kAll = {
    AppLeftoverKind::applicationSupport,
    AppLeftoverKind::caches,
    AppLeftoverKind::containers,
    AppLeftoverKind::groupContainers,
    AppLeftoverKind::preferences,
    AppLeftoverKind::savedState,
    AppLeftoverKind::webData,
    AppLeftoverKind::logs,
    AppLeftoverKind::launchAgents,
    AppLeftoverKind::applicationScripts,
    AppLeftoverKind::browserProfiles,
};
// The case name ("applicationSupport" …).
std::string_view rawValue(AppLeftoverKind kind);
// Exact, case-sensitive; none for any other text.
std::optional<AppLeftoverKind> fromRawValue(std::string_view text);
// Caches, saved state and logs: the application makes them again.
bool isRegenerable(AppLeftoverKind kind);
bool holdsUserData(AppLeftoverKind kind);
// "uninstaller.kind.<raw value>" in the user's language.
std::string localizedTitle(AppLeftoverKind kind);
} // namespace AppLeftoverKinds

// One file or folder an application left behind.
struct AppLeftover final {
    std::filesystem::path url;
    AppLeftoverKind kind = AppLeftoverKind::applicationSupport;
    std::string bundleIdentifier;
    std::int64_t bytes = 0;
    // Found by the application's name rather than its identifier.
    bool matchedByName = false;

    const std::filesystem::path& id() const { return url; }
    friend bool operator==(const AppLeftover&, const AppLeftover&) = default;
};
