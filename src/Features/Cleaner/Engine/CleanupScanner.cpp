/*
 * Turns the catalog's rules into a list of items that could be cleaned, removing nothing itself.
 * `scan` takes the rules in order; `candidates` picks a finder by the rule's target type, and each
 * find must then pass `isEligible` and the size test before `makeItem` describes it. A listed
 * item's path becomes a claim that shuts out later finds overlapping it, so the order of the rules
 * decides which one gets a shared folder. Folders that cannot be opened or listed yield no finds
 * rather than an error. File dates go through `sinceReferenceDate` before they meet `inputs_.now`.
 */
#include "Features/Cleaner/Engine/CleanupScanner.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Features/Cleaner/Engine/PathContainment.h"
#include "Platform/Clock.h"
#include "Platform/FileEntries.h"
#include "Platform/Files.h"
#include "Platform/FolderWalker.h"
#include "Platform/Identifiers.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The arguments stored beside these keys go by position: the file name; the artifact, then the
// project; the simulator's name, then its runtime. A translation that counts on another order
// would show them swapped.
constexpr std::string_view kLargeFileKey = locKey("cleaner.item.largeFile");
constexpr std::string_view kProjectArtifactKey = locKey("cleaner.item.projectArtifact");
constexpr std::string_view kSimulatorKey = locKey("cleaner.item.simulator");

// Ages are counted in spans of 24 hours, not calendar days: 7 days are 604,800 seconds.
constexpr double kSecondsPerDay = 86'400;
// Binary, unlike a rule's `minimumBytes`: a large-file limit of 100 means 104,857,600 bytes.
constexpr std::int64_t kMegabyte = 1'048'576;

// Folders below a project root that the search examines: roots are depth 0,
// and the folders of depth 6 are examined but not descended into.
constexpr int kDeepestDescendedDepth = 5;
// A project's age is read from this many entries of it at most: its newest
// source files are near the top in any tree worth the name.
constexpr int kInactivityEntryLimit = 2000;
// Past this many nested folders the age walk goes no deeper; every level
// holds a folder open.
constexpr std::size_t kInactivityDepthLimit = 64;

// Tested by name apart from the manifests' artifacts, so such a folder is not entered even where
// no package.json lies beside it.
constexpr std::string_view kNodeModules = "node_modules";

bool isHidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

// The lower-cased text after the last dot; none for a name without one or
// whose only dot leads.
std::string extensionOf(const std::string& name) {
    // "Disk.DMG" gives "dmg" and "a.tar.gz" gives "gz"; ".zip" gives nothing, and neither does
    // "notes.", whose dot comes last.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    return UnicodeText::lowercased(name.substr(dot + 1));
}

// An application bundle keeps its insides to itself: nothing in one is a
// file a user put there.
bool isPackage(const std::string& name) {
    // Goes by the name alone, in any letter case, without reading the disk.
    return extensionOf(name) == "app";
}

// Letter case counts. An empty list matches no name, but an empty prefix in it would match them
// all.
bool startsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& prefix) { return name.starts_with(prefix); });
}

// `path` with the leading `from` replaced by `to` when it lies below `from`.
fs::path rebased(const fs::path& path, const fs::path& from, const fs::path& to) {
    // Compares whole components, so "/home/ann2" does not count as below "/home/ann". With `from`
    // "/home/ann" and `to` "/data/ann", "/home/ann/Downloads" becomes "/data/ann/Downloads".
    const auto [pathAt, fromAt] = std::mismatch(path.begin(), path.end(), from.begin(), from.end());
    // Part of `from` was left unmatched, so the path lies elsewhere and stays as it is.
    if (fromAt != from.end()) {
        return path;
    }
    fs::path out = to;
    for (auto part = pathAt; part != path.end(); ++part) {
        out /= *part;
    }
    return out;
}

} // namespace

