/*
 * Builds the detail panel's content from an `UninstallPlan` in one pass. The header and button are
 * filled first, since every body shows them; then the function returns from the measuring,
 * uninstall or caches branch, and fields that branch doesn't set keep their defaults. Tick state
 * is read from the plan's exclusion sets through `UninstallerScreen`.
 */
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenDetail.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Shared/Utilities/TavrinByteFormat.h"

namespace {

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

} // namespace

UninstallerScreenDetail UninstallerScreenDetail::of(const Inputs& inputs) {
    const UninstallPlan& plan = inputs.plan;
    const InstalledApp& app = plan.app;
    UninstallerScreenDetail detail;
    detail.name = app.name;
    detail.subtitle = UninstallerScreen::appSubtitle(app);
    if (plan.isRunning) {
        detail.runningWarning = UninstallerScreen::runningWarning(plan.action);
    }
    detail.buttonTitle = plan.actionTitle();
    // `totalBytes` must be above zero, so a plan that adds up to nothing leaves the button off.
    detail.buttonEnabled = !inputs.isWorking && !inputs.isMeasuring && plan.totalBytes() > 0;
    // Returns before any rows are made, so no list shows while sizes are still being measured.
    if (inputs.isMeasuring) {
        detail.body = Body::measuring;
        return detail;
    }
    if (plan.action == UninstallPlan::Action::uninstall) {
        detail.body = Body::uninstall;
        detail.appRow = Row{
            .title = loc("uninstaller.appBundle"),
            // The application's own place is shown whole, never with "~".
            .detail = app.url.string(),
            .size = bytesText(app.appBytes),
            .isTicked = !plan.excludedLeftovers.contains(app.url),
            .urls = {app.url},
        };
        // The application's own row stays even then; the text stands in for the leftovers alone.
        if (plan.leftovers.empty()) {
            detail.emptyText = loc("uninstaller.noLeftovers");
        }
        for (const AppLeftover& leftover : plan.leftovers) {
            detail.rows.push_back({
                .title = AppLeftoverKinds::localizedTitle(leftover.kind),
                .detail = UninstallerScreen::displayPath(leftover.url, inputs.home),
                .size = bytesText(leftover.bytes),
                .isTicked = UninstallerScreen::isTicked({leftover.url}, plan.excludedLeftovers),
                .needsReview = leftover.matchedByName,
                .holdsUserData = AppLeftoverKinds::holdsUserData(leftover.kind),
                .urls = {leftover.url},
            });
        }
        detail.showsResetNotice = plan.isReset();
        return detail;
    }
    detail.body = Body::caches;
    if (plan.caches.empty()) {
        detail.emptyText = loc("appCache.none");
        // Leaves `note` and `tip` unset, as there are no cache rows for them to go with.
        return detail;
    }
    detail.note = loc("appCache.info");
    for (UninstallPlan::CacheGroup& group : UninstallPlan::cacheGroups(plan.caches)) {
        detail.rows.push_back({
            .title = group.title,
            .detail = UninstallerScreen::cacheDetail(group.urls, inputs.home),
            .size = bytesText(group.bytes),
            .isTicked = UninstallerScreen::isTicked(group.urls, plan.excludedCaches),
            .urls = std::move(group.urls),
        });
    }
    detail.tip = inputs.cacheTip;
    return detail;
}
