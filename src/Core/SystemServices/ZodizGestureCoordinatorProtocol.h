#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <memory>
#include <optional>

class ZodizOverlayViewModelProtocol;
class ZodizPanelSurface;

namespace platform {
struct ScrollEvent;
}

// The axis a scroll gesture was locked to.
enum class GestureAxis : std::uint8_t { horizontal, vertical };

// What becomes of a scroll event after the gesture coordinator saw it.
enum class ScrollEventDisposition : std::uint8_t { passThrough, swallow };

// Scroll gestures over the notch: horizontal swipes page the open notch,
// vertical scrolls set the volume or the brightness. Main thread only.
class ZodizGestureCoordinatorProtocol {
public:
    virtual ~ZodizGestureCoordinatorProtocol() = default;

    // An axis is locked for the current gesture.
    virtual platform::Published<bool>& isGestureActive() = 0;
    virtual platform::Published<std::optional<GestureAxis>>& lockedAxis() = 0;

    // Handles one scroll event of `window` (the attached panel when none).
    virtual ScrollEventDisposition handleScrollWheel(const platform::ScrollEvent& event,
                                                     ZodizPanelSurface* window) = 0;
    // Starts watching the panel's scroll events, after detaching from any
    // previous panel. The panel is held weakly; without a view model the
    // previous one stays in use.
    virtual void attach(std::shared_ptr<ZodizPanelSurface> panel,
                        ZodizOverlayViewModelProtocol* viewModel) = 0;
    void attach(std::shared_ptr<ZodizPanelSurface> panel, ZodizOverlayViewModelProtocol& viewModel) {
        attach(std::move(panel), &viewModel);
    }
    // Stops watching and ends the current gesture.
    virtual void detach() = 0;
};
