#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/ZodizGestureCoordinatorProtocol.h"
#include "Platform/Geometry.h"
#include "Platform/RunLoop.h"

#include <limits>
#include <memory>

class DisplayBrightnessServiceProtocol;
class SystemHUDServiceProtocol;

namespace platform {
class Clock;
class Haptics;
} // namespace platform

// Reads the scroll events that reach the notch panel. Each gesture is locked to
// the axis that clearly dominates its first significant event and keeps it until
// it ends (an ended phase, or 0.12 s without significant events). Horizontal
// gestures over the open notch change the page once, with a rubber-band pull and
// a haptic bump at the first and last page; vertical gestures set the volume, or
// the brightness with Option held or over the right part of the closed notch.
// Events meant for a scrolling list inside the open notch are left alone.
//
// Main thread only. The services, the haptics, the run loop, the clock and the
// view model must outlive it; the panel is held weakly.
class ZodizGestureCoordinator final : public ZodizGestureCoordinatorProtocol,
                                      public SharedInstance<ZodizGestureCoordinator> {
public:
    enum class VerticalGestureMode : std::uint8_t { volume, brightness };

    // Factor for wheel deltas, which come in lines rather than points.
    static constexpr double wheelDeltaFactor = 7;
    static constexpr double inactivityTimeout = 0.12;
    // Scrolling in this strip at the top of the panel never goes to a list.
    static constexpr double topStripHeight = 52;
    // Beyond this share of the closed notch's width, vertical scrolling sets the brightness.
    static constexpr double brightnessSplit = 0.66;
    static constexpr double rubberBandCoefficient = 0.45;
    static constexpr double limitHapticInterval = 0.35;

    ZodizGestureCoordinator(ZodizOverlayViewModelProtocol* viewModel, SystemHUDServiceProtocol& hudService,
                            DisplayBrightnessServiceProtocol& brightnessService, platform::Haptics& haptics,
                            platform::RunLoop& runLoop, const platform::Clock& clock);
    ~ZodizGestureCoordinator() override;
    ZodizGestureCoordinator(const ZodizGestureCoordinator&) = delete;
    ZodizGestureCoordinator& operator=(const ZodizGestureCoordinator&) = delete;

    platform::Published<bool>& isGestureActive() override { return isGestureActive_; }
    platform::Published<std::optional<GestureAxis>>& lockedAxis() override { return lockedAxis_; }
    platform::Published<std::optional<VerticalGestureMode>>& lockedVerticalMode() {
        return lockedVerticalMode_;
    }

    ScrollEventDisposition handleScrollWheel(const platform::ScrollEvent& event,
                                             ZodizPanelSurface* window) override;
    using ZodizGestureCoordinatorProtocol::attach;
    void attach(std::shared_ptr<ZodizPanelSurface> panel, ZodizOverlayViewModelProtocol* viewModel) override;
    void detach() override;

    // The offset a pull with accumulated travel `travel` gives: it approaches
    // the maximum offset and never reaches it.
    static double rubberBandOffset(double travel);

    // How much one axis must dominate the other to lock the gesture to it.
    static constexpr double axisDominanceFactor = 1.5;
    // Events smaller than this on both axes are ignored.
    static constexpr double noiseThreshold = 0.5;
    // Horizontal travel that changes the page.
    static constexpr double swipePageThreshold = 38;
    // Level change per point of vertical travel.
    static constexpr float volumeSensitivity = 0.005F;
    static constexpr float brightnessSensitivity = 0.005F;
    static constexpr double maxRubberBandOffset = 9;

private:
    ScrollEventDisposition handle(const platform::ScrollEvent& event, ZodizPanelSurface& panel);
    platform::Point pointerInPanel(const platform::ScrollEvent& event, ZodizPanelSurface& panel) const;
    bool shouldYieldToScrollView(const platform::ScrollEvent& event, ZodizPanelSurface& panel) const;
    VerticalGestureMode verticalMode(const platform::ScrollEvent& event, ZodizPanelSurface& panel) const;
    ScrollEventDisposition pageSwipe(double dx);
    ScrollEventDisposition levelScroll(double dy);
    void pull(double travel);
    void settleRubberBand();
    void playLimitHaptic();
    void restartInactivityTimer();
    void resetGestureState();

    ZodizOverlayViewModelProtocol* viewModel_;
    SystemHUDServiceProtocol& hudService_;
    DisplayBrightnessServiceProtocol& brightnessService_;
    platform::Haptics& haptics_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;

    platform::Published<bool> isGestureActive_{false};
    platform::Published<std::optional<GestureAxis>> lockedAxis_;
    platform::Published<std::optional<VerticalGestureMode>> lockedVerticalMode_;

    double accumulatedDeltaX_ = 0;
    bool hasTriggeredPageChangeInCurrentGesture_ = false;
    double lastLimitHapticTime_ = -std::numeric_limits<double>::infinity();
    std::weak_ptr<ZodizPanelSurface> panel_;
    platform::Subscription eventMonitor_;
    platform::Timer gestureInactivity_;
};
