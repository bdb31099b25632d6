#pragma once

#include "Platform/Published.h"

// Whether the pointer is over the notch. Main thread only.
class HoverDetectorServiceProtocol {
public:
    virtual ~HoverDetectorServiceProtocol() = default;

    // True at once when the pointer enters the hot zone, false a short delay
    // after it left; the current value goes to a new subscriber at once.
    virtual platform::Published<bool>& isHovered() = 0;
    // Set by a notch slider while it is dragged, so the notch stays open.
    virtual platform::Published<bool>& isDraggingSlider() = 0;
    // Clears isDraggingSlider `seconds` from now. Each call schedules its own
    // clear, which nothing cancels but the service's end: the slider that
    // asked may be gone by then (a track ending right after a seek takes the
    // timeline with it), and the flag must still drop or the notch would
    // never close.
    virtual void releaseDraggingSlider(double seconds) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
};
