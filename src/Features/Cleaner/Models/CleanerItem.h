#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanupRisk.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One file or folder a scan found that may be cleaned. A value: everything is
// fixed when the scanner makes it except `isSelected`, which the cleaner
// service changes as the user chooses. The id is a fresh UUID (upper-case
// text) per find, never derived from the path, so two scans give new ids and
// two items are the same item only by id. Equality compares every field.
struct CleanerItem {
    std::string id;
    // The name on disk (last path component); shown when there is no key.
    std::string fixedName;
    std::optional<std::string> nameKey;
    std::vector<std::string> nameArguments;
    // Standardized by whoever found it.
    std::filesystem::path path;
    std::int64_t sizeBytes = 0;
    CleanerCategory category = CleanerCategory::userCaches;
    bool isSelected = false;
    // Clock time (seconds since 2001-01-01 UTC); none when unreadable.
    std::optional<double> lastModifiedDate;
    CleanupRisk risk = CleanupRisk::safe;
    // Its owner recreates it, which is what allows removing it for good.
    bool isRegenerable = false;
    bool appIsRunning = false;
    // Whole days since the owning project last changed (project artifacts).
    std::optional<std::int64_t> inactiveDays;
    std::vector<std::string> runningAppIDs;
    std::vector<std::string> ownerAppIDs;

    // With no owners given, the running applications are the owners: an app
    // found running over an item is one the item belongs to.
    CleanerItem(std::string id, std::string name, std::optional<std::string> nameKey,
                std::vector<std::string> nameArguments, std::filesystem::path path, std::int64_t sizeBytes,
                CleanerCategory category, bool isSelected, std::optional<double> lastModifiedDate,
                CleanupRisk risk, bool isRegenerable, bool appIsRunning,
                std::optional<std::int64_t> inactiveDays, std::vector<std::string> runningAppIDs,
                std::vector<std::string> ownerAppIDs);

    // The key's text formatted with the arguments (always through the
    // formatter, so "%%" reads as "%"), else `fixedName`.
    std::string name() const;
    std::string formattedSize() const;
    // Any byte count as the cleaner shows sizes, in the application's locale.
    static std::string format(std::int64_t bytes);

    friend bool operator==(const CleanerItem&, const CleanerItem&) = default;
};
