#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"

#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizPageEditor.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/SystemServices/BatteryServiceProtocol.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/QuickLookServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/Clipboard/Services/ClipboardMonitorServiceProtocol.h"
#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/DragDetectorServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/FileShelfServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"
#include "Platform/Haptics.h"
#include "Shared/Models/TavrinSettings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Page changes and the rubber band have curves of their own, apart from the
// notch's opening and closing.
constexpr TavrinAnimationCurve pageChangeCurve = TavrinAnimationCurve::easeInOut(0.22);
constexpr TavrinAnimationCurve rubberBandPullCurve = TavrinAnimationCurve::spring(0.18, 0.86, 0.25);
constexpr TavrinAnimationCurve rubberBandReleaseCurve = TavrinAnimationCurve::spring(0.28, 0.78);

// Passes a value on only when it differs from the last one passed; the first
// always passes.
template <class T> class DropDuplicates final {
public:
    bool passes(const T& value) {
        if (last_ && *last_ == value) {
            return false;
        }
        last_ = value;
        return true;
    }

private:
    std::optional<T> last_;
};

// The same, then skips the first value that passes.
template <class T> class DropDuplicatesThenFirst final {
public:
    bool passes(const T& value) {
        if (!unique_.passes(value)) {
            return false;
        }
        return !std::exchange(first_, false);
    }

private:
    DropDuplicates<T> unique_;
    bool first_ = true;
};

} // namespace

ZodizOverlayViewModel::ZodizOverlayViewModel(Services services, platform::RunLoop& runLoop,
                                             platform::Haptics& haptics, std::function<bool()> reducesMotion)
    : services_(services), runLoop_(runLoop), haptics_(haptics), reducesMotion_(std::move(reducesMotion)) {
    currentSize_.set(closedSize_.get());
    // A HUD service already given is followed like one that joins later.
    auto* hud = std::exchange(services_.hudService, nullptr);
    setupServiceObservers();
    setHUDService(hud);
}

// The pending bump resets are cancelled with their timers, the subscriptions
// end, and work already handed on finds the model gone.
ZodizOverlayViewModel::~ZodizOverlayViewModel() = default;

// MARK: - Service reactions

void ZodizOverlayViewModel::forwardWillChange(platform::Subscription subscription) {
    subscriptions_.add(std::move(subscription));
}

void ZodizOverlayViewModel::onNextTurn(std::function<void()> work) {
    runLoop_.post([alive = std::weak_ptr<int>(lifetime_), work = std::move(work)] {
        if (alive.lock()) {
            work();
        }
    });
}

std::function<void()> ZodizOverlayViewModel::whileAlive(void (ZodizOverlayViewModel::*reaction)()) {
    return [this, alive = std::weak_ptr<int>(lifetime_), reaction] {
        if (alive.lock()) {
            (this->*reaction)();
        }
    };
}

