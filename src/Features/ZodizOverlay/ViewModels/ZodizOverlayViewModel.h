#pragma once

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizClosedStateRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizWingLayout.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AudioMediaServiceProtocol;
class BatteryServiceProtocol;
class CaffeineHardwareServiceProtocol;
class ClipboardMonitorServiceProtocol;
class DisplayManagerProtocol;
class DragDetectorServiceProtocol;
class FileShelfServiceProtocol;
class HoverDetectorServiceProtocol;
class ModuleRegistry;
class PomodoroTimerServiceProtocol;
class QuickLookServiceProtocol;
class SettingsManagerProtocol;
class ShelfSharingServiceProtocol;
class SystemHUDServiceProtocol;
class TavrinContext;
class ZodizNoticeCenterProtocol;
struct TavrinModuleLayout;
struct TavrinSettings;

namespace platform {
class BootTimeScheduler;
class Haptics;
} // namespace platform

// The one state object of the notch: closed, expanded or showing a HUD; how
// large it is; which page it shows; whether it is pinned or was opened by the
// global shortcut. Every decision to open or close the notch, from whatever
// source, ends in one of its operations, and each of those ends by
// recomputing `currentSize`, from which the panel and the hot zones are
// framed.
//
// The core draws nothing, so a change that the views should animate first
// publishes its curve in `transitionMotion` (none: change at once), then the
// values. The curve covers `state`, `currentSize`, `expandedSize`,
// `activePage` and `isBumping`; the rubber band has its own curve in
// `rubberBandMotion`. The flags `isPinned` and `isOpenedByShortcut` are
// never animated.
//
// The model polls nothing: what it learns of the rest of the system reaches
// it through the subscriptions and drag callbacks its constructor installs,
// which end with it. Hover, settings, the active screen, the end of a share
// and changes of closed activity are acted on one turn of the run loop
// later, after the change that caused them; the rest at once.
//
// Main thread only. The services, the run loop and the haptics must outlive
// the model; every published value notifies on each assignment, equal
// values included.
class ZodizOverlayViewModel final : public ZodizOverlayViewModelProtocol {
public:
    // What the model reads and hands on to the notch views.
    struct Services {
        AudioMediaServiceProtocol& audioService;
        BatteryServiceProtocol& batteryService;
        // The HUD service is built on top of the view model, so it joins
        // later through setHUDService.
        SystemHUDServiceProtocol* hudService = nullptr;
        HoverDetectorServiceProtocol& hoverService;
        DragDetectorServiceProtocol& dragDetector;
        FileShelfServiceProtocol& fileShelfService;
        ClipboardMonitorServiceProtocol& clipboardService;
        SettingsManagerProtocol& settingsManager;
        DisplayManagerProtocol& displayManager;
        ShelfSharingServiceProtocol& shelfSharingService;
        QuickLookServiceProtocol& quickLookService;
        PomodoroTimerServiceProtocol& pomodoroService;
        ModuleRegistry& registry;
        ZodizNoticeCenterProtocol& noticeCenter;
        // The core's context: whether a cleanup runs.
        TavrinContext& context;
        CaffeineHardwareServiceProtocol& keepAwake;
        // The boot-time clock the pages keep their notices on; a notch
        // built without one shows no shelf page.
        platform::BootTimeScheduler* bootTimers = nullptr;
    };

    // Closed notch on a screen without a camera housing, and the fallbacks
    // for a hardware notch whose screen is not known.
    static constexpr platform::Size defaultClosedSize{200, 32};
    static constexpr platform::Size defaultExpandedSize{520, 220};
    static constexpr platform::Size defaultHUDSize{320, 48};
    static constexpr double fallbackZodizWidth = ZodizClosedStateRules::kFallbackHousingWidth;
    static constexpr double fallbackZodizHeight = 34;
    // Each wing is this wide, plus one slot per extra piece.
    static constexpr double wingWidth = ZodizClosedStateRules::kWingWidth;
    static constexpr double wingPieceWidth = ZodizClosedStateRules::kWingPieceWidth;
    static constexpr double hudWidthWithZodiz = 320;
    static constexpr double hudHeightBelowZodiz = 46;
    static constexpr platform::Size hudSizeWithoutZodiz{300, 42};
    static constexpr double bumpDuration = 0.17;

