#pragma once

#include "Features/Cleaner/Engine/CleanupMode.h"
#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Models/CleanerResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileEntries;
class ToolLauncher;
} // namespace platform

// Carries out one cleaning run, item by item in the order given, checking
// each again against the disk and the safety policy first: time has passed
// since the scan. A failing item is recorded with a reason in the user's
// language and the run goes on.
//
// Made on the main thread for one run, executed on a background thread:
// `execute` blocks for the whole run.
class CleanupExecutor final {
public:
    struct Outcome {
        // In processing order.
        std::vector<std::string> cleanedIDs;
        std::vector<CleanerFailure> failures;
    };

    struct Environment {
        std::shared_ptr<const platform::FileEntries> entries;
        // For the default simulator deletion.
        platform::ToolLauncher* launcher = nullptr;
    };

    // A simulator's device id → the failure reason, none on success.
    using DeleteSimulator = std::function<std::optional<std::string>(const std::string& udid)>;

    CleanupExecutor(CleanupPlaces places, const CleanupSafetyPolicy::Places& policyPlaces, TrashMover trash,
                    Environment environment, DeleteSimulator deleteSimulator = {});

    // `progress` hears the share of bytes done after each item, then 1.0.
    Outcome execute(const std::vector<CleanerItem>& items, CleanupMode mode,
                    const std::function<void(double)>& progress = {}) const;
};
