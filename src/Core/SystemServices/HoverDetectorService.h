#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/ZodizHotZoneProviding.h"
#include "Platform/Geometry.h"
#include "Platform/PointerMonitor.h"
#include "Platform/RunLoop.h"

#include <memory>
#include <optional>
#include <vector>

class TavrinEnvironment;

namespace platform {
class UserDefaults;
} // namespace platform

// Tests the pointer's moves on the desktop against the notch's hot zone: a
// small zone around the closed notch, a larger one around the open panel.
// Entering sets `isHovered` at once; leaving clears it only after
// `collapseDelay`, so brushing past the edge does not close the notch. An
// open notch the pointer never came over is told the same once, after the
// pointer's first move outside. Nothing
// changes before onboarding is completed, nor while a notch slider is dragged.
//
// While the notch is closed the pointer monitor watches the closed zone and
// tells only the moves that cross its edge, so a pointer elsewhere costs the
// program nothing; open or showing the HUD, the notch is under the pointer
// anyway and every move is told. The zone is set afresh whenever a told move
// finds the facts changed, and on `zoneFactsChanged`.
//
// Monitoring starts with the service. Main thread only; the pointer monitor and
// the run loop must outlive it. The zone provider is held weakly.
class HoverDetectorService final : public HoverDetectorServiceProtocol,
                                   public SharedInstance<HoverDetectorService> {
public:
    static constexpr const char* kOnboardingKey = "hasCompletedOnboarding";
    static constexpr platform::Size fallbackClosedSize = ZodizHotZoneProviding::fallbackClosedSize;

    HoverDetectorService(std::weak_ptr<ZodizHotZoneProviding> zoneProvider, platform::PointerMonitor& pointer,
                         platform::RunLoop& runLoop, const TavrinEnvironment& environment);
    ~HoverDetectorService() override;
    HoverDetectorService(const HoverDetectorService&) = delete;
    HoverDetectorService& operator=(const HoverDetectorService&) = delete;

    platform::Published<bool>& isHovered() override { return isHovered_; }
    void startMonitoring() override;
    // Stops watching the pointer; a pending collapse and `isHovered` stay as they are.
    void stopMonitoring() override;
    bool isMonitoring() const { return monitor_.isActive(); }
    // The facts the zone is derived from (the notch's state, its closed
    // size, the active screen) may have changed: watched afresh if so. Told
    // by whoever publishes them, since the pointer may not move meanwhile.
    void zoneFactsChanged();

    // Set by a notch slider while it is dragged. Becoming true cancels a
    // pending collapse; becoming false changes nothing until the next move.
    platform::Published<bool>& isDraggingSlider() override { return isDraggingSlider_; }
    void releaseDraggingSlider(double seconds) override;

    double collapseDelay() const { return collapseDelay_; }
    void setCollapseDelay(double seconds) { collapseDelay_ = seconds; }
    bool hasCompletedOnboarding() const { return hasCompletedOnboarding_; }

    // The closed notch's rectangle at the top centre of the screen, grown by 4
    // points to the sides and below and reaching 2 points above the top edge.
    static platform::Rect computeClosedHoverZone(platform::Rect screenFrame, platform::Size zodizSize);
    // The open notch inside its panel, grown by 4 points to the sides and below
    // and reaching 50 points above the panel's top edge.
    static platform::Rect computeExpandedHoverZone(platform::Rect windowFrame);

private:
    void pointerMoved(platform::Point location, bool inside);
    void checkLocation(bool inside);
    // What the pointer monitor watches: the closed zone, the zero rectangle
    // (outside everywhere) without geometry, none while the notch is open.
    std::optional<platform::Rect> watchedZone();
    // Sets it unless it is the one watched; whether it changed.
    bool updateWatchedZone();
    bool isInsideExpandedZone(platform::Point location);
    bool isExpanded() const;
    void reloadOnboarding();
    // The moves told lately counted for nothing (a slider was dragged,
    // onboarding was not done): the next one is told whichever side it is on.
    void hearNextMove();

    std::weak_ptr<ZodizHotZoneProviding> zoneProvider_;
    platform::PointerMonitor& pointer_;
    platform::RunLoop& runLoop_;
    std::shared_ptr<platform::UserDefaults> defaults_;

    platform::Published<bool> isHovered_{false};
    platform::Published<bool> isDraggingSlider_{false};
    bool hasCompletedOnboarding_ = false;
    double collapseDelay_ = 0.2;

    platform::Rect cachedClosedHoverZone_;
    platform::Rect cachedExpandedHoverZone_;
    platform::Rect lastScreenFrame_;
    platform::Size lastClosedSize_;
    platform::Rect lastWindowFrame_;
    ZodizState lastZodizState_ = ZodizState::closed;
    // The open notch has been told the pointer is away since it last closed.
    bool toldAwayWhileOpen_ = false;

    platform::PointerZoneWatch monitor_;
    std::optional<platform::Rect> zone_;
    platform::Timer collapse_;
    // The pending clears of isDraggingSlider, one per finished drag.
    std::vector<platform::Timer> sliderReleases_;
    platform::SubscriptionSet subscriptions_;
    // Lets work posted to the run loop find out that the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
