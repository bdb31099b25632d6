#pragma once

namespace platform {

// What a running drag and drop carries, whichever application started it.
// Main thread only; neither call waits for another program.
class DragPasteboard {
public:
    virtual ~DragPasteboard() = default;

    // Grows whenever a drag puts new data up; equal counts mean the same data.
    virtual long changeCount() const = 0;
    // Whether the current data offers files, or any other URL. False when
    // there is none or it cannot be told.
    virtual bool holdsFilePayload() const = 0;
};

} // namespace platform
