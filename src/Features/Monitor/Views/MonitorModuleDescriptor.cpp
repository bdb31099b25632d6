/*
 * Gathers the monitor's entry points for the shell in one descriptor of callbacks; make() itself
 * creates no engine, module or view. The tile, sidebar value and status line are built over
 * SystemMonitorService through one helper. The menu line and the notch page instead ask
 * hasShared() themselves before they touch the shared service, so a new callback that calls
 * shared() directly needs the same check.
 */
#include "Features/Monitor/Views/MonitorModuleDescriptor.h"

#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/Monitor/Hub/Views/MonitorHubTile.h"
#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"
#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"
#include "Features/Monitor/MonitorEngine.h"
#include "Features/Monitor/MonitorModule.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Views/MonitorWindowView.h"
#include "Features/Monitor/Views/ZodizPerformanceView.h"
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace MonitorModuleDescriptor {

namespace {

// Fixes the service type in one place, so that callers name just the view and pass its remaining
// arguments on unchanged.
template <class View, class... Args> TavrinAnyView overMonitor(Args&&... args) {
    return TavrinWidgetView::over<SystemMonitorService, View>(std::forward<Args>(args)...);
}

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinWindowState::MonitorTab;
    return {
        .id = TavrinModuleID::monitor,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<MonitorEngine>(context); },
        .makeModule =
            [](TavrinCore& core) {
                return std::make_shared<MonitorModule>(core, MonitorModule::Sensors::live());
            },
        .hubTile = [](const TavrinHubTileContext& context) { return overMonitor<MonitorHubTile>(context); },
        .sidebarValue = [] { return overMonitor<MonitorSidebarValue>(); },
        .statusLine = [] { return overMonitor<MonitorStatusLine>(); },
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                return TavrinHubPage::over<Tab>(
                    TavrinWindowState::shared().monitorTab(),
                    {{Tab::live,
                      {"hub.monitor.tab.live", TavrinHubPage::Tab::Frame::bare,
                       [] { return TavrinWidgetView::make(std::make_unique<MonitorWindowView>()); }}},
                     {Tab::options,
                      {"mainWindow.tab.options", TavrinHubPage::Tab::Frame::moduleSettings, [hub] {
                           // The hub context is captured by copy, since this factory can run after
                           // the page callback has returned and its reference parameter is no
                           // longer valid.
                           return TavrinWidgetView::make(std::make_unique<ZodizModuleSettingsSection>(
                               hub.settings, hub.registry, hub.workspace, ZodizPage::systemMonitor));
                       }}}});
            },
        .statusItemLine =
            [](MenuBarStatus& status) {
                // Leaving early keeps status.monitorLine as the caller had it.
                if (!SystemMonitorService::hasShared()) {
                    return;
                }
                // Takes the current reading once and subscribes to nothing, so the line is as
                // fresh as the latest call of this callback.
                const auto& metrics = SystemMonitorService::shared().metrics().get();
                status.monitorLine =
                    MenuBarStatus::makeMonitorLine(metrics.cpuUsagePercentage, metrics.ramPressurePercentage,
                                                   metrics.diskTotalGB, LocalizationManager::appLocale());
            },
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext& notch) {
                if (!SystemMonitorService::hasShared()) {
                    return TavrinAnyView();
                }
                // Copies just the width, because the widget is built later, when the context may
                // be gone. The shared service is also fetched at that point, so it must still be
                // installed then.
                return TavrinWidgetView::later([width = notch.width](QWidget* parent) {
                    return new ZodizPerformanceView(SystemMonitorService::shared(), width, parent);
                });
            },
    };
}

} // namespace MonitorModuleDescriptor
