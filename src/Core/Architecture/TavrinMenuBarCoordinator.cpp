/*
 * Runs what the user reaches from the status icon: it builds the menu, carries out its commands,
 * and opens, reuses and closes the hub and onboarding windows. The menu is made by populate() from
 * the current status, settings and module layout, refilled when it is about to open and rebuilt on
 * a language change. Callbacks handed to the status item, windows and run loop check a shared
 * lifetime holder, so a late one does nothing once the coordinator is gone. Consent, kept in user
 * defaults, decides whether reopening with no window open leads to onboarding or the hub.
 */
#include "Core/Architecture/TavrinMenuBarCoordinator.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/Architecture/ZodizPanelCoordinatorProtocol.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/PointerMonitor.h"
#include "Platform/RunLoop.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Shared/Models/LegalAcceptance.h"

#include <cmath>
#include <utility>

using platform::KeyEquivalent;
using platform::MenuImage;
using platform::MenuItem;
using platform::MenuKeyModifier;
using platform::Point;
using platform::Rect;

namespace {

constexpr Rect kOnboardingFrame{0, 0, 660, 580};

// The pointer test of the windowing system: the left and top edges belong to
// the rectangle, the right and bottom ones do not (y grows upwards).
bool mouseInRect(const Point& p, const Rect& r) {
    // On a 1920 by 1080 screen at the origin, (0, 1080) is inside while (1920, 500) and (5, 0) are
    // outside. Two screens side by side therefore never both claim a pointer on their shared edge.
    return p.x >= r.x && p.x < r.x + r.width && p.y > r.y && p.y <= r.y + r.height;
}

MenuItem item(std::string title, std::string symbol, std::function<void()> command) {
    MenuItem row;
    row.title = std::move(title);
    row.image = MenuImage::symbol(std::move(symbol));
    row.command = std::move(command);
    return row;
}

} // namespace

// lifetime_ has to exist before the body runs, because the setup below already hands out callbacks
// made by whileAlive().
TavrinMenuBarCoordinator::TavrinMenuBarCoordinator(Dependencies dependencies)
    : deps_(std::move(dependencies)), lifetime_(std::make_shared<TavrinMenuBarCoordinator*>(this)) {
    setupStatusItem();
    observeLanguage();
    // The quit row's shortcut is promised by the menu; the windows keep it.
    deps_.windows.setQuitCommand(whileAlive([](TavrinMenuBarCoordinator& self) { self.quitApp(); }));
}

// The holder is cleared before anything else, so a callback that fires during the resets below, or
// is still queued on the run loop, finds nothing to call.
TavrinMenuBarCoordinator::~TavrinMenuBarCoordinator() {
    *lifetime_ = nullptr;
    // The status item and the windows may outlive the coordinator; nothing
    // they hold may call back into it.
    deps_.statusItem.setMenuWillOpen({});
    deps_.statusItem.setMenu({});
    deps_.windows.setQuitCommand({});
    if (mainWindow_) {
        mainWindow_->setWillClose({});
        mainWindow_->setSettingsCommand({});
    }
}

// Wraps work so that it runs only while the coordinator lives. The weak pointer covers a holder
// already freed; the null check covers destruction, when the holder still exists but the
// coordinator is being taken apart. Locking keeps the holder alive, not the coordinator, so these
// calls belong on the thread that destroys it.
std::function<void()>
TavrinMenuBarCoordinator::whileAlive(std::function<void(TavrinMenuBarCoordinator&)> work) {
    std::weak_ptr<TavrinMenuBarCoordinator*> weak = lifetime_;
    return [weak, work = std::move(work)] {
        if (auto alive = weak.lock(); alive && *alive != nullptr) {
            work(**alive);
        }
    };
}

// ---------------------------------------------------------------- the menu

