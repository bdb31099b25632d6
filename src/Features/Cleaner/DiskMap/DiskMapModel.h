#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/SharedInstance.h"
#include "Features/Cleaner/DiskMap/DiskMapCacheStore.h"
#include "Features/Cleaner/DiskMap/DiskMapScanner.h"
#include "Features/Cleaner/DiskMap/DiskMapSnapshot.h"
#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Platform/Published.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CancelFlag;
class CleanupExclusions;
class CleanupSafetyPolicy;

namespace platform {
class Background;
class Clock;
class FileEntries;
class RunLoop;
class Workspace;
} // namespace platform

// The disk map's one state, on the main thread: the cached tree of the home
// folder, the folders the user has entered, and whether a scan runs and how
// far it got. Scans walk on the background pool and come back through the
// main loop; at most one runs, and a second is ignored, never queued. A
// finished scan is placed in the tree and saved to the cache file in the
// background. The
// composition root builds the one instance; `shared()` returns it.
class DiskMapModel final : public SharedInstance<DiskMapModel> {
public:
    struct Dependencies {
        platform::RunLoop& runLoop;
        platform::Background& background;
        const platform::Clock& clock;
        platform::Workspace& workspace;
        // Modification dates; outlives the model.
        const platform::FileEntries& entries;
        // Where the cleaner's rules look for this user (home being `root`).
        CleanupPlaces places;
        // The cleaner's guard; none in tests of the rules alone. Outlives the model.
        const CleanupSafetyPolicy* policy = nullptr;
        // The folders the user excluded from cleaning, as the settings hold
        // them now; none: no exclusions.
        std::function<std::vector<std::string>()> excludedPaths = {};
    };

    // Reads the cache file once: a snapshot there shows at once.
    DiskMapModel(std::string root, DiskMapCacheStore store, DiskMapScanner scanner,
                 Dependencies dependencies);
    ~DiskMapModel();
    DiskMapModel(const DiskMapModel&) = delete;
    DiskMapModel& operator=(const DiskMapModel&) = delete;

    platform::Published<std::optional<DiskMapSnapshot>>& snapshot() { return snapshot_; }
    // The root, then each folder entered; the last one is shown.
    platform::Published<std::vector<DiskMapNode>>& trail() { return trail_; }
    platform::Published<bool>& isScanning() { return isScanning_; }
    // 0 to 1, one step per top-level entry; never falls during a scan.
    platform::Published<double>& progress() { return progress_; }
    // The entries the running (or last) scan has met so far: a single large
    // folder holds `progress` still for minutes. Cheap to read; not published.
    std::uint64_t entriesWalked() const;

    const std::string& root() const { return root_; }
    const DiskMapCacheStore& store() const { return store_; }
    const DiskMapNode* current() const { return trail_->empty() ? nullptr : &trail_->back(); }

    void scan();
    void cancel();
    // A folder is opened; one whose contents the scan did not keep is
    // rescanned in place. Ignored for a file and while a scan runs.
    void enter(const DiskMapNode& node);
    // Keeps the trail up to `index`; ignored outside it and while scanning.
    void goBack(int index);
    // Drops the map and its cache file.
    void forget();

    std::int64_t reviewableBytes();
    std::int64_t reviewableBytes(const DiskMapNode& node);
    std::optional<CleanerCategory> safeCategory(const DiskMapNode& node) const;
    // Reads the excluded folders again: true when they changed, and with
    // them what the map may call reviewable.
    bool refreshExclusions();
    // When the item's content last changed, in seconds since 2001-01-01 UTC.
    std::optional<double> modificationDate(const DiskMapNode& node) const;
    void showInFinder(const DiskMapNode& node);

    // The steps of placing a finished scan, pure.
    static DiskMapNode replacing(const DiskMapNode& node, const DiskMapNode& tree);
    static std::vector<DiskMapNode> trail(const std::string& path, const DiskMapNode& tree);

private:
    void scan(const std::string& path, bool replacingRoot);
    void place(DiskMapNode node, bool replacingRoot);

    std::string root_;
    DiskMapCacheStore store_;
    DiskMapScanner scanner_;
    Dependencies dependencies_;
    // Writes and deletes the cache file in the background, in the order asked.
    JSONFileStorage storage_;
    platform::Published<std::optional<DiskMapSnapshot>> snapshot_;
    platform::Published<std::vector<DiskMapNode>> trail_;
    platform::Published<bool> isScanning_{false};
    platform::Published<double> progress_{0.0};
    // The running scan's; none once it ended or was cancelled.
    std::shared_ptr<CancelFlag> scanFlag_;
    std::shared_ptr<std::atomic<std::uint64_t>> entriesWalked_;
    std::unordered_map<std::string, std::int64_t> reviewableCache_;
    std::vector<std::string> excludedPaths_;
    std::unique_ptr<CleanupExclusions> exclusions_;
    // Work that comes back after the model went finds this empty.
    std::shared_ptr<DiskMapModel*> self_;
};
