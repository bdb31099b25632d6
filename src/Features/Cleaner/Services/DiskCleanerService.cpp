/*
 * Runs scans and cleans on a background runner and keeps their results, progress and selection as
 * state that is changed from the main run loop. Each operation takes a snapshot of its inputs,
 * works without touching the service's state and posts its outcome back, where finishScan() or
 * finishClean() applies it. Posted closures reach the service through a weak pointer, so they do
 * nothing once it is gone. The scanning and cleaning flags exclude each other: a scan or clean
 * asked for while either is set is refused at once. A clean that put something in the Trash
 * rescans the Trash before it reports.
 */
#include "Features/Cleaner/Services/DiskCleanerService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/PathContainment.h"
#include "Features/Cleaner/Services/CleanerScanSummary.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/Files.h"
#include "Platform/RunLoop.h"
#include "Platform/StandardPaths.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace {

// Used for the log line only; the division drops the remainder, so 1,572,864 bytes are logged as
// 1.
constexpr std::int64_t kMebibyte = 1048576;

bool isFinalRemoval(const CleanerItem& item, CleanupMode mode) {
    // Emptying the Trash and deleting a simulator never leave anything behind
    // in the Trash, whatever the mode asked for ordinary items.
    return mode == CleanupMode::deletePermanently || item.category == CleanerCategory::systemTrash ||
           item.category == CleanerCategory::simulators;
}

std::string sizeText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

} // namespace

// `work_` is shared with the background closures, so its mutex and counter outlive the service if
// a task does. `self_` owns nothing but a pointer to this object: closures hold it weakly, and a
// failed lock tells them that the service has been destroyed.
DiskCleanerService::DiskCleanerService(Dependencies dependencies)
    : dependencies_(std::move(dependencies)), work_(std::make_shared<BackgroundWork>()),
      self_(std::make_shared<DiskCleanerService*>(this)) {}

// Asks a running scan to stop, refuses work that has not begun, then waits up to five seconds for
// work in progress. The wait matters because tasks use references taken from `dependencies_`.
// wait_for() releases the mutex while it sleeps, which lets a task lower the counter.
DiskCleanerService::~DiskCleanerService() {
    if (scanStop_) {
        scanStop_->request_stop();
    }
    std::unique_lock lock(work_->mutex);
    work_->closed = true;
    // A scan sees the stop between two entries; a clean runs its item to the
    // end. Past the bound the process is going anyway.
    if (!work_->ended.wait_for(lock, std::chrono::seconds(5), [this] { return work_->running == 0; })) {
        TavrinLog::diskCleaner().info("El trabajo del limpiador sigue en curso al cerrar");
    }
}

void DiskCleanerService::runInBackground(std::function<void()> work) {
    dependencies_.background.run([run = work_, work = std::move(work)] {
        {
            // The closed check and the count happen under one lock, the same one the destructor
            // takes. A task is therefore either counted before the destructor starts to wait, or
            // sees `closed` and never runs.
            std::lock_guard lock(run->mutex);
            // Work that starts after the service went would find its
            // backends gone with it.
            if (run->closed) {
                return;
            }
            ++run->running;
        }
        // Run without the lock, so that tasks don't block one another or the destructor, whose
        // timed wait could not start while the mutex was held.
        work();
        std::lock_guard lock(run->mutex);
        --run->running;
        run->ended.notify_all();
    });
}

std::string DiskCleanerService::formattedSelectedSize() const {
    return sizeText(totalSelectedBytes());
}

CleanupScanner::Environment DiskCleanerService::scanEnvironment(std::stop_token cancel) const {
    // Works on a copy, so the token of one scan never stays in the shared dependencies. A default
    // token, as refreshTrashItem() passes, can never report a stop.
    CleanupScanner::Environment environment = dependencies_.scanning;
    environment.cancel = std::move(cancel);
    return environment;
}

