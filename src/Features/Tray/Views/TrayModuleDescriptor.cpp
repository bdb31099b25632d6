/*
 * Describes the tray to the module core as a set of functions that build its engine, its module,
 * its hub views and its notch page. make() itself builds none of these; the functions look up the
 * installed services when they are called. overShelf() covers views that need the shelf, and
 * shelfServices() gathers what the file views need besides. Where a needed service is absent, the
 * view comes out empty.
 */
#include "Features/Tray/Views/TrayModuleDescriptor.h"

#include "Core/Architecture/SharedInstance.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"
#include "Features/Tray/Hub/Views/TrayHubTile.h"
#include "Features/Tray/Hub/Views/TraySidebarValue.h"
#include "Features/Tray/Hub/Views/TrayStatusLine.h"
#include "Features/Tray/TrayEngine.h"
#include "Features/Tray/TrayModule.h"
#include "Features/Tray/Views/TrayWindowView.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace TrayModuleDescriptor {

namespace {

// Builds a View whose constructor takes the shelf first and the given arguments after it, so
// overShelf<TrayHubTile>(context) makes a TrayHubTile from the shelf and the context. Without an
// installed shelf the arguments go unused and the view is empty.
template <class View, class... Args> TavrinAnyView overShelf(Args&&... args) {
    if (!FileShelfService::hasShared()) {
        return {};
    }
    return TavrinWidgetView::make(
        std::make_unique<View>(FileShelfService::shared(), std::forward<Args>(args)...));
}

// What the shelf's views do with the files beside showing them; none
// without the installed sharing service.
std::optional<ZodizFileShelfView::Services> shelfServices(QuickLookServiceProtocol& quickLook,
                                                          platform::BootTimeScheduler& timers) {
    using InstalledSharing = SharedInstance<ShelfSharingServiceProtocol>;
    // Asks for the protocol, not for ShelfSharingService, so whatever is installed under the
    // protocol serves the views.
    if (!InstalledSharing::hasShared()) {
        return std::nullopt;
    }
    return ZodizFileShelfView::Services{quickLook, InstalledSharing::shared(), timers,
                                        [](const std::vector<std::filesystem::path>& urls) {
                                            // Looked up at each copy instead of being captured, so
                                            // the services can be gathered with no action service
                                            // installed; copying then does nothing.
                                            if (ShelfActionService::hasShared()) {
                                                ShelfActionService::shared().copyFiles(urls);
                                            }
                                        }};
}

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinWindowState::TrayTab;
    // Designated initialisers must follow the order in which the descriptor declares its fields,
    // so a new entry has to go in at its declared place.
    return {
        .id = TavrinModuleID::tray,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<TrayEngine>(context); },
        // The tray module does not take the core.
        .makeModule = [](TavrinCore&) { return std::make_shared<TrayModule>(); },
        .hubTile = [](const TavrinHubTileContext& context) { return overShelf<TrayHubTile>(context); },
        .sidebarValue = [] { return overShelf<TraySidebarValue>(); },
        .statusLine = [] { return overShelf<TrayStatusLine>(); },
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                // Each tab's builder holds its own copy of the hub context, because it may run
                // after this function has returned and its reference parameter is gone.
                return TavrinHubPage::over<Tab>(
                    TavrinWindowState::shared().trayTab(),
                    {{Tab::files,
                      {"hub.tray.tab.files", TavrinHubPage::Tab::Frame::bare,
                       [hub] {
                           // The files tab needs both the sharing service, tested here, and the
                           // shelf, tested in overShelf(); if either is absent the tab is empty.
                           const auto services = shelfServices(hub.quickLook, hub.bootTimers);
                           return services ? overShelf<TrayWindowView>(*services) : TavrinAnyView();
                       }}},
                     {Tab::options,
                      {"mainWindow.tab.options", TavrinHubPage::Tab::Frame::moduleSettings, [hub] {
                           // Uses nothing but the hub context, so the options can be built without
                           // a shelf or a sharing service.
                           return TavrinWidgetView::make(std::make_unique<ZodizModuleSettingsSection>(
                               hub.settings, hub.registry, hub.workspace, ZodizPage::fileShelf));
                       }}}});
            },
        .statusItemLine = {},
        // A notch built without the clock its notices keep keeps the empty place.
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext& notch) {
                // The timers come as a pointer here, unlike the hub's, and must be tested before
                // they are dereferenced for shelfServices() below.
                if (!FileShelfService::hasShared() || notch.bootTimers == nullptr) {
                    return TavrinAnyView();
                }
                auto services = shelfServices(notch.quickLook, *notch.bootTimers);
                if (!services) {
                    return TavrinAnyView();
                }
                // The view takes its parent in its constructor, so it is made only once a parent
                // is given. The services are captured by value, as the local optional ends with
                // this call.
                return TavrinWidgetView::later([services = *services](QWidget* parent) {
                    return new ZodizFileShelfView(FileShelfService::shared(),
                                                  ZodizFileShelfView::Layout::gallery, services, parent);
                });
            },
    };
}

} // namespace TrayModuleDescriptor