void TavrinMenuBarCoordinator::setupStatusItem() {
    if (!deps_.statusItem.available()) {
        // Nothing to click then; starting the program again reaches the hub.
        TavrinLog::ui().notice(
            "No hay bandeja del sistema: el icono de Tavrin no se mostrará hasta que aparezca una; "
            "abre Tavrin de nuevo para ver la ventana principal");
    }
    // Installed even without a tray, so the icon can show up when one appears later.
    deps_.statusItem.install(kStatusLogoSize, kAccessibleDescription);
    deps_.statusItem.setMenuWillOpen(
        whileAlive([](TavrinMenuBarCoordinator& self) { self.menuNeedsUpdate(); }));
    constructMenu();
}

// Callbacks left out of the dependencies mean an empty status, an empty version and no report row.
std::vector<MenuItem> TavrinMenuBarCoordinator::currentMenu() {
    const MenuBarStatus status = deps_.status ? deps_.status() : MenuBarStatus{};
    const std::string version = deps_.appVersion ? deps_.appVersion() : std::string();
    const bool reports = deps_.hasProblemReportSender && deps_.hasProblemReportSender();
    return populate(this, deps_.registry, status, deps_.settings.settings(), version, reports);
}

void TavrinMenuBarCoordinator::constructMenu() {
    deps_.statusItem.setMenu(currentMenu());
}

// Refills the existing menu instead of setting a new one, so the status lines and check marks are
// current when it opens.
void TavrinMenuBarCoordinator::menuNeedsUpdate() {
    deps_.statusItem.refillMenu(currentMenu());
}

// Maps the stored preset name to the keys shown beside the toggle row: cmd_shift_n gives n with
// super and shift. An unknown name, like a disabled shortcut, gives none, so the row appears
// without keys.
std::optional<KeyEquivalent> TavrinMenuBarCoordinator::toggleKeyEquivalent(bool enableGlobalShortcut,
                                                                           std::string_view preset) {
    if (!enableGlobalShortcut) {
        return std::nullopt;
    }
    // The same keys the shortcut service grabs: Option is Alt and Command is
    // Super there, so the menu never promises a shortcut that does not work.
    if (preset == "opt_space") {
        return KeyEquivalent{"space", static_cast<std::uint8_t>(MenuKeyModifier::alt)};
    }
    if (preset == "cmd_shift_n") {
        return KeyEquivalent{"n", MenuKeyModifier::super | MenuKeyModifier::shift};
    }
    if (preset == "opt_n") {
        return KeyEquivalent{"n", static_cast<std::uint8_t>(MenuKeyModifier::alt)};
    }
    if (preset == "ctrl_opt_space") {
        return KeyEquivalent{"space", MenuKeyModifier::control | MenuKeyModifier::alt};
    }
    return std::nullopt;
}

