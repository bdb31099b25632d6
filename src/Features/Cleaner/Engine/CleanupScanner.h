#pragma once

#include "Features/Cleaner/Engine/CleanupExclusions.h"
#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Engine/CleanupRule.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Engine/UnavailableSimulator.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <unordered_set>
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
    // `entries` and `walker` are required.
    struct Environment {
        std::shared_ptr<const platform::FileEntries> entries;
        const platform::FolderWalker* walker = nullptr;
        // For the default simulator listing.
        platform::ToolLauncher* launcher = nullptr;
        // Seen inside every walk (a large cache being measured, the
        // large-file and project searches) as well as between candidates: a
        // stop request ends the scan as `isCancelled` does, without waiting
        // for the walk in flight. `isCancelled` is only asked on the scan's
        // own thread, between candidates and project folders.
        std::stop_token cancel;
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

private:
    // One path a rule proposes, before it is judged and measured.
    struct Candidate {
        std::filesystem::path url;
        std::optional<std::string> nameKey;
        std::vector<std::string> nameArguments;
        // Whole days since the project it belongs to last changed.
        std::optional<std::int64_t> inactiveDays;
        // The application whose own folder holds it (a sandboxed app's cache
        // entry, which is named after what it caches, not after its app).
        std::optional<std::string> ownerID;
    };

    // A project manifest and the folders that kind of project regenerates.
    struct ProjectManifest {
        std::string file;
        std::vector<std::string> artifacts;
    };
    static const std::vector<ProjectManifest>& projectManifests();
    // Their file names, looked up in every folder searched.
    static const std::unordered_set<std::string>& projectManifestFiles();

    std::vector<Candidate> candidates(const CleanupRule& rule,
                                      const std::function<bool()>& isCancelled) const;
    std::vector<Candidate> childrenOf(const std::filesystem::path& folder,
                                      const std::vector<std::string>& skippingPrefixes) const;
    std::vector<Candidate> sandboxedAppCaches(const std::vector<std::string>& skippingPrefixes) const;
    std::vector<Candidate> files(const std::filesystem::path& folder, const std::set<std::string>& extensions,
                                 std::int64_t minimumAgeDays) const;
    std::vector<Candidate> largeFiles(const std::filesystem::path& root) const;
    std::vector<Candidate> projectArtifacts(const std::vector<std::filesystem::path>& roots,
                                            const std::function<bool()>& isCancelled) const;
    std::optional<std::int64_t> inactiveDays(const std::filesystem::path& project,
                                             const std::set<std::string>& ignoring) const;
    // A claimed item's path as the claims compare it: its standardized
    // components, lower-cased, made once for all the candidates after it.
    using Claim = std::vector<std::string>;
    static Claim lowercasedComponents(const std::filesystem::path& path);
    bool isEligible(const std::filesystem::path& url, const Claim& claim, const CleanupRule& rule,
                    const std::vector<Claim>& claimed) const;
    bool isExcluded(const std::filesystem::path& path) const;
    CleanerItem makeItem(const CleanupRule& rule, const std::filesystem::path& url, std::int64_t bytes,
                         const Candidate& candidate) const;

    // Seconds since 2001 of a time the file system gave in seconds since 1970.
    static double sinceReferenceDate(double unixSeconds);

    std::filesystem::path home_;
    CleanupPlaces places_;
    CleanupSafetyPolicy policy_;
    CleanupExclusions exclusions_;
    Inputs inputs_;
    Environment environment_;
    SimulatorLister simulatorLister_;
};
