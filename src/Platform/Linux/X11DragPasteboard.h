#pragma once

#include "Platform/DragPasteboard.h"
#include "Platform/Logger.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The X server's drag and drop selection (XdndSelection), watched on a
// thread and connection of its own: X tells of every new owner (XFixes),
// and the watcher judges at once whether that drag carries files, from the
// types the owner lists on its window (XdndTypeList), else by asking the
// owner for a file list, as of the time it took the selection and, refused,
// as of now (a Qt source lists no types for short offers, may leave an
// earlier drag's list in place, and answers only the latter). Each request waits at most `requestTimeout`.
// The change count grows by one for each owner once it is judged, so the main thread never waits for a drag
// source.
//
// The destructor stops the thread and waits for it. Without an X server it
// logs once and the count stays 0.
class X11DragPasteboard final : public DragPasteboard {
public:
    // `display` as DISPLAY names it; empty for the environment's.
    X11DragPasteboard(std::string display, Logger logger,
                      std::chrono::milliseconds requestTimeout = std::chrono::milliseconds(100));
    ~X11DragPasteboard() override;
    X11DragPasteboard(const X11DragPasteboard&) = delete;
    X11DragPasteboard& operator=(const X11DragPasteboard&) = delete;

    long changeCount() const override;
    bool holdsFilePayload() const override;

    // Whether a drag offering these types (MIME names) carries files.
    static bool typesHoldFiles(const std::vector<std::string>& types);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace platform
