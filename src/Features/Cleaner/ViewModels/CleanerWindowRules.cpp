/*
 * Derives everything the cleaner window shows from its state: which page and face are up, the
 * ring, the legend, the stage list, the button titles and the confirmation texts. The functions
 * keep no state of their own, so a caller passes the current values each time and compares or
 * draws the answer. `heroRing` and `heroLegend` read the same `PageState` and have to treat the
 * disk, the scan and the results alike, or the figures beside the ring would contradict its arcs.
 * Sizes go through the shared `bytes` helper, which formats in the application's locale.
 */
#include "Features/Cleaner/ViewModels/CleanerWindowRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Shared/Utilities/SaturatingAdd.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <set>

namespace CleanerWindowRules {

namespace {

constexpr const char* kDash = "\u2014";

std::string bytes(std::int64_t count) {
    return TavrinByteFormat::string(count, LocalizationManager::appLocale());
}

std::int64_t usedBytes(const CleanerDiskSpace& disk) {
    // Held at 0, since the disk's fields are public and a caller may fill them without `read`.
    return std::max<std::int64_t>(0, disk.total - disk.available);
}

std::int64_t sizeOf(const std::vector<CleanerItem>& items) {
    std::int64_t total = 0;
    for (const auto& item : items) {
        // Saturating, so a very large sum stops at the limit instead of overflowing.
        total = saturatingAdd(total, item.sizeBytes);
    }
    return total;
}

bool hasTrash(const std::vector<CleanerItem>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const CleanerItem& item) { return item.category == CleanerCategory::systemTrash; });
}

} // namespace

std::int64_t recoverableBytes(const std::vector<CleanerItem>& items) {
    return sizeOf(items);
}

bool showsResults(bool isScanning, bool hasFoundItems, bool hasLastResult) {
    // A last result hides the list even while found items remain; they show again once that result
    // is gone.
    return !isScanning && hasFoundItems && !hasLastResult;
}

Content content(bool simpleView, bool results) {
    if (simpleView) {
        return Content::simplePage;
    }
    return results ? Content::results : Content::overview;
}

Ring heroRing(const PageState& state) {
    Ring ring;
    if (state.disk) {
        // Outside the results nothing is offered for cleaning yet, so zeros put the whole used
        // part in the first arc.
        ring.arcs =
            state.showsResults ? state.disk->arcs(state.recoverable, state.selected) : state.disk->arcs(0, 0);
        ring.accessibilityText =
            loc("cleaner.ring.a11y", bytes(usedBytes(*state.disk)), bytes(state.disk->total));
    } else {
        ring.accessibilityText = loc("cleaner.hero.disk");
    }
    if (state.isScanning) {
        ring.scanProgress = state.scanProgress;
    }
    ring.valueIsAccent = state.showsResults;
    // The check for recoverable bytes also keeps the division from dividing by zero. Selected 25
    // of 100 gives a share of 0.25.
    if (state.showsResults && state.recoverable > 0) {
        ring.selectionShare = static_cast<double>(state.selected) / static_cast<double>(state.recoverable);
    }
    // The centre follows the same priority as the page: scan first, then results, then plain disk
    // space, and a dash when the disk could not be read.
    if (state.isScanning) {
        ring.value = locPercent(state.scanProgress, LocalizationManager::appLocale());
        ring.caption = loc("cleaner.hero.scanning");
    } else if (state.showsResults) {
        ring.value = bytes(state.selected);
        ring.caption = loc("cleaner.hero.selected", bytes(state.recoverable));
    } else if (state.disk) {
        ring.value = bytes(state.disk->available);
        ring.caption = loc("cleaner.hero.free", bytes(state.disk->total));
    } else {
        ring.value = kDash;
        ring.caption = loc("cleaner.hero.unknown");
    }
    return ring;
}

std::string diskTitle(const std::optional<CleanerDiskSpace>& disk) {
    if (disk && disk->name && !disk->name->empty()) {
        return *disk->name;
    }
    return loc("cleaner.hero.disk");
}

std::optional<std::string> diskTotal(const std::optional<CleanerDiskSpace>& disk) {
    if (!disk) {
        return std::nullopt;
    }
    return bytes(disk->total);
}

Legend heroLegend(const PageState& state) {
    Legend legend;
    if (state.disk) {
        // Taken off only while results show, as in `heroRing`, where the recoverable part then has
        // its own arcs. With 60 used and 20 recoverable the legend reads 40 as used and 20 as
        // recoverable.
        const std::int64_t kept = state.showsResults ? state.recoverable : 0;
        legend.used = bytes(std::max<std::int64_t>(0, usedBytes(*state.disk) - kept));
        legend.free = bytes(state.disk->available);
    }
    if (state.isScanning) {
        legend.recoverable = loc("cleaner.page.stage.scanning");
    } else if (state.hasFoundItems) {
        legend.recoverable = bytes(state.recoverable);
    } else if (state.hasScanned) {
        // A finished scan that found nothing shows zero bytes, which differs from never having
        // scanned.
        legend.recoverable = bytes(0);
    } else {
        legend.recoverable = loc("cleaner.legend.notScanned");
    }
    return legend;
}

