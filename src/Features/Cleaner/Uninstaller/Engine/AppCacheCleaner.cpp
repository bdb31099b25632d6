/*
 * Empties one application's cache folders in turn and collects what goes wrong as texts, so that
 * one bad folder does not stop the next. Each location is judged by the policy, opened without
 * links, listed, emptied entry by entry through the held folder and then measured again. The drop
 * from its earlier size counts as freed.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppCacheCleaner.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/CleanupFailureText.h"
#include "Features/Cleaner/Engine/CleanupRemoval.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Platform/FileEntries.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace fs = std::filesystem;

AppCacheCleaner::Outcome
AppCacheCleaner::clean(std::string_view bundleIdentifier, const std::vector<AppCacheLocation>& locations,
                       const std::function<bool(std::string_view)>& isRunning) const {
    Outcome outcome;
    // An empty `isRunning` skips this check. It is asked once, before the first folder, and a yes
    // ends the clean with nothing removed.
    if (isRunning && isRunning(bundleIdentifier)) {
        outcome.failures.push_back(loc("appCache.error.running"));
        return outcome;
    }
    // The cleaner's removal descends by held folders and never follows a
    // link; it only borrows the entries, which the policy outlives.
    CleanupSafetyPolicy::Places removalPlaces;
    removalPlaces.home = policy.places.home;
    const CleanupSafetyPolicy safety(removalPlaces,
                                     std::shared_ptr<const platform::FileEntries>(
                                         std::shared_ptr<const platform::FileEntries>(), &policy.entries));
    const CleanupRemoval removal(safety);
    const auto& entries = policy.entries;

    for (const auto& location : locations) {
        // The location must name the application asked for, and the policy must still find the
        // folder among that application's own.
        if (location.bundleIdentifier != bundleIdentifier ||
            !policy.allowsLocation(location.url, bundleIdentifier)) {
            outcome.failures.push_back(loc("cleaner.error.protectedPath"));
            continue;
        }
        auto opened = removal.openWithoutLinks(location.url);
        if (!opened) {
            // Gone since it was judged: nothing to empty, nothing to say.
            if (opened.error().failure != CleanupRemoval::Failure::NotFound) {
                outcome.failures.push_back(CleanupFailureText::ofRemoval(opened.error()));
            }
            continue;
        }
        const auto& folder = *opened.value();
        auto names = entries.list(folder);
        if (!names) {
            if (names.error().code != ENOENT) {
                outcome.failures.push_back(CleanupFailureText::ofSystemError(names.error()));
            }
            continue;
        }
        for (const auto& name : *names) {
            // An excluded path also keeps the entry that holds it: with `cache/a/keep` excluded,
            // `a` stays whole, since removing it would take `keep` along.
            if (policy.isExcluded((location.url / name).string())) {
                continue;
            }
            auto removed = removal.removeEntry(folder, name);
            if (!removed && removed.error().failure != CleanupRemoval::Failure::NotFound) {
                outcome.failures.push_back(CleanupFailureText::ofRemoval(removed.error()));
            }
        }
        // `folder` refers into this handle, so nothing may use it from here on.
        opened.value().reset();
        DiskUsageMeter meter(walker);
        // Entries left behind lower the gain: 1000 bytes before and 300 after give 700. A folder
        // that grew meanwhile adds 0 instead of reducing the others' sum.
        outcome.freedBytes += std::max<std::int64_t>(0, location.bytes - meter.bytes(location.url));
    }
    return outcome;
}