// Builds the whole menu from its arguments, in display order, and reads no coordinator state. With
// a null target the rows come out the same but without commands, so the content can be examined
// without a coordinator.
std::vector<MenuItem>
TavrinMenuBarCoordinator::populate(TavrinMenuBarCoordinator* target, const ModuleRegistry& registry,
                                   const MenuBarStatus& status, const TavrinSettings& settings,
                                   std::string_view appVersion, bool hasProblemReportSender) {
    const auto& layout = registry.layout();
    const auto active = [&](TavrinModuleID id) { return registry.isActive(id, layout); };
    const auto command = [target](void (TavrinMenuBarCoordinator::*member)()) -> std::function<void()> {
        if (target == nullptr) {
            return {};
        }
        return target->whileAlive([member](TavrinMenuBarCoordinator& self) { (self.*member)(); });
    };

    std::vector<MenuItem> menu;

    MenuItem header;
    header.title = "Tavrin \u00B7 v" + std::string(appVersion);
    header.image = MenuImage::brandLogo(kHeaderLogoSize);
    header.enabled = false;
    menu.push_back(std::move(header));

    std::vector<MenuItem> moduleLines;
    if (active(TavrinModuleID::monitor) && status.monitorLine) {
        MenuItem line = item(*status.monitorLine, "gauge.with.dots.needle.50percent", {});
        line.enabled = false;
        moduleLines.push_back(std::move(line));
    }
    // An active focus module yields one row in either case: the status line, which opens the focus
    // window, or an offer to start.
    if (active(TavrinModuleID::focus)) {
        if (status.focusLine) {
            moduleLines.push_back(
                item(*status.focusLine, "timer", command(&TavrinMenuBarCoordinator::openFocusWindow)));
        } else {
            moduleLines.push_back(item(loc("hub.tile.focus.start"), "play.fill",
                                       command(&TavrinMenuBarCoordinator::startFocus)));
        }
    }
    // Keeps two separators from standing next to each other when neither module has a row.
    if (!moduleLines.empty()) {
        menu.push_back(MenuItem::separator());
        for (auto& line : moduleLines) {
            menu.push_back(std::move(line));
        }
    }

    menu.push_back(MenuItem::separator());
    MenuItem caffeine = item(loc("widgets.caffeine.title"), "cup.and.saucer",
                             command(&TavrinMenuBarCoordinator::toggleCaffeine));
    caffeine.checkable = true;
    caffeine.checked = status.caffeineOn;
    caffeine.tooltip = loc("widgets.caffeine.help");
    menu.push_back(std::move(caffeine));
    menu.push_back(item(loc("widgets.lock.title"), "lock", command(&TavrinMenuBarCoordinator::lockMac)));

    menu.push_back(MenuItem::separator());
    menu.push_back(item(loc("menu.openHub"), "square.grid.2x2", command(&TavrinMenuBarCoordinator::openHub)));
    if (active(TavrinModuleID::zodiz)) {
        MenuItem toggle = item(loc("menu.toggle"), "rectangle.topthird.inset.filled",
                               command(&TavrinMenuBarCoordinator::toggleZodiz));
        toggle.keyEquivalent =
            toggleKeyEquivalent(settings.enableGlobalShortcut, settings.globalShortcutPreset);
        menu.push_back(std::move(toggle));
    }
    if (active(TavrinModuleID::cleaner)) {
        menu.push_back(
            item(loc("menu.cleaner"), "sparkles", command(&TavrinMenuBarCoordinator::openCleanerWindow)));
    }
    MenuItem settingsItem =
        item(loc("menu.settings"), "gearshape", command(&TavrinMenuBarCoordinator::openSettingsWindow));
    settingsItem.keyEquivalent = KeyEquivalent{",", static_cast<std::uint8_t>(MenuKeyModifier::control)};
    menu.push_back(std::move(settingsItem));
    menu.push_back(
        item(loc("menu.onboarding"), "hand.wave", command(&TavrinMenuBarCoordinator::openOnboardingWindow)));
    if (hasProblemReportSender) {
        menu.push_back(item(loc("menu.reportProblem"), "exclamationmark.bubble",
                            command(&TavrinMenuBarCoordinator::openProblemReport)));
    }

    menu.push_back(MenuItem::separator());
    MenuItem quit = item(loc("menu.quit"), "power", command(&TavrinMenuBarCoordinator::quitApp));
    quit.keyEquivalent = KeyEquivalent{"q", static_cast<std::uint8_t>(MenuKeyModifier::control)};
    menu.push_back(std::move(quit));
    return menu;
}

