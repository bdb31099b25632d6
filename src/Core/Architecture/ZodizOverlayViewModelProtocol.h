#pragma once

#include <vector>

#include "Platform/Geometry.h"
#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"
#include "Shared/Models/ZodizState.h"

// What the system services (hover zones, scroll gestures, the HUD) and the
// shell (the panel, the menu, onboarding) use of the notch view model. They
// hold the view model only through this, so they are built and tested before,
// and apart from, the overlay itself. Main thread only.
class ZodizOverlayViewModelProtocol {
public:
    virtual ~ZodizOverlayViewModelProtocol() = default;

    virtual platform::Published<ZodizState>& state() = 0;
    // The size the notch takes now; while closed, the closed width (wings included) by the notch height.
    virtual platform::Published<platform::Size>& currentSize() = 0;
    virtual platform::Published<ZodizPage>& activePage() = 0;
    // Horizontal overscroll of the expanded content, 0 at rest.
    virtual platform::Published<double>& rubberBandOffset() = 0;

    // Asked afresh before every animated change, never cached.
    virtual bool reducesMotion() const = 0;
    // The visible notch pages in the user's order.
    virtual std::vector<ZodizPage> visiblePages() const = 0;

    // Step one page; false at the end of the list (no wrap).
    virtual bool goToNextPage() = 0;
    virtual bool goToPreviousPage() = 0;
    virtual void applyRubberBand(double offset) = 0;
    virtual void resetRubberBand() = 0;

    virtual void showHUD() = 0;
    virtual void dismissHUD() = 0;

    // The shell's side.
    virtual platform::Published<bool>& isPinned() = 0;
    // Whether a file drag toward the notch runs now; the shell never closes the notch during one.
    virtual bool isDraggingFile() const = 0;
    // Opens the notch.
    virtual void expand() = 0;
    // Closes unless pinned, sharing, previewing or a file drag runs; clears
    // the opened-by-shortcut mark.
    virtual void close() = 0;
    // The global shortcut: an open notch force-closes, a closed one opens.
    virtual void toggleFromShortcut() = 0;
    // The menu's toggle: a closed notch opens; otherwise unpin and close.
    virtual void toggleState() = 0;
    // A mouse-down outside the application.
    virtual void handleClickOutside() = 0;
    virtual void togglePin() = 0;
};
