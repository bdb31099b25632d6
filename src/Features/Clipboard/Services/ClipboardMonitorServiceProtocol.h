#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Published.h"

#include <string>
#include <vector>

// What the notch and the hub use of the clipboard history: its text list,
// polling, copy back, pins and removal. Main thread only.
class ClipboardMonitorServiceProtocol {
public:
    virtual ~ClipboardMonitorServiceProtocol() = default;

    // The text history, newest first.
    virtual platform::Published<std::vector<TextItem>>& items() = 0;
    // The most unpinned texts kept; pinned ones never count.
    virtual int maxItems() const = 0;
    virtual void setMaxItems(int maxItems) = 0;
    // Starts polling; what the clipboard holds at that moment is never recorded.
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    // Whether the clipboard is watched: its polling timer runs.
    virtual bool isMonitoring() const = 0;
    // One poll, the same as a tick of the timer: nothing when the clipboard
    // is unchanged, else its new content joins the history.
    virtual void checkClipboard() = 0;
    // Puts the text back on the clipboard (never recorded as a new copy) and
    // moves its entry to the top with the current time.
    virtual void copyToClipboard(const TextItem& item) = 0;
    virtual void togglePin(const std::string& id) = 0;
    // Removals are staged and undoable for a few seconds.
    virtual void removeItem(const std::string& id) = 0;
    virtual void clearUnpinned() = 0;
    virtual void clearAll() = 0;
    // Sent before any published change of the history.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;
};