void ZodizOverlayViewModel::setupServiceObservers() {
    auto& s = services_;
    const auto forward = [this](const auto&) { objectWillChange_.send({}); };

    // What the views read of the services they are handed reaches them
    // through the model's own change signal.
    forwardWillChange(s.audioService.objectWillChange().subscribe(forward));
    forwardWillChange(s.batteryService.batteryInfo().subscribeWillChange(forward));
    forwardWillChange(s.dragDetector.objectWillChange().subscribe(forward));
    forwardWillChange(s.fileShelfService.objectWillChange().subscribe(forward));
    forwardWillChange(s.clipboardService.objectWillChange().subscribe(forward));
    forwardWillChange(s.settingsManager.settingsPublisher().subscribeWillChange(forward));
    forwardWillChange(s.displayManager.screens().subscribeWillChange(forward));
    forwardWillChange(s.displayManager.hasHardwareZodiz().subscribeWillChange(forward));
    forwardWillChange(s.displayManager.mainScreenInfo().subscribeWillChange(forward));
    forwardWillChange(s.displayManager.activeScreenInfo().subscribeWillChange(forward));

    // The page order changed: keep the active page among the visible ones.
    subscriptions_.add(s.settingsManager.settingsPublisher().subscribe(
        [this, unique = DropDuplicates<std::vector<ZodizPage>>()](const TavrinSettings& settings) mutable {
            auto list = pages(settings, services_.registry);
            if (unique.passes(list)) {
                keepActivePage(list);
            }
        }));

    forwardWillChange(s.registry.layoutPublisher().subscribeWillChange(forward));
    forwardWillChange(s.registry.runningPublisher().subscribeWillChange(forward));
    forwardWillChange(s.noticeCenter.objectWillChange().subscribe(forward));

    // Closed activity: each source counts only when it turns on or off (a
    // new song is no change), and the wings follow on the next turn.
    subscriptions_.add(
        closedActivityChanged_.subscribe([this](const auto&) { refreshClosedWings(); }, &runLoop_));
    const auto pulseWhenChanged = [this](auto unique) {
        return [this, unique](const auto& value) mutable {
            if (unique.passes(static_cast<bool>(value))) {
                closedActivityChanged_.send({});
            }
        };
    };
    subscriptions_.add(s.audioService.currentTrack().subscribe(
        [pulse = pulseWhenChanged(DropDuplicates<bool>())](const std::optional<TrackInfo>& track) mutable {
            pulse(track.has_value());
        }));
    subscriptions_.add(isPomodoroActive_.subscribe(pulseWhenChanged(DropDuplicates<bool>())));
    subscriptions_.add(s.context.cleanupProgress.subscribe(
        [pulse = pulseWhenChanged(DropDuplicates<bool>())](const std::optional<double>& progress) mutable {
            pulse(progress.has_value());
        }));
    subscriptions_.add(s.keepAwake.isKeepAwakeActive().subscribe(pulseWhenChanged(DropDuplicates<bool>())));
    // The modules register after the notch is built, and a block or a track
    // restored at launch counts only from then on: a change of which modules
    // run or show is a change of the closed activity too.
    const auto registryChanged = [this](const auto&) { closedActivityChanged_.send({}); };
    subscriptions_.add(s.registry.runningPublisher().subscribeChanges(registryChanged));
    subscriptions_.add(s.registry.layoutPublisher().subscribeChanges(registryChanged));

    // A notice already showing as the model starts causes no transition.
    subscriptions_.add(s.noticeCenter.current().subscribe(
        [this, unique = DropDuplicatesThenFirst<bool>()](const std::optional<ZodizNotice>& notice) mutable {
            if (unique.passes(notice.has_value())) {
                noticeVisibilityChanged(notice.has_value());
            }
        }));

    // Hidden pages and switched-off modules.
    subscriptions_.add(s.registry.layoutPublisher().subscribe(
        [this, unique = DropDuplicates<std::vector<ZodizPage>>()](const TavrinModuleLayout& layout) mutable {
            auto list = pages(services_.settingsManager.settings(), services_.registry, layout);
            if (unique.passes(list)) {
                keepActivePage(list);
            }
        }));

    // Only the end of a share counts, and one already running as the model
    // starts is no end. It is acted on once the mirror has caught up.
    subscriptions_.add(s.shelfSharingService.isSharingActive().subscribe(
        [this, unique = DropDuplicatesThenFirst<bool>()](bool sharing) mutable {
            isSharingActive_.set(sharing);
            if (unique.passes(sharing) && !sharing) {
                onNextTurn([this] { sharingEnded(); });
            }
        }));
    subscriptions_.add(
        s.quickLookService.isQuickLookOpen().subscribe([this](bool open) { isQuickLookActive_.set(open); }));
    subscriptions_.add(s.pomodoroService.currentState().subscribe([this](const PomodoroState& state) {
        isFocusBlockRunning_.setIfChanged(state.isWork());
        isPomodoroActive_.setIfChanged(!state.isIdle());
    }));

    // Every record counts, whichever field changed: any of them may change
    // the size.
    subscriptions_.add(s.settingsManager.settingsPublisher().subscribe(
        [this](const TavrinSettings& settings) { settingsPublished(settings); }, &runLoop_));
    subscriptions_.add(s.displayManager.activeScreenInfo().subscribe(
        [this](const auto&) { recalculateCurrentSize(); }, &runLoop_));
    subscriptions_.add(
        s.hoverService.isHovered().subscribe([this](bool hovered) { hoverChanged(hovered); }, &runLoop_));

    s.dragDetector.setOnDragEntersZodizRegion(whileAlive(&ZodizOverlayViewModel::dragEntered));
    s.dragDetector.setOnDragExitsZodizRegion(whileAlive(&ZodizOverlayViewModel::collapseAfterDragLeaves));
    s.dragDetector.setOnDragEndedOutside(whileAlive(&ZodizOverlayViewModel::dragEndedOutside));
}

