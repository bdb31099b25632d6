/*
 * Fills in the descriptor through which the shell creates the cleaner's engine, module object and
 * views. The id and the empty status item line are plain values; the other entries are functions
 * the shell calls when it wants that piece, so make() itself builds no engine and no widget. The
 * view factories test that the shared services they need are installed before they touch them, and
 * answer with an empty view otherwise. The hub page ties its four tabs to the cleaner tab kept in
 * TavrinWindowState.
 */
#include "Features/Cleaner/Views/CleanerModuleDescriptor.h"

#include "Features/Cleaner/CleanerEngine.h"
#include "Features/Cleaner/CleanerModule.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapView.h"
#include "Features/Cleaner/Hub/Views/CleanerHubTile.h"
#include "Features/Cleaner/Hub/Views/CleanerSidebarValue.h"
#include "Features/Cleaner/Hub/Views/CleanerStatusLine.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerView.h"
#include "Features/Cleaner/Views/CleanerOptionsView.h"
#include "Features/Cleaner/Views/CleanerWindowView.h"
#include "Features/Cleaner/Views/ZodizCleanerPageView.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace CleanerModuleDescriptor {

namespace {

// Both halves are needed: the views built on this check are handed the service and the summary
// store together, so one without the other counts as not installed.
bool hasEngine() {
    return DiskCleanerService::hasShared() && CleanerScanSummaryStore::hasShared();
}

// Serves any view whose constructor takes the service and the summary store, in that order. The
// check comes before the two shared() calls, so callers need none of their own.
template <class View> TavrinAnyView overEngine() {
    if (!hasEngine()) {
        return {};
    }
    return TavrinWidgetView::make(
        std::make_unique<View>(DiskCleanerService::shared(), CleanerScanSummaryStore::shared()));
}

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinHubPage::Tab;
    using CleanerTab = TavrinWindowState::CleanerTab;
    // Designated initialisers have to follow the order in which the descriptor declares its
    // fields; C++ rejects any other order.
    return {
        .id = TavrinModuleID::cleaner,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<CleanerEngine>(context); },
        .makeModule = [](TavrinCore& core) { return std::make_shared<CleanerModule>(core); },
        .hubTile =
            [](const TavrinHubTileContext& context) {
                // The tile takes the context as a third argument, which overEngine() does not pass
                // on, so the check is repeated here.
                if (!hasEngine()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::make(std::make_unique<CleanerHubTile>(
                    DiskCleanerService::shared(), CleanerScanSummaryStore::shared(), context));
            },
        .sidebarValue = [] { return overEngine<CleanerSidebarValue>(); },
        .statusLine = [] { return overEngine<CleanerStatusLine>(); },
        // The clean, map, uninstall and options tabs.
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                // The current tab lives in the window state, not in the page, so code outside the
                // page can switch tabs by setting it.
                return TavrinHubPage::over<CleanerTab>(
                    TavrinWindowState::shared().cleanerTab(),
                    {{CleanerTab::clean,
                      Tab{"mainWindow.tab.clean", Tab::Frame::bare,
                          [&settings = hub.settings] {
                              if (!hasEngine() || !CleanerPageEnvironment::hasShared()) {
                                  return TavrinAnyView();
                              }
                              return TavrinWidgetView::make(std::make_unique<CleanerWindowView>(
                                  DiskCleanerService::shared(), settings, CleanerPageEnvironment::shared()));
                          }}},
                     {CleanerTab::map,
                      Tab{"diskMap.title", Tab::Frame::bare,
                          [] {
                              // The map needs its own model and the page environment but not the
                              // cleaner service, so it can show while the clean tab is empty.
                              if (!DiskMapModel::hasShared() || !CleanerPageEnvironment::hasShared()) {
                                  return TavrinAnyView();
                              }
                              return TavrinWidgetView::make(std::make_unique<DiskMapView>(
                                  DiskMapModel::shared(), CleanerPageEnvironment::shared(),
                                  [] { TavrinWindowState::shared().cleanerTab().set(CleanerTab::clean); }));
                          }}},
                     {CleanerTab::uninstall,
                      Tab{"mainWindow.section.uninstaller", Tab::Frame::bare,
                          [] {
                              if (!AppUninstallerService::hasShared() ||
                                  !CleanerPageEnvironment::hasShared()) {
                                  return TavrinAnyView();
                              }
                              return TavrinWidgetView::make(std::make_unique<UninstallerView>(
                                  AppUninstallerService::shared(), CleanerPageEnvironment::shared()));
                          }}},
                     {CleanerTab::options,
                      Tab{"mainWindow.tab.options", Tab::Frame::optionsColumn,
                          [&settings = hub.settings, &registry = hub.registry] {
                              // This tab has no empty fallback, since the settings can be edited
                              // without a cleaner. The service goes in as a pointer, null when it
                              // is not installed.
                              return TavrinWidgetView::make(std::make_unique<CleanerOptionsView>(
                                  settings, registry,
                                  DiskCleanerService::hasShared() ? &DiskCleanerService::shared() : nullptr));
                          }}}});
            },
        // The menu shows no line of the cleaner.
        .statusItemLine = {},
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext&) {
                // The check runs when the page is asked for, while the lambda below calls shared()
                // once it is given a parent, so the service must still be installed then.
                if (!DiskCleanerService::hasShared()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::later([](QWidget* parent) {
                    return new ZodizCleanerPageView(DiskCleanerService::shared(), parent);
                });
            },
    };
}

} // namespace CleanerModuleDescriptor