// Starts a scan and returns. `done` gets true with the results in place, or false when the scan
// was cancelled or refused; a refusal calls it inside this call, the other cases later from the
// run loop. If the service is destroyed first, `done` is not called.
void DiskCleanerService::scanForCleanableItems(std::function<void(bool)> done) {
    if (isScanning_.get() || isCleaning_.get()) {
        if (done) {
            done(false);
        }
        return;
    }
    // Set before the work is handed over, so a second call made right after this one is refused.
    // The old items go now, which means that a cancelled scan leaves an empty list and not the
    // previous one.
    isScanning_.set(true);
    scanProgress_.set(0.0);
    foundItems_.set({});

    const TavrinSettings settings = dependencies_.settings.settings();
    const bool developerMode = settings.cleanerDeveloperMode;
    // Settings and time are read here, once, so a change made during the scan does not affect it.
    // The running ids are filled in later by the worker.
    CleanupScanner::Inputs inputs{
        .excludedPaths = settings.excludedSearchPaths,
        .minimumLargeFileMB = settings.minLargeFileSizeMB,
        .runningBundleIDs = {},
        .now = dependencies_.clock.now(),
        .extraProjectRoots = settings.customScanPaths,
    };
    // A new source for each scan: a stop source that was asked to stop stays stopped and would
    // cancel the next scan too.
    scanStop_.emplace();
    const std::stop_token cancel = scanStop_->get_token();
    auto rules = std::make_shared<std::vector<CleanupRule>>(CleanupCatalog::activeRules(developerMode));
    std::vector<CleanerCategory> categories;
    categories.reserve(rules->size());
    // One entry per rule, in rule order and with repeats. scanStage() needs this, since it turns
    // the progress fraction into an index in this list.
    for (const auto& rule : *rules) {
        categories.push_back(rule.category);
    }
    scanRuleCategories_.set(std::move(categories));

    std::weak_ptr<DiskCleanerService*> weak = self_;
    platform::RunLoop& main = dependencies_.runLoop;
    // The worker uses its captures and never `this`. Only the closures it posts touch the service,
    // and those run on the main loop.
    runInBackground([&main, weak, &paths = dependencies_.paths, inputs = std::move(inputs),
                     environment = scanEnvironment(cancel), lister = dependencies_.simulatorLister,
                     runningAppIDs = dependencies_.runningAppIDs, rules, cancel, developerMode,
                     done = std::move(done)]() mutable {
        // A pass over the process table and reads of the desktop's folder
        // settings: not for the main thread.
        if (runningAppIDs) {
            inputs.runningBundleIDs = runningAppIDs();
        }
        const CleanupScanner scanner(CleanupPlaces::from(paths), CleanupSafetyPolicy::Places::of(paths),
                                     std::move(inputs), std::move(environment), std::move(lister));
        // Held by a shared pointer so that copying the posted closure copies a pointer and not the
        // whole list; finishScan() then moves the items out.
        auto items = std::make_shared<std::vector<CleanerItem>>(scanner.scan(
            *rules,
            [&main, weak](double fraction) {
                // Posted in order, so every fraction lands before the result.
                main.post([weak, fraction] {
                    if (auto self = weak.lock()) {
                        (*self)->scanProgress_.set(fraction);
                    }
                });
            },
            [cancel] { return cancel.stop_requested(); }));
        main.post([weak, items, cancel, developerMode, done = std::move(done)] {
            // The token is read again here, at delivery. A cancel that arrives after the scan has
            // ended, but before this closure runs, still discards the results.
            if (auto self = weak.lock()) {
                (*self)->finishScan(std::move(*items), cancel.stop_requested(), developerMode, done);
            }
        });
    });
}

void DiskCleanerService::finishScan(std::vector<CleanerItem> items, bool cancelled, bool developerMode,
                                    const std::function<void(bool)>& done) {
    // The source and the flag are cleared before `done` is called, so the callback may start
    // another scan directly.
    scanStop_.reset();
    isScanning_.set(false);
    if (cancelled) {
        TavrinLog::diskCleaner().info("Escaneo cancelado");
        if (done) {
            done(false);
        }
        return;
    }
    // Counted before the move below, which leaves `items` without its content. The summary is made
    // from `foundItems_` for the same reason.
    const auto count = static_cast<long>(items.size());
    foundItems_.set(std::move(items));
    dependencies_.summaries.save(CleanerScanSummary::make(foundItems_.get(), dependencies_.clock.now()));
    TavrinLog::diskCleaner().info("Escaneo completado (modo desarrollador: %{bool}d): %ld elementos",
                                  developerMode, count);
    if (done) {
        done(true);
    }
}

