#pragma once

#include "Features/Cleaner/Engine/CleanupMode.h"
#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Models/CleanerResult.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // The only folder simulator items are deleted from.
    static constexpr std::string_view kSimulatorDevicesFolder = "Library/Developer/CoreSimulator/Devices";
    static constexpr std::string_view kSimulatorTool = "/usr/bin/xcrun";
    static constexpr double kSimulatorDeletionLimitSeconds = 60.0;
    // The entries of the Trash folder that emptying it empties (the folders
    // stay) and the cache file it removes.
    static constexpr std::array<std::string_view, 3> kTrashFolders = {"files", "info", "expunged"};
    static constexpr std::string_view kTrashSizesCache = "directorysizes";

    // Deletes one simulator device through the developer tools, within the
    // time limit; the failure reason, none when the tool ended with 0.
    static std::optional<std::string> deleteWithSimctl(platform::ToolLauncher& launcher,
                                                       const std::string& udid);

private:
    std::optional<std::string> clean(const CleanerItem& item, CleanupMode mode) const;
    std::optional<std::string> cleanSimulator(const std::filesystem::path& path) const;
    std::optional<std::string> emptyTrash(const std::filesystem::path& path) const;

    CleanupSafetyPolicy policy_;
    std::filesystem::path simulatorDevices_;
    // The desktop's Trash folder, `<data home>/Trash` with the data home's
    // links resolved when the executor was made; none when the data home is
    // no place of its own.
    std::optional<std::filesystem::path> trashFolder_;
    TrashMover trash_;
    Environment environment_;
    DeleteSimulator deleteSimulator_;
};
