/*
 * Drives the uninstaller's scans, detail measurements, cache cleaning, removals and undo. Disk
 * work runs in background jobs that touch neither the observable values nor `State`: they post
 * their result to the run loop, where it is applied. The posted closures hold a weak pointer to
 * the service and do nothing once it is gone. Cleaning, uninstalling and undoing exclude one
 * another: `acting` is set when one is accepted and cleared by `answer`, which may wait for a new
 * scan or measurement. Requests to load during a scan merge into one repeat, and their callbacks
 * wait until lists are published.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/TrashPath.h"
#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Features/Cleaner/Engine/PathContainment.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCatalog.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCleaner.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheFinder.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCachePolicy.h"
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Features/Cleaner/Uninstaller/Engine/AppInventory.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftoverFinder.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallExecutor.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallPolicy.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallRestorer.h"
#include "Platform/ApplicationPackages.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/FileEntries.h"
#include "Platform/MountTable.h"
#include "Platform/ProcessTable.h"
#include "Platform/RunLoop.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace {

// 1024 × 1024. It serves the log lines only; results carry plain bytes.
constexpr std::int64_t kBytesPerLoggedMB = 1'048'576;

// Kinds the scan lists at 0 bytes without walking them. `measureDetail` and `measureOrphans` do
// walk them, so `refreshRow` must use this same test to arrive at the scan's figures.
bool isUnmeasuredInScan(AppLeftoverKind kind) {
    return kind == AppLeftoverKind::containers || kind == AppLeftoverKind::groupContainers;
}

// Adds the sizes as they stand, 0 for an empty list. It does not notice one item lying inside
// another, so lists that may overlap go through `bytesOutside` first.
template <class Item> std::int64_t sumOfBytes(const std::vector<Item>& items) {
    std::int64_t sum = 0;
    for (const auto& item : items) {
        sum += item.bytes;
    }
    return sum;
}

// The leftovers that count as cache, in their given order. The input keeps them too, so these
// bytes are part of the leftover sum, not an addition to it.
std::vector<AppLeftover> regenerable(const std::vector<AppLeftover>& leftovers) {
    std::vector<AppLeftover> result;
    std::copy_if(leftovers.begin(), leftovers.end(), std::back_inserter(result),
                 [](const AppLeftover& leftover) { return AppLeftoverKinds::isRegenerable(leftover.kind); });
    return result;
}

// What the background half of `measureDetail` hands to the loop. Both lists travel together so
// that they are shown, or dropped, as one.
struct DetailResult {
    std::vector<AppLeftover> leftovers;
    std::vector<AppCacheLocation> caches;
};

} // namespace

// The result of one scan. Both lists come from the same pass over the disk and are published
// together.
struct AppUninstallerService::ScanLists {
    std::vector<UninstallableApp> apps;
    std::vector<OrphanGroup> orphans;
};

// The processes of one application: a Flatpak's run in a sandbox that names
// its id; an AppImage's carry the file they run from.
struct AppUninstallerService::ProcessMatch {
    // Unset when matching an AppImage. An undo sets this and `appImages` together, because its
    // record does not say which kind the application was.
    std::optional<std::string> flatpakID;
    // Paths compared as exact strings, so each spelling a process may report has to be in the set.
    std::set<std::string> appImages;

    // Either sign is enough. A process whose origin has neither a Flatpak id nor an AppImage path
    // never matches.
    bool matches(const platform::ProcessOrigin& origin) const {
        if (flatpakID && origin.flatpakID && *origin.flatpakID == *flatpakID) {
            return true;
        }
        return origin.appImage && appImages.contains(*origin.appImage);
    }
};

// Carries the executor's outcome back to the loop along with the parts of the request that
// `uninstallDone` still needs.
struct AppUninstallerService::Removal {
    AppUninstallExecutor::Outcome outcome;
    std::optional<InstalledApp> app;
    std::string bundleIdentifier;
    std::optional<std::string> appName;
    // Adds the trashed items to the present undo record instead of replacing it.
    bool keepingUndo = false;
    // Holds the answer back until a new scan has been published.
    bool reload = false;
};

// What the service remembers between calls. Background jobs never read it; they get copies of what
// they need when they start.
struct AppUninstallerService::State {
    struct LastScan {
        // The clock's time when the scan began, not when it ended.
        double date = 0;
        std::map<std::string, double> folders;
    };

    // The application measured last. A measurement arriving for another identifier no longer fills
    // the panel.
    std::optional<std::string> detailID;
    // Set by `load` during a scan and cleared by `scanOnce`. Being a flag and not a count, five
    // requests during one scan lead to one more scan.
    bool reloadRequested = false;
    // None until a scan has been started, in which case `loadIfStale` always loads.
    std::optional<LastScan> lastScan;
    // An action (clean, uninstall, undo) is under way, from its call until
    // it answers.
    bool acting = false;
    // Callbacks of the loads not yet answered. They survive a repeated scan and are called once,
    // after the lists are set.
    std::vector<std::function<void()>> loadWaiters;
    // The pauses of the quits under way; cancelled with the service.
    std::map<std::uint64_t, platform::Timer> quitTimers;
    // Gives each quit its own key in `quitTimers`, so that two under way at once do not lose each
    // other's pause.
    std::uint64_t nextQuit = 0;
};

// `self_` is a box holding `this`, and only weak pointers to it are handed out. It goes with the
// service, after which `lock` fails. A lock keeps the box alive but not the service, so it proves
// something only on the thread that would destroy the service; this is why the background jobs
// pass the weak pointer on without locking it.
AppUninstallerService::AppUninstallerService(Dependencies dependencies)
    : dependencies_(std::move(dependencies)), state_(std::make_unique<State>()),
      self_(std::make_shared<AppUninstallerService*>(this)) {}

// Defaulted here and not in the class, because destroying the `State` held by the pointer needs
// its full definition.
AppUninstallerService::~AppUninstallerService() = default;

// Leftovers the scan did not measure count as 0, so this can grow once `measureOrphans` has run.
std::int64_t OrphanGroup::bytes() const {
    return sumOfBytes(leftovers);
}

// Sums the locations that do not lie in one of the leftovers, so that adding the result to the
// leftovers' sum counts nothing twice. With a leftover of 100 MB, a 30 MB location inside it adds
// 0 and a 20 MB one elsewhere adds 20, for 120 MB in total. Locations are not compared with each
// other.
std::int64_t AppUninstallerService::bytesOutside(const std::vector<AppCacheLocation>& locations,
                                                 const std::vector<AppLeftover>& leftovers) {
    std::int64_t sum = 0;
    for (const auto& location : locations) {
        const auto path = location.url.string();
        const bool inside = std::any_of(leftovers.begin(), leftovers.end(), [&](const AppLeftover& leftover) {
            return PathContainment::isPath(path, leftover.url.string());
        });
        if (!inside) {
            sum += location.bytes;
        }
    }
    return sum;
}

// --- freshness and loading ---

namespace {

// A cheap fingerprint of the application folders: the modification date of each one and of its
// visible direct subfolders. Adding, removing or renaming an entry changes the date of the folder
// that holds it. Changes further down are not seen.
std::map<std::string, double> folderDatesOf(const platform::FileEntries& entries,
                                            const std::vector<fs::path>& folders) {
    std::map<std::string, double> dates;
    for (const auto& folder : folders) {
        const auto status = entries.status(folder);
        // A folder that is missing gets no key, so its appearing or vanishing later makes the maps
        // differ as well.
        if (!status.isFolder() || !status.modified) {
            continue;
        }
        dates[folder.string()] = *status.modified;
        // The listing and the dates of the subfolders are read through this one open folder. If it
        // cannot be opened, its own date, noted above, still counts.
        auto held = entries.openFolder(folder);
        if (!held) {
            continue;
        }
        auto listing = entries.listEntries(**held);
        if (!listing) {
            continue;
        }
        for (const auto& entry : *listing) {
            // Hidden entries are no application's; a link is not followed.
            if (entry.name.starts_with('.') || entry.kind != platform::EntryKind::Folder) {
                continue;
            }
            // Asked again after the listing: the entry may have gone or become something else
            // since, and then it is left out.
            const auto inner = entries.status(**held, entry.name);
            if (inner.isFolder() && inner.modified) {
                // Keyed by full path, so subfolders of the same name in two application folders
                // stay apart.
                dates[(folder / entry.name).string()] = *inner.modified;
            }
        }
    }
    return dates;
}

// Builds the list row of one application, without the leftovers that match by name alone; those
// appear only in the detail. For leftovers of 100 MB, 40 of them regenerable, and a 25 MB catalog
// folder outside them all, the row says 100 leftover, 65 cache and 25 catalog cache. Were that
// folder inside a leftover that is not regenerable, the last figure would be 0 and the cache still
// 65.
UninstallableApp rowOf(const InstalledApp& app, const AppLeftoverFinder& finder,
                       const AppCacheFinder& cacheFinder, DiskUsageMeter& meter) {
    const auto& id = app.bundleIdentifier;
    auto candidates = finder.candidates(id);
    // The same condition as in `AppUninstallPolicy::allowsLeftover`. A looser one here would count
    // items the policy then refuses to move.
    if (AppIdentity::looksLikeBundleIdentifier(id)) {
        auto catalog = finder.catalogCandidates(id);
        candidates.insert(candidates.end(), catalog.begin(), catalog.end());
    }
    std::vector<AppLeftover> leftovers;
    for (const auto& candidate : candidates) {
        const auto bytes = isUnmeasuredInScan(candidate.kind) ? 0 : meter.bytes(candidate.url);
        leftovers.push_back(AppLeftover{candidate.url, candidate.kind, id, bytes, false});
    }
    const auto regenerables = regenerable(leftovers);
    // Only the catalog's locations enter the row. `refreshRow` filters the detail's caches down to
    // the same source.
    const auto catalogFolders =
        cacheFinder.locations(id, meter, false, std::set<AppCacheSource>{AppCacheSource::catalog});
    UninstallableApp row;
    row.app = app;
    row.leftoverBytes = sumOfBytes(leftovers);
    // Compared with the regenerable leftovers only, since they are the other half of this sum. The
    // line below compares with all leftovers, because that figure is meant to stand beside
    // `leftoverBytes`.
    row.cacheBytes =
        sumOfBytes(regenerables) + AppUninstallerService::bytesOutside(catalogFolders, regenerables);
    row.catalogCacheBytes = AppUninstallerService::bytesOutside(catalogFolders, leftovers);
    return row;
}

} // namespace

// Scans only if the last scan is too old or the application folders have changed since. When
// nothing is stale, `done` is called before this returns; otherwise it is called once the new
// lists are published, so a caller must cope with both.
void AppUninstallerService::loadIfStale(double now, std::function<void()> done) {
    if (state_->lastScan) {
        const double elapsed = now - state_->lastScan->date;
        // A clock set back gives a negative age: only the folders decide.
        if (elapsed < kStaleAfterSeconds && state_->lastScan->folders == folderDates()) {
            if (done) {
                done();
            }
            return;
        }
    }
    load(std::move(done));
}

// Reads the disk on the calling thread. Folders given in the dependencies take precedence over
// those of the places.
std::map<std::string, double> AppUninstallerService::folderDates() const {
    return folderDatesOf(dependencies_.entries, dependencies_.applicationFolders.value_or(
                                                    dependencies_.places.applicationFolders()));
}

// The callback is queued before anything else, so it is kept whether this call starts a scan or
// joins one.
void AppUninstallerService::load(std::function<void()> done) {
    if (done) {
        state_->loadWaiters.push_back(std::move(done));
    }
    if (isLoading_.get()) {
        // The running scan may already have passed the place that changed, so its lists cannot
        // answer this request. `scanArrived` sees the flag and scans again.
        state_->reloadRequested = true;
        return;
    }
    isLoading_.set(true);
    scanOnce();
}

// Starts one pass. `load` calls it after raising `isLoading_`, and `scanArrived` calls it again
// for a repeat, with the flag still raised and the waiters still queued.
void AppUninstallerService::scanOnce() {
    state_->reloadRequested = false;
    // Taken before the disk is read: a folder that changes during the scan then differs from this
    // record, and the next `loadIfStale` scans again. Dates taken afterwards would hide that
    // change.
    state_->lastScan = State::LastScan{dependencies_.clock.now(), folderDates()};
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    // Places and excluded paths are copied, so a change of settings does not reach a scan under
    // way. The entries, walker, packages and run loop are references and must outlive the job.
    dependencies_.background.run([&main, weak, places = dependencies_.places,
                                  excluded = dependencies_.settings.settings().excludedSearchPaths,
                                  &entries = dependencies_.entries, &walker = dependencies_.walker,
                                  &packages = dependencies_.packages] {
        auto result = std::make_shared<ScanLists>();
        DiskUsageMeter meter(walker);
        const auto resolved = places.resolved(entries);
        const AppLeftoverFinder finder{resolved, entries};
        const AppCacheFinder cacheFinder{resolved, entries};
        const AppInventory inventory{places, packages};
        // Filled while the rows are built and needed complete by the orphan search below. With the
        // two steps swapped, the data of installed applications would pass for orphaned.
        std::set<std::string> installed;
        for (const auto& app : inventory.installedApps(meter)) {
            installed.insert(app.bundleIdentifier);
            result->apps.push_back(rowOf(app, finder, cacheFinder, meter));
        }
        // Read once: the desktop's entries, Flatpaks and snaps, lower-cased.
        const auto registered = packages.registeredIdentifiers(places.packagePlaces());
        // The identifier is lower-cased to meet the set: `Org.Example.Tool` would not be found
        // beside `org.example.tool`, and a registered application's data would be offered as an
        // orphan's.
        const auto orphanIDs = finder.orphanIdentifiers(installed, [&registered](const std::string& id) {
            return registered.contains(UnicodeText::lowercased(id));
        });
        for (const auto& id : orphanIDs) {
            OrphanGroup group{id, {}};
            for (const auto& candidate : finder.candidates(id)) {
                const auto path = candidate.url.string();
                const bool isExcluded =
                    std::any_of(excluded.begin(), excluded.end(), [&](const std::string& folder) {
                        return PathContainment::isPath(path, folder);
                    });
                // Paths the user has set aside, those written by `ignore` among them. The test is
                // made per item, so a group can lose some of its leftovers and keep the rest.
                if (isExcluded) {
                    continue;
                }
                const auto bytes = isUnmeasuredInScan(candidate.kind) ? 0 : meter.bytes(candidate.url);
                group.leftovers.push_back(AppLeftover{candidate.url, candidate.kind, id, bytes, false});
            }
            // Drops groups with nothing left after the exclusions and groups of empty items. Kinds
            // the scan does not measure count as 0 here, so they do not keep a group listed by
            // themselves.
            if (group.bytes() > 0) {
                result->orphans.push_back(std::move(group));
            }
        }
        // The lists are moved out of the shared result on the loop; the job does not touch them
        // after this post.
        main.post([weak, result] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            (*self)->scanArrived(std::move(*result));
        });
    });
}

// Wraps the publishing in a closure, so that `scanFinished`, when given, decides when it runs. The
// service is looked up again inside, since it may have gone by then.
void AppUninstallerService::scanArrived(ScanLists lists) {
    auto publish = [weak = std::weak_ptr<AppUninstallerService*>(self_), lists = std::move(lists)]() mutable {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        AppUninstallerService& service = **self;
        // Asked again while this scan ran: its lists may already be out of date.
        if (service.state_->reloadRequested) {
            // `isLoading_` stays raised and the waiters stay queued: to those watching, the two
            // scans are one load.
            service.scanOnce();
            return;
        }
        // Lists first, then the flag, then the waiters. A waiter therefore finds the new lists,
        // and a `load` it calls starts a scan of its own instead of joining one that has ended.
        service.apps_.set(std::move(lists.apps));
        service.orphans_.set(std::move(lists.orphans));
        service.isLoading_.set(false);
        // The queue is emptied before anything is called, because a waiter may call `load` and add
        // to it, which would invalidate a loop running over the member itself.
        auto waiters = std::exchange(service.state_->loadWaiters, {});
        for (auto& waiter : waiters) {
            waiter();
        }
    };
    if (dependencies_.scanFinished) {
        dependencies_.scanFinished(std::move(publish));
    } else {
        publish();
    }
}

// --- detail, ignoring, tips ---

void AppUninstallerService::measureDetail(const InstalledApp& app, std::function<void()> done) {
    // The earlier application's lists are cleared at once, so they are not shown under the new
    // selection while the disk is read.
    isMeasuringDetail_.set(true);
    detailLeftovers_.set({});
    detailCaches_.set({});
    // Compared when the result arrives. If A is chosen and then B, A's result finds B here and is
    // dropped, and the measuring flag stays up until B's arrives.
    state_->detailID = app.bundleIdentifier;
    auto names = AppLeftoverFinder::names(app);
    // Names of the other listed applications, handed to the name search along with this one's own.
    // They come from the last published scan, so there are none before the first one, and they are
    // gathered here because `apps_` belongs to the loop.
    std::set<std::string> otherNames;
    for (const auto& row : apps_.get()) {
        if (row.id() != app.bundleIdentifier) {
            for (auto& name : AppLeftoverFinder::names(row.app)) {
                otherNames.insert(std::move(name));
            }
        }
    }
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    dependencies_.background.run([&main, weak, places = dependencies_.places,
                                  &entries = dependencies_.entries, &walker = dependencies_.walker,
                                  id = app.bundleIdentifier, names = std::move(names),
                                  otherNames = std::move(otherNames), done = std::move(done)]() mutable {
        auto result = std::make_shared<DetailResult>();
        const auto resolved = places.resolved(entries);
        const AppLeftoverFinder finder{resolved, entries};
        const AppCacheFinder cacheFinder{resolved, entries};
        DiskUsageMeter leftoverMeter(walker);
        const bool looksLikeID = AppIdentity::looksLikeBundleIdentifier(id);
        auto candidates = finder.candidates(id);
        if (looksLikeID) {
            auto catalog = finder.catalogCandidates(id);
            candidates.insert(candidates.end(), catalog.begin(), catalog.end());
        }
        for (const auto& candidate : candidates) {
            // Every kind is measured here, sandboxes too, so the detail can add up to more than
            // the row did.
            result->leftovers.push_back(
                AppLeftover{candidate.url, candidate.kind, id, leftoverMeter.bytes(candidate.url), false});
        }
        // Matching by name needs an identifier of the usual shape, as the policy demands too.
        // These items are marked with `true`, by which `refreshRow` tells them apart from what the
        // scan counts.
        if (!names.empty() && looksLikeID) {
            for (const auto& candidate : finder.nameCandidates(names, otherNames)) {
                result->leftovers.push_back(
                    AppLeftover{candidate.url, candidate.kind, id, leftoverMeter.bytes(candidate.url), true});
            }
        }
        // A meter of its own, so that nothing the leftovers' measuring left in the first one
        // affects the size of the caches.
        DiskUsageMeter cacheMeter(walker);
        // Without a filter on the source, unlike the scan, which asks for the catalog's locations
        // only.
        result->caches = cacheFinder.locations(id, cacheMeter, true, std::nullopt);
        main.post([weak, id = std::move(id), result, done = std::move(done)] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            AppUninstallerService& service = **self;
            // A later selection owns the panel now: this one is dropped.
            if (service.state_->detailID == id) {
                service.detailLeftovers_.set(std::move(result->leftovers));
                service.detailCaches_.set(std::move(result->caches));
                service.isMeasuringDetail_.set(false);
            }
            // Called even when the result was dropped. `cleanCaches` answers from this callback,
            // and without it `acting` would stay set and later actions would be refused.
            if (done) {
                done();
            }
        });
    });
}

// Returns the same groups with full sizes to the caller only; `orphans_` keeps the scan's figures.
// No group is dropped here, not even one that measures 0.
void AppUninstallerService::measureOrphans(std::vector<OrphanGroup> groups,
                                           std::function<void(std::vector<OrphanGroup>)> done) {
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    dependencies_.background.run([&main, weak, groups = std::move(groups), &walker = dependencies_.walker,
                                  done = std::move(done)]() mutable {
        // The scan leaves sandboxes unmeasured; what the user confirms
        // must say what really goes.
        DiskUsageMeter meter(walker);
        for (auto& group : groups) {
            for (auto& leftover : group.leftovers) {
                leftover.bytes = meter.bytes(leftover.url);
            }
        }
        main.post([weak, groups = std::move(groups), done = std::move(done)]() mutable {
            if (weak.lock() && done) {
                done(std::move(groups));
            }
        });
    });
}

// Hides a group by adding the paths of its leftovers to the excluded search paths, which the next
// scan skips. Nothing on the disk is touched.
void AppUninstallerService::ignore(const OrphanGroup& group) {
    auto settings = dependencies_.settings.settings();
    auto& paths = settings.excludedSearchPaths;
    for (const auto& leftover : group.leftovers) {
        // Brings the path to one spelling before comparing: `/data/x/../app/` becomes `/data/app`.
        // Without this the list would gather several forms of one folder. The size test keeps `/`
        // from becoming empty.
        auto path = leftover.url.lexically_normal().string();
        while (path.size() > 1 && path.ends_with('/')) {
            path.pop_back();
        }
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(std::move(path));
        }
    }
    // `settings` is a copy, so nothing is kept until it is handed back here.
    dependencies_.settings.updateSettings(settings);
    auto orphans = orphans_.get();
    // Takes the group off the list straight away, with no need for a scan.
    std::erase_if(orphans,
                  [&](const OrphanGroup& g) { return g.bundleIdentifier == group.bundleIdentifier; });
    orphans_.set(std::move(orphans));
}

// Looks the identifier up exactly as written. There is none both for an application the catalog
// does not know and for one it lists without a tip.
std::optional<std::string> AppUninstallerService::cacheTip(const InstalledApp& app) const {
    const auto& entries = AppCacheCatalog::entries();
    const auto found = entries.find(app.bundleIdentifier);
    if (found == entries.end() || !found->second.tipKey) {
        return std::nullopt;
    }
    return loc(*found->second.tipKey);
}

// --- running applications ---

AppUninstallerService::ProcessMatch AppUninstallerService::matchOf(const InstalledApp& app,
                                                                   const platform::FileEntries& entries) {
    ProcessMatch match;
    // The id is enough for a Flatpak; its `url` is not used for matching.
    if (app.isFlatpak()) {
        match.flatpakID = app.bundleIdentifier;
        return match;
    }
    match.appImages.insert(app.url.string());
    // An AppImage started through a link may be known by the link or by the file, so both are
    // kept. If it cannot be resolved, the path as given is the only one.
    if (auto resolved = entries.resolved(app.url)) {
        match.appImages.insert(resolved->string());
    }
    return match;
}

// Reads the process table anew on each call, so the answer holds for that moment only. `pollQuit`
// relies on this to see processes end.
std::vector<platform::ProcessInfo>
AppUninstallerService::processesMatching(const platform::ProcessTable& table, const ProcessMatch& match) {
    auto processes = table.processes();
    std::erase_if(processes, [&](const platform::ProcessInfo& process) {
        return !match.matches(table.origin(process));
    });
    return processes;
}

bool AppUninstallerService::isRunning(const InstalledApp& app) const {
    return !processesMatching(dependencies_.processes, matchOf(app, dependencies_.entries)).empty();
}

void AppUninstallerService::quit(const InstalledApp& app, std::function<void(bool)> done) {
    quitMatching(matchOf(app, dependencies_.entries), std::move(done));
}

// Asks each matching process to end, then polls until none is left or the pauses run out. The
// first look is posted to the loop, so `done` never runs inside this call, even when nothing was
// running.
void AppUninstallerService::quitMatching(ProcessMatch match, std::function<void(bool)> done) {
    for (const auto& process : processesMatching(dependencies_.processes, match)) {
        // Asked politely; an application may save first, or refuse.
        if (auto handle = dependencies_.processes.open(process)) {
            handle->requestTermination();
        }
    }
    const auto id = state_->nextQuit++;
    dependencies_.runLoop.post([weak = std::weak_ptr<AppUninstallerService*>(self_), id,
                                match = std::move(match), done = std::move(done)]() mutable {
        if (auto self = weak.lock()) {
            (*self)->pollQuit(id, std::move(match), kQuitPolls, std::move(done));
        }
    });
}

void AppUninstallerService::pollQuit(std::uint64_t id, ProcessMatch match, int pausesLeft,
                                     std::function<void(bool)> done) {
    // The pause that led here is over. Its entry has to go, because `emplace` below does nothing
    // when the key exists and the next pause would be lost. The parameters are taken by value, so
    // they do not depend on what the erased timer owned. On the first look there is nothing to
    // erase.
    state_->quitTimers.erase(id);
    // Looks for any matching process, not just those that were asked to end: one started in the
    // meantime also counts as still running.
    const bool gone = processesMatching(dependencies_.processes, match).empty();
    // There is one more look than there are pauses: with 2 pauses it looks, waits, looks, waits,
    // looks, and then reports false.
    if (gone || pausesLeft == 0) {
        // Called without a test for empty, so whoever quits an application has to pass a callback.
        done(gone);
        return;
    }
    // The callback may hold a bare `this` because the timer lives in the service's own state and
    // ends with it. A timer kept anywhere else would need the weak pointer.
    state_->quitTimers.emplace(id, platform::Timer::after(dependencies_.runLoop, kQuitPollSeconds,
                                                          [this, id, match = std::move(match), pausesLeft,
                                                           done = std::move(done)]() mutable {
                                                              pollQuit(id, std::move(match), pausesLeft - 1,
                                                                       std::move(done));
                                                          }));
}

// --- actions ---

namespace {

// Holds a failure and nothing else, so a refused caller gets a reason to show and not a silent
// empty result.
UninstallResult busyResult() {
    UninstallResult result;
    result.failures.push_back(loc("uninstaller.error.busy"));
    return result;
}

// Whole megabytes, rounded down: 1,572,864 bytes are logged as 1 and 1,000,000 as 0.
std::int64_t loggedMB(std::int64_t bytes) {
    return bytes / kBytesPerLoggedMB;
}

} // namespace

// When this returns true the caller must return at once, for `done` is already taken care of. The
// refusal goes through the loop and not through `answer`, which would clear the flag of the action
// still under way.
bool AppUninstallerService::refuseWhileActing(const std::function<void(UninstallResult)>& done) {
    if (!state_->acting) {
        return false;
    }
    dependencies_.runLoop.post([weak = std::weak_ptr<AppUninstallerService*>(self_), done] {
        if (weak.lock() && done) {
            done(busyResult());
        }
    });
    return true;
}

// The common end of an accepted action. The flag is cleared before the callback, so `done` may
// start the next action itself. A path that ended without coming here would leave every later
// action refused.
void AppUninstallerService::answer(const std::function<void(UninstallResult)>& done, UninstallResult result) {
    state_->acting = false;
    if (done) {
        done(std::move(result));
    }
}

// Cleans the given locations, measures the detail again, brings the row up to date and only then
// answers.
void AppUninstallerService::cleanCaches(const InstalledApp& app, std::vector<AppCacheLocation> locations,
                                        std::function<void(UninstallResult)> done) {
    if (refuseWhileActing(done)) {
        return;
    }
    state_->acting = true;
    isWorking_.set(true);
    // The earlier undo record is given up here, before the cleaning starts, and cleaning makes no
    // new one.
    lastUndo_.set(std::nullopt);
    // Asked once, on the loop. The cleaner's question further down gets this same answer whatever
    // identifier it passes.
    const bool running = isRunning(app);
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    dependencies_.background.run(
        [&main, weak, places = dependencies_.places, &entries = dependencies_.entries,
         &walker = dependencies_.walker, excluded = dependencies_.settings.settings().excludedSearchPaths,
         app, locations = std::move(locations), running, done = std::move(done)]() mutable {
            const AppCacheCleaner cleaner{
                AppCachePolicy{places.resolved(entries), std::move(excluded), entries}, walker};
            auto outcome = std::make_shared<AppCacheCleaner::Outcome>(cleaner.clean(
                app.bundleIdentifier, locations, [running](std::string_view) { return running; }));
            main.post([weak, app = std::move(app), outcome, done = std::move(done)]() mutable {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                AppUninstallerService& service = **self;
                // The work on the disk is over, but `acting` stays set until the new sizes are in,
                // so no other action starts in between.
                service.isWorking_.set(false);
                TavrinLog::diskCleaner().info("Cachés de %{private}s: %lld MB liberados, fallos: %ld",
                                              app.bundleIdentifier, loggedMB(outcome->freedBytes),
                                              static_cast<long>(outcome->failures.size()));
                UninstallResult result;
                result.movedBytes = outcome->freedBytes;
                result.failures = std::move(outcome->failures);
                // `refreshRow` works from the lists this fills, so it has to wait for the
                // callback.
                service.measureDetail(app, [weak, id = app.bundleIdentifier, result = std::move(result),
                                            done = std::move(done)]() mutable {
                    auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    (*self)->refreshRow(id);
                    (*self)->answer(done, std::move(result));
                });
            });
        });
}

// Brings one row up to date from the detail lists, which is far less work than a scan. It expects
// them to have just been measured for this application. An identifier without a row changes
// nothing.
void AppUninstallerService::refreshRow(const std::string& bundleIdentifier) {
    auto rows = apps_.get();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const UninstallableApp& r) { return r.id() == bundleIdentifier; });
    if (row == rows.end()) {
        return;
    }
    // The same sums as the scan's, over what the scan would have measured.
    std::vector<AppLeftover> measured = detailLeftovers_.get();
    // The detail measured these and the scan did not. Left in, a 500 MB sandbox would make the row
    // jump by that much after a cleaning and fall back at the next scan.
    std::erase_if(measured, [](const AppLeftover& leftover) {
        return isUnmeasuredInScan(leftover.kind) || leftover.matchedByName;
    });
    const auto regenerables = regenerable(measured);
    std::vector<AppCacheLocation> catalog = detailCaches_.get();
    // The detail holds caches from all sources; the scan counted the catalog's alone.
    std::erase_if(
        catalog, [](const AppCacheLocation& location) { return location.source != AppCacheSource::catalog; });
    row->leftoverBytes = sumOfBytes(measured);
    row->cacheBytes = sumOfBytes(regenerables) + bytesOutside(catalog, regenerables);
    row->catalogCacheBytes = bytesOutside(catalog, measured);
    apps_.set(std::move(rows));
}

// Hands the request to the executor in the background and ends in `uninstallDone`. It does not
// check whether the application is running or ask it to quit; `quit` is a separate call.
void AppUninstallerService::uninstall(std::optional<InstalledApp> app, std::string bundleIdentifier,
                                      std::vector<AppLeftover> leftovers, std::vector<std::string> appNames,
                                      std::optional<std::string> appName, bool keepingUndo, bool reload,
                                      std::function<void(UninstallResult)> done) {
    if (refuseWhileActing(done)) {
        return;
    }
    state_->acting = true;
    isWorking_.set(true);
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    dependencies_.background.run([&main, weak, places = dependencies_.places,
                                  &entries = dependencies_.entries, &packages = dependencies_.packages,
                                  trash = dependencies_.trash, folders = dependencies_.applicationFolders,
                                  app, bundleIdentifier, leftovers = std::move(leftovers),
                                  appNames = std::move(appNames), appName, keepingUndo, reload,
                                  done = std::move(done)]() mutable {
        // The policy judges every item on the disk as it is now.
        const AppUninstallExecutor executor{
            AppUninstallPolicy(places.resolved(entries), entries, packages, std::move(folders)), trash,
            packages};
        // Shared so that the posted closure can take the outcome without copying its lists.
        auto outcome = std::make_shared<AppUninstallExecutor::Outcome>(
            executor.uninstall(app, bundleIdentifier, leftovers, appNames));
        main.post([weak, outcome, app = std::move(app), bundleIdentifier = std::move(bundleIdentifier),
                   appName = std::move(appName), keepingUndo, reload, done = std::move(done)]() mutable {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            (*self)->uninstallDone(Removal{std::move(*outcome), std::move(app), std::move(bundleIdentifier),
                                           std::move(appName), keepingUndo, reload},
                                   std::move(done));
        });
    });
}

// Applies a removal in order: the undo record, the lists on show, the log, then the answer. Part
// of it may have failed; what did reach the Trash is still recorded for undo.
void AppUninstallerService::uninstallDone(Removal removal, std::function<void(UninstallResult)> done) {
    auto& outcome = removal.outcome;
    const auto& app = removal.app;
    const auto& bundleIdentifier = removal.bundleIdentifier;
    const auto& appName = removal.appName;
    isWorking_.set(false);
    std::vector<TrashedItem> items;
    // True only for a Flatpak, which does not come back. An AppImage that went is among the
    // trashed items and can be restored.
    bool removedPackage = app && app->isFlatpak() && outcome.appRemoved;
    // Earlier items come first, then the new ones: 3 kept and 2 more make one undo of 5. A package
    // removed in an earlier step stays noted, while the name and identifier below are those of the
    // latest call.
    if (removal.keepingUndo && lastUndo_.get()) {
        items = lastUndo_.get()->items;
        removedPackage = removedPackage || lastUndo_.get()->removedPackage;
    }
    items.insert(items.end(), outcome.trashed.begin(), outcome.trashed.end());
    // Nothing reached the Trash, now or in a kept record, so there is nothing to offer for undo.
    if (items.empty()) {
        lastUndo_.set(std::nullopt);
    } else {
        UninstallUndo record;
        record.appName = appName ? appName : (app ? std::optional<std::string>(app->name) : std::nullopt);
        record.bundleIdentifier = bundleIdentifier;
        record.items = std::move(items);
        record.removedPackage = removedPackage;
        lastUndo_.set(std::move(record));
    }
    detailLeftovers_.set({});
    detailCaches_.set({});
    // The row goes now, without waiting for a scan, which the caller may not have asked for.
    if (outcome.appRemoved) {
        auto rows = apps_.get();
        std::erase_if(
            rows, [&](const UninstallableApp& row) { return row.app.bundleIdentifier == bundleIdentifier; });
        apps_.set(std::move(rows));
    }
    // A group leaves the list only when nothing failed. After a partial failure it stays, so the
    // user can try the rest again.
    if (!app && outcome.failures.empty()) {
        auto groups = orphans_.get();
        std::erase_if(groups,
                      [&](const OrphanGroup& group) { return group.bundleIdentifier == bundleIdentifier; });
        orphans_.set(std::move(groups));
    }
    TavrinLog::diskCleaner().info("Desinstalación %{private}s: %lld MB a la Papelera, fallos: %ld",
                                  bundleIdentifier, loggedMB(outcome.movedBytes),
                                  static_cast<long>(outcome.failures.size()));
    UninstallResult result;
    result.movedBytes = outcome.movedBytes;
    // Moved only now, since the list test and the log above still read the failures.
    result.failures = std::move(outcome.failures);
    result.appRemoved = outcome.appRemoved;
    // Without a reload the answer comes at once. A caller with several removals in a row can thus
    // ask for a single scan, on the last one.
    if (!removal.reload) {
        answer(done, std::move(result));
        return;
    }
    // `acting` stays set while the scan runs, and the caller is answered when the new lists are
    // already on show.
    load([weak = std::weak_ptr<AppUninstallerService*>(self_), result = std::move(result),
          done = std::move(done)]() mutable {
        if (auto self = weak.lock()) {
            (*self)->answer(done, std::move(result));
        }
    });
}

// Puts back what the kept record lists. Running processes of the application are asked to quit
// first, and if they do not, nothing is moved.
void AppUninstallerService::undoLast(std::function<void(UninstallResult)> done) {
    if (refuseWhileActing(done)) {
        return;
    }
    // With no record the answer is an empty result, with neither failure nor summary. It goes
    // through the loop, and `acting` is not set, so there is nothing to clear.
    if (!lastUndo_.get()) {
        dependencies_.runLoop.post([weak = std::weak_ptr<AppUninstallerService*>(self_), done] {
            if (weak.lock() && done) {
                done(UninstallResult{});
            }
        });
        return;
    }
    state_->acting = true;
    // Taken now: what happens to the kept record during the quit does not
    // change what this undo puts back.
    auto record = *lastUndo_.get();
    // Its files may be held open by the application: it quits first. An
    // AppImage that went runs no more, but one of a reset may.
    ProcessMatch match;
    // The record does not tell a Flatpak from an AppImage, so both signs are filled in. The paths
    // of leftovers end up in the set as well and simply match no AppImage.
    match.flatpakID = record.bundleIdentifier;
    for (const auto& item : record.items) {
        match.appImages.insert(item.original.string());
    }
    // Nothing is running, so the restore starts without the detour through the polling.
    if (processesMatching(dependencies_.processes, match).empty()) {
        restoreLast(std::move(record), std::move(done));
        return;
    }
    quitMatching(std::move(match), [weak = std::weak_ptr<AppUninstallerService*>(self_),
                                    record = std::move(record), done = std::move(done)](bool quit) mutable {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        AppUninstallerService& service = **self;
        // The record has not been cleared yet at this point, so the user can close the application
        // and undo again.
        if (!quit) {
            UninstallResult result;
            result.failures.push_back(
                loc("uninstaller.error.stillRunning", record.appName.value_or(record.bundleIdentifier)));
            service.answer(done, std::move(result));
            return;
        }
        service.restoreLast(std::move(record), std::move(done));
    });
}

// Moves the record's items back in the background, then scans and answers. `undoLast` has already
// set `acting` and made sure that nothing matching runs.
void AppUninstallerService::restoreLast(UninstallUndo record, std::function<void(UninstallResult)> done) {
    isWorking_.set(true);
    // The record is used up before the moves begin. Items that fail are reported but cannot be
    // tried again from it.
    lastUndo_.set(std::nullopt);
    std::weak_ptr<AppUninstallerService*> weak = self_;
    auto& main = dependencies_.runLoop;
    dependencies_.background.run([&main, weak, trash = dependencies_.trash, places = dependencies_.places,
                                  &mounts = dependencies_.mounts, record = std::move(record),
                                  done = std::move(done)]() mutable {
        // The Trash is looked for under the data home the uninstaller works with, whatever the
        // process's own environment says. Other variables are answered as unset. The string is
        // copied into the lookup, which therefore does not depend on `places`.
        const auto dataHome = places.dataHome.string();
        const platform::EnvironmentLookup environment = [dataHome](const std::string& name) {
            return name == "XDG_DATA_HOME" ? std::optional<std::string>(dataHome) : std::nullopt;
        };
        // The restorer refuses to move from outside these places, so they have to cover the Trash
        // of each mount the items may have gone to.
        const AppUninstallRestorer restorer{
            trash, TrashPath::placesFor(places.home, environment, mounts, platform::currentUserID())};
        auto outcome = std::make_shared<AppUninstallRestorer::Outcome>(restorer.restore(record.items));
        main.post([weak, outcome, record = std::move(record), done = std::move(done)]() mutable {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            AppUninstallerService& service = **self;
            service.isWorking_.set(false);
            TavrinLog::diskCleaner().info("Deshacer %{private}s: %ld devueltos, %ld apartados, fallos: %ld",
                                          record.bundleIdentifier, static_cast<long>(outcome->restored),
                                          static_cast<long>(outcome->replaced),
                                          static_cast<long>(outcome->failures.size()));
            UninstallResult result;
            result.failures = std::move(outcome->failures);
            // The first case that fits wins. A removed package comes before the rest: with 2 files
            // restored, 1 replaced and the package gone, the summary speaks of the missing
            // application. Failures are reported beside the summary and do not change it.
            if (record.removedPackage) {
                // The leftovers are back; the package the desktop's tool
                // removed is not, and the user should not think otherwise.
                result.summary =
                    loc("uninstaller.undo.doneWithoutApp", record.appName.value_or(record.bundleIdentifier));
            } else if (outcome->replaced >= 1 && record.appName) {
                result.summary = loc("uninstaller.undo.doneReplaced", *record.appName);
            } else {
                // Also reached when something was replaced but the record has no name to put in
                // the text.
                result.summary = loc("uninstaller.undo.done");
            }
            // The restored application and its data show up in the lists only after a scan, so the
            // answer waits for it.
            service.load([weak, result = std::move(result), done = std::move(done)]() mutable {
                if (auto self = weak.lock()) {
                    (*self)->answer(done, std::move(result));
                }
            });
        });
    });
}

// Forgets the record only; the files stay in the Trash. An undo already under way works on its own
// copy and goes on.
void AppUninstallerService::discardUndo() {
    lastUndo_.set(std::nullopt);
}