// Only asks for the stop. `isScanning_` stays true until the worker's result arrives in
// finishScan(), so a new scan can't start right after this call. With no scan running it does
// nothing.
void DiskCleanerService::cancelScan() {
    if (scanStop_) {
        scanStop_->request_stop();
    }
}

void DiskCleanerService::discardResults() {
    // Refused while work runs: a scan would fill the state again when it ends, and a clean still
    // edits the list.
    if (isScanning_.get() || isCleaning_.get()) {
        return;
    }
    foundItems_.set({});
    scanRuleCategories_.set({});
    scanProgress_.set(0.0);
}

// Each change to an existing list goes through here. It edits a copy and stores it with a single
// set(), so a half-changed list is never the stored value.
void DiskCleanerService::updateItems(const std::function<void(std::vector<CleanerItem>&)>& change) {
    auto items = foundItems_.get();
    change(items);
    foundItems_.set(std::move(items));
}

void DiskCleanerService::toggleSelection(const std::string& id) {
    const auto& items = foundItems_.get();
    // An unknown id returns before the list is copied and set again. The check also guarantees
    // that the search below finds its item, so `found` can be dereferenced without a test.
    if (std::none_of(items.begin(), items.end(), [&](const CleanerItem& item) { return item.id == id; })) {
        return;
    }
    updateItems([&](std::vector<CleanerItem>& list) {
        auto found =
            std::find_if(list.begin(), list.end(), [&](const CleanerItem& item) { return item.id == id; });
        found->isSelected = !found->isSelected;
    });
}

void DiskCleanerService::setSelection(bool selected, CleanerCategory category) {
    updateItems([&](std::vector<CleanerItem>& list) {
        for (auto& item : list) {
            if (item.category == category) {
                item.isSelected = selected;
            }
        }
    });
}

// Takes no account of risk or of running applications, unlike autoSelectSafeItems().
void DiskCleanerService::selectAll() {
    updateItems([](std::vector<CleanerItem>& list) {
        for (auto& item : list) {
            item.isSelected = true;
        }
    });
}

void DiskCleanerService::deselectAll() {
    updateItems([](std::vector<CleanerItem>& list) {
        for (auto& item : list) {
            item.isSelected = false;
        }
    });
}

void DiskCleanerService::autoSelectSafeItems() {
    updateItems([](std::vector<CleanerItem>& list) {
        for (auto& item : list) {
            // Assigned for every item, not just switched on: an item the user had selected is
            // deselected if it is not of safe risk or its application was running.
            item.isSelected = item.risk == CleanupRisk::safe && !item.appIsRunning;
        }
    });
}

// Without a category, all categories count. The items are copies, so later changes to the list or
// the selection don't reach a clean that has started from them.
std::vector<CleanerItem> DiskCleanerService::selectedItems(std::optional<CleanerCategory> category) const {
    std::vector<CleanerItem> selected;
    for (const auto& item : foundItems_.get()) {
        if (item.isSelected && (!category || item.category == *category)) {
            selected.push_back(item);
        }
    }
    return selected;
}

std::int64_t DiskCleanerService::selectedBytes(std::optional<CleanerCategory> category) const {
    std::int64_t total = 0;
    for (const auto& item : foundItems_.get()) {
        if (item.isSelected && (!category || item.category == *category)) {
            total += item.sizeBytes;
        }
    }
    return total;
}

