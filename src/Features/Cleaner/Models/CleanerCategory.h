#pragma once

#include "Features/Cleaner/Models/CleanupAudience.h"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The fourteen groups a scan sorts its finds into, in the order every list of
// the cleaner follows. The raw values are stored texts: they key the scan
// summary file, so they never change, and "Archivos Grandes (>100MB)" keeps
// its figure whatever the large-file threshold is. What the user reads is
// `localizedTitle`.
enum class CleanerCategory : std::uint8_t {
    userCaches,
    browserCache,
    userLogs,
    incompleteDownloads,
    diskImages,
    largeFiles,
    systemTrash,
    xcodeDerivedData,
    xcodeDeviceSupport,
    xcodeArchives,
    xcodeCaches,
    simulators,
    packageCaches,
    projectArtifacts,
};

namespace CleanerCategories {

// The fourteen cases in declaration order.
std::array<CleanerCategory, 14> allCases();
std::string_view rawValue(CleanerCategory category);
// Exact match of a raw value (case, accents, spaces and parentheses count).
std::optional<CleanerCategory> fromRaw(std::string_view raw);
// Developer for the seven from `xcodeDerivedData` on, general for the rest.
CleanupAudience audience(CleanerCategory category);
std::string_view titleKey(CleanerCategory category);
std::string localizedTitle(CleanerCategory category);
// A symbol name, drawn by `SymbolImage`.
std::string_view iconName(CleanerCategory category);

} // namespace CleanerCategories

// Coded as the raw value text; reading any other text throws.
void to_json(nlohmann::json& j, CleanerCategory category);
void to_json(nlohmann::ordered_json& j, CleanerCategory category);
void from_json(const nlohmann::json& j, CleanerCategory& category);
