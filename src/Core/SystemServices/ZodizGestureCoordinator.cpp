/*
 * Turns scroll events into page changes or volume and brightness steps, and answers whether each
 * event is swallowed. Events arrive through the monitor callback or handleScrollWheel, and handle
 * filters them by window, phase, momentum and size before a scroll view may claim them. The first
 * event left with a dominant axis sets lockedAxis_, and later ones follow that lock into pageSwipe
 * or levelScroll whatever their own direction. The lock, the accumulated travel and the one-page
 * flag belong to one gesture, so resetGestureState clears them together.
 */
#include "Core/SystemServices/ZodizGestureCoordinator.h"

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/SystemServices/DisplayBrightnessServiceProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Core/SystemServices/ZodizPanelSurface.h"
#include "Platform/Clock.h"
#include "Platform/Haptics.h"
#include "Platform/ScrollWheelMonitor.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinished(platform::ScrollPhase phase) {
    return phase == platform::ScrollPhase::ended || phase == platform::ScrollPhase::cancelled;
}

} // namespace

// Monitoring starts only with attach. A null view model is allowed: horizontal swipes then pass
// through, while vertical scrolls still set levels.
ZodizGestureCoordinator::ZodizGestureCoordinator(ZodizOverlayViewModelProtocol* viewModel,
                                                 SystemHUDServiceProtocol& hudService,
                                                 DisplayBrightnessServiceProtocol& brightnessService,
                                                 platform::Haptics& haptics, platform::RunLoop& runLoop,
                                                 const platform::Clock& clock)
    : viewModel_(viewModel), hudService_(hudService), brightnessService_(brightnessService),
      haptics_(haptics), runLoop_(runLoop), clock_(clock) {}

// The monitor callback and the timer callback both capture `this`, so both are cancelled here. The
// view model is not touched.
ZodizGestureCoordinator::~ZodizGestureCoordinator() {
    eventMonitor_.cancel();
    gestureInactivity_.cancel();
}

void ZodizGestureCoordinator::attach(std::shared_ptr<ZodizPanelSurface> panel,
                                     ZodizOverlayViewModelProtocol* viewModel) {
    // Runs before viewModel_ is replaced, so the rubber band is reset on the view model that
    // showed the old gesture.
    detach();
    panel_ = panel;
    if (viewModel != nullptr) {
        viewModel_ = viewModel;
    }
    if (!panel) {
        return;
    }
    // The callback holds the panel weakly; a strong capture would let the subscription keep the
    // panel alive.
    std::weak_ptr<ZodizPanelSurface> weakPanel = panel;
    // The monitor ends with this coordinator (eventMonitor_), so `this` is
    // always alive here; the panel may already be gone.
    eventMonitor_ =
        panel->scrollWheelMonitor().monitorScrollWheel([this, weakPanel](const platform::ScrollEvent& e) {
            const auto current = weakPanel.lock();
            if (!current) {
                return false;
            }
            return handleScrollWheel(e, current.get()) == ScrollEventDisposition::swallow;
        });
}

// panel_ and viewModel_ stay set, so a direct handleScrollWheel call without a window still
// reaches the last panel while it exists.
void ZodizGestureCoordinator::detach() {
    eventMonitor_.cancel();
    resetGestureState();
}

ScrollEventDisposition ZodizGestureCoordinator::handleScrollWheel(const platform::ScrollEvent& event,
                                                                  ZodizPanelSurface* window) {
    if (window != nullptr) {
        return handle(event, *window);
    }
    // Held for the whole event: the page change below may lead to the panel being rebuilt.
    const auto attached = panel_.lock();
    if (!attached) {
        return ScrollEventDisposition::passThrough;
    }
    return handle(event, *attached);
}