void ZodizOverlayViewModel::setHUDService(SystemHUDServiceProtocol* hudService) {
    hudSubscriptions_.cancelAll();
    services_.hudService = hudService;
    if (hudService == nullptr) {
        return;
    }
    const auto forward = [this](const auto&) { objectWillChange_.send({}); };
    hudSubscriptions_.add(hudService->activeHUDEvent().subscribeWillChange(forward));
    hudSubscriptions_.add(hudService->currentVolume().subscribeWillChange(forward));
    hudSubscriptions_.add(hudService->currentBrightness().subscribeWillChange(forward));
    hudSubscriptions_.add(hudService->isHUDVisible().subscribeWillChange(forward));
    hudSubscriptions_.add(hudService->isTemporarilyShowingVolumeSlider().subscribeWillChange(forward));
}

void ZodizOverlayViewModel::hoverChanged(bool hovered) {
    if (hovered) {
        // The HUD is left by its own end, not by the pointer.
        if (state_.get() == ZodizState::closed) {
            expand();
        }
        // Once the pointer has been over it, a shortcut-opened notch closes
        // like any other when the pointer leaves.
        if (isOpenedByShortcut_.get()) {
            isOpenedByShortcut_.set(false);
        }
        return;
    }
    // A card dragged out of the shelf leaves the notch on its way: the notch
    // stays under the drag until it ends (then dragEndedOutside decides).
    if (state_.get() == ZodizState::expanded && !isPinned_.get() && !isOpenedByShortcut_.get() &&
        !isSharingActive_.get() && !isQuickLookActive_.get() && !isDraggingFile() &&
        !services_.dragDetector.isDraggingFromShelf()) {
        closeNow();
    }
}

void ZodizOverlayViewModel::sharingEnded() {
    if (state_.get() == ZodizState::expanded && !services_.hoverService.isHovered().get() &&
        !isOpenedByShortcut_.get() && !isDraggingFile()) {
        closeNow();
    }
}

void ZodizOverlayViewModel::settingsPublished(const TavrinSettings& settings) {
    expandedSize_.set(
        {TavrinSettings::expandedWidthRange.usable(settings.expandedWidth), settings.expandedHeight});
    recalculateCurrentSize();
}

void ZodizOverlayViewModel::noticeVisibilityChanged(bool visible) {
    if (visible) {
        // An open notch shows the notice inside, on its page.
        if (state_.get() != ZodizState::expanded) {
            showHUD();
        }
        return;
    }
    // A volume or brightness HUD still showing restores the notch when it ends.
    if (services_.hudService != nullptr && services_.hudService->isHUDVisible().get()) {
        return;
    }
    restoreFromHUD();
}

void ZodizOverlayViewModel::dragEntered() {
    if (state_.get() == ZodizState::closed) {
        // The tray's page even when hidden: the drop has to land somewhere.
        selectPage(ZodizPage::fileShelf);
        expand();
        return;
    }
    if (services_.dragDetector.isDraggingFromShelf() || activePage_.get() == ZodizPage::fileShelf) {
        return;
    }
    const auto list = visiblePages();
    if (std::find(list.begin(), list.end(), ZodizPage::fileShelf) != list.end()) {
        selectPage(ZodizPage::fileShelf);
    }
}

void ZodizOverlayViewModel::dragEndedOutside() {
    // Released over the notch: it stays open.
    if (!services_.hoverService.isHovered().get()) {
        collapseAfterDragLeaves();
    }
}

