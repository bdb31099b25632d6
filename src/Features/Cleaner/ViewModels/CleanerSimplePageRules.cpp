/*
 * Decides what the one-button page shows and which items its clean may take, from flags and a plan
 * passed in. `face` picks the card's state, which `scanShortcutWorks` then takes as input, while
 * `canFree` looks at the plan itself. `waitingNames` feeds `waitingText`, and `idsToClean` checks
 * a confirmed list against a newer plan just before the clean.
 */
#include "Features/Cleaner/ViewModels/CleanerSimplePageRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace CleanerSimplePageRules {

// The order of the tests sets the priority: a running scan beats a shown result, and the plan is
// read only once a scan has finished.
Face face(bool showsResult, bool isScanning, bool hasScanned, const CleanerSimplePlan& plan) {
    if (showsResult && !isScanning) {
        return Face::result;
    }
    if (isScanning) {
        return Face::scanning;
    }
    if (!hasScanned) {
        return Face::invitation;
    }
    // Waiting bytes count too, so a plan with 0 bytes now and 500 waiting is ready, although
    // `canFree` still refuses it.
    return plan.nowBytes + plan.waitingBytes == 0 ? Face::nothing : Face::ready;
}

bool scanShortcutWorks(Face face, bool isCleaning) {
    return face == Face::invitation && !isCleaning;
}

bool canFree(const CleanerSimplePlan& plan, bool isCleaning) {
    return plan.nowBytes > 0 && !isCleaning;
}

GroupLook groupLook(CleanerSimplePlan::Group group) {
    switch (group) {
    case CleanerSimplePlan::Group::appCaches:
        return {"internaldrive.fill", locKey("cleaner.simple.group.appCaches.title"),
                locKey("cleaner.simple.group.appCaches.text")};
    case CleanerSimplePlan::Group::browsers:
        return {"safari.fill", locKey("cleaner.simple.group.browsers.title"),
                locKey("cleaner.simple.group.browsers.text")};
    // Logs share the return after the switch, which also gives the function a result for a value
    // outside the enumerators.
    case CleanerSimplePlan::Group::logs:
        break;
    }
    return {"doc.text.fill", locKey("cleaner.simple.group.logs.title"),
            locKey("cleaner.simple.group.logs.text")};
}

std::vector<std::string> waitingNames(const std::vector<std::string>& waitingAppIDs,
                                      const std::vector<CleanupAppCloser::RunningApp>& running) {
    std::vector<std::string> names;
    for (const auto& appID : waitingAppIDs) {
        const auto app =
            std::find_if(running.begin(), running.end(),
                         [&](const CleanupAppCloser::RunningApp& a) { return a.appID == appID; });
        // An application that runs without a name is skipped as well, so the joined text has no
        // blank entry.
        if (app != running.end() && !app->name.empty()) {
            names.push_back(app->name);
        }
    }
    return names;
}

std::string waitingText(const std::vector<std::string>& names, std::int64_t bytes) {
    const std::string apps = names.empty() ? loc("cleaner.simple.waiting.someApp")
                                           : CleanupAppCloser::join(names, LocalizationManager::appLocale());
    // With no names the text speaks of one unnamed application, so the count is raised from 0 to 1
    // to keep the wording in agreement.
    const auto count = static_cast<std::int64_t>(std::max<std::size_t>(names.size(), 1));
    return loc("cleaner.simple.waiting", LocCount{count}, apps, CleanerItem::format(bytes));
}

std::string reviewText(CleanerCategory category, std::int64_t minimumLargeFileMB) {
    switch (category) {
    case CleanerCategory::systemTrash:
        return loc("cleaner.simple.review.systemTrash");
    case CleanerCategory::largeFiles:
        return loc("cleaner.simple.review.largeFiles", minimumLargeFileMB);
    default:
        // The plan reviews nothing else but disk images.
        return loc("cleaner.simple.review.diskImages");
    }
}

std::vector<std::string> idsToClean(const std::vector<std::string>& confirmed, const CleanerSimplePlan& now) {
    // The set is only for lookup; the copy walks the confirmed list and so keeps its order.
    // Confirmed a, b, c against a plan with c, a, d gives a, c: b can no longer go and d was never
    // confirmed.
    const std::unordered_set<std::string> eligible(now.nowIDs.begin(), now.nowIDs.end());
    std::vector<std::string> ids;
    std::copy_if(confirmed.begin(), confirmed.end(), std::back_inserter(ids),
                 [&](const std::string& id) { return eligible.contains(id); });
    return ids;
}

} // namespace CleanerSimplePageRules
