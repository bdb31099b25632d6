#pragma once

#include "Platform/Published.h"

// The clipboard history as the notch uses it: it polls once as it opens and
// follows the history's changes. Main thread only.
class ClipboardMonitorServiceProtocol {
public:
    virtual ~ClipboardMonitorServiceProtocol() = default;

    // Whether the clipboard is watched: its polling timer runs.
    virtual bool isMonitoring() const = 0;
    // One poll, the same as a tick of the timer: nothing when the clipboard
    // is unchanged, else its new content joins the history.
    virtual void checkClipboard() = 0;
    // Sent before any published change of the history.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;
};
