/*
 * Fills one descriptor whose entries are callables the shell runs later, so make() itself touches
 * neither the timer nor the task list. The entries that need both services ask hasEngine() at the
 * moment they run and answer with an empty view when either is not installed; the status line
 * needs the timer alone. The hub page pairs the main view with the options behind one boolean held
 * in the window state.
 */
#include "Features/Focus/Views/FocusModuleDescriptor.h"

#include "Core/Modules/MenuBarStatus.h"
#include "Features/Focus/FocusEngine.h"
#include "Features/Focus/FocusModule.h"
#include "Features/Focus/Hub/Views/FocusHubTile.h"
#include "Features/Focus/Hub/Views/FocusSidebarValue.h"
#include "Features/Focus/Hub/Views/FocusStatusLine.h"
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroView.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/FocusOptionsView.h"
#include "Features/Focus/Views/FocusWindowView.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <memory>

namespace FocusModuleDescriptor {

namespace {

// Guards the shared() calls below: the hub tile, the main tab and the notch page take references
// to both services, so one of them alone is not enough.
bool hasEngine() {
    return PomodoroTimerService::hasShared() && TaskManagerService::hasShared();
}

// Fixes the service type in one place. Only View is named by the caller; Args are deduced, and
// both present uses pass none.
template <class View, class... Args> TavrinAnyView overTimer(Args&&... args) {
    return TavrinWidgetView::over<PomodoroTimerService, View>(std::forward<Args>(args)...);
}

} // namespace

TavrinModuleDescriptor make() {
    using Tab = TavrinHubPage::Tab;
    return {
        .id = TavrinModuleID::focus,
        .makeEngine = [](TavrinEngineContext& context) { return std::make_unique<FocusEngine>(context); },
        .makeModule =
            [](TavrinCore& core) {
                return std::make_shared<FocusModule>(core, FocusModule::Services::live());
            },
        .hubTile =
            [](const TavrinHubTileContext& context) {
                if (!hasEngine()) {
                    return TavrinAnyView();
                }
                return TavrinWidgetView::make(std::make_unique<FocusHubTile>(
                    PomodoroTimerService::shared(), TaskManagerService::shared(), context));
            },
        .sidebarValue = [] { return overTimer<FocusSidebarValue>(); },
        .statusLine = [] { return overTimer<FocusStatusLine>(); },
        // The main view and, behind its options button, the options.
        .hubPage =
            [](const TavrinHubPageContext& hub) {
                // The key false stands for the main view and true for the options. Each tab's
                // builder copies `hub` because it is stored in the page and can run after the
                // reference parameter has gone.
                return TavrinHubPage::over<bool>(
                    TavrinWindowState::shared().focusShowsOptions(),
                    {{false,
                      {"mainWindow.tab.tasks", Tab::Frame::bare,
                       [hub] {
                           // Asked when the tab is built, not when the page is, so the answer fits
                           // that moment.
                           if (!hasEngine()) {
                               return TavrinAnyView();
                           }
                           return TavrinWidgetView::make(std::make_unique<FocusWindowView>(
                               TaskManagerService::shared(), PomodoroTimerService::shared(), hub.bootTimers));
                       }}},
                     {true,
                      {"mainWindow.tab.options", Tab::Frame::optionsColumn,
                       [hub] {
                           // No engine check here: the options work on the settings and the
                           // registry only.
                           return TavrinWidgetView::make(
                               std::make_unique<FocusOptionsView>(hub.settings, hub.registry));
                       }}}},
                    TavrinHubPage::Picker::optionsButton);
            },
        .statusItemLine =
            [](MenuBarStatus& status) {
                // Without a timer the status keeps the focusLine it came with.
                if (!PomodoroTimerService::hasShared()) {
                    return;
                }
                auto& timer = PomodoroTimerService::shared();
                // One copy of the state, so that the idle flag and the title describe the same
                // moment.
                const PomodoroState state = *timer.currentState();
                status.focusLine = MenuBarStatus::makeFocusLine(state.isIdle(), state.localizedTitle(),
                                                                timer.formattedTime());
            },
        .zodizPage =
            [](ZodizPage, const TavrinZodizPageContext& notch) {
                if (!hasEngine()) {
                    return TavrinAnyView();
                }
                // Takes the two values out of `notch` instead of holding on to the context itself.
                // The settings stay a reference, so they must still be alive when the builder
                // runs.
                return TavrinWidgetView::later([&settings = notch.settings,
                                                width = notch.width](QWidget* parent) {
                    return new ZodizPomodoroView(PomodoroTimerService::shared(), TaskManagerService::shared(),
                                                 settings, width, {}, parent);
                });
            },
    };
}

} // namespace FocusModuleDescriptor