void DiskCleanerService::ignore(const CleanerItem& item, SettingsManagerProtocol& settingsManager) {
    TavrinSettings settings = settingsManager.settings();
    // Compared and stored in standardized form, so two spellings of a path that standardize alike
    // are excluded once.
    const std::string path = platform::files::standardized(item.path).string();
    auto& excluded = settings.excludedSearchPaths;
    if (std::find(excluded.begin(), excluded.end(), path) == excluded.end()) {
        excluded.push_back(path);
        // Saved only when the path is new to the settings. The item leaves the list below in
        // either case, without a new scan, and its files are not touched.
        settingsManager.updateSettings(settings);
    }
    updateItems([&](std::vector<CleanerItem>& list) {
        std::erase_if(list, [&](const CleanerItem& listed) { return listed.id == item.id; });
    });
}

// Cleaning.

std::filesystem::path DiskCleanerService::home() const {
    return dependencies_.paths.home();
}

void DiskCleanerService::cleanSelectedItems(std::function<void(CleanerResult)> done) {
    cleanSelectedItems(CleanupMode::moveToTrash, std::nullopt, std::move(done));
}

void DiskCleanerService::cleanSelectedItems(CleanupMode mode, std::optional<CleanerCategory> category,
                                            std::function<void(CleanerResult)> done) {
    clean(selectedItems(category), mode, std::move(done));
}

void DiskCleanerService::cleanItems(const std::vector<std::string>& ids, CleanupMode mode,
                                    std::function<void(CleanerResult)> done) {
    // The result follows the order of `foundItems_`, not that of `ids`. Repeated ids count once,
    // and ids no longer in the list are passed over.
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<CleanerItem> items;
    for (const auto& item : foundItems_.get()) {
        if (!wanted.contains(item.id)) {
            continue;
        }
        // Items that can't be regenerated are not deleted for good through this call; they are
        // left out without being reported as failures. Trash content is the exception. In
        // moveToTrash mode nothing is filtered.
        if (mode == CleanupMode::deletePermanently && !item.isRegenerable &&
            item.category != CleanerCategory::systemTrash) {
            continue;
        }
        items.push_back(item);
    }
    clean(std::move(items), mode, std::move(done));
}

void DiskCleanerService::moveToTrash(const std::vector<std::string>& ids,
                                     std::function<void(CleanerResult)> done) {
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<CleanerItem> items;
    for (const auto& item : foundItems_.get()) {
        // Trash items are skipped even when named, because cleaning one means emptying the Trash,
        // which is a final removal.
        if (wanted.contains(item.id) && item.category != CleanerCategory::systemTrash) {
            items.push_back(item);
        }
    }
    clean(std::move(items), CleanupMode::moveToTrash, std::move(done));
}

void DiskCleanerService::emptyTrash(std::function<void(CleanerResult)> done) {
    std::vector<CleanerItem> items;
    for (const auto& item : foundItems_.get()) {
        if (item.category == CleanerCategory::systemTrash) {
            items.push_back(item);
        }
    }
    // The mode makes no difference to how these are counted: isFinalRemoval() treats the Trash
    // category as freed space in either mode.
    clean(std::move(items), CleanupMode::moveToTrash, std::move(done));
}