void ZodizOverlayViewModel::collapseAfterDragLeaves() {
    // The drag itself may still run; one from the shelf's own items never
    // closes the notch it came from.
    if (state_.get() == ZodizState::expanded && !isPinned_.get() && !isOpenedByShortcut_.get() &&
        !isSharingActive_.get() && !isQuickLookActive_.get() &&
        !services_.dragDetector.isDraggingFromShelf()) {
        closeNow();
    }
}

bool ZodizOverlayViewModel::reducesMotion() const {
    return reducesMotion_ && reducesMotion_();
}

bool ZodizOverlayViewModel::isDraggingFile() const {
    return services_.dragDetector.isDraggingFile().get();
}

void ZodizOverlayViewModel::refreshSpotifyModesFor(ZodizPage page) {
    if (page != ZodizPage::music) {
        return;
    }
    auto& audio = services_.audioService;
    const auto& track = audio.currentTrack().get();
    if ((track && track->isSpotify()) ||
        audio.activeBundleIdentifier().get() == TrackInfo::kSpotifyBundleIdentifier) {
        audio.refreshSpotifyPlaybackModes();
    }
}

// MARK: - Opening and closing

void ZodizOverlayViewModel::switchTo(ZodizState target, const TavrinAnimationCurve& curve) {
    transitionMotion_.set(curve);
    previousState_ = state_.get();
    state_.set(target);
    updateSizes();
}

void ZodizOverlayViewModel::expand() {
    // The open notch shows what is current: the clipboard polled once while
    // it is watched, the player read once, Spotify's modes for its page.
    auto& clipboard = services_.clipboardService;
    if (clipboard.isMonitoring()) {
        clipboard.checkClipboard();
    }
    services_.audioService.source().requestSnapshot();
    refreshSpotifyModesFor(activePage_.get());
    switchTo(ZodizState::expanded, TavrinMotion::zodizOpen(reducesMotion()));
}

void ZodizOverlayViewModel::closeNow() {
    if (isPinned_.get() || isSharingActive_.get() || isQuickLookActive_.get()) {
        return;
    }
    isOpenedByShortcut_.set(false);
    switchTo(ZodizState::closed, TavrinMotion::zodizClose(reducesMotion()));
}

void ZodizOverlayViewModel::close() {
    // A drop on the notch would land nowhere if it closed under the pointer.
    if (!isDraggingFile()) {
        closeNow();
    }
}

void ZodizOverlayViewModel::toggleFromShortcut() {
    const auto current = state_.get();
    const bool isOpen = current == ZodizState::expanded ||
                        (current == ZodizState::hud && previousState_ == ZodizState::expanded);
    if (isOpen) {
        // The shortcut is the user's explicit word: it closes past the pin,
        // a share and a preview alike.
        isOpenedByShortcut_.set(false);
        isPinned_.set(false);
        switchTo(ZodizState::closed, TavrinMotion::zodizClose(reducesMotion()));
        return;
    }
    isOpenedByShortcut_.set(true);
    expand();
}

void ZodizOverlayViewModel::toggleState() {
    if (state_.get() == ZodizState::closed) {
        expand();
        return;
    }
    isPinned_.set(false);
    if (!isDraggingFile()) {
        closeNow();
    }
}

void ZodizOverlayViewModel::handleClickOutside() {
    // Only a shortcut-opened notch: one opened by hover closes when the
    // pointer leaves it.
    if (state_.get() == ZodizState::expanded && isOpenedByShortcut_.get() && !isDraggingFile()) {
        closeNow();
    }
}

void ZodizOverlayViewModel::togglePin() {
    isPinned_.set(!isPinned_.get());
}

void ZodizOverlayViewModel::showHUD() {
    transitionMotion_.set(TavrinMotion::zodizOpen(reducesMotion()));
    // A second HUD, or a notice during one, keeps the state from before the first.
    if (state_.get() != ZodizState::hud) {
        previousState_ = state_.get();
    }
    state_.set(ZodizState::hud);
    updateSizes();
}

void ZodizOverlayViewModel::dismissHUD() {
    // While a notice shows the HUD state stays; the notice's own end
    // restores the notch.
    if (!services_.noticeCenter.current().get()) {
        restoreFromHUD();
    }
}

