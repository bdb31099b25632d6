#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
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

} // namespace

ZodizOverlayViewModel::ZodizOverlayViewModel(Services services, platform::RunLoop& runLoop,
                                             platform::Haptics& haptics, std::function<bool()> reducesMotion)
    : services_(services), runLoop_(runLoop), haptics_(haptics), reducesMotion_(std::move(reducesMotion)) {}

// The pending bump resets are cancelled with their timers.
ZodizOverlayViewModel::~ZodizOverlayViewModel() = default;

bool ZodizOverlayViewModel::reducesMotion() const {
    return reducesMotion_ && reducesMotion_();
}

bool ZodizOverlayViewModel::isDraggingFile() const {
    // Joins when the file-drag detector exists: until then no drag ever runs.
    return false;
}

// MARK: - Opening and closing

void ZodizOverlayViewModel::switchTo(ZodizState target, const TavrinAnimationCurve& curve) {
    transitionMotion_.set(curve);
    previousState_ = state_.get();
    state_.set(target);
    updateSizes();
}

void ZodizOverlayViewModel::expand() {
    // Joins when the clipboard engine exists: one poll of the pasteboard while
    // it is watched, so the clipboard page is current as the notch opens.
    // Joins when the now-playing engine exists: a one-shot snapshot of the
    // player, then Spotify's modes refreshed when the music page is active
    // with a Spotify track.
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
    // Joins when the notice centre exists: while a notice shows, the HUD
    // state stays and the notice's own end restores the notch.
    restoreFromHUD();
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
    const auto& layout = registry.layout();
    const auto owner = ModuleRegistry::owner(pageKey(ZodizPage::music));
    if (owner && !registry.isActive(*owner, layout)) {
        return false;
    }
    if (layout.isPageHidden(pageKey(ZodizPage::music))) {
        return false;
    }
    // Joins when the now-playing engine exists: a loaded track, playing or
    // paused, makes music available. Until then there is none.
    return false;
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
    expandedSize_.set({settings.expandedWidth, settings.expandedHeight});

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
    std::vector<ZodizPage> visible;
    for (const auto page : ZodizPages::allCases) {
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

    // The user's order may name a page by key or, as older versions wrote it,
    // by title; the key wins.
    const auto& order = settings.pageOrder;
    const auto position = [&order](ZodizPage page) {
        for (const auto name : {pageKey(page), rawValue(page)}) {
            const auto found = std::find(order.begin(), order.end(), name);
            if (found != order.end()) {
                return static_cast<int>(found - order.begin());
            }
        }
        return unorderedPagePosition;
    };
    std::stable_sort(visible.begin(), visible.end(),
                     [&position](ZodizPage a, ZodizPage b) { return position(a) < position(b); });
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
    // Joins when the now-playing engine exists: choosing the music page with
    // a Spotify track refreshes Spotify's shuffle and repeat modes, also when
    // the page is already the active one.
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