// The single way into a clean, used by all the public calls above. A refused or empty request gets
// a default result inside this call; otherwise `done` runs later, after the list has been updated.
void DiskCleanerService::clean(std::vector<CleanerItem> items, CleanupMode mode,
                               std::function<void(CleanerResult)> done) {
    if (isCleaning_.get() || isScanning_.get() || items.empty()) {
        if (done) {
            done(CleanerResult{});
        }
        return;
    }
    cleanProgress_.set(0.0);
    // Stays set until the last step of finishClean(), including the Trash rescan, and keeps scans
    // and other cleans out during all of it.
    isCleaning_.set(true);

    // Emptying the Trash after moving the others into it would take them too.
    auto ordered = std::make_shared<std::vector<CleanerItem>>();
    ordered->reserve(items.size());
    // Two passes keep the relative order within each group: cache, Trash, logs becomes Trash,
    // cache, logs.
    std::copy_if(items.begin(), items.end(), std::back_inserter(*ordered),
                 [](const CleanerItem& item) { return item.category == CleanerCategory::systemTrash; });
    std::copy_if(items.begin(), items.end(), std::back_inserter(*ordered),
                 [](const CleanerItem& item) { return item.category != CleanerCategory::systemTrash; });

    std::weak_ptr<DiskCleanerService*> weak = self_;
    platform::RunLoop& main = dependencies_.runLoop;
    // `ordered` is shared between the worker, which reads it, and the closure posted afterwards,
    // which moves it out once the executor has returned.
    runInBackground([&main, weak, &paths = dependencies_.paths, trash = dependencies_.trash,
                     environment = dependencies_.cleaning, deleteSimulator = dependencies_.deleteSimulator,
                     ordered, mode, done = std::move(done)]() mutable {
        const CleanupExecutor executor(CleanupPlaces::from(paths), CleanupSafetyPolicy::Places::of(paths),
                                       std::move(trash), std::move(environment), std::move(deleteSimulator));
        auto outcome = std::make_shared<CleanupExecutor::Outcome>(
            executor.execute(*ordered, mode, [&main, weak](double fraction) {
                main.post([weak, fraction] {
                    auto self = weak.lock();
                    // A fraction that arrives when no clean is running is dropped.
                    if (!self || !(*self)->isCleaning_.get()) {
                        return;
                    }
                    auto& progress = (*self)->cleanProgress_;
                    // Progress only rises: after 0.7, a posted 0.6 is ignored.
                    if (fraction > progress.get()) {
                        progress.set(fraction);
                    }
                });
            }));
        // If the service has gone by now, the items are cleaned all the same, but neither the
        // list, the summary nor `done` hears of it.
        main.post([weak, ordered, mode, outcome, done = std::move(done)] {
            if (auto self = weak.lock()) {
                (*self)->finishClean(std::move(*ordered), mode, std::move(*outcome), done);
            }
        });
    });
}

void DiskCleanerService::finishClean(std::vector<CleanerItem> ordered, CleanupMode mode,
                                     CleanupExecutor::Outcome outcome,
                                     std::function<void(CleanerResult)> done) {
    const std::unordered_set<std::string> cleanedIDs(outcome.cleanedIDs.begin(), outcome.cleanedIDs.end());
    std::int64_t total = 0;
    std::int64_t freed = 0;
    // Only items the executor reports as cleaned are counted, with the sizes the scan gave them.
    // Example in moveToTrash mode: 200 MB of Trash and 300 MB of caches give a total of 500 and a
    // freed part of 200. With deletePermanently both sums are equal.
    for (const auto& item : ordered) {
        if (!cleanedIDs.contains(item.id)) {
            continue;
        }
        total += item.sizeBytes;
        if (isFinalRemoval(item, mode)) {
            freed += item.sizeBytes;
        }
    }
    // Cleaned items leave the list first, since the summary saved in `finish` is made from it.
    // Items that failed stay and can be tried again.
    updateItems([&](std::vector<CleanerItem>& list) {
        std::erase_if(list, [&](const CleanerItem& item) { return cleanedIDs.contains(item.id); });
    });

    // Shared because `finish` may be stored as a std::function and copied. `movedBytes` is the
    // whole amount cleaned, with `freedBytes` as a part of it.
    auto result = std::make_shared<CleanerResult>(CleanerResult{
        .movedBytes = total,
        .movedIDs = std::move(outcome.cleanedIDs),
        .failures = std::move(outcome.failures),
        .freedBytes = freed,
    });
    std::weak_ptr<DiskCleanerService*> weak = self_;
    auto finish = [weak, result, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        DiskCleanerService& service = **self;
        // Cleared before the callbacks at the end, so `done` may start a new scan or clean.
        service.isCleaning_.set(false);
        if (const auto& stored = service.dependencies_.summaries.currentSummary()) {
            // Rebuilt from the remaining items but with the stored date, so the summary still
            // tells when the scan took place, not the clean. With no stored summary none is
            // created.
            service.dependencies_.summaries.save(
                CleanerScanSummary::make(service.foundItems_.get(), stored->date));
        }
        // What went to the Trash and still takes up space: 500 cleaned less 200 freed is 300. The
        // hook is skipped when nothing was cleaned.
        const std::int64_t moved = result->movedBytes - result->freedBytes;
        if (result->movedBytes > 0 && service.dependencies_.cleanupFinished) {
            service.dependencies_.cleanupFinished(moved, result->freedBytes);
        }
        TavrinLog::diskCleaner().info("Limpieza: %lld MB, liberados %lld MB, fallos: %ld",
                                      static_cast<long long>(result->movedBytes / kMebibyte),
                                      static_cast<long long>(result->freedBytes / kMebibyte),
                                      static_cast<long>(result->failures.size()));
        if (done) {
            done(*result);
        }
    };
    // A difference means that something was moved into the Trash, so its listed size is out of
    // date and is measured again before finishing. When all was final, or nothing was cleaned,
    // `finish` runs directly.
    if (freed < total) {
        refreshTrashItem(std::move(finish));
    } else {
        finish();
    }
}

