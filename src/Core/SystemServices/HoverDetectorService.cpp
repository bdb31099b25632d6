#include "Core/SystemServices/HoverDetectorService.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Platform/PointerMonitor.h"
#include "Platform/UserDefaults.h"

HoverDetectorService::HoverDetectorService(std::weak_ptr<ZodizHotZoneProviding> zoneProvider,
                                           platform::PointerMonitor& pointer, platform::RunLoop& runLoop,
                                           const TavrinEnvironment& environment)
    : zoneProvider_(std::move(zoneProvider)), pointer_(pointer), runLoop_(runLoop),
      defaults_(environment.userDefaults()) {
    reloadOnboarding();
    startMonitoring();
    subscriptions_.add(isDraggingSlider_.subscribeChanges([this](bool dragging) {
        if (dragging) {
            collapse_.cancel();
        } else {
            hearNextMove();
        }
    }));
    if (defaults_) {
        // Defaults may change on any thread; the flag is read again on the main loop.
        std::weak_ptr<bool> alive = alive_;
        subscriptions_.add(defaults_->observeChanges([this, alive](const std::string&) {
            runLoop_.post([this, alive] {
                if (alive.lock()) {
                    reloadOnboarding();
                }
            });
        }));
    }
}

HoverDetectorService::~HoverDetectorService() {
    stopMonitoring();
}

void HoverDetectorService::releaseDraggingSlider(double seconds) {
    std::erase_if(sliderReleases_, [](const platform::Timer& timer) { return !timer.isScheduled(); });
    sliderReleases_.push_back(
        platform::Timer::after(runLoop_, seconds, [this] { isDraggingSlider_.set(false); }));
}

void HoverDetectorService::startMonitoring() {
    if (monitor_.isActive()) {
        return;
    }
    monitor_ = pointer_.watchZone([this](platform::Point p, bool inside) { pointerMoved(p, inside); });
    // A new watch has no zone.
    zone_.reset();
    updateWatchedZone();
}

void HoverDetectorService::stopMonitoring() {
    monitor_.cancel();
}

void HoverDetectorService::zoneFactsChanged() {
    if (monitor_.isActive()) {
        updateWatchedZone();
    }
}

void HoverDetectorService::reloadOnboarding() {
    const bool completed = defaults_ && defaults_->boolForKey(kOnboardingKey);
    if (completed && !hasCompletedOnboarding_) {
        hearNextMove();
    }
    hasCompletedOnboarding_ = completed;
}

void HoverDetectorService::hearNextMove() {
    // A watch tells the first move after a change of zone whichever side it
    // is on; so a pointer resting in the zone is heard without leaving it.
    if (monitor_.isActive() && zone_) {
        monitor_.setZone(std::nullopt);
        monitor_.setZone(zone_);
    }
}

bool HoverDetectorService::updateWatchedZone() {
    const auto zone = watchedZone();
    if (zone == zone_) {
        return false;
    }
    zone_ = zone;
    monitor_.setZone(zone);
    return true;
}

std::optional<platform::Rect> HoverDetectorService::watchedZone() {
    const auto provider = zoneProvider_.lock();
    if (!provider) {
        return platform::Rect{};
    }
    const platform::Rect screenFrame = provider->activeScreenFrame();
    if (screenFrame == platform::Rect{}) {
        return platform::Rect{};
    }
    if (provider->currentZodizState() != ZodizState::closed) {
        return std::nullopt;
    }
    const platform::Size closedSize = provider->closedZodizSize();
    if (!(screenFrame == lastScreenFrame_) || !(closedSize == lastClosedSize_)) {
        lastScreenFrame_ = screenFrame;
        lastClosedSize_ = closedSize;
        cachedClosedHoverZone_ = computeClosedHoverZone(screenFrame, closedSize);
    }
    return cachedClosedHoverZone_;
}

void HoverDetectorService::pointerMoved(platform::Point location, bool inside) {
    // The facts changed since the zone was set and no word came yet: this
    // move is judged against them, and the next one against the new zone.
    if (updateWatchedZone()) {
        inside = zone_ && zone_->contains(location);
    }
    checkLocation(zone_ ? inside : isInsideExpandedZone(location));
}

void HoverDetectorService::checkLocation(bool inside) {
    if (isDraggingSlider_.get() || !hasCompletedOnboarding_) {
        return;
    }
    if (inside) {
        collapse_.cancel();
        toldAwayWhileOpen_ = false;
        if (!isHovered_.get()) {
            isHovered_.set(true);
        }
        return;
    }
    // A notch that opened with the pointer elsewhere (at the end of
    // onboarding, by the shortcut, for a drag) hears once, as if the pointer
    // had left it, that the pointer moves away from it; whether that closes
    // it is the notch's business. Each opening is told once.
    const bool expanded = isExpanded();
    if (!expanded) {
        toldAwayWhileOpen_ = false;
    }
    const bool awayFromOpen = expanded && !isHovered_.get() && !toldAwayWhileOpen_;
    // The delay counts from the first move outside: later moves outside do not
    // push it back, a move back inside cancels it.
    if ((isHovered_.get() || awayFromOpen) && !collapse_.isScheduled()) {
        collapse_ = platform::Timer::after(runLoop_, collapseDelay_, [this] {
            toldAwayWhileOpen_ = isExpanded();
            isHovered_.set(false);
        });
    }
}

bool HoverDetectorService::isExpanded() const {
    const auto provider = zoneProvider_.lock();
    return provider && provider->currentZodizState() == ZodizState::expanded;
}

bool HoverDetectorService::isInsideExpandedZone(platform::Point location) {
    const auto provider = zoneProvider_.lock();
    if (!provider) {
        return false;
    }
    const auto panelFrame = provider->currentPanelFrame();
    if (!panelFrame) {
        return false;
    }
    const ZodizState state = provider->currentZodizState();
    if (!(*panelFrame == lastWindowFrame_) || state != lastZodizState_) {
        lastWindowFrame_ = *panelFrame;
        lastZodizState_ = state;
        cachedExpandedHoverZone_ = computeExpandedHoverZone(*panelFrame);
    }
    return cachedExpandedHoverZone_.contains(location);
}

platform::Rect HoverDetectorService::computeClosedHoverZone(platform::Rect screenFrame,
                                                            platform::Size zodizSize) {
    if (screenFrame == platform::Rect{}) {
        return {};
    }
    const double width = zodizSize.width + 8;
    return {screenFrame.minX() + (screenFrame.width - width) / 2,
            screenFrame.minY() + screenFrame.height - (zodizSize.height + 4), width, zodizSize.height + 6};
}

platform::Rect HoverDetectorService::computeExpandedHoverZone(platform::Rect windowFrame) {
    if (windowFrame == platform::Rect{}) {
        return {};
    }
    return {windowFrame.minX() + 40, windowFrame.minY() + 40, windowFrame.width - 80,
            windowFrame.height + 10};
}
