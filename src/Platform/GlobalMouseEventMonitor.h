#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <functional>
#include <optional>

namespace platform {

// The left button's events as other applications receive them: presses and
// releases that do not land in one of this program's windows, and the moves
// between such a press and its release. Construct and use on the main
// thread; handlers run on the main thread, in the order the events came.
class GlobalMouseEventMonitor {
public:
    enum class Event { leftMouseDown, leftMouseDragged, leftMouseUp };

    virtual ~GlobalMouseEventMonitor() = default;

    // Calls `handler` for every event of `event`'s kind while the
    // subscription lives. None when the platform cannot watch such events
    // (they are then simply never reported). The subscription may outlive
    // the monitor; ending it then does nothing.
    [[nodiscard]] virtual std::optional<Subscription> addGlobalMonitor(Event event,
                                                                       std::function<void()> handler) = 0;

    // Where the pointer is now, in global screen coordinates: the centre of
    // the pixel under it, so that the top row of a screen lies inside it.
    // None when it cannot be read.
    virtual std::optional<Point> mouseLocation() const = 0;
};

} // namespace platform