// Scans the Trash rules alone and swaps the result into the list. It checks and sets no flag
// itself and relies on the caller's `isCleaning_` to keep other work out. It also leaves
// `scanProgress_` alone, and cancelScan() does not reach it, as its environment carries an empty
// token.
void DiskCleanerService::refreshTrashItem(std::function<void()> done) {
    CleanupScanner::Inputs inputs{
        .excludedPaths = dependencies_.settings.settings().excludedSearchPaths,
        .minimumLargeFileMB = 100,
        .runningBundleIDs = {},
        .now = dependencies_.clock.now(),
        .extraProjectRoots = {},
    };
    auto rules = std::make_shared<std::vector<CleanupRule>>();
    for (const auto& rule : CleanupCatalog::rules()) {
        if (rule.category == CleanerCategory::systemTrash) {
            rules->push_back(rule);
        }
    }
    std::weak_ptr<DiskCleanerService*> weak = self_;
    platform::RunLoop& main = dependencies_.runLoop;
    runInBackground([&main, weak, &paths = dependencies_.paths, inputs = std::move(inputs),
                     environment = scanEnvironment({}), lister = dependencies_.simulatorLister, rules,
                     done = std::move(done)]() mutable {
        const CleanupScanner scanner(CleanupPlaces::from(paths), CleanupSafetyPolicy::Places::of(paths),
                                     std::move(inputs), std::move(environment), std::move(lister));
        auto items = std::make_shared<std::vector<CleanerItem>>(scanner.scan(*rules));
        main.post([weak, items, done = std::move(done)] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            (*self)->updateItems([&](std::vector<CleanerItem>& list) {
                // The old Trash items are removed before the new ones are added, so the Trash is
                // never listed twice. If the scan finds nothing, none remains.
                std::erase_if(list, [](const CleanerItem& item) {
                    return item.category == CleanerCategory::systemTrash;
                });
                list.insert(list.end(), items->begin(), items->end());
            });
            // Called after the update, because the `finish` step saves a summary of the list as it
            // stands then.
            done();
        });
    });
}

// Adds up the sizes in the current list, selected or not; it does not read the disk.
std::int64_t DiskCleanerService::trashSizeBytes() const {
    std::int64_t total = 0;
    for (const auto& item : foundItems_.get()) {
        if (item.category == CleanerCategory::systemTrash) {
            total += item.sizeBytes;
        }
    }
    return total;
}

bool DiskCleanerService::selectionAllowsPermanentDeletion(std::optional<CleanerCategory> category) const {
    const auto selected = selectedItems(category);
    // The empty case is tested apart because all_of() is true for an empty list. The condition on
    // each item is the one cleanItems() filters by, but here a single item that fails it turns the
    // answer to false for the whole selection.
    return !selected.empty() && std::all_of(selected.begin(), selected.end(), [](const CleanerItem& item) {
        return item.isRegenerable || item.category == CleanerCategory::systemTrash;
    });
}

// Questions that read no state.

bool DiskCleanerService::isPath(std::string_view path, std::string_view root) {
    return PathContainment::isPath(path, root);
}

