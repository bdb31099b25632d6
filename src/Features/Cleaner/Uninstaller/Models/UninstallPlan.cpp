/*
 * Computes what a planned uninstall, reset or cache clean would take, and words the button, title
 * and message that announce it. The two exclusion sets, keyed by path, hold the user's choice. The
 * selected lists are filtered from them at each call, and sizes and texts build on those lists, so
 * a changed exclusion shows in all of them the next time they are asked for.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <algorithm>

namespace {

std::string sizeText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

template <class Item> std::int64_t sumOfBytes(const std::vector<Item>& items) {
    std::int64_t sum = 0;
    for (const auto& item : items) {
        sum += item.bytes;
    }
    return sum;
}

} // namespace

// The application's own path shares the set with the leftovers: when it is excluded, the
// application stays and only its data goes. No separate flag has to be kept in step.
bool UninstallPlan::isReset() const {
    return excludedLeftovers.contains(app.url);
}

std::vector<AppLeftover> UninstallPlan::selectedLeftovers() const {
    std::vector<AppLeftover> selected;
    std::copy_if(leftovers.begin(), leftovers.end(), std::back_inserter(selected),
                 [&](const AppLeftover& leftover) { return !excludedLeftovers.contains(leftover.url); });
    return selected;
}

std::vector<AppCacheLocation> UninstallPlan::selectedCaches() const {
    std::vector<AppCacheLocation> selected;
    std::copy_if(caches.begin(), caches.end(), std::back_inserter(selected),
                 [&](const AppCacheLocation& cache) { return !excludedCaches.contains(cache.url); });
    return selected;
}

// Starts from the selected leftovers, not from all of them, so data the user has excluded never
// causes a warning.
std::vector<AppLeftover> UninstallPlan::selectedUserData() const {
    auto selected = selectedLeftovers();
    std::erase_if(selected, [](const AppLeftover& leftover) {
        return !AppLeftoverKinds::holdsUserData(leftover.kind);
    });
    return selected;
}

// With an application of 300 bytes and selected leftovers of 50 and 20, an uninstall gives 370 and
// a reset 70. A cache clean counts neither, only the selected caches.
std::int64_t UninstallPlan::totalBytes() const {
    if (action == Action::cleanCache) {
        return sumOfBytes(selectedCaches());
    }
    return (isReset() ? 0 : app.appBytes) + sumOfBytes(selectedLeftovers());
}

std::string UninstallPlan::actionTitle() const {
    const auto size = sizeText(totalBytes());
    // The cache case is decided first, so an application path in `excludedLeftovers` has no effect
    // on its wording.
    if (action == Action::cleanCache) {
        return loc(isRunning ? "appCache.quitAndClean" : "appCache.clean", size);
    }
    if (isReset()) {
        return loc(isRunning ? "uninstaller.reset.quitAndAction" : "uninstaller.reset.action", size);
    }
    return loc(isRunning ? "uninstaller.quitAndUninstall" : "uninstaller.uninstall", size);
}

std::string UninstallPlan::confirmationTitle() const {
    if (action == Action::cleanCache) {
        return loc("appCache.confirm.title", app.name);
    }
    return loc(isReset() ? "uninstaller.reset.confirm.title" : "uninstaller.confirm.title", app.name);
}

std::string UninstallPlan::confirmationMessage() const {
    const auto size = sizeText(totalBytes());
    const bool uninstalls = action == Action::uninstall;
    // Built before the branches because both ways out append it as the last line; it stays empty
    // when the application is not running.
    std::string quitLine;
    if (isRunning) {
        quitLine =
            "\n" + loc(uninstalls ? "uninstaller.confirm.willQuit" : "appCache.confirm.willQuit", app.name);
    }
    if (!uninstalls) {
        const int count = static_cast<int>(selectedCaches().size());
        return loc("appCache.confirm.message", LocCount{count}, count, size) + quitLine;
    }
    const bool reset = isReset();
    const auto selected = selectedLeftovers();
    std::string body;
    // The short text is for an uninstall with nothing else selected. A reset with an empty
    // selection still takes the counted text, with a count of 0.
    if (!reset && selected.empty()) {
        body = loc("uninstaller.confirm.appOnly", size);
    } else {
        const int count = static_cast<int>(selected.size());
        body = loc(reset ? "uninstaller.reset.confirm.message" : "uninstaller.confirm.message",
                   LocCount{count}, count, size);
        // Only the user's own data earns a warning: caches come back by themselves.
        std::int64_t profileBytes = 0;
        std::int64_t otherBytes = 0;
        // Presence is tracked apart from the bytes, so a selected leftover that measures 0 bytes
        // still gets its warning.
        bool hasProfiles = false;
        bool hasOther = false;
        for (const auto& leftover : selectedUserData()) {
            if (leftover.kind == AppLeftoverKind::browserProfiles) {
                hasProfiles = true;
                profileBytes += leftover.bytes;
            } else {
                hasOther = true;
                otherBytes += leftover.bytes;
            }
        }
        std::vector<std::string> paragraphs;
        if (hasProfiles) {
            paragraphs.push_back(loc("uninstaller.confirm.profiles", sizeText(profileBytes)));
        }
        if (hasOther) {
            paragraphs.push_back(loc("uninstaller.confirm.userData", sizeText(otherBytes)));
        }
        // The hint follows a warning and never stands alone: a reset that touches no user data
        // goes without it.
        if (!paragraphs.empty() && reset) {
            paragraphs.push_back(loc("uninstaller.confirm.cacheHint"));
        }
        for (const auto& paragraph : paragraphs) {
            body += "\n\n" + paragraph;
        }
    }
    // The desktop's tool removes a Flatpak for good; only its leftovers pass
    // through the Trash, so the user learns before it goes that undo cannot
    // bring the application back.
    if (!reset && app.isFlatpak()) {
        body += "\n\n" + loc("uninstaller.confirm.flatpak");
    }
    return body + quitLine;
}

std::set<std::filesystem::path> UninstallPlan::defaultExclusions(const InstalledApp& app,
                                                                 const std::vector<AppLeftover>& leftovers,
                                                                 bool uninstallsApp) {
    std::set<std::filesystem::path> excluded;
    for (const auto& leftover : leftovers) {
        // Matches by name and browser profiles start excluded in either mode, so the user has to
        // opt in to lose them. When the application stays, whatever is not regenerable is excluded
        // too; a regenerable leftover not matched by name remains selected.
        if (leftover.matchedByName || leftover.kind == AppLeftoverKind::browserProfiles ||
            (!uninstallsApp && !AppLeftoverKinds::isRegenerable(leftover.kind))) {
            excluded.insert(leftover.url);
        }
    }
    // This entry is what makes `isReset()` true and takes `appBytes` out of the total.
    if (!uninstallsApp) {
        excluded.insert(app.url);
    }
    return excluded;
}

// Merges locations that show the same title, in order of first appearance. Titles A, B, A with 10,
// 5 and 7 bytes give A with two paths and 17 bytes, then B with 5. The comparison uses the
// localized text, so the grouping can depend on the language.
std::vector<UninstallPlan::CacheGroup>
UninstallPlan::cacheGroups(const std::vector<AppCacheLocation>& locations) {
    std::vector<CacheGroup> groups;
    for (const auto& location : locations) {
        auto title = location.localizedTitle();
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const CacheGroup& group) { return group.title == title; });
        if (found != groups.end()) {
            found->urls.push_back(location.url);
            found->bytes += location.bytes;
        } else {
            // The title is moved only here, after the search that compares against it has ended.
            groups.push_back(CacheGroup{std::move(title), {location.url}, location.bytes});
        }
    }
    return groups;
}
