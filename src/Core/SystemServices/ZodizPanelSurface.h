#pragma once

#include "Platform/Geometry.h"

namespace platform {
class ScrollWheelMonitor;
}

// What the system services use of the notch panel window: where it is and
// the scroll events sent to it. The panel's owner implements it around the
// real window. Main thread only.
class ZodizPanelSurface {
public:
    virtual ~ZodizPanelSurface() = default;

    // In global coordinates (origin bottom left, y up).
    virtual platform::Rect frame() const = 0;
    // The scroll events of this window, seen before its views get them.
    virtual platform::ScrollWheelMonitor& scrollWheelMonitor() = 0;
};