    // `reducesMotion` is asked afresh before every animated change; without
    // one, motion is never reduced. Computes no size yet: the first
    // recalculations follow on the next turns of the run loop, from the
    // settings and the active screen.
    ZodizOverlayViewModel(Services services, platform::RunLoop& runLoop, platform::Haptics& haptics,
                          std::function<bool()> reducesMotion);
    ~ZodizOverlayViewModel() override;
    ZodizOverlayViewModel(const ZodizOverlayViewModel&) = delete;
    ZodizOverlayViewModel& operator=(const ZodizOverlayViewModel&) = delete;

    const Services& services() const { return services_; }
    // Its changes are followed from here on. None clears it; the model then
    // works as if no HUD were ever visible.
    void setHUDService(SystemHUDServiceProtocol* hudService);
    // Sent whenever one of the services the model hands on to the views is
    // about to change: now playing, battery, HUD, drags, shelf, clipboard,
    // settings, screens, module registry and notices. The model's own values
    // publish themselves.
    platform::Subject<platform::Signal>& objectWillChange() { return objectWillChange_; }

    // Published state.
    platform::Published<ZodizState>& state() override { return state_; }
    platform::Published<bool>& isPinned() override { return isPinned_; }
    // Stays open without hover until the pointer has been over it.
    platform::Published<bool>& isOpenedByShortcut() { return isOpenedByShortcut_; }
    platform::Published<ZodizPage>& activePage() override { return activePage_; }
    // Mirrors of the tray's sharing and of the preview panel; only the model writes them.
    platform::Published<bool>& isSharingActive() { return isSharingActive_; }
    platform::Published<bool>& isQuickLookActive() { return isQuickLookActive_; }
    platform::Published<double>& rubberBandOffset() override { return rubberBandOffset_; }
    platform::Published<platform::Size>& closedSize() { return closedSize_; }
    platform::Published<platform::Size>& expandedSize() { return expandedSize_; }
    platform::Published<platform::Size>& hudSize() { return hudSize_; }
    platform::Published<platform::Size>& currentSize() override { return currentSize_; }
    // Mirrors of the pomodoro timer; only the model writes them. A running
    // work block (a paused one is not running); any state but idle.
    platform::Published<bool>& isFocusBlockRunning() { return isFocusBlockRunning_; }
    platform::Published<bool>& isPomodoroActive() { return isPomodoroActive_; }
    platform::Published<bool>& isBumping() { return isBumping_; }
    platform::Published<std::optional<TavrinAnimationCurve>>& transitionMotion() { return transitionMotion_; }
    platform::Published<std::optional<TavrinAnimationCurve>>& rubberBandMotion() { return rubberBandMotion_; }

    // The state before the last switch: where a HUD returns to.
    ZodizState previousState() const { return previousState_; }
    bool reducesMotion() const override;
    bool isDraggingFile() const override;

    // Opening and closing.
    void expand() override;
    void close() override;
    void collapse() { close(); }
    void toggleFromShortcut() override;
    void toggleState() override;
    void handleClickOutside() override;
    void togglePin() override;
    void showHUD() override;
    // Leaves the HUD unless a notice holds it.
    void dismissHUD() override;
    // A short bounce of the closed notch; skipped with reduced motion.
    void bump();

    // Size model. Recomputes the expanded and the current size from the
    // state, the settings and the active screen, without animation.
    void recalculateCurrentSize();
    ZodizWingLayout closedWings() const;
    bool hasClosedActivity() const;
    bool wingsEnabled() const;