HeroButton heroButton(bool isScanning, bool hasScanned) {
    if (isScanning) {
        return HeroButton::cancelScan;
    }
    return hasScanned ? HeroButton::rescan : HeroButton::scanNow;
}

MainFace mainFace(bool hasLastResult, bool isScanning, bool hasFoundItems, bool hasScanned) {
    if (hasLastResult && !isScanning) {
        return MainFace::done;
    }
    if (isScanning) {
        return MainFace::scanning;
    }
    if (!hasFoundItems && hasScanned) {
        return MainFace::empty;
    }
    // Idle covers two cases: no scan yet, and found items waiting with no result on show.
    return MainFace::idle;
}

StageList stageList(bool isScanning, const std::vector<CleanerCategory>& ruleCategories, double progress,
                    bool developerMode) {
    std::vector<CleanerCategory> rules;
    if (isScanning) {
        // During a scan the rows come from the categories passed in, so switching developer mode
        // midway does not change the list. Otherwise they follow the rules active for the current
        // mode.
        rules = ruleCategories;
    } else {
        for (const auto& rule : CleanupCatalog::activeRules(developerMode)) {
            rules.push_back(rule.category);
        }
    }
    StageList list;
    std::int64_t done = 0;
    for (const auto category : DiskCleanerService::reviewedCategories(rules)) {
        StageList::Row row{category, std::nullopt};
        if (isScanning) {
            row.stage = DiskCleanerService::scanStage(category, rules, progress);
            done += row.stage == DiskCleanerService::ScanStage::done ? 1 : 0;
        }
        list.rows.push_back(row);
    }
    if (isScanning) {
        const auto total = static_cast<std::int64_t>(list.rows.size());
        // The title names the category in progress, one past those done: 3 done of 8 reads as 4.
        // When all 8 are done the minimum keeps it at 8 instead of 9.
        list.title = loc("cleaner.page.scanning", std::min(done + 1, total), total);
    } else {
        list.title = loc("cleaner.page.reviews");
    }
    return list;
}

TrashNotice trashNotice(std::int64_t trashBytes) {
    if (trashBytes < 1) {
        return {loc("cleanerWindow.subtitle"), false};
    }
    return {loc("cleanerWindow.trashNotice", bytes(trashBytes)), true};
}

std::string selectionText(const std::vector<CleanerItem>& selected) {
    // A set, because the text counts categories and not items: three items from two categories
    // count as 2.
    std::set<CleanerCategory> categories;
    for (const auto& item : selected) {
        categories.insert(item.category);
    }
    const auto count = static_cast<std::int64_t>(categories.size());
    return loc("cleaner.detailed.selection", LocCount{count}, bytes(sizeOf(selected)), count);
}

std::string primaryButtonTitle(const std::vector<CleanerItem>& selected) {
    const std::string size = bytes(sizeOf(selected));
    // Three titles: without Trash items the selection is moved, with nothing else the Trash is
    // emptied, and a mix gets the general cleaning title.
    if (!hasTrash(selected)) {
        return loc("cleanerWindow.moveToTrash", size);
    }
    return DiskCleanerService::isOnlyTrash(selected) ? loc("cleanerWindow.emptyTrashSized", size)
                                                     : loc("cleanerWindow.cleanSized", size);
}

std::string appsToCloseNotice(std::size_t appCount, const std::string& joinedNames) {
    if (appCount == 0) {
        return {};
    }
    // The line break is part of the notice because `confirmation` appends it straight to its
    // message; with no applications the empty text leaves that message unchanged.
    return "\n" +
           loc("cleanerWindow.confirm.closeApps", LocCount{static_cast<std::int64_t>(appCount)}, joinedNames);
}

Confirmation confirmation(PendingAction action, const std::vector<CleanerItem>& items,
                          std::int64_t trashBytes, const std::string& appsNotice) {
    switch (action) {
    case PendingAction::moveToTrash:
        // A selection made up only of Trash items is asked about as emptying the Trash, in line
        // with `primaryButtonTitle`.
        return {DiskCleanerService::isOnlyTrash(items) ? loc("cleanerWindow.confirmEmptyTrash.title")
                                                       : loc("cleaner.confirm.title"),
                DiskCleanerService::confirmationAction(items),
                DiskCleanerService::confirmationSummary(items) + appsNotice};
    case PendingAction::deletePermanently: {
        const auto count = static_cast<std::int64_t>(items.size());
        return {loc("cleanerWindow.confirmDelete.title"), loc("cleanerWindow.deletePermanently"),
                loc("cleanerWindow.confirmDelete.message", LocCount{count}, count, bytes(sizeOf(items))) +
                    appsNotice};
    }
    // Uses only the Trash size passed in; the item list and the applications notice play no part
    // here.
    case PendingAction::emptyTrash:
        return {loc("cleanerWindow.confirmEmptyTrash.title"), loc("cleanerWindow.emptyTrash"),
                loc("cleanerWindow.confirmEmptyTrash.message", bytes(trashBytes))};
    }
    return {};
}

} // namespace CleanerWindowRules