void TavrinMenuBarCoordinator::observeLanguage() {
    // Only real changes after start-up count: the first value is the one the
    // menu was just built in.
    auto last = std::make_shared<std::string>(deps_.localization.effectiveLanguage().get());
    // The handler receives the new language as an argument, so it repeats the lifetime check
    // instead of using whileAlive(), whose work gets only the coordinator. `last` is shared so
    // that the handler can change it between calls.
    languageObserver_ = deps_.localization.effectiveLanguage().subscribeChanges(
        [weak = std::weak_ptr<TavrinMenuBarCoordinator*>(lifetime_), last](const std::string& language) {
            if (language == *last) {
                return;
            }
            *last = language;
            auto alive = weak.lock();
            if (!alive || *alive == nullptr) {
                return;
            }
            TavrinMenuBarCoordinator& self = **alive;
            // Row titles are plain strings once made, so a new language needs a new menu and a new
            // window title.
            self.constructMenu();
            if (self.mainWindow_) {
                self.mainWindow_->setTitle(loc("mainWindow.title"));
            }
        });
}

// ------------------------------------------------------------ the commands

void TavrinMenuBarCoordinator::statusItemClicked() {
    deps_.statusItem.performClick();
}

void TavrinMenuBarCoordinator::toggleCaffeine() {
    (void)deps_.core.actions().perform(TavrinAction::toggleCaffeine());
}

void TavrinMenuBarCoordinator::startFocus() {
    (void)deps_.core.actions().perform(TavrinAction::startFocus());
}

void TavrinMenuBarCoordinator::lockMac() {
    // Locking is attempted only with the accessibility permission; otherwise the click opens the
    // preferences for it and nothing is locked.
    if (deps_.permissions.isAccessibilityGranted().get()) {
        (void)deps_.core.actions().perform(TavrinAction::lockMac());
        return;
    }
    deps_.permissions.openAccessibilityPreferences();
}

void TavrinMenuBarCoordinator::toggleZodiz() {
    if (auto* viewModel = deps_.panel.viewModel()) {
        viewModel->toggleState();
    }
}

void TavrinMenuBarCoordinator::quitApp() {
    if (deps_.quit) {
        deps_.quit();
    }
}

void TavrinMenuBarCoordinator::openProblemReport() {
    if (deps_.showProblemReportForm) {
        deps_.showProblemReportForm();
    }
    openMainWindow(Section::about);
}

// ------------------------------------------------------------- the windows

void TavrinMenuBarCoordinator::openMainWindow(Section section) {
    // First, so that a window already open switches page at once.
    deps_.hubSection.set(section);

    // Created once and then reused: closing empties this window but keeps the object and its
    // handlers.
    if (!mainWindow_) {
        mainWindow_ = deps_.windows.createHubWindow(loc("mainWindow.title"));
        platform::AppWindow* window = mainWindow_.get();
        // The raw pointer serves the identity test in windowWillClose(); capturing the owning one
        // would let the window keep itself alive through its own handler.
        mainWindow_->setWillClose(
            whileAlive([window](TavrinMenuBarCoordinator& self) { self.windowWillClose(*window); }));
        mainWindow_->setSettingsCommand(
            whileAlive([](TavrinMenuBarCoordinator& self) { self.openMainWindow(Section::general); }));
        mainWindow_->center();
    }
    // Tracked apart from the window, because windowWillClose() drops the content and leaves the
    // window. The section is already set when the content is built.
    if (!mainContentLoaded_) {
        mainWindow_->setContent();
        mainContentLoaded_ = true;
    }
    // Comes before the window is restored: a minimized one is skipped in there, so this does not
    // move it.
    moveToPointerScreen(*mainWindow_);
    if (mainWindow_->isMinimized()) {
        mainWindow_->deminiaturize();
    }
    // Regular while the hub is open; windowWillClose() puts accessory back.
    deps_.windows.setActivationPolicy(platform::ActivationPolicy::regular);
    mainWindow_->orderFrontRegardless();
    // Activation waits for the next turn so the window is on screen when the
    // desktop is asked to focus it. The title-bar buttons belong to the
    // window manager here and never take the keyboard focus, so nothing has
    // to be taken off them afterwards.
    deps_.runLoop.post(whileAlive([](TavrinMenuBarCoordinator& self) {
        if (!self.mainWindow_) {
            return;
        }
        self.deps_.windows.activate();
        self.mainWindow_->makeKeyAndOrderFront();
    }));
    TavrinLog::ui().info("Ventana principal desplegada (%{public}s)",
                         TavrinHubSections::kRawValues.rawValue(section));
}

