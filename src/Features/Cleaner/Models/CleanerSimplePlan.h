#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the cleaner window's one-button view cleans. Only safe items of the
// everyday groups are ever taken, so the button can run without a list to
// check; an item whose owner is running waits, since cleaning under a running
// app breaks it or is undone at once. The bigger categories are only pointed
// out: their items are the user's own files and need a look first.
struct CleanerSimplePlan {
    enum class Group : std::uint8_t { appCaches, browsers, logs };

    struct Line {
        Group group = Group::appCaches;
        std::int64_t nowBytes = 0;
        std::int64_t waitingBytes = 0;

        friend bool operator==(const Line&, const Line&) = default;
    };

    struct Review {
        CleanerCategory category = CleanerCategory::diskImages;
        std::int64_t bytes = 0;

        friend bool operator==(const Review&, const Review&) = default;
    };

    // Only groups that hold a byte, in group order.
    std::vector<Line> lines;
    // In the order of the items given; a clean works on exactly these.
    std::vector<std::string> nowIDs;
    std::int64_t nowBytes = 0;
    std::int64_t waitingBytes = 0;
    // Each running app that holds something back, once, first seen first.
    std::vector<std::string> waitingAppIDs;
    // Disk images, large files, the Trash: those above 0 bytes, in that order.
    std::vector<Review> review;

    static std::array<Group, 3> allGroups();
    // None for every category outside the four everyday ones.
    static std::optional<Group> group(CleanerCategory category);
    static const std::array<CleanerCategory, 3>& reviewCategories();

    // Reads each item's id, size, category, risk and owners only: a selection
    // or the apps running at scan time change nothing, as the running set is
    // taken fresh when the clean starts.
    static CleanerSimplePlan make(const std::vector<CleanerItem>& items,
                                  const std::set<std::string>& runningBundleIDs);

    friend bool operator==(const CleanerSimplePlan&, const CleanerSimplePlan&) = default;
};
