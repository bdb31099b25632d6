#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Architecture/TavrinHubSection.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Platform/AppWindows.h"
#include "Platform/Geometry.h"
#include "Platform/Published.h"
#include "Platform/StatusItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalizationManager;
class ModuleRegistry;
class PermissionManagerProtocol;
class SettingsManagerProtocol;
class TavrinCore;
class ZodizPanelCoordinatorProtocol;
struct TavrinSettings;

namespace platform {
class PointerMonitor;
class RunLoop;
class Screens;
class UserDefaults;
} // namespace platform

// The owner of the status item, its menu and the program's two windows, the
// hub and onboarding. It builds the menu afresh each time it opens and again
// when the language changes, carries out the menu's commands, and decides
// when each window opens, where, whether it is reused and what the
// activation policy is. Main thread only.
class TavrinMenuBarCoordinator final : public SharedInstance<TavrinMenuBarCoordinator> {
public:
    using Section = TavrinHubSection;

    // Everything must outlive the coordinator.
    struct Dependencies {
        ModuleRegistry& registry;
        // Performs the menu's actions.
        TavrinCore& core;
        // The global shortcut's settings, mirrored by the notch toggle.
        SettingsManagerProtocol& settings;
        PermissionManagerProtocol& permissions;
        LocalizationManager& localization;
        ZodizPanelCoordinatorProtocol& panel;
        // The section the hub window shows: the hub's navigation state.
        platform::Published<Section>& hubSection;
        // The run environment's defaults: onboarding flag and terms.
        std::shared_ptr<platform::UserDefaults> defaults;
        // The version text of the menu's header.
        std::function<std::string()> appVersion;
        // The module state the menu shows, taken afresh at each build.
        std::function<MenuBarStatus()> status;
        platform::StatusItem& statusItem;
        platform::AppWindows& windows;
        platform::Screens& screens;
        platform::PointerMonitor& pointer;
        platform::RunLoop& runLoop;
        // Asks the application to quit through its ordinary shutdown.
        std::function<void()> quit;
        // Whether problem reports can be sent (a report endpoint is configured).
        std::function<bool()> hasProblemReportSender;
        // Marks the problem-report form as shown before the hub opens on it.
        std::function<void()> showProblemReportForm;
    };

    // One screen as window placement sees it.
    struct ScreenArea {
        platform::Rect frame;
        // Without the desktop's panels and docks.
        platform::Rect visibleFrame;
    };

    static constexpr double kStatusLogoSize = 18;
    static constexpr double kHeaderLogoSize = 16;
    static constexpr const char* kAccessibleDescription = "Tavrin";

    // Installs the status item with its first menu, then follows the language.
    explicit TavrinMenuBarCoordinator(Dependencies dependencies);
    ~TavrinMenuBarCoordinator();
    TavrinMenuBarCoordinator(const TavrinMenuBarCoordinator&) = delete;
    TavrinMenuBarCoordinator& operator=(const TavrinMenuBarCoordinator&) = delete;

    // --- the menu ---

    // The menu's rows for this moment. Commands call into `target`; with no
    // target the rows carry no commands.
    static std::vector<platform::MenuItem>
    populate(TavrinMenuBarCoordinator* target, const ModuleRegistry& registry, const MenuBarStatus& status,
             const TavrinSettings& settings, std::string_view appVersion, bool hasProblemReportSender);
    // The shortcut the notch toggle shows: the one the global shortcut
    // service registers for the preset, none when off or custom.
    static std::optional<platform::KeyEquivalent> toggleKeyEquivalent(bool enableGlobalShortcut,
                                                                      std::string_view preset);
    // Refills the menu just before it opens.
    void menuNeedsUpdate();

    // --- the menu's commands ---
    void statusItemClicked();
    void toggleCaffeine();
    void lockMac();
    void startFocus();
    void toggleZodiz();
    void quitApp();
    void openHub() { openMainWindow(Section::home); }
    void openCleanerWindow() { openMainWindow(Section::cleaner); }
    void openFocusWindow() { openMainWindow(Section::focus); }
    void openSettingsWindow() { openMainWindow(Section::general); }
    void openOnboardingWindow() { openOnboarding(0); }
    void openProblemReport();

    // --- the windows ---

    // Shows the hub window at a section, creating it on first use and
    // building its content when it has none.
    void openMainWindow(Section section);
    // Fronts the open onboarding window, else the open hub window; false
    // when neither is visible or minimized.
    bool bringOpenWindowForward();
    // The program was started again while running: the open window comes
    // forward, else onboarding while consent is missing, else the hub.
    void reopen();
    // Onboarding at start-up, when consent is missing.
    void checkFirstLaunchOnboarding();
    void openOnboarding(int step);
    // Back to the first-run state, then onboarding.
    void resetOnboardingAndData();
    // The hub window is closing: its content goes, the policy returns to accessory.
    void windowWillClose(platform::AppWindow& window);
    // Centres a window on the screen under the pointer unless it is already there.
    void moveToPointerScreen(platform::AppWindow& window);

    // Where a window of frame `window` goes so that it sits on the screen
    // under `pointer`: centred in that screen's visible frame, shrunk to fit
    // and never enlarged, in whole points. None when it stays where it is
    // (already on that screen, or no screen under the pointer).
    static std::optional<platform::Rect> frameOnPointerScreen(const platform::Rect& window,
                                                              std::optional<platform::Point> pointer,
                                                              const std::vector<ScreenArea>& screens);

    // Onboarding completed and the current terms accepted.
    bool hasConsent() const;
    // The one consent rule: onboarding completed and the current terms
    // accepted; the terms are read only when the first holds.
    static bool hasConsent(const platform::UserDefaults& defaults);

    // --- state, for the shell and tests ---
    platform::AppWindow* mainWindow() const { return mainWindow_.get(); }
    platform::AppWindow* onboardingWindow() const { return onboardingWindow_.get(); }
    bool mainContentLoaded() const { return mainContentLoaded_; }

private:
    void setupStatusItem();
    void constructMenu();
    std::vector<platform::MenuItem> currentMenu();
    void observeLanguage();
    void onboardingCompleted();
    void onboardingClosed();
    void closeOnboardingWindow();
    // Runs `work` later only while this coordinator still exists.
    std::function<void()> whileAlive(std::function<void(TavrinMenuBarCoordinator&)> work);

    Dependencies deps_;
    std::shared_ptr<platform::AppWindow> onboardingWindow_;
    std::shared_ptr<platform::AppWindow> mainWindow_;
    platform::Subscription languageObserver_;
    bool mainContentLoaded_ = false;
    std::shared_ptr<TavrinMenuBarCoordinator*> lifetime_;
};