// Brings forward one window at most, onboarding before the hub, and tells whether it found one. A
// window counts when visible or minimized, since a closed hub keeps its object and must not be
// mistaken for an open one.
bool TavrinMenuBarCoordinator::bringOpenWindowForward() {
    // The list holds copies of the pointers, so a handler that lets go of a window during these
    // calls does not destroy it.
    for (const auto& candidate : {onboardingWindow_, mainWindow_}) {
        if (!candidate || !(candidate->isVisible() || candidate->isMinimized())) {
            continue;
        }
        if (candidate->isMinimized()) {
            candidate->deminiaturize();
        }
        deps_.windows.activate();
        candidate->makeKeyAndOrderFront();
        return true;
    }
    return false;
}

// An open window wins, so an unfinished onboarding is resumed, not restarted. With none open,
// missing consent leads to onboarding and given consent to the hub's home section.
void TavrinMenuBarCoordinator::reopen() {
    if (bringOpenWindowForward()) {
        TavrinLog::ui().info("Ventana de Tavrin traída al frente");
        return;
    }
    if (!hasConsent()) {
        openOnboarding(0);
    } else {
        openMainWindow(Section::home);
    }
}

bool TavrinMenuBarCoordinator::hasConsent() const {
    return hasConsent(*deps_.defaults);
}

bool TavrinMenuBarCoordinator::hasConsent(const platform::UserDefaults& defaults) {
    // Both are needed: finished onboarding without accepted terms, or the reverse, still counts as
    // no consent.
    return defaults.boolForKey(ModuleRegistry::kOnboardingCompletedKey) &&
           LegalAcceptance::hasAcceptedCurrentTerms(defaults);
}

void TavrinMenuBarCoordinator::checkFirstLaunchOnboarding() {
    if (!hasConsent()) {
        openOnboarding(0);
    }
}

// `step` matters only when the window is created here; one still open is brought forward as it is.
// The panel is hidden in both cases and may return through onboardingCompleted() or
// onboardingClosed().
void TavrinMenuBarCoordinator::openOnboarding(int step) {
    deps_.panel.hidePanel();
    if (!onboardingWindow_) {
        platform::OnboardingContent content;
        content.initialStep = step;
        content.onComplete = whileAlive([](TavrinMenuBarCoordinator& self) { self.onboardingCompleted(); });
        content.onClose = whileAlive([](TavrinMenuBarCoordinator& self) { self.onboardingClosed(); });
        onboardingWindow_ = deps_.windows.createOnboardingWindow(std::move(content));
        onboardingWindow_->setContent();
        onboardingWindow_->setFrame(kOnboardingFrame);
    }
    // Held here: a handler run from inside the calls below may let go of the window.
    const auto window = onboardingWindow_;
    window->center();
    // Centred first; this then changes the frame only if the pointer is on another screen.
    moveToPointerScreen(*window);
    window->orderFrontRegardless();
    window->makeKeyAndOrderFront();
    deps_.windows.activate();
    TavrinLog::ui().info("Ventana de onboarding desplegada");
}

void TavrinMenuBarCoordinator::closeOnboardingWindow() {
    // Forgotten before it closes, so a second handler call finds no window.
    if (auto window = std::exchange(onboardingWindow_, nullptr)) {
        window->close();
    }
}

// The window is closed and forgotten first, then the flag is stored, and only then does the panel
// show. If closing also fires the close handler, that handler finds no window left to close.
void TavrinMenuBarCoordinator::onboardingCompleted() {
    closeOnboardingWindow();
    deps_.defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
    deps_.panel.showPanel();
    if (auto* viewModel = deps_.panel.viewModel()) {
        viewModel->expand();
    }
}

