/*
 * Wires the hub, the onboarding window and the menu bar to the engines built before them. The two
 * windows receive builder functions rather than finished widgets, so each builder gathers its
 * dependencies when it is called. Control runs both ways: the menu bar coordinator is given the
 * windows, while buttons inside the windows call back into the coordinator. That loop closes only
 * once the whole shell is built, so no builder may run during construction.
 */
#include "App/Root/Shell.h"

#include "App/TavrinModules.h"
#include "Core/Architecture/TavrinBranding.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Features/MainWindow/Views/TavrinMainWindowView.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Onboarding/Views/TavrinOnboardingView.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"

#include <QCoreApplication>

namespace AppRoot {

namespace {

// The hub window's content, built at each opening over the shared state and
// services; its module pages are the modules' own.
QtAppWindows::HubContent hubView(Shell& shell, Foundation& foundation, SystemServices& services,
                                 ModuleCore& modules, platform::Pasteboard& pasteboard) {
    // The closure holds references, not copies, so the shell must stay at one address and the
    // foundation, services, modules and pasteboard must outlive the windows. When it is created,
    // inside the shell's initializer list, `appWindows` and `menuBar` don't exist yet; taking a
    // reference to the shell is fine then, but calling the closure would not be.
    return [&shell, &foundation, &services, &modules, &pasteboard]() -> std::unique_ptr<QWidget> {
        // Whether a global shortcut is installed is asked again at each call. The view gets a null
        // `shortcut` when none is, so that field has to be treated as optional.
        return std::make_unique<TavrinMainWindowView>(TavrinMainWindowView::Dependencies{
            .state = shell.windowState,
            .themeResolver = services.themeResolver,
            .registry = *modules.registry,
            .intro = shell.intro,
            .appName = TavrinBranding::shared().appName(),
            .appVersion = TavrinBranding::shared().appVersion(),
            .monitor = SystemMonitorService::shared(),
            .shelf = FileShelfService::shared(),
            .runLoop = foundation.runLoop,
            .bootTimers = services.bootTimers,
            .open = [&shell](TavrinWindowState::Section section) { shell.menuBar.openMainWindow(section); },
            .activate = [&shell] { shell.appWindows.activate(); },
            .modulePages = [&shell](TavrinModuleID id) -> std::optional<TavrinHubPage> {
                // Two cases give no page: an id without a descriptor, and a descriptor whose
                // `hubPage` is empty. The null test has to come first, since the second one reads
                // through the pointer.
                const auto* module = TavrinModules::descriptor(id);
                if (module == nullptr || !module->hubPage) {
                    return std::nullopt;
                }
                return module->hubPage(shell.hubPageContext);
            },
            .tiles = &TavrinHubTiles::shared(),
            .pageOverride = {},
            .storeHealth = &foundation.storeHealth,
            .settings = &services.settings,
            .displays = &services.displayManager,
            .branding = &services.branding,
            .pasteboard = &pasteboard,
            .localization = &services.localization,
            .shortcut = GlobalShortcutService::hasShared() ? &GlobalShortcutService::shared() : nullptr,
        });
    };
}

// The onboarding window's content: the first-run flow on the registry and
// defaults the coordinator decides consent with. Its hub button opens the
// hub through the coordinator, which is built after the windows.
QtAppWindows::OnboardingContentBuilder onboardingView(std::shared_ptr<platform::UserDefaults> defaults,
                                                      ModuleRegistry& registry, const platform::Clock& clock,
                                                      LocalizationManager& localization) {
    // The closure owns a share of the defaults, which keeps them alive as long as the window can
    // be opened. The registry, clock and localization are plain references and must outlive it.
    return [defaults = std::move(defaults), &registry, &clock,
            &localization](const platform::OnboardingContent& content) -> std::unique_ptr<QWidget> {
        // The starting step and both callbacks come with each call, so one builder serves a first
        // run as well as a later reopening at another step.
        return std::make_unique<TavrinOnboardingView>(
            TavrinOnboardingView::Dependencies{
                .defaults = *defaults, .registry = registry, .clock = clock, .localization = localization},
            content.initialStep, content.onComplete, content.onClose, [] {
                // Looked up at the click, not captured, because this builder is never given the
                // shell. With no coordinator installed the click does nothing.
                if (TavrinMenuBarCoordinator::hasShared()) {
                    TavrinMenuBarCoordinator::shared().openMainWindow(TavrinWindowState::Section::home);
                }
            });
    };
}

} // namespace

// Members are initialized in the order the struct declares them, and several entries depend on it:
// `updates` takes the framework, `appWindows` comes after the page context its builder will lend
// out, and `menuBar` takes the window state's section, the status item and the windows.
// Destruction runs backwards, so the menu bar goes before the windows it drives. Moving a
// declaration in the header changes both orders.
Shell::Shell(Foundation& foundation, SystemServices& services, ModuleCore& modules, Notch& notch,
             platform::Pasteboard& pasteboard)
    : updates(UpdateManagerService::Dependencies{.framework = updateFramework,
                                                 .main = foundation.runLoop,
                                                 .hasBundleIdentifier = services.runsAsApplication,
                                                 .properties = std::nullopt}),
      updatesShared(UpdateManagerService::install(updates)),
      windowStateShared(TavrinWindowState::install(windowState)),
      introShared(HubIntroPresenter::install(intro)), hubPageContext{.registry = *modules.registry,
                                                                     .settings = services.settings,
                                                                     .quickLook = services.quickLookService,
                                                                     .bootTimers = services.bootTimers,
                                                                     .workspace = services.workspace},
      statusItem(services.systemAppearance),
      appWindows(QtAppWindows::Dependencies{
          .native = services.nativeWindows,
          .localization = services.localization,
          .appearance = services.systemAppearance,
          .themeResolver = services.themeResolver,
          .hubContent = hubView(*this, foundation, services, modules, pasteboard),
          .onboardingContent = onboardingView(foundation.environment.userDefaults(), *modules.registry,
                                              foundation.clock, services.localization)}),
      menuBar(TavrinMenuBarCoordinator::Dependencies{
          .registry = *modules.registry,
          .core = modules.core,
          .settings = services.settings,
          .permissions = services.permissionManager,
          .localization = services.localization,
          .panel = notch.panel,
          .hubSection = windowState.section(),
          .defaults = foundation.environment.userDefaults(),
          .appVersion = [] { return TavrinBranding::shared().appVersion(); },
          .status = &TavrinModules::menuBarStatus,
          .statusItem = statusItem,
          .windows = appWindows,
          .screens = services.screens,
          .pointer = services.pointer,
          .runLoop = foundation.runLoop,
          // The ordinary quit: the event loop ends and the shutdown steps run.
          .quit = [] { QCoreApplication::exit(0); },
          // The item is there only while a report server is configured.
          .hasProblemReportSender =
              [] { return ProblemReportModel::hasShared() && ProblemReportModel::shared().hasSender(); },
          .showProblemReportForm = [] { ProblemReportModel::shared().isFormShown().set(true); }}),
      menuBarShared(TavrinMenuBarCoordinator::install(menuBar)) {}

} // namespace AppRoot
