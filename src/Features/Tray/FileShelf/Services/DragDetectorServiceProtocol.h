#pragma once

#include "Platform/Published.h"

#include <functional>

// Follows file drags across the desktop toward the notch's drop zone. Main
// thread only; the callbacks are called on it.
class DragDetectorServiceProtocol {
public:
    using Callback = std::function<void()>;

    virtual ~DragDetectorServiceProtocol() = default;

    // A drag carrying files runs, from its first move until the button is released.
    virtual platform::Published<bool>& isDraggingFile() = 0;
    // A file drag runs with the pointer inside the drop zone.
    virtual platform::Published<bool>& isCursorInZodizRegion() = 0;
    // The running drag started on the shelf's own items. Written by the
    // shelf's drag-out host just before its drag starts and when it ends;
    // the detector only keeps it for others to read.
    virtual bool isDraggingFromShelf() const = 0;
    virtual void setIsDraggingFromShelf(bool value) = 0;
    // Sent before any published change of the detector.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    // Each slot has a single user; setting one replaces what it held. They
    // are called after the detector has updated its state: enter when a file
    // drag comes into the drop zone (or starts inside it), exit when it
    // leaves, ended-outside when the button is released outside the zone,
    // and on the next turn after a drag of the shelf's own ends, wherever it
    // did. A drop of another program's drag inside the zone calls none.
    virtual void setOnDragEntersZodizRegion(Callback callback) = 0;
    virtual void setOnDragExitsZodizRegion(Callback callback) = 0;
    virtual void setOnDragEndedOutside(Callback callback) = 0;
};
