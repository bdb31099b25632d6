#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Cleaner/Engine/CleanupExecutor.h"
#include "Features/Cleaner/Engine/CleanupMode.h"
#include "Features/Cleaner/Engine/CleanupScanner.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Platform/Published.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class CleanerScanSummaryStore;
class SettingsManagerProtocol;

namespace platform {
class Background;
class Clock;
class RunLoop;
class StandardPaths;
} // namespace platform

// The cleaner's one shared state: it runs scans, holds what they found with
// the user's selection, cleans the selection and answers what the cleaner's
// screens ask. Scans and cleans run on the background pool and report back
// through the main loop; every published change happens on the main thread.
// A scan and a clean exclude each other, and each refuses a second of its
// kind. The composition root builds the one instance; `shared()` returns it.
class DiskCleanerService final : public DiskCleanerServiceProtocol,
                                 public SharedInstance<DiskCleanerService> {
public:
    enum class ScanStage : std::uint8_t { pending, scanning, done };

    struct Dependencies {
        platform::RunLoop& runLoop;
        platform::Background& background;
        const platform::Clock& clock;
        // Read on the background thread of each scan and clean; outlives the service.
        const platform::StandardPaths& paths;
        SettingsManagerProtocol& settings;
        CleanerScanSummaryStore& summaries;
        // The catalog's owner ids of the applications running now.
        // Asked on the scan's background thread.
        std::function<std::set<std::string>()> runningAppIDs;
        CleanupScanner::Environment scanning;
        CleanupExecutor::Environment cleaning;
        TrashMover trash;
        // A clean that cleaned something: the bytes now in the Trash and the
        // bytes gone for good, for the core's bus.
        std::function<void(std::int64_t movedBytes, std::int64_t deletedBytes)> cleanupFinished;
        // Lists the unavailable simulators; none: the scanner's default.
        CleanupScanner::SimulatorLister simulatorLister;
        // Deletes one; none: the executor's default.
        CleanupExecutor::DeleteSimulator deleteSimulator;
    };

    explicit DiskCleanerService(Dependencies dependencies);
    ~DiskCleanerService() override;
    DiskCleanerService(const DiskCleanerService&) = delete;
    DiskCleanerService& operator=(const DiskCleanerService&) = delete;

    // DiskCleanerServiceProtocol
    platform::Published<std::vector<CleanerItem>>& foundItems() override { return foundItems_; }
    platform::Published<bool>& isScanning() override { return isScanning_; }
    platform::Published<bool>& isCleaning() override { return isCleaning_; }
    std::int64_t totalSelectedBytes() const override { return selectedBytes(std::nullopt); }
    std::string formattedSelectedSize() const override;
    void scanForCleanableItems(std::function<void(bool)> done = {}) override;
    void cleanSelectedItems(std::function<void(CleanerResult)> done = {}) override;
    void toggleSelection(const std::string& id) override;
    void selectAll() override;
    void deselectAll() override;
    void autoSelectSafeItems() override;

    platform::Published<double>& scanProgress() override { return scanProgress_; }
    // The category of each rule of the running (or last) scan, in rule order.
    platform::Published<std::vector<CleanerCategory>>& scanRuleCategories() { return scanRuleCategories_; }
    // Only grows during a clean; keeps its last value after it.
    platform::Published<double>& cleanProgress() { return cleanProgress_; }

    // The home folder under which the scans work.
    std::filesystem::path home() const;

    void cancelScan();
    // Forgets the results, unless a scan or a clean runs.
    void discardResults();
    void setSelection(bool selected, CleanerCategory category);
    // None: every category.
    std::vector<CleanerItem> selectedItems(std::optional<CleanerCategory> category) const;
    std::int64_t selectedBytes(std::optional<CleanerCategory> category) const;
    // Excludes the item's folder in the settings and drops the item.
    void ignore(const CleanerItem& item, SettingsManagerProtocol& settings);

    void cleanSelectedItems(CleanupMode mode, std::optional<CleanerCategory> category,
                            std::function<void(CleanerResult)> done = {});
    // The found items among `ids`, whatever their selection now: what the
    // user confirmed, less what has gone since. A permanent deletion leaves
    // out any item that would not come back by itself.
    void cleanItems(const std::vector<std::string>& ids, CleanupMode mode,
                    std::function<void(CleanerResult)> done = {});
    // The listed items that are not the Trash, moved to the Trash.
    void moveToTrash(const std::vector<std::string>& ids, std::function<void(CleanerResult)> done = {});
    void emptyTrash(std::function<void(CleanerResult)> done = {});
    // The Trash items' bytes, selected or not.
    std::int64_t trashSizeBytes() const;
    bool selectionAllowsPermanentDeletion(std::optional<CleanerCategory> category = std::nullopt) const;

    static bool isPath(std::string_view path, std::string_view root);
    static ScanStage scanStage(CleanerCategory category, const std::vector<CleanerCategory>& ruleCategories,
                               double progress);
    static std::vector<CleanerCategory> reviewedCategories(const std::vector<CleanerCategory>& categories);
    static bool isOnlyTrash(const std::vector<CleanerItem>& items);
    static std::string confirmationAction(const std::vector<CleanerItem>& items);
    static std::string confirmationSummary(const std::vector<CleanerItem>& items);

private:
    // The work this service has on the pool, which stands on the engine's
    // backends: the service waits for it to end before it goes, so that
    // nothing runs on a walker already destroyed.
    struct BackgroundWork {
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;
        bool closed = false;
    };

    void runInBackground(std::function<void()> work);
    CleanupScanner::Environment scanEnvironment(std::stop_token cancel) const;
    void finishScan(std::vector<CleanerItem> items, bool cancelled, bool developerMode,
                    const std::function<void(bool)>& done);
    void clean(std::vector<CleanerItem> items, CleanupMode mode, std::function<void(CleanerResult)> done);
    void finishClean(std::vector<CleanerItem> ordered, CleanupMode mode, CleanupExecutor::Outcome outcome,
                     std::function<void(CleanerResult)> done);
    void refreshTrashItem(std::function<void()> done);
    void updateItems(const std::function<void(std::vector<CleanerItem>&)>& change);

    Dependencies dependencies_;
    platform::Published<std::vector<CleanerItem>> foundItems_;
    platform::Published<bool> isScanning_{false};
    platform::Published<double> scanProgress_{0.0};
    platform::Published<std::vector<CleanerCategory>> scanRuleCategories_;
    platform::Published<bool> isCleaning_{false};
    platform::Published<double> cleanProgress_{0.0};
    // Stops the running scan, also inside a walk; none while no scan runs.
    std::optional<std::stop_source> scanStop_;
    std::shared_ptr<BackgroundWork> work_;
    // Work that comes back after the service went finds this empty.
    std::shared_ptr<DiskCleanerService*> self_;
};
