/*
 * Turns the uninstaller screen's state and the service's records into what the view shows. Apart
 * from `select` and `toggleOrphan`, which change the held state, the functions work out a value
 * from their arguments, and `toggle` edits the exclusion set its caller passes in. Ticks are
 * stored as exceptions: a set holds the paths left out, so an empty set means everything is
 * ticked, while orphan groups work the other way and are listed once ticked. Texts come from `loc`
 * at each call, with sizes written by `bytesText`.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/HomeRelativePath.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinRelativeDate.h"

#include <algorithm>

namespace {

// Shared by `appSubtitle` and `orphanKinds`, so both lines are joined alike.
constexpr std::string_view kDot = " \u00B7 ";

// The locale is read at each call and not kept, so a later call follows a changed language.
std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

} // namespace

// The exclusions and the message belong to the application selected before, so they go with it.
// Mode, sort order, search and the orphan ticks stay as they are.
void UninstallerScreen::select(std::optional<std::string> id) {
    selectedID = std::move(id);
    excludedLeftovers.clear();
    excludedCaches.clear();
    message.reset();
}

// Returns a copy. An identifier that `apps` doesn't hold gives the same answer as no selection.
std::optional<InstalledApp> UninstallerScreen::selectedApp(const std::vector<UninstallableApp>& apps) const {
    if (!selectedID) {
        return std::nullopt;
    }
    const auto found = std::find_if(apps.begin(), apps.end(),
                                    [&](const UninstallableApp& app) { return app.id() == *selectedID; });
    if (found == apps.end()) {
        return std::nullopt;
    }
    return found->app;
}

// Walks the groups and not the ticks, so a ticked identifier with no group in `orphans` adds
// nothing.
std::int64_t UninstallerScreen::selectedOrphanBytes(const std::vector<OrphanGroup>& orphans) const {
    std::int64_t total = 0;
    for (const OrphanGroup& group : orphans) {
        if (selectedOrphans.contains(group.bundleIdentifier)) {
            total += group.bytes();
        }
    }
    return total;
}

void UninstallerScreen::toggleOrphan(const std::string& bundleIdentifier) {
    // `erase` returns how many entries it removed: 0 means the group wasn't ticked, so it is
    // ticked now.
    if (selectedOrphans.erase(bundleIdentifier) == 0) {
        selectedOrphans.insert(bundleIdentifier);
    }
}

UninstallerScreen::Content UninstallerScreen::content(bool isLoading, bool hasApps, Mode mode) {
    // Loading shows only while there are no applications, in either mode; a reload with a list at
    // hand leaves the content in place.
    if (isLoading && !hasApps) {
        return Content::loading;
    }
    return mode == Mode::orphans ? Content::orphans : Content::apps;
}

std::optional<std::optional<std::string>>
UninstallerScreen::moveTarget(Move move, const std::vector<std::string>& visible,
                              const std::optional<std::string>& selectedID) {
    const auto current = selectedID ? std::find(visible.begin(), visible.end(), *selectedID) : visible.end();
    // Reached with no selection, and also when the selected row is not among the visible ones, for
    // instance filtered out by a search.
    if (current == visible.end()) {
        if (move == Move::up) {
            return std::nullopt;
        }
        // The inner type is spelled out so that the outer optional always holds a value here. With
        // rows "a" and "b" the answer is "a"; with none it is a held, empty selection, which
        // clears it, unlike the `nullopt` above, which leaves it alone.
        return visible.empty() ? std::optional<std::string>() : std::optional<std::string>(visible.front());
    }
    if (move == Move::up) {
        if (current == visible.begin()) {
            return std::nullopt;
        }
        return std::optional<std::string>(*std::prev(current));
    }
    // On the last row the same row is selected again, and so measured anew.
    const auto next = std::next(current);
    return std::optional<std::string>(next == visible.end() ? *current : *next);
}

// Matches the figure to the key `visible` sorts by in the two size orders; the other orders show
// the total.
std::int64_t UninstallerScreen::rowBytes(UninstallerSortOrder order, const UninstallableApp& app) {
    return order == UninstallerSortOrder::cache ? app.cacheBytes : app.totalBytes();
}

std::string UninstallerScreen::lastUsedText(std::optional<double> lastUsed, double now) {
    if (!lastUsed) {
        return loc("uninstaller.lastUsed.unknown");
    }
    const auto relative = TavrinRelativeDate::string(*lastUsed, now, LocalizationManager::appLocale(),
                                                     TavrinRelativeDate::Style::named);
    // The formatter may give no text for a date, which reads the same as having no date.
    if (!relative) {
        return loc("uninstaller.lastUsed.unknown");
    }
    return loc("uninstaller.lastUsed", *relative);
}

std::string UninstallerScreen::orphansSegmentTitle(std::size_t groups) {
    return loc("uninstaller.mode.orphans", static_cast<std::int64_t>(groups));
}

std::string UninstallerScreen::appSubtitle(const InstalledApp& app) {
    if (!app.version || app.version->empty()) {
        return app.bundleIdentifier;
    }
    // `std::string` has no `+` for a `string_view`, hence the conversion; `+=` in `orphanKinds`
    // takes one directly.
    return *app.version + std::string(kDot) + app.bundleIdentifier;
}

std::string UninstallerScreen::orphanKinds(const OrphanGroup& group) {
    std::vector<std::string> titles;
    for (const AppLeftover& leftover : group.leftovers) {
        titles.push_back(AppLeftoverKinds::localizedTitle(leftover.kind));
    }
    // UTF-8 bytes order as their code points do.
    std::sort(titles.begin(), titles.end());
    // `unique` drops equal neighbours only, so the sort has to come first. Logs, Caches, Logs
    // sorts to Caches, Logs, Logs and ends as "Caches · Logs".
    titles.erase(std::unique(titles.begin(), titles.end()), titles.end());
    std::string line;
    for (const std::string& title : titles) {
        if (!line.empty()) {
            line += kDot;
        }
        line += title;
    }
    return line;
}

std::string UninstallerScreen::displayPath(const std::filesystem::path& path,
                                           const std::filesystem::path& home) {
    return HomeRelativePath::abbreviate(path, home);
}

bool UninstallerScreen::isTicked(const std::vector<std::filesystem::path>& urls,
                                 const std::set<std::filesystem::path>& excluded) {
    return std::none_of(urls.begin(), urls.end(), [&](const auto& url) { return excluded.contains(url); });
}

void UninstallerScreen::toggle(const std::vector<std::filesystem::path>& urls,
                               std::set<std::filesystem::path>& excluded) {
    // A partly excluded row counts as unticked. With two paths and one excluded, the first press
    // clears both from the set, and the next excludes both. Paths of other rows in the set are
    // untouched.
    if (isTicked(urls, excluded)) {
        excluded.insert(urls.begin(), urls.end());
    } else {
        for (const auto& url : urls) {
            excluded.erase(url);
        }
    }
}

UninstallerScreen::Confirmation UninstallerScreen::orphanConfirmation(std::size_t groups,
                                                                      std::int64_t bytes) {
    const auto count = static_cast<std::int64_t>(groups);
    // The count is passed both wrapped in `LocCount` and as a plain argument, ahead of the size.
    return {
        .title = loc("cleaner.confirm.title"),
        .button = loc("cleaner.confirm.action"),
        .message = loc("uninstaller.confirm.orphans", LocCount{count}, count, bytesText(bytes)),
    };
}

UninstallerScreen::Confirmation UninstallerScreen::planConfirmation(UninstallPlan::Action action,
                                                                    std::string title, std::string message) {
    return {
        .title = std::move(title),
        .button = loc(action == UninstallPlan::Action::cleanCache ? "appCache.confirm.action"
                                                                  : "uninstaller.confirm.action"),
        .message = std::move(message),
    };
}

UninstallerScreen::Message UninstallerScreen::messageFor(const UninstallResult& result,
                                                         std::string_view successKey) {
    // A failure outranks everything else, even when something was moved. Just the first one is
    // shown; the second member marks it as a warning.
    if (!result.failures.empty()) {
        return {result.failures.front(), true};
    }
    if (result.summary) {
        return {*result.summary, false};
    }
    return {loc(successKey, bytesText(result.movedBytes)), false};
}

std::string UninstallerScreen::runningWarning(UninstallPlan::Action action) {
    return loc(action == UninstallPlan::Action::uninstall ? "uninstaller.running" : "appCache.running");
}

std::string UninstallerScreen::cacheDetail(const std::vector<std::filesystem::path>& urls,
                                           const std::filesystem::path& home) {
    // One folder is named by its path; any other number, zero included, is given as a count.
    if (urls.size() == 1) {
        return displayPath(urls.front(), home);
    }
    return loc("appCache.folders", static_cast<std::int64_t>(urls.size()));
}