    // Pages. The visible pages in the user's order: those whose owner module
    // is active in `layout` and that are not hidden in it.
    static std::vector<ZodizPage> pages(const TavrinSettings& settings, const ModuleRegistry& registry,
                                        const TavrinModuleLayout& layout);
    // The same with the registry's current layout.
    static std::vector<ZodizPage> pages(const TavrinSettings& settings, const ModuleRegistry& registry);
    std::vector<ZodizPage> visiblePages() const override;
    // Any page, visible or not.
    void selectPage(ZodizPage page);
    bool goToNextPage() override;
    bool goToPreviousPage() override;
    void applyRubberBand(double offset) override;
    void resetRubberBand() override;

private:
    void setupServiceObservers();
    void forwardWillChange(platform::Subscription subscription);
    // Runs `work` on a later turn of the run loop, unless the model is gone by then.
    void onNextTurn(std::function<void()> work);
    // Guards a callback handed to a service that may outlive the model.
    std::function<void()> whileAlive(void (ZodizOverlayViewModel::*reaction)());
    void hoverChanged(bool hovered);
    void sharingEnded();
    void settingsPublished(const TavrinSettings& settings);
    void noticeVisibilityChanged(bool visible);
    void dragEntered();
    void dragEndedOutside();
    void collapseAfterDragLeaves();

    // Refused while pinned, sharing or previewing.
    void closeNow();
    // Brings the closed width up to date after a change of closed activity,
    // animated; only while closed with wings.
    void refreshClosedWings();
    // After the page list changed: a page that left the list gives way to the
    // first one, at once. An empty list changes nothing.
    void keepActivePage(const std::vector<ZodizPage>& pages);
    // Refreshes Spotify's shuffle and repeat modes when `page` is the music
    // page and Spotify plays.
    void refreshSpotifyModesFor(ZodizPage page);
    void switchTo(ZodizState target, const TavrinAnimationCurve& curve);
    void restoreFromHUD();
    bool keepsExpandedWithoutHover() const;
    bool stepPage(int delta);
    void updateSizes();
    double closedBaseWidth() const;
    double closedWidth() const;
    bool isMusicAvailable() const;
    bool isFocusActive() const;
    bool isCleanupRunning() const;

    Services services_;
    platform::RunLoop& runLoop_;
    platform::Haptics& haptics_;
    std::function<bool()> reducesMotion_;

    platform::Published<ZodizState> state_{ZodizState::closed};
    platform::Published<bool> isPinned_{false};
    platform::Published<bool> isOpenedByShortcut_{false};
    platform::Published<ZodizPage> activePage_{ZodizPage::music};
    // Joins when the tray's sharing service exists; false until then.
    platform::Published<bool> isSharingActive_{false};
    platform::Published<bool> isQuickLookActive_{false};
    platform::Published<double> rubberBandOffset_{0};
    platform::Published<platform::Size> closedSize_{defaultClosedSize};
    platform::Published<platform::Size> expandedSize_{defaultExpandedSize};
    platform::Published<platform::Size> hudSize_{defaultHUDSize};
    platform::Published<platform::Size> currentSize_{defaultClosedSize};
    platform::Published<bool> isFocusBlockRunning_{false};
    // Joins when the pomodoro timer exists; false until then.
    platform::Published<bool> isPomodoroActive_{false};
    platform::Published<bool> isBumping_{false};
    platform::Published<std::optional<TavrinAnimationCurve>> transitionMotion_;
    platform::Published<std::optional<TavrinAnimationCurve>> rubberBandMotion_;

    ZodizState previousState_ = ZodizState::closed;
    // One reset per bump, oldest first; all share one delay, so they fire in order.
    std::deque<platform::Timer> bumpResets_;

    platform::Subject<platform::Signal> objectWillChange_;
    // Pulsed once each time track presence, pomodoro activity, a cleanup or
    // keep-awake turns on or off; the wings follow on the next turn.
    platform::Subject<platform::Signal> closedActivityChanged_;
    // Last in, so the subscriptions end before anything they reach goes.
    platform::SubscriptionSet hudSubscriptions_;
    platform::SubscriptionSet subscriptions_;
    // Work handed to the run loop or to a service holds this weakly and does
    // nothing once the model is gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
