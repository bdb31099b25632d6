#pragma once

#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Engine/CleanupRule.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Engine/UnavailableSimulator.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class FileEntries;
class FolderWalker;
class ToolLauncher;
} // namespace platform

// Turns the catalog's rules into the items a user may clean: for each rule
// in turn its candidates, those the safety policy allows, that the user did
// not exclude and that no earlier item covers, measured once each by one
// meter for the whole scan, those below the rule's minimum dropped; then
// sorted by category and size.
//
// Made for one scan on the main thread (everything it reads from the
// desktop's settings is in `Inputs`), then scanned on a background thread:
// `scan` blocks for the whole walk. Never throws; what cannot be read
// contributes nothing.
class CleanupScanner final {
public:
    // What the user's settings and the moment of the scan say.
    struct Inputs {
        // Absolute folders the user excluded from cleaning, as stored.
        std::vector<std::string> excludedPaths;
        std::int64_t minimumLargeFileMB = 100;
        // The catalog's owner ids of the applications running now.
        std::set<std::string> runningBundleIDs;
        // Seconds since 2001-01-01 UTC: file ages and project inactivity.
        double now = 0;
        // Absolute folders also searched for project artifacts.
        std::vector<std::string> extraProjectRoots;
    };

    // The file system and tools a scan reads through; they outlive the scan.
    struct Environment {
        std::shared_ptr<const platform::FileEntries> entries;
        const platform::FolderWalker* walker = nullptr;
        // For the default simulator listing.
        platform::ToolLauncher* launcher = nullptr;
    };

    using SimulatorLister = std::function<std::vector<UnavailableSimulator>()>;

    // `places.home` with links resolved is the home of every rule; without a
    // lister the developer tools are asked (they are absent on most desktops).
    CleanupScanner(CleanupPlaces places, const CleanupSafetyPolicy::Places& policyPlaces, Inputs inputs,
                   Environment environment, SimulatorLister simulatorLister = {});

    // The items of `rules`, sorted. `progress` hears (i + 1) / n after each
    // rule begun; `isCancelled` is asked between candidates and ends the scan
    // with what it found so far.
    std::vector<CleanerItem> scan(const std::vector<CleanupRule>& rules,
                                  const std::function<void(double)>& progress = {},
                                  const std::function<bool()>& isCancelled = {}) const;
};