// An artifact counts only beside its manifest: "target" next to Cargo.toml is build output, while
// "target" alone may be anything. An artifact may stand under several manifests, as ".venv" does;
// the search gathers them in a set, so it is still found once.
const std::vector<CleanupScanner::ProjectManifest>& CleanupScanner::projectManifests() {
    static const std::vector<ProjectManifest> table{
        {"package.json", {"node_modules", ".next", ".turbo", ".nuxt", ".parcel-cache"}},
        {"Cargo.toml", {"target"}},
        {"pyproject.toml", {".venv"}},
        {"requirements.txt", {".venv"}},
        {"setup.py", {".venv"}},
        {"Podfile", {"Pods"}},
        {"Package.swift", {".build"}},
        {"build.gradle", {"build", ".gradle"}},
        {"build.gradle.kts", {"build", ".gradle"}},
        {"settings.gradle", {".gradle"}},
        {"settings.gradle.kts", {".gradle"}},
    };
    return table;
}

// Derived from the table above, so a manifest added there is recognised here without a second
// edit.
const std::unordered_set<std::string>& CleanupScanner::projectManifestFiles() {
    static const std::unordered_set<std::string> files = [] {
        std::unordered_set<std::string> all;
        for (const auto& manifest : projectManifests()) {
            all.insert(manifest.file);
        }
        return all;
    }();
    return files;
}

// Members are initialised in the order the class declares them, not the order written here.
// `policy_` and `exclusions_` read `environment` and `inputs`, so they must be declared before the
// members those arguments are moved into.
CleanupScanner::CleanupScanner(CleanupPlaces places, const CleanupSafetyPolicy::Places& policyPlaces,
                               Inputs inputs, Environment environment, SimulatorLister simulatorLister)
    : places_(std::move(places)), policy_(policyPlaces, environment.entries),
      exclusions_(inputs.excludedPaths, environment.entries), inputs_(std::move(inputs)),
      environment_(std::move(environment)), simulatorLister_(std::move(simulatorLister)) {
    // A home that cannot be resolved keeps its standardized form. The policy settles its own home
    // the same way, so both agree when they are given the same folder.
    const auto given = platform::files::standardized(places_.home);
    home_ = environment_.entries->resolved(given).value_or(given);
    // Every place follows the home to where its links lead, so that the
    // paths the rules give are the ones the policy judges.
    if (home_ != given) {
        // With a home "/home/ann" that leads to "/data/ann", a cache folder "/home/ann/.cache"
        // becomes "/data/ann/.cache", while one at "/mnt/cache" is left alone.
        for (auto* place : {&places_.cacheHome, &places_.dataHome, &places_.downloads, &places_.documents,
                            &places_.desktop, &places_.movies}) {
            // A place that was not given stays unset, and rules that need it find nothing.
            if (*place) {
                *place = rebased(**place, given, home_);
            }
        }
    }
    // Set even when no link was followed, so that the home is held in standardized form too.
    places_.home = home_;
}

// Moves a Unix time to the scale that starts in 2001; earlier times come out negative.
// `inputs_.now` is compared with the result directly, so it must already be on that scale.
double CleanupScanner::sinceReferenceDate(double unixSeconds) {
    return unixSeconds - platform::kSecondsFrom1970To2001;
}