void ZodizOverlayViewModel::restoreFromHUD() {
    if (state_.get() != ZodizState::hud) {
        return;
    }
    auto target = ZodizState::closed;
    if (previousState_ == ZodizState::expanded &&
        (keepsExpandedWithoutHover() || services_.hoverService.isHovered().get())) {
        target = ZodizState::expanded;
    }
    const bool reduce = reducesMotion();
    transitionMotion_.set(target == ZodizState::expanded ? TavrinMotion::zodizOpen(reduce)
                                                         : TavrinMotion::zodizClose(reduce));
    // previousState stays what showHUD stored.
    state_.set(target);
    updateSizes();
}

bool ZodizOverlayViewModel::keepsExpandedWithoutHover() const {
    return isPinned_.get() || isOpenedByShortcut_.get() || isSharingActive_.get() ||
           isQuickLookActive_.get() || isDraggingFile();
}

void ZodizOverlayViewModel::bump() {
    if (state_.get() != ZodizState::closed || reducesMotion()) {
        return;
    }
    transitionMotion_.set(TavrinMotion::zodizBump());
    isBumping_.set(true);
    // Overlapping bumps are not merged: the oldest reset ends the flag.
    bumpResets_.push_back(platform::Timer::after(runLoop_, bumpDuration, [this] {
        // This reset has fired; its token is the oldest one.
        bumpResets_.pop_front();
        transitionMotion_.set(TavrinMotion::zodizBump());
        isBumping_.set(false);
    }));
}

// MARK: - Size model

double ZodizOverlayViewModel::closedBaseWidth() const {
    auto& displays = services_.displayManager;
    if (!displays.hasHardwareZodiz().get()) {
        return closedSize_.get().width;
    }
    const auto& screen = displays.activeScreenInfo().get();
    return screen ? screen->physicalZodizWidth : fallbackZodizWidth;
}

bool ZodizOverlayViewModel::wingsEnabled() const {
    return services_.settingsManager.settings().wingsEnabled(
        services_.displayManager.hasHardwareZodiz().get());
}

bool ZodizOverlayViewModel::isMusicAvailable() const {
    const auto& registry = services_.registry;
    // A loaded track, playing or paused.
    return ZodizOverlayRules::isMusicActive(registry, registry.layout(),
                                            services_.audioService.currentTrack().get().has_value());
}

bool ZodizOverlayViewModel::isFocusActive() const {
    const auto& registry = services_.registry;
    return registry.isVisibleInZodiz(TavrinModuleID::focus, registry.layout()) && isPomodoroActive_.get();
}

bool ZodizOverlayViewModel::isCleanupRunning() const {
    return services_.context.cleanupProgress.get().has_value();
}

bool ZodizOverlayViewModel::hasClosedActivity() const {
    return isMusicAvailable() || isFocusActive() || isCleanupRunning() ||
           services_.keepAwake.isKeepAwakeActive().get();
}

ZodizWingLayout ZodizOverlayViewModel::closedWings() const {
    const bool musicFirst = services_.settingsManager.settings().pomodoroPriorityMode == "music";
    return ZodizWingLayout::make(isMusicAvailable(), isFocusActive(), isCleanupRunning(), musicFirst);
}

double ZodizOverlayViewModel::closedWidth() const {
    double width = closedBaseWidth();
    if (wingsEnabled() && hasClosedActivity()) {
        width += (static_cast<double>(closedWings().extras.size()) * wingPieceWidth + wingWidth) * 2;
    }
    return width;
}

void ZodizOverlayViewModel::updateSizes() {
    auto& displays = services_.displayManager;
    const bool hasZodiz = displays.hasHardwareZodiz().get();
    const auto& screen = displays.activeScreenInfo().get();
    const double zodizHeight = screen ? screen->physicalZodizHeight : fallbackZodizHeight;

    const auto& settings = services_.settingsManager.settings();
    expandedSize_.set(
        {TavrinSettings::expandedWidthRange.usable(settings.expandedWidth), settings.expandedHeight});

    platform::Size size;
    switch (state_.get()) {
    case ZodizState::closed:
        size = {closedWidth(), hasZodiz ? zodizHeight : closedSize_.get().height};
        break;
    case ZodizState::expanded: {
        const auto expanded = expandedSize_.get();
        size = {expanded.width, hasZodiz ? zodizHeight + expanded.height : expanded.height};
        break;
    }
    case ZodizState::hud:
        size = hasZodiz ? platform::Size{hudWidthWithZodiz, zodizHeight + hudHeightBelowZodiz}
                        : hudSizeWithoutZodiz;
        break;
    }
    currentSize_.set(size);
}

