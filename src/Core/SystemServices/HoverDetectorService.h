#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/ZodizHotZoneProviding.h"
#include "Platform/Geometry.h"
#include "Platform/RunLoop.h"

#include <memory>
#include <vector>

class TavrinEnvironment;

namespace platform {
class PointerMonitor;
class UserDefaults;
} // namespace platform

// Tests every pointer move on the desktop against the notch's hot zone: a
// small zone around the closed notch, a larger one around the open panel.
// Entering sets `isHovered` at once; leaving clears it only after
// `collapseDelay`, so brushing past the edge does not close the notch. An
// open notch the pointer never came over is told the same once, after the
// pointer's first move outside. Nothing
// changes before onboarding is completed, nor while a notch slider is dragged.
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
    void checkLocation(platform::Point location);
    bool isInsideActiveZone(platform::Point location);
    bool isExpanded() const;
    void reloadOnboarding();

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

    platform::Subscription monitor_;
    platform::Timer collapse_;
    // The pending clears of isDraggingSlider, one per finished drag.
    std::vector<platform::Timer> sliderReleases_;
    platform::SubscriptionSet subscriptions_;
    // Lets work posted to the run loop find out that the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