ScrollEventDisposition ZodizGestureCoordinator::handle(const platform::ScrollEvent& event,
                                                       ZodizPanelSurface& panel) {
    using platform::ScrollPhase;
    // A window ID of 0 means the event names no window, and it is accepted; an event naming
    // another window leaves the gesture untouched.
    if (event.windowID != 0 && event.windowID != panel.scrollWheelMonitor().windowID()) {
        return ScrollEventDisposition::passThrough;
    }
    // Tested before the noise filter, because an ending event with zero deltas must still release
    // the lock.
    if (isFinished(event.phase)) {
        resetGestureState();
        return ScrollEventDisposition::passThrough;
    }
    if (event.momentumPhase != ScrollPhase::none) {
        // This reset also clears the lock, so the last momentum event leaves through the axis
        // check below.
        if (isFinished(event.momentumPhase)) {
            resetGestureState();
        } else if (viewModel_ != nullptr && viewModel_->rubberBandOffset().get() != 0) {
            viewModel_->resetRubberBand();
        }
        // Coasting after a swipe must not page on; coasting after a volume
        // scroll keeps adjusting, as the finger's motion would have.
        if (lockedAxis_.get() != GestureAxis::vertical) {
            return ScrollEventDisposition::passThrough;
        }
    }

    const double factor = event.hasPreciseScrollingDeltas ? 1 : wheelDeltaFactor;
    const double dx = event.scrollingDeltaX * factor;
    const double dy = event.scrollingDeltaY * factor;
    // Ignored events neither add travel nor restart the timer, so a trickle of tiny deltas cannot
    // keep a gesture alive. Past this point at least one delta is nonzero, which the axis
    // comparison needs: with both at zero it would lock to vertical.
    if (std::abs(dx) < noiseThreshold && std::abs(dy) < noiseThreshold) {
        return ScrollEventDisposition::passThrough;
    }

    // Wheels send no ended phase; the gesture ends when the events stop.
    restartInactivityTimer();

    // Checked on every significant event, not just the first: if the pointer moves onto a list in
    // mid-gesture, the gesture ends and the list gets the event.
    if (shouldYieldToScrollView(event, panel)) {
        if (isGestureActive_.get()) {
            resetGestureState();
        }
        return ScrollEventDisposition::passThrough;
    }

    if (!lockedAxis_.get()) {
        // Vertical first: a diagonal flick that favours neither axis enough waits for the next event.
        if (std::abs(dy) >= axisDominanceFactor * std::abs(dx)) {
            lockedAxis_.set(GestureAxis::vertical);
            isGestureActive_.set(true);
            // Chosen once per gesture: releasing Option or moving the pointer later does not
            // switch between volume and brightness.
            lockedVerticalMode_.set(verticalMode(event, panel));
            haptics_.perform(platform::HapticPattern::alignment, platform::HapticPerformanceTime::standard);
        } else if (std::abs(dx) >= axisDominanceFactor * std::abs(dy)) {
            lockedAxis_.set(GestureAxis::horizontal);
            isGestureActive_.set(true);
        } else {
            return ScrollEventDisposition::passThrough;
        }
    }

    if (lockedAxis_.get() == GestureAxis::horizontal) {
        return pageSwipe(dx);
    }
    return levelScroll(dy);
}

// Gives the pointer relative to the panel's bottom left corner. An event with a window ID already
// carries window coordinates; one without is taken as global, so a location x of 650 over a panel
// starting at 600 becomes 50.
platform::Point ZodizGestureCoordinator::pointerInPanel(const platform::ScrollEvent& event,
                                                        ZodizPanelSurface& panel) const {
    if (event.windowID != 0) {
        return event.location;
    }
    const platform::Rect frame = panel.frame();
    return {event.location.x - frame.minX(), event.location.y - frame.minY()};
}

bool ZodizGestureCoordinator::shouldYieldToScrollView(const platform::ScrollEvent& event,
                                                      ZodizPanelSurface& panel) const {
    if (viewModel_ == nullptr || viewModel_->state().get() != ZodizState::expanded) {
        return false;
    }
    const platform::Point point = pointerInPanel(event, panel);
    // The header strip pages and sets levels even above a list.
    if (point.y > panel.frame().height - topStripHeight) {
        return false;
    }
    if (event.isOverScrollableView) {
        return true;
    }
    // These pages scroll their lists by themselves.
    const ZodizPage page = viewModel_->activePage().get();
    return page == ZodizPage::fileShelf || page == ZodizPage::text;
}

ZodizGestureCoordinator::VerticalGestureMode
ZodizGestureCoordinator::verticalMode(const platform::ScrollEvent& event, ZodizPanelSurface& panel) const {
    using platform::KeyModifier;
    if (platform::hasModifier(event.keyboardModifierFlags, KeyModifier::option) ||
        platform::hasModifier(event.modifierFlags, KeyModifier::option)) {
        return VerticalGestureMode::brightness;
    }
    const double x = pointerInPanel(event, panel).x;
    // The panel reaches one shadow margin (44 points) left of the notch.
    if (viewModel_ != nullptr) {
        // While the notch is not closed, the pointer position plays no part and only Option
        // selects brightness. For a closed notch 200 points wide the split lies at 0.66 * 200 + 44
        // = 176.
        if (viewModel_->state().get() == ZodizState::closed &&
            x > brightnessSplit * viewModel_->currentSize().get().width + 44) {
            return VerticalGestureMode::brightness;
        }
    } else if (x > brightnessSplit * panel.frame().width + 44) {
        return VerticalGestureMode::brightness;
    }
    return VerticalGestureMode::volume;
}