// A cancelled scan returns what it had listed so far, sorted as usual, with no sign that it is
// incomplete: the caller has to remember that it cancelled.
std::vector<CleanerItem> CleanupScanner::scan(const std::vector<CleanupRule>& rules,
                                              const std::function<void(double)>& progress,
                                              const std::function<bool()>& isCancelled) const {
    // Two ways to stop: the environment's token, which is also handed to the meter and the
    // large-file walk, and the caller's function, which may be empty and is asked only between
    // steps.
    const auto cancelled = [&] {
        return environment_.cancel.stop_requested() || (isCancelled && isCancelled());
    };
    // With four rules the values are 0.25, 0.5, 0.75 and 1. It is called only from inside the
    // loop, so an empty rule list reports nothing and never divides by zero.
    const auto report = [&](std::size_t i) {
        if (progress) {
            progress(static_cast<double>(i + 1) / static_cast<double>(rules.size()));
        }
    };

    DiskUsageMeter meter(*environment_.walker);
    // Paths of the items listed so far, across all rules. `isEligible` holds each new find against
    // them.
    std::vector<Claim> claimed;
    std::vector<CleanerItem> items;
    bool stopped = false;
    for (std::size_t i = 0; i < rules.size() && !stopped; ++i) {
        const auto& rule = rules[i];
        if (cancelled()) {
            // The rule being stopped at is still reported once, so the last value of a cancelled
            // scan may be below 1.
            report(i);
            break;
        }
        for (const auto& candidate : candidates(rule, isCancelled)) {
            if (cancelled()) {
                stopped = true;
                break;
            }
            // This one spelling serves the claim, the policy, the measuring and the item, so what
            // was judged is what gets listed.
            const auto url = platform::files::standardized(candidate.url);
            Claim claim = lowercasedComponents(url);
            // Comes before the measuring, which may have to walk a whole folder.
            if (!isEligible(url, claim, rule, claimed)) {
                continue;
            }
            const auto bytes = meter.bytes(url, environment_.cancel);
            // A walk cut short measured part of the folder: no size to show.
            if (environment_.cancel.stop_requested()) {
                stopped = true;
                break;
            }
            // Something that takes no space is dropped even when the rule sets no minimum. With a
            // minimum of 1,000,000, a find of 999,999 bytes is left out and one of exactly
            // 1,000,000 is listed.
            if (bytes <= 0 || bytes < rule.minimumBytes) {
                continue;
            }
            // Claimed only once it is sure to be listed: a find too small for this rule leaves its
            // path free for a later rule with a lower minimum.
            claimed.push_back(std::move(claim));
            items.push_back(makeItem(rule, url, bytes, candidate));
        }
        report(i);
    }

    // Categories follow the order of their enum values, and the largest item comes first within
    // each. Equal sizes keep the order in which they were found, since the sort is stable.
    std::stable_sort(items.begin(), items.end(), [](const CleanerItem& a, const CleanerItem& b) {
        if (a.category != b.category) {
            return static_cast<int>(a.category) < static_cast<int>(b.category);
        }
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

// Gives raw finds only: they may overlap, be excluded or be refused by the policy, all of which
// `scan` settles afterwards. A place that does not resolve gives no finds.
std::vector<CleanupScanner::Candidate>
CleanupScanner::candidates(const CleanupRule& rule, const std::function<bool()>& isCancelled) const {
    using namespace CleanupTargets;
    const auto resolve = [&](const std::optional<CleanupPlace>& place) -> std::optional<fs::path> {
        return place ? places_.resolve(*place) : std::nullopt;
    };
    // A target type without a branch below still compiles and simply finds nothing, so a new type
    // needs its branch here.
    return std::visit(
        [&](const auto& target) -> std::vector<Candidate> {
            using T = std::decay_t<decltype(target)>;
            std::vector<Candidate> found;
            if constexpr (std::is_same_v<T, Folder>) {
                // The folder itself is the one find, offered whole rather than entry by entry.
                if (const auto path = resolve(target.place); path && environment_.entries->exists(*path)) {
                    found.push_back(Candidate{*path, {}, {}, {}, {}});
                }
            } else if constexpr (std::is_same_v<T, ChildrenOf>) {
                if (const auto path = resolve(target.place)) {
                    found = childrenOf(*path, target.skippingPrefixes);
                }
                // Independent of the place above: the sandboxed caches are searched even when that
                // place does not resolve.
                if (target.includesSandboxedAppCaches) {
                    auto sandboxed = sandboxedAppCaches(target.skippingPrefixes);
                    found.insert(found.end(), std::make_move_iterator(sandboxed.begin()),
                                 std::make_move_iterator(sandboxed.end()));
                }
            } else if constexpr (std::is_same_v<T, Files>) {
                if (const auto path = resolve(target.in)) {
                    found = files(*path, target.extensions, target.minimumAgeDays);
                }
            } else if constexpr (std::is_same_v<T, LargeFiles>) {
                // Roots may overlap and give the same file twice; the claims in `scan` let only
                // the first through.
                for (const auto& root : target.roots) {
                    if (const auto path = places_.resolve(root)) {
                        auto inRoot = largeFiles(*path);
                        found.insert(found.end(), std::make_move_iterator(inRoot.begin()),
                                     std::make_move_iterator(inRoot.end()));
                    }
                }
            } else if constexpr (std::is_same_v<T, ProjectArtifacts>) {
                // All roots go into a single search, so a folder reachable from two of them is
                // examined once.
                std::vector<fs::path> roots;
                for (const auto& root : target.roots) {
                    if (const auto path = places_.resolve(root)) {
                        roots.push_back(*path);
                    }
                }
                for (const auto& extra : inputs_.extraProjectRoots) {
                    // Only a folder written out in full names a place.
                    if (const fs::path path(extra); path.is_absolute()) {
                        roots.push_back(path);
                    }
                }
                found = projectArtifacts(roots, isCancelled);
            } else if constexpr (std::is_same_v<T, UnavailableSimulators>) {
                std::vector<UnavailableSimulator> simulators;
                // A lister that was passed in wins over the launcher. With neither, the rule finds
                // nothing.
                if (simulatorLister_) {
                    simulators = simulatorLister_();
                } else if (environment_.launcher != nullptr) {
                    simulators = UnavailableSimulator::listWithSimctl(*environment_.launcher, home_);
                }
                // Built from the resolved home, as the policy expects. Whether a device's folder
                // is there is not checked here; one that measures nothing is dropped by the size
                // test in `scan`.
                const auto devices = home_ / "Library/Developer/CoreSimulator/Devices";
                for (const auto& simulator : simulators) {
                    found.push_back(Candidate{devices / simulator.udid,
                                              std::string(kSimulatorKey),
                                              {simulator.name, simulator.runtime},
                                              {},
                                              {}});
                }
            } else if constexpr (std::is_same_v<T, Trash>) {
                const auto path = places_.resolve(CleanupCatalog::trashFolder());
                if (!path) {
                    return found;
                }
                // Held open without following a link: a Trash that is a link
                // elsewhere is not ours to empty.
                const auto folder = environment_.entries->openFolder(*path);
                if (!folder) {
                    return found;
                }
                // Names are not filtered, so a Trash with nothing but hidden entries is still
                // offered. An empty or unreadable one is not.
                const auto names = environment_.entries->list(*folder.value());
                if (names && !names.value().empty()) {
                    found.push_back(Candidate{*path, {}, {}, {}, {}});
                }
            }
            return found;
        },
        rule.target);
}

// Looks one level down and takes files and folders alike. A folder that cannot be opened or listed
// gives the same answer as an empty one.
std::vector<CleanupScanner::Candidate>
CleanupScanner::childrenOf(const fs::path& folder, const std::vector<std::string>& skippingPrefixes) const {
    std::vector<Candidate> found;
    const auto held = environment_.entries->openFolder(folder);
    if (!held) {
        return found;
    }
    // Lists the folder held open rather than its path, so the names come from the very folder that
    // was opened.
    const auto names = environment_.entries->list(*held.value());
    if (!names) {
        return found;
    }
    for (const auto& name : names.value()) {
        if (!isHidden(name) && !startsWithAny(name, skippingPrefixes)) {
            found.push_back(Candidate{folder / name, {}, {}, {}, {}});
        }
    }
    return found;
}

// Reaches each entry at <apps>/<id>/<cache folder>/<entry>, so one application's cache can give
// many finds, each carrying that application's id.
std::vector<CleanupScanner::Candidate>
CleanupScanner::sandboxedAppCaches(const std::vector<std::string>& skippingPrefixes) const {
    std::vector<Candidate> found;
    const auto apps = places_.resolve(CleanupCatalog::sandboxedApps());
    if (!apps) {
        return found;
    }
    const auto& entries = *environment_.entries;
    const auto held = entries.openFolder(*apps);
    if (!held) {
        return found;
    }
    const auto ids = entries.list(*held.value());
    if (!ids) {
        return found;
    }
    const std::string cacheFolder(CleanupCatalog::sandboxedAppCacheFolder);
    for (const auto& id : ids.value()) {
        if (isHidden(id)) {
            continue;
        }
        // An application without a cache folder needs no test of its own: `childrenOf` cannot open
        // it and returns nothing.
        const auto cache = *apps / id / cacheFolder;
        for (auto& child : childrenOf(cache, skippingPrefixes)) {
            // For an entry "thumbs" of "org.example.App" the arguments are those two names, the id
            // first. The id is also kept as the owner, since the entry's own name need not tell
            // `makeItem` which application to look for among the running ones.
            child.nameKey = std::string(CleanupCatalog::sandboxedAppCacheNameKey);
            child.nameArguments = {id, child.url.filename().string()};
            child.ownerID = id;
            found.push_back(std::move(child));
        }
    }
    return found;
}

// Matches direct entries by extension and age, whatever their kind. `extensions` must be in lower
// case and without dots, because `extensionOf` returns them so; "ZIP" in the set would match
// nothing.
std::vector<CleanupScanner::Candidate> CleanupScanner::files(const fs::path& folder,
                                                             const std::set<std::string>& extensions,
                                                             std::int64_t minimumAgeDays) const {
    std::vector<Candidate> found;
    const auto& entries = *environment_.entries;
    const auto held = entries.openFolder(folder);
    if (!held) {
        return found;
    }
    const auto names = entries.list(*held.value());
    if (!names) {
        return found;
    }
    // If now is 1,000,000 and the age 7 days, the cutoff is 1,000,000 - 604,800 = 395,200.
    const double cutoff = inputs_.now - static_cast<double>(minimumAgeDays) * kSecondsPerDay;
    for (const auto& name : names.value()) {
        if (isHidden(name) || !extensions.contains(extensionOf(name))) {
            continue;
        }
        // An entry whose date cannot be read counts as changed now: only a
        // rule that takes any age takes it.
        const auto status = entries.status(*held.value(), name);
        const double date =
            status.exists() && status.modified ? sinceReferenceDate(*status.modified) : inputs_.now;
        // An entry exactly as old as asked is taken. With an age of 0 the cutoff is now, which
        // still leaves out an entry dated in the future.
        if (date <= cutoff) {
            found.push_back(Candidate{folder / name, {}, {}, {}, {}});
        }
    }
    return found;
}

std::vector<CleanupScanner::Candidate> CleanupScanner::largeFiles(const fs::path& root) const {
    std::vector<Candidate> found;
    const auto written = platform::files::standardized(root);
    // The walk follows no link, so the paths it reaches from a root without
    // one are their own resolved form and the exclusions need not read the
    // disk for each folder. A root reached through a link below home holds
    // nothing the policy would let go.
    if (environment_.entries->resolved(written) != written || isExcluded(written)) {
        return found;
    }
    // A disk mounted there is not the home's to clean: none of it would pass
    // the policy, so it is not walked at all.
    if (!policy_.onHomeFileSystem(environment_.entries->status(written))) {
        return found;
    }
    platform::LargeFileSearch search;
    // The limit never falls below one megabyte: a setting of 0 or less searches from 1,048,576
    // bytes, and 500 from 524,288,000.
    search.minimumSize = std::max<std::int64_t>(inputs_.minimumLargeFileMB, 1) * kMegabyte;
    // The walk is given a folder test only when something excluded lies below this root; otherwise
    // no folder could fail it.
    if (exclusions_.holdsExcluded(written)) {
        search.skipsFolder = [this](const fs::path& folder) { return exclusions_.excludesUnlinked(folder); };
    }
    for (auto& file : environment_.walker->largeFiles(written, search, environment_.cancel)) {
        // Copied out before the path is moved into the candidate. Braced values are evaluated left
        // to right, so a name read there would come from a path already emptied.
        auto name = file.path.filename().string();
        found.push_back(
            Candidate{std::move(file.path), std::string(kLargeFileKey), {std::move(name)}, {}, {}});
    }
    return found;
}

// Searches depth first with its own stack. A folder with a manifest gives its artifacts and is
// then searched further, so projects nested in a project are found too. When cancelled it returns
// the finds made so far.
std::vector<CleanupScanner::Candidate>
CleanupScanner::projectArtifacts(const std::vector<fs::path>& roots,
                                 const std::function<bool()>& isCancelled) const {
    struct Pending {
        // As reached from its root, and with the root's links resolved: the
        // search enters no link, so the rest of the path has none.
        fs::path folder;
        fs::path resolved;
        int depth = 0;
        // The folder it was listed in, held open while its subfolders wait
        // (only those of the folders on the way down do), so that it is
        // opened by its name there, never through a path that may have
        // changed since.
        std::shared_ptr<const platform::FileEntries::Folder> parent;
    };
    const auto& entries = *environment_.entries;
    std::vector<Pending> stack;
    for (const auto& root : roots) {
        auto folder = platform::files::standardized(root);
        auto resolved = entries.resolved(folder).value_or(folder);
        // Roots have no parent folder, which is how the loop knows to open them by path. The stack
        // takes the last root first.
        stack.push_back(Pending{std::move(folder), std::move(resolved), 0, nullptr});
    }
    std::unordered_set<std::string> examined;
    std::vector<Candidate> found;
    while (!stack.empty()) {
        if (environment_.cancel.stop_requested() || (isCancelled && isCancelled())) {
            return found;
        }
        const Pending pending = std::move(stack.back());
        stack.pop_back();
        // With "~/Code" and "~/Code/app" both as roots, "app" is examined once, at the depth of
        // whichever route gets there first. The key is the path as reached, not the resolved one.
        if (!examined.insert(pending.folder.native()).second) {
            continue;
        }
        // A root may itself be reached through a link, so it gets the full test. Below it the two
        // spellings differ only in their leading part, and both are asked so that an exclusion
        // written either way holds.
        const bool excluded = pending.depth == 0 ? isExcluded(pending.folder)
                                                 : exclusions_.excludesUnlinked(pending.folder) ||
                                                       exclusions_.excludesUnlinked(pending.resolved);
        if (excluded) {
            continue;
        }
        auto opened = pending.parent ? entries.openFolder(*pending.parent, pending.folder.filename().string())
                                     : entries.openFolder(pending.resolved);
        // Asks about the folder actually opened, not its path, so a disk mounted there is noticed
        // and not searched.
        if (!opened || !policy_.onHomeFileSystem(entries.status(*opened.value()))) {
            continue;
        }
        // Shared with the subfolders pushed below: it closes once the last of them has been dealt
        // with, or at the end of this round if there are none.
        const std::shared_ptr<const platform::FileEntries::Folder> held = std::move(opened.value());
        const auto listed = entries.listEntries(*held);
        if (!listed) {
            continue;
        }
        // Most folders hold no manifest: only a project's names are gathered.
        const auto& manifestFiles = projectManifestFiles();
        // Stays empty without a manifest, and then the table below matches nothing.
        std::set<std::string> names;
        if (std::any_of(listed.value().begin(), listed.value().end(),
                        [&](const auto& entry) { return manifestFiles.contains(entry.name); })) {
            for (const auto& entry : listed.value()) {
                names.insert(entry.name);
            }
        }
        // Ordered, so that a project's artifacts come in name order.
        std::set<std::string> artifacts;
        for (const auto& manifest : projectManifests()) {
            if (!names.contains(manifest.file)) {
                continue;
            }
            for (const auto& artifact : manifest.artifacts) {
                if (names.contains(artifact)) {
                    artifacts.insert(artifact);
                }
            }
        }
        if (!artifacts.empty()) {
            // Worked out once for the whole project. The artifacts are left out of it, because a
            // fresh build would otherwise make an abandoned project look active.
            const auto inactive = inactiveDays(pending.resolved, artifacts);
            const auto project = pending.folder.filename().string();
            for (const auto& artifact : artifacts) {
                // The listing matched names only; a plain file called "build" is not an artifact
                // and is passed over here.
                if (entries.status(*held, artifact).isFolder()) {
                    found.push_back(Candidate{pending.folder / artifact,
                                              std::string(kProjectArtifactKey),
                                              {artifact, project},
                                              inactive,
                                              {}});
                }
            }
        }
        // Comes after the artifacts were gathered: a folder at depth 5 still pushes its
        // subfolders, and those, at depth 6, give their artifacts and stop here.
        if (pending.depth > kDeepestDescendedDepth) {
            continue;
        }
        for (const auto& entry : listed.value()) {
            // Hidden folders are not searched, yet hidden artifacts such as ".venv" were already
            // taken above. An artifact name is skipped only where its manifest was found; a
            // "build" folder without one is searched like any other.
            if (entry.kind != platform::EntryKind::Folder || isHidden(entry.name) ||
                artifacts.contains(entry.name) || entry.name == kNodeModules || isPackage(entry.name)) {
                continue;
            }
            stack.push_back(
                Pending{pending.folder / entry.name, pending.resolved / entry.name, pending.depth + 1, held});
        }
    }
    return found;
}

// Whole days since the newest dated file in the project, or none when no such file was seen.
std::optional<std::int64_t> CleanupScanner::inactiveDays(const fs::path& project,
                                                         const std::set<std::string>& ignoring) const {
    // One open folder on the way down and how far its entries have been read. The walk returns to
    // it after the folders below.
    struct Level {
        std::unique_ptr<platform::FileEntries::Folder> folder;
        std::vector<platform::ListedEntry> entries;
        std::size_t next = 0;
    };
    const auto& entries = *environment_.entries;
    // Adds a level only when the folder opens, is on the home's file system and can be listed.
    // Otherwise nothing is pushed: a subfolder is passed over, and a project that fails here ends
    // with no age.
    const auto open = [&](platform::Expected<std::unique_ptr<platform::FileEntries::Folder>> folder,
                          std::vector<Level>& into) {
        if (!folder || !policy_.onHomeFileSystem(entries.status(*folder.value()))) {
            return;
        }
        auto listed = entries.listEntries(*folder.value());
        if (listed) {
            into.push_back(Level{std::move(folder.value()), std::move(listed.value()), 0});
        }
    };

    std::vector<Level> levels;
    open(entries.openFolder(project), levels);
    std::optional<double> newest;
    int seen = 0;
    // Depth first, each folder's entries right after it, as a user's tree
    // reads from the top.
    while (!levels.empty()) {
        // Pushing a level may move the vector's elements and leave this reference dangling, so
        // after `open` below neither `level` nor `entry` may be used again in the same round.
        Level& level = levels.back();
        if (level.next >= level.entries.size()) {
            levels.pop_back();
            continue;
        }
        // Moves on before any of the tests, so that an entry skipped by `continue` is not read
        // again forever.
        const auto& entry = level.entries[level.next++];
        if (isHidden(entry.name)) {
            continue;
        }
        // Counts folders and ignored names too, but not hidden ones. The 2001st entry ends the
        // whole walk, and the answer rests on the files dated until then.
        if (++seen > kInactivityEntryLimit) {
            break;
        }
        // Applies at every depth, so with "target" ignored, one inside a nested package does not
        // count either.
        if (ignoring.contains(entry.name) || entry.name == kNodeModules) {
            continue;
        }
        if (entry.kind == platform::EntryKind::Folder) {
            // A folder's own date says when an entry came or went, not when
            // the project was worked on.
            if (!isPackage(entry.name) && levels.size() < kInactivityDepthLimit) {
                // The folder is held by pointer, so this reference stays good even if the vector
                // grows.
                const auto& parent = *level.folder;
                open(entries.openFolder(parent, entry.name), levels);
            }
            continue;
        }
        const auto status = entries.status(*level.folder, entry.name);
        // Asks the kind again, because the entry may have been replaced by a folder since it was
        // listed.
        if (status.exists() && !status.isFolder() && status.modified) {
            newest = std::max(newest.value_or(*status.modified), *status.modified);
        }
    }
    if (!newest) {
        return std::nullopt;
    }
    const double seconds = inputs_.now - sinceReferenceDate(*newest);
    // 200,000 seconds are about 2.3 days and give 2. A file dated in the future gives 0 rather
    // than a negative age.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::trunc(seconds / kSecondsPerDay)));
}

// Kept as separate components so that claims compare by whole names: "npm" does not overlap
// "npm-old". With case ignored, "Cache" and "cache" in one folder count as the same claim, and
// only the first is listed.
CleanupScanner::Claim CleanupScanner::lowercasedComponents(const fs::path& path) {
    auto parts = PathContainment::standardizedComponents(path.native());
    for (auto& part : parts) {
        part = UnicodeText::lowercased(part);
    }
    return parts;
}

bool CleanupScanner::isEligible(const fs::path& url, const Claim& claim, const CleanupRule& rule,
                                const std::vector<Claim>& claimed) const {
    // The lexical tests go first: they read nothing. Each test only refuses,
    // so their order changes no answer.
    for (const auto& earlier : claimed) {
        // Either lies in the other (or is it): the same test as
        // PathContainment::isPath both ways, on forms made once.
        const auto shorter = std::min(claim.size(), earlier.size());
        // With ".cache/npm/logs" claimed, ".cache/npm" is refused, and the other way round as
        // well: the shared leading components are equal. Listing both would count the same bytes
        // twice.
        if (std::equal(claim.begin(), claim.begin() + static_cast<std::ptrdiff_t>(shorter),
                       earlier.begin())) {
            return false;
        }
    }
    // Our own caches are never offered, whatever the policy was told.
    if (const auto own = places_.ownCacheFolder();
        own && PathContainment::isPath(url.native(), own->native())) {
        return false;
    }
    // The Trash is a protected root, emptied only by its own rule.
    if (!std::holds_alternative<CleanupTargets::Trash>(rule.target) && !policy_.allows(url)) {
        return false;
    }
    // Asked in both directions, since removing a folder takes what is inside: an excluded path
    // keeps its parent folders from being offered too.
    return !isExcluded(url) && !exclusions_.holdsExcluded(url);
}

bool CleanupScanner::isExcluded(const fs::path& path) const {
    return exclusions_.excludes(path);
}

// Settles what the user sees and what starts chosen. The item gets a new identifier on each scan,
// so identifiers cannot match items between scans.
CleanerItem CleanupScanner::makeItem(const CleanupRule& rule, const fs::path& url, std::int64_t bytes,
                                     const Candidate& candidate) const {
    const auto name = url.filename().string();
    const auto& reviewed = CleanupCatalog::cachesToReview();
    // A name on the review list replaces the rule's own risk, so the item is neither chosen in
    // advance nor marked as regenerable, whatever the rule says.
    const auto risk = reviewed.contains(name) ? CleanupRisk::review : rule.risk;

    std::vector<std::string> owners = rule.appBundleIDs;
    // The entry's own name is tried as an application id, since cache folders are often named
    // after one. A name that is no id matches no running application and does no harm.
    owners.push_back(name);
    if (candidate.ownerID && *candidate.ownerID != name) {
        owners.push_back(*candidate.ownerID);
    }
    std::vector<std::string> running;
    // Keeps the order of the owners and names each running one once, even if the rule lists an id
    // that is also the entry's name.
    for (const auto& owner : owners) {
        if (inputs_.runningBundleIDs.contains(owner) &&
            std::find(running.begin(), running.end(), owner) == running.end()) {
            running.push_back(owner);
        }
    }

    std::optional<double> modified;
    if (const auto status = environment_.entries->status(url); status.exists() && status.modified) {
        modified = sinceReferenceDate(*status.modified);
    }
    // Taken before `running` is moved into the item: arguments have no fixed order of evaluation,
    // so testing it in the call could find it already emptied.
    const bool appIsRunning = !running.empty();
    // The rule's name key comes without arguments, while the candidate's key needs its own. Both
    // choices must turn on the same test, or a key would be paired with the wrong arguments.
    return CleanerItem(platform::makeUUIDString(), name, rule.nameKey ? rule.nameKey : candidate.nameKey,
                       rule.nameKey ? std::vector<std::string>{} : candidate.nameArguments, url, bytes,
                       rule.category, rule.preselected && risk == CleanupRisk::safe && !appIsRunning,
                       modified, risk, rule.regenerable && risk == CleanupRisk::safe, appIsRunning,
                       candidate.inactiveDays, std::move(running), std::move(owners));
}