DiskCleanerService::ScanStage
DiskCleanerService::scanStage(CleanerCategory category, const std::vector<CleanerCategory>& ruleCategories,
                              double progress) {
    // A category may have several rules, so the last one decides when it is done. With rules A, B,
    // A, C and progress 0.5 the position is 2: A is being scanned, B is done, C is pending. At
    // 0.25 the position is 1, so B is scanned and A is pending again until its second rule.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < ruleCategories.size(); ++i) {
        if (ruleCategories[i] == category) {
            last = i;
        }
    }
    // No rule covers the category, so there is nothing to wait for.
    if (!last) {
        return ScanStage::done;
    }
    // NaN is handled first, since clamp() would let it through and converting it to an integer is
    // undefined.
    const double clamped = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    // Rounded, not cut off, because a fraction may fall just under its whole number: 0.29 times
    // 100 gives 28.999… in a double, and a plain cast would make that 28. At 1.0 the position
    // equals the list's size, so every category with a rule is done.
    const auto position =
        static_cast<std::size_t>(std::round(clamped * static_cast<double>(ruleCategories.size())));
    if (*last < position) {
        return ScanStage::done;
    }
    return position < ruleCategories.size() && ruleCategories[position] == category ? ScanStage::scanning
                                                                                    : ScanStage::pending;
}

std::vector<CleanerCategory>
DiskCleanerService::reviewedCategories(const std::vector<CleanerCategory>& categories) {
    std::vector<CleanerCategory> reviewed;
    // Walks allCases() and not the argument, which gives the fixed category order and drops the
    // repeats of categories with several rules.
    for (const auto category : CleanerCategories::allCases()) {
        if (std::find(categories.begin(), categories.end(), category) != categories.end()) {
            reviewed.push_back(category);
        }
    }
    return reviewed;
}

bool DiskCleanerService::isOnlyTrash(const std::vector<CleanerItem>& items) {
    // An empty list is not "only Trash", although all_of() alone would say so.
    return !items.empty() && std::all_of(items.begin(), items.end(), [](const CleanerItem& item) {
        return item.category == CleanerCategory::systemTrash;
    });
}

std::string DiskCleanerService::confirmationAction(const std::vector<CleanerItem>& items) {
    const bool hasTrash = std::any_of(items.begin(), items.end(), [](const CleanerItem& item) {
        return item.category == CleanerCategory::systemTrash;
    });
    // An empty list takes this branch too. Otherwise the label depends on whether the Trash is
    // emptied alone or together with other items.
    if (!hasTrash) {
        return loc("cleaner.confirm.action");
    }
    return isOnlyTrash(items) ? loc("cleanerWindow.emptyTrash") : loc("cleaner.confirm.actionClean");
}

std::string DiskCleanerService::confirmationSummary(const std::vector<CleanerItem>& items) {
    if (items.empty()) {
        return {};
    }
    std::int64_t trashBytes = 0;
    std::int64_t otherBytes = 0;
    std::int64_t others = 0;
    bool hasTrash = false;
    bool hasSimulators = false;
    // Trash and other items are added up apart, so no byte appears in both figures of the text.
    // Two caches of 300 MB in all and a Trash of 200 MB give a message for 2 items and 300 MB,
    // followed by a Trash warning with 200 MB.
    for (const auto& item : items) {
        if (item.category == CleanerCategory::systemTrash) {
            hasTrash = true;
            trashBytes += item.sizeBytes;
        } else {
            ++others;
            otherBytes += item.sizeBytes;
            hasSimulators = hasSimulators || item.category == CleanerCategory::simulators;
        }
    }
    const std::string trashText = sizeText(trashBytes);
    // The list isn't empty here, so no other items means that all of it is Trash, which has a
    // message of its own.
    if (others == 0) {
        return loc("cleanerWindow.confirmEmptyTrash.message", trashText);
    }
    std::string summary = loc("cleaner.confirm.message", LocCount{others}, others, sizeText(otherBytes));
    if (hasTrash) {
        summary += "\n" + loc("cleaner.confirm.trashWarning", trashText);
    }
    if (hasSimulators) {
        summary += "\n" + loc("cleaner.confirm.simulatorsWarning");
    }
    return summary;
}
