#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <functional>
#include <optional>

namespace platform {

// The pointer anywhere on the desktop, over this program's windows and over
// others'. Main thread only.
class PointerMonitor {
public:
    virtual ~PointerMonitor() = default;

    // Where the pointer is now; none when it cannot be read.
    virtual std::optional<Point> location() const = 0;
    // Delivers each pointer move, on the main thread, while the subscription
    // lives. Watching costs nothing once the last subscription has ended.
    [[nodiscard]] virtual Subscription monitorMoves(std::function<void(Point)> handler) = 0;
};

} // namespace platform