void TavrinMenuBarCoordinator::onboardingClosed() {
    closeOnboardingWindow();
    // A returning user who looked at onboarding again gets the notch back; a
    // new one has not agreed to anything yet.
    if (hasConsent()) {
        deps_.panel.showPanel();
    }
}

// Takes the program back to its state before consent. The keys go first, so hasConsent() is
// already false if the new onboarding is closed unfinished, and the panel then stays hidden. The
// registry is told to hold before onboarding opens.
void TavrinMenuBarCoordinator::resetOnboardingAndData() {
    deps_.defaults->remove(ModuleRegistry::kOnboardingCompletedKey);
    deps_.defaults->remove(LegalAcceptance::kVersionKey);
    deps_.defaults->remove(LegalAcceptance::kDateKey);
    deps_.registry.holdUntilConsent();
    deps_.panel.hidePanel();
    openOnboarding(0);
    TavrinLog::ui().info("Onboarding reiniciado en modo primera instalación");
}

void TavrinMenuBarCoordinator::windowWillClose(platform::AppWindow& window) {
    if (&window != mainWindow_.get()) {
        return;
    }
    // The whole hub view tree goes with its state and subscriptions; the next
    // opening builds it fresh.
    window.removeContent();
    // Makes the next openMainWindow() build the content again; without it the reused window would
    // come up empty.
    mainContentLoaded_ = false;
    deps_.windows.setActivationPolicy(platform::ActivationPolicy::accessory);
    TavrinLog::ui().info("Ventana de Tavrin cerrada; política de activación restaurada a .accessory");
}

// Collects the full and usable area of each screen and leaves the decision to
// frameOnPointerScreen(). A minimized window is left alone, and so is one for which no new frame
// comes back.
void TavrinMenuBarCoordinator::moveToPointerScreen(platform::AppWindow& window) {
    if (window.isMinimized()) {
        return;
    }
    std::vector<ScreenArea> areas;
    for (const auto& screen : deps_.screens.screens()) {
        areas.push_back(
            ScreenArea{screen.frame, deps_.windows.visibleFrame(screen.frame).value_or(screen.frame)});
    }
    if (const auto frame = frameOnPointerScreen(window.frame(), deps_.pointer.location(), areas)) {
        window.setFrame(*frame);
    }
}

// Works out where the window should go to appear on the screen under the pointer, or gives none
// when it should stay: the pointer is unknown, lies on no screen, or is on the window's screen
// already.
std::optional<Rect> TavrinMenuBarCoordinator::frameOnPointerScreen(const Rect& window,
                                                                   std::optional<Point> pointer,
                                                                   const std::vector<ScreenArea>& screens) {
    if (!pointer) {
        return std::nullopt;
    }
    std::optional<std::size_t> pointerScreen;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (mouseInRect(*pointer, screens[i].frame)) {
            pointerScreen = i;
            break;
        }
    }
    if (!pointerScreen) {
        return std::nullopt;
    }
    const Point centre = window.center();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // The window belongs to the screen holding its centre, so one reaching slightly over an
        // edge stays put. If no screen holds the centre, it is moved to the pointer's screen.
        if (screens[i].frame.contains(centre)) {
            if (i == *pointerScreen) {
                return std::nullopt;
            }
            break;
        }
    }
    const Rect& visible = screens[*pointerScreen].visibleFrame;
    // A window larger than the usable area is shrunk to fit it. A 660 by 580 window on a usable
    // area of 1920 by 1040 at (1920, 0) keeps its size and lands at (2550, 230).
    const double width = std::min(visible.width, window.width);
    const double height = std::min(visible.height, window.height);
    // std::round takes halves away from zero, as the placement asks.
    return Rect{std::round(visible.x + visible.width / 2 - width / 2),
                std::round(visible.y + visible.height / 2 - height / 2), std::round(width),
                std::round(height)};
}
