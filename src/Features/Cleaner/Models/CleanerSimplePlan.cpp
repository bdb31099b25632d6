/*
 * Splits a scan's items into what can be cleaned now, what waits for a running app and what is
 * only pointed out. `make` walks the items once for the first two, with `group` choosing the line,
 * then once for each review category. The everyday and review categories do not overlap, so no
 * item is counted in both parts.
 */
#include "Features/Cleaner/Models/CleanerSimplePlan.h"

#include <algorithm>

std::array<CleanerSimplePlan::Group, 3> CleanerSimplePlan::allGroups() {
    return {Group::appCaches, Group::browsers, Group::logs};
}

std::optional<CleanerSimplePlan::Group> CleanerSimplePlan::group(CleanerCategory category) {
    switch (category) {
    case CleanerCategory::userCaches:
        return Group::appCaches;
    case CleanerCategory::browserCache:
        return Group::browsers;
    // Incomplete downloads have no line of their own and are added to the logs.
    case CleanerCategory::userLogs:
    case CleanerCategory::incompleteDownloads:
        return Group::logs;
    default:
        return std::nullopt;
    }
}

const std::array<CleanerCategory, 3>& CleanerSimplePlan::reviewCategories() {
    static const std::array<CleanerCategory, 3> categories{
        CleanerCategory::diskImages, CleanerCategory::largeFiles, CleanerCategory::systemTrash};
    return categories;
}

CleanerSimplePlan CleanerSimplePlan::make(const std::vector<CleanerItem>& items,
                                          const std::set<std::string>& runningBundleIDs) {
    CleanerSimplePlan plan;
    const auto groups = allGroups();
    std::array<Line, 3> lines{};
    for (std::size_t index = 0; index < groups.size(); ++index) {
        lines[index].group = groups[index];
    }
    const auto isRunning = [&](const std::string& id) { return runningBundleIDs.contains(id); };

    for (const CleanerItem& item : items) {
        const auto itemGroup = group(item.category);
        if (!itemGroup || item.risk != CleanupRisk::safe) {
            continue;
        }
        // The group's number is the index, so `allGroups` must list the groups in declaration
        // order or bytes land on the wrong line.
        Line& line = lines[static_cast<std::size_t>(*itemGroup)];
        // An item without owners passes too, as `none_of` is true for an empty list. One running
        // owner among several is enough to hold an item back.
        if (std::ranges::none_of(item.ownerAppIDs, isRunning)) {
            plan.nowIDs.push_back(item.id);
            plan.nowBytes += item.sizeBytes;
            line.nowBytes += item.sizeBytes;
            continue;
        }
        plan.waitingBytes += item.sizeBytes;
        line.waitingBytes += item.sizeBytes;
        // Names only the owners that are running: an item of A and B with just B open adds B. The
        // search keeps an app that holds back several items from being listed twice.
        for (const std::string& owner : item.ownerAppIDs) {
            if (isRunning(owner) &&
                std::ranges::find(plan.waitingAppIDs, owner) == plan.waitingAppIDs.end()) {
                plan.waitingAppIDs.push_back(owner);
            }
        }
    }

    for (const Line& line : lines) {
        // Empty items keep their ids in `nowIDs` but do not bring up a line by themselves.
        if (line.nowBytes + line.waitingBytes >= 1) {
            plan.lines.push_back(line);
        }
    }
    // Risk and running owners are not looked at here: these sums cover every item of the category,
    // since none of them enters `nowIDs`.
    for (const CleanerCategory category : reviewCategories()) {
        std::int64_t bytes = 0;
        for (const CleanerItem& item : items) {
            if (item.category == category) {
                bytes += item.sizeBytes;
            }
        }
        if (bytes > 0) {
            plan.review.push_back({category, bytes});
        }
    }
    return plan;
}
