/*
 * Fills in the clipboard's descriptor with closures; engine, module and views are built when the
 * shell calls them, not in make(). Hub tile, sidebar value, status line and the two history tabs
 * go through overService(), which ties them to the history service. The options tab and the notch
 * page are built on their own paths.
 */
#include "Features/Clipboard/Views/ClipboardModuleDescriptor.h"

#include "Features/Clipboard/ClipboardEngine.h"
#include "Features/Clipboard/ClipboardModule.h"
#include "Features/Clipboard/Hub/Views/ClipboardHubTile.h"
#include "Features/Clipboard/Hub/Views/ClipboardSidebarValue.h"
#include "Features/Clipboard/Hub/Views/ClipboardStatusLine.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/Views/ClipboardWindowView.h"
#include "Features/Clipboard/Views/ZodizClipboardView.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace ClipboardModuleDescriptor {

namespace {

// Fixes the service type so that callers name only the view; further arguments are forwarded to
// it.
template <class View, class... Args> TavrinAnyView overService(Args&&... args) {
    return TavrinWidgetView::over<ClipboardMonitorService, View>(std::forward<Args>(args)...);
}

// One view class serves both history tabs, with showsImages choosing between them. The closure
// holds the boot timers by reference, so they must outlive the returned tab.
TavrinHubPage::Tab historyTab(const char* titleKey, bool showsImages, const TavrinHubPageContext& hub) {
    return {titleKey, TavrinHubPage::Tab::Frame::bare, [showsImages, &timers = hub.bootTimers] {
                return overService<ClipboardWindowView>(showsImages, timers);
            }};
}

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinWindowState::ClipboardTab;
    return {
        .id = TavrinModuleID::clipboard,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<ClipboardEngine>(context); },
        // The module watches the installed history service's lists.
        .makeModule = [](TavrinCore& core) { return std::make_shared<ClipboardModule>(core); },
        .hubTile = [](const TavrinHubTileContext& context) { return overService<ClipboardHubTile>(context); },
        .sidebarValue = [] { return overService<ClipboardSidebarValue>(); },
        .statusLine = [] { return overService<ClipboardStatusLine>(); },
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                // The selected tab is held in the shared window state, not in the page.
                return TavrinHubPage::over<Tab>(
                    TavrinWindowState::shared().clipboardTab(),
                    {{Tab::texts, historyTab("clipboard.tab.texts", false, hub)},
                     {Tab::images, historyTab("clipboard.tab.images", true, hub)},
                     {Tab::options,
                      {"mainWindow.tab.options", TavrinHubPage::Tab::Frame::moduleSettings, [hub] {
                           return TavrinWidgetView::make(std::make_unique<ZodizModuleSettingsSection>(
                               hub.settings, hub.registry, hub.workspace, ZodizPage::text));
                       }}}});
            },
        .statusItemLine = {},
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext&) {
                // Checked before shared() is used. The widget closure below calls shared() again
                // when it runs, so the service must still be installed at that point.
                if (!ClipboardMonitorService::hasShared()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::later([](QWidget* parent) {
                    return new ZodizClipboardView(ClipboardMonitorService::shared(), parent);
                });
            },
    };
}

} // namespace ClipboardModuleDescriptor
