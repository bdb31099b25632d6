#pragma once

#include "Platform/Published.h"

#include <functional>
#include <optional>

namespace platform {

// Mouse presses anywhere on the desktop that do not land in one of this
// program's own windows: the left and the right button. Construct and use on
// the main thread; the handler runs on the main thread.
class GlobalClickMonitor {
public:
    virtual ~GlobalClickMonitor() = default;

    // Calls `handler` for every such press while the subscription lives. None
    // when the platform cannot watch presses outside the program (then such
    // clicks are simply never reported). The subscription may outlive the
    // monitor; ending it then does nothing.
    [[nodiscard]] virtual std::optional<Subscription>
    monitorMouseDownOutside(std::function<void()> handler) = 0;
};

} // namespace platform
