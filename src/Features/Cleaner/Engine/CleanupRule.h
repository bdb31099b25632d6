#pragma once

#include "Features/Cleaner/Engine/CleanupTarget.h"
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanupRisk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of the cleanup catalog: where to look, what the finds are and
// how carefully they are treated.
struct CleanupRule {
    // Unique in the catalog, dotted lower camel case ("package.npm").
    std::string id;
    CleanerCategory category = CleanerCategory::userCaches;
    CleanupTarget target;
    CleanupRisk risk = CleanupRisk::safe;
    // Its items start chosen, when safe and no owning app runs.
    bool preselected = false;
    // Its owner recreates its items, so a safe one may be removed for good.
    bool regenerable = false;
    // Identifiers of the applications that own its items (the catalog's own
    // ids; `CleanupOwnerProcesses` says which processes are those apps here).
    std::vector<std::string> appBundleIDs;
    // Display name of its items, used with no arguments.
    std::optional<std::string> nameKey;
    // Smallest measured size listed, in bytes (1,000,000 is a million).
    std::int64_t minimumBytes = 0;

    friend bool operator==(const CleanupRule&, const CleanupRule&) = default;
};