// Adds up the travel of the gesture and pages once it passes the threshold. Deltas of -15, -15 and
// -10 reach -40, beyond -38, and go to the next page; exactly -38 does not.
ScrollEventDisposition ZodizGestureCoordinator::pageSwipe(double dx) {
    if (viewModel_ == nullptr || viewModel_->state().get() != ZodizState::expanded) {
        return ScrollEventDisposition::passThrough;
    }
    accumulatedDeltaX_ += dx;
    // One page per gesture, however long the swipe goes on.
    if (hasTriggeredPageChangeInCurrentGesture_) {
        return ScrollEventDisposition::swallow;
    }
    const auto pages = viewModel_->visiblePages();
    const auto found = std::find(pages.begin(), pages.end(), viewModel_->activePage().get());
    // The active page may be absent from the visible ones; it then has no neighbours to go to, and
    // the event is still swallowed.
    if (found == pages.end()) {
        return ScrollEventDisposition::swallow;
    }
    const auto position = static_cast<std::size_t>(found - pages.begin());
    const bool isFirst = position == 0;
    const bool isLast = position + 1 >= pages.size();
    const double travel = accumulatedDeltaX_;

    if (travel < -swipePageThreshold) {
        // At an edge the travel is kept and the page flag stays unset, so the pull goes on
        // growing. Reversing must first undo that travel: from -50, a change to the previous page
        // takes more than 88 points to the right.
        if (isLast) {
            pull(travel);
            playLimitHaptic();
        } else {
            viewModel_->goToNextPage();
            hasTriggeredPageChangeInCurrentGesture_ = true;
            accumulatedDeltaX_ = 0;
            viewModel_->resetRubberBand();
        }
    } else if (travel > swipePageThreshold) {
        if (isFirst) {
            pull(travel);
            playLimitHaptic();
        } else {
            viewModel_->goToPreviousPage();
            hasTriggeredPageChangeInCurrentGesture_ = true;
            accumulatedDeltaX_ = 0;
            viewModel_->resetRubberBand();
        }
    } else if (!isFirst) {
        // Only the edge pages pull, and only outwards; a single page (first
        // and last at once) pulls only to the right.
        if (isLast && travel < 0) {
            pull(travel);
        } else {
            settleRubberBand();
        }
    } else if (travel > 0) {
        pull(travel);
    } else {
        settleRubberBand();
    }
    return ScrollEventDisposition::swallow;
}

// Adds the scaled delta to the current level and clamps the result to 0...1. One wheel line counts
// as 7 points, a step of 0.035.
ScrollEventDisposition ZodizGestureCoordinator::levelScroll(double dy) {
    const bool brightness = lockedVerticalMode_.get() == VerticalGestureMode::brightness;
    const float change = static_cast<float>(dy) * (brightness ? brightnessSensitivity : volumeSensitivity);
    const float current =
        brightness ? brightnessService_.currentBrightness().get() : hudService_.currentVolume().get();
    const float next = std::max(std::min(current + change, 1.0F), 0.0F);
    // Felt only on arrival at a limit: 0.98 plus 0.05 is clamped to 1 and bumps, but pushing on at
    // 1 changes nothing and stays silent.
    if (next != current && (next == 0.0F || next == 1.0F)) {
        playLimitHaptic();
    }
    if (brightness) {
        hudService_.setSystemBrightness(next);
    } else {
        hudService_.setSystemVolume(next);
    }
    return ScrollEventDisposition::swallow;
}

// The result keeps the sign of the travel. 20 points give 9 * (1 - 1 / 2) = 4.5, and 38 points
// about 5.9, so each further point adds less.
double ZodizGestureCoordinator::rubberBandOffset(double travel) {
    const double magnitude =
        maxRubberBandOffset * (1 - 1 / (std::abs(travel) * rubberBandCoefficient / maxRubberBandOffset + 1));
    return travel < 0 ? -magnitude : magnitude;
}

// With reduced motion the offset is left out, but the callers still play the limit haptic.
void ZodizGestureCoordinator::pull(double travel) {
    if (viewModel_ == nullptr || viewModel_->reducesMotion()) {
        return;
    }
    viewModel_->applyRubberBand(rubberBandOffset(travel));
}

void ZodizGestureCoordinator::settleRubberBand() {
    if (viewModel_ != nullptr && viewModel_->rubberBandOffset().get() != 0) {
        viewModel_->resetRubberBand();
    }
}

// Paging and level limits share this one timestamp, and a gesture reset does not clear it, so the
// spacing also holds across gestures. It starts at minus infinity, which lets the first bump
// through.
void ZodizGestureCoordinator::playLimitHaptic() {
    const double now = clock_.monotonic();
    if (now - lastLimitHapticTime_ <= limitHapticInterval) {
        return;
    }
    lastLimitHapticTime_ = now;
    haptics_.perform(platform::HapticPattern::levelChange, platform::HapticPerformanceTime::now);
}

// Storing the new timer over the old one makes the timeout count from the latest significant
// event.
void ZodizGestureCoordinator::restartInactivityTimer() {
    gestureInactivity_ = platform::Timer::after(runLoop_, inactivityTimeout, [this] { resetGestureState(); });
}

// Can be called with no gesture under way: the fields just return to their idle values. The view
// model's rubber band is reset too, so a pulled page does not stay displaced when a gesture stops
// halfway.
void ZodizGestureCoordinator::resetGestureState() {
    gestureInactivity_.cancel();
    isGestureActive_.set(false);
    lockedAxis_.set(std::nullopt);
    lockedVerticalMode_.set(std::nullopt);
    accumulatedDeltaX_ = 0;
    hasTriggeredPageChangeInCurrentGesture_ = false;
    if (viewModel_ != nullptr) {
        viewModel_->resetRubberBand();
    }
}
