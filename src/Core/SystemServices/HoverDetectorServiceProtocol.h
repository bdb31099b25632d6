#pragma once

#include "Platform/Published.h"

// Whether the pointer is over the notch. Main thread only.
class HoverDetectorServiceProtocol {
public:
    virtual ~HoverDetectorServiceProtocol() = default;

    // True at once when the pointer enters the hot zone, false a short delay
    // after it left; the current value goes to a new subscriber at once.
    virtual platform::Published<bool>& isHovered() = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
};
