/*
 * Boils the found items down to one summary per category, then answers the list's and the detail's
 * questions from those summaries. The result of summaries() feeds visible(), whose list
 * categories(), showsSection() and current() take, while mark() and allSelected() read a single
 * summary. No state is kept here, so a caller has to gather the summaries again once the items or
 * their selection change.
 */
#include "Features/Cleaner/ViewModels/CleanerDetailedResultsRules.h"

#include "Shared/Utilities/SaturatingAdd.h"

#include <algorithm>
#include <iterator>

namespace CleanerDetailedResultsRules {

Group group(CleanerCategory category) {
    switch (category) {
    case CleanerCategory::userCaches:
    case CleanerCategory::browserCache:
    case CleanerCategory::userLogs:
    case CleanerCategory::incompleteDownloads:
        return Group::safe;
    case CleanerCategory::diskImages:
    case CleanerCategory::largeFiles:
    case CleanerCategory::systemTrash:
        return Group::review;
    case CleanerCategory::xcodeDerivedData:
    case CleanerCategory::xcodeDeviceSupport:
    case CleanerCategory::xcodeArchives:
    case CleanerCategory::xcodeCaches:
    case CleanerCategory::simulators:
    case CleanerCategory::packageCaches:
    case CleanerCategory::projectArtifacts:
        break;
    }
    // The developer cases break to this shared return, so a value outside the listed ones counts
    // as developer too.
    return Group::developer;
}

std::array<CategorySummary, 14> summaries(const std::vector<CleanerItem>& items) {
    std::array<CategorySummary, 14> result;
    const auto cases = CleanerCategories::allCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Set before any counting, so that a category without items still carries its own value
        // and not the default userCaches.
        result[i].category = cases[i];
    }
    for (const auto& item : items) {
        // The enum's value is the index, so the values must run from 0 to 13 in the order of
        // allCases(); otherwise items would be counted under another category's entry.
        auto& entry = result[static_cast<std::size_t>(item.category)];
        ++entry.count;
        if (item.isSelected) {
            ++entry.selected;
        }
        entry.totalBytes = saturatingAdd(entry.totalBytes, item.sizeBytes);
        // Goes by the ordering of CleanupRisk, which has to run from mild to grave. Items of 300
        // bytes (selected, safe) and 200 bytes (not selected, review) give count 2, selected 1,
        // 500 bytes and review.
        entry.highestRisk = std::max(entry.highestRisk, item.risk);
    }
    return result;
}

CategorySummary summary(const std::array<CategorySummary, 14>& summaries, CleanerCategory category) {
    return summaries[static_cast<std::size_t>(category)];
}

std::vector<CleanerCategory> visible(const std::array<CategorySummary, 14>& summaries) {
    std::vector<CleanerCategory> result;
    for (const auto& entry : summaries) {
        if (entry.count > 0) {
            result.push_back(entry.category);
        }
    }
    return result;
}

std::vector<CleanerCategory> categories(Group wanted, const std::vector<CleanerCategory>& visible) {
    std::vector<CleanerCategory> result;
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(result),
                 [wanted](CleanerCategory category) { return group(category) == wanted; });
    return result;
}

bool showsSection(Group wanted, const std::vector<CleanerCategory>& visible) {
    return wanted == Group::developer || std::any_of(visible.begin(), visible.end(), [wanted](auto category) {
               return group(category) == wanted;
           });
}

std::optional<CleanerCategory> current(std::optional<CleanerCategory> opened,
                                       const std::vector<CleanerCategory>& visible) {
    // With largeFiles opened and only userCaches and simulators visible, the search fails and
    // userCaches is returned.
    if (opened && std::find(visible.begin(), visible.end(), *opened) != visible.end()) {
        return opened;
    }
    if (visible.empty()) {
        return std::nullopt;
    }
    return visible.front();
}

TavrinCheckboxMark mark(const CategorySummary& summary) {
    // Tested before the comparison with the count: an empty category has 0 of 0 selected and would
    // otherwise read as on.
    if (summary.selected == 0) {
        return TavrinCheckboxMark::off;
    }
    return summary.selected == summary.count ? TavrinCheckboxMark::on : TavrinCheckboxMark::mixed;
}

bool selectionAfterClick(TavrinCheckboxMark mark) {
    // Mixed counts like off: with 2 of 5 items selected, a click asks for all 5, and only the next
    // one clears them.
    return mark != TavrinCheckboxMark::on;
}

bool allSelected(const CategorySummary& summary) {
    // Without the count test an empty category would pass, as 0 equals 0.
    return summary.count > 0 && summary.selected == summary.count;
}

bool hasSelectButton(CleanerCategory category) {
    return category != CleanerCategory::systemTrash;
}

std::string_view selectButtonKey(bool allSelected) {
    return allSelected ? "cleanerWindow.deselectCategory" : "cleanerWindow.selectCategory";
}

bool showsBrowserScope(CleanerCategory category) {
    return category == CleanerCategory::browserCache;
}

std::string_view titleKey(Group group) {
    switch (group) {
    case Group::safe:
        return "cleaner.detailed.group.safe";
    case Group::review:
        return "cleaner.detailed.group.review";
    case Group::developer:
        break;
    }
    return "cleaner.detailed.group.developer";
}

std::string_view noteKey(Group group, bool developerMode) {
    switch (group) {
    case Group::safe:
        return "cleaner.detailed.group.safe.note";
    case Group::review:
        return "cleaner.detailed.group.review.note";
    case Group::developer:
        break;
    }
    // Only the developer note depends on the switch; the other two groups return above whatever
    // its state.
    return developerMode ? "cleaner.detailed.group.developer.note" : "cleaner.detailed.group.developer.off";
}

double topPadding(Group group) {
    return group == Group::safe ? 4 : 14;
}

RiskBadge riskBadge(CleanupRisk risk) {
    switch (risk) {
    case CleanupRisk::safe:
        return {"cleaner.detailed.risk.safe", TavrinBadgeKind::success};
    case CleanupRisk::review:
        return {"cleaner.detailed.risk.review", TavrinBadgeKind::neutral};
    case CleanupRisk::caution:
        break;
    }
    return {"cleaner.detailed.risk.caution", TavrinBadgeKind::danger};
}

} // namespace CleanerDetailedResultsRules
