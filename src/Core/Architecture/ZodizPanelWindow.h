#pragma once

#include "Core/SystemServices/ZodizPanelSurface.h"
#include "Platform/Geometry.h"

// The notch panel window as its coordinator drives it: where it sits and
// whether it is on screen. The shell implements it around the real window.
// Main thread only.
class ZodizPanelWindow : public ZodizPanelSurface {
public:
    // Moves and resizes the window to `frame` (global coordinates, origin
    // bottom left, y up), over `animationSeconds` with an ease-in-ease-out
    // curve, or at once for 0. A new frame replaces one still animating.
    virtual void setFrame(platform::Rect frame, double animationSeconds) = 0;
    // Shows the window above others without making it the focused window,
    // whether or not the application is active.
    virtual void orderFrontRegardless() = 0;
    // Takes the window off screen; it keeps its frame.
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
};