void ZodizOverlayViewModel::recalculateCurrentSize() {
    transitionMotion_.set(std::nullopt);
    updateSizes();
}

void ZodizOverlayViewModel::refreshClosedWings() {
    if (state_.get() != ZodizState::closed || !wingsEnabled()) {
        // The next transition or recalculation brings the size up to date.
        return;
    }
    const double target = closedWidth();
    const double current = currentSize_.get().width;
    if (target == current) {
        return;
    }
    const bool reduce = reducesMotion();
    transitionMotion_.set(reduce             ? TavrinMotion::reduced()
                          : target > current ? TavrinMotion::zodizOpen()
                                             : TavrinMotion::zodizClose());
    updateSizes();
}

// MARK: - Pages

std::vector<ZodizPage> ZodizOverlayViewModel::pages(const TavrinSettings& settings,
                                                    const ModuleRegistry& registry,
                                                    const TavrinModuleLayout& layout) {
    // In the user's order as the page editor ranks it, so the notch and the
    // hub's list of pages never disagree.
    std::vector<ZodizPage> visible;
    for (const auto page : ZodizPageEditor::sorted(settings)) {
        const auto key = pageKey(page);
        const auto owner = ModuleRegistry::owner(key);
        if (owner && !registry.isActive(*owner, layout)) {
            continue;
        }
        if (layout.isPageHidden(key)) {
            continue;
        }
        visible.push_back(page);
    }
    return visible;
}

std::vector<ZodizPage> ZodizOverlayViewModel::pages(const TavrinSettings& settings,
                                                    const ModuleRegistry& registry) {
    return pages(settings, registry, registry.layout());
}

std::vector<ZodizPage> ZodizOverlayViewModel::visiblePages() const {
    return pages(services_.settingsManager.settings(), services_.registry);
}

void ZodizOverlayViewModel::selectPage(ZodizPage page) {
    // Also when the page is already the active one.
    refreshSpotifyModesFor(page);
    transitionMotion_.set(reducesMotion() ? std::nullopt : std::optional(pageChangeCurve));
    activePage_.set(page);
    updateSizes();
}

void ZodizOverlayViewModel::keepActivePage(const std::vector<ZodizPage>& pages) {
    if (pages.empty() || std::find(pages.begin(), pages.end(), activePage_.get()) != pages.end()) {
        return;
    }
    transitionMotion_.set(std::nullopt);
    activePage_.set(pages.front());
}

bool ZodizOverlayViewModel::stepPage(int delta) {
    const auto list = visiblePages();
    const auto found = std::find(list.begin(), list.end(), activePage_.get());
    if (found == list.end()) {
        return false;
    }
    const auto index = (found - list.begin()) + delta;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size())) {
        // No wrap-around: the ends are where the rubber band takes over.
        return false;
    }
    selectPage(list[static_cast<std::size_t>(index)]);
    haptics_.perform(platform::HapticPattern::alignment, platform::HapticPerformanceTime::now);
    return true;
}

bool ZodizOverlayViewModel::goToNextPage() {
    return stepPage(1);
}

bool ZodizOverlayViewModel::goToPreviousPage() {
    return stepPage(-1);
}

void ZodizOverlayViewModel::applyRubberBand(double offset) {
    // Decorative: with reduced motion the content does not give way at all.
    if (reducesMotion()) {
        return;
    }
    rubberBandMotion_.set(rubberBandPullCurve);
    rubberBandOffset_.set(offset);
}

void ZodizOverlayViewModel::resetRubberBand() {
    rubberBandMotion_.set(reducesMotion() ? std::nullopt : std::optional(rubberBandReleaseCurve));
    rubberBandOffset_.set(0);
}
