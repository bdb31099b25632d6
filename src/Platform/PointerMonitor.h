#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// A zone the pointer is watched against (see PointerMonitor::watchZone).
// Watches while it lives, or until cancel(). Main thread only.
class PointerZoneWatch final {
public:
    // What a monitor keeps behind one watch.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void setZone(std::optional<Rect> zone) = 0;
    };

    PointerZoneWatch() = default;
    explicit PointerZoneWatch(std::unique_ptr<Source> source) : source_(std::move(source)) {}

    // The zone from now on, in global coordinates; none tells every move.
    // The next move after a change is told whichever side it is on, so the
    // watcher hears where the pointer stands against the new zone. The zone
    // it has already changes nothing.
    void setZone(std::optional<Rect> zone) {
        if (source_) {
            source_->setZone(zone);
        }
    }
    bool isActive() const { return source_ != nullptr; }
    void cancel() { source_.reset(); }

private:
    std::unique_ptr<Source> source_;
};

// The pointer anywhere on the desktop, over this program's windows and over
// others'. Main thread only.
class PointerMonitor {
public:
    // Where a move took the pointer, and whether that lies in the zone
    // (Rect::contains); always false without a zone.
    using ZoneHandler = std::function<void(Point location, bool inside)>;

    virtual ~PointerMonitor() = default;

    // Where the pointer is now; none when it cannot be read.
    virtual std::optional<Point> location() const = 0;
    // Delivers each pointer move, on the main thread, while the subscription
    // lives. Watching costs nothing once the last subscription has ended.
    [[nodiscard]] virtual Subscription monitorMoves(std::function<void(Point)> handler) = 0;
    // Delivers, on the main thread, only the moves that take the pointer
    // into or out of the watch's zone, and the first move after each change
    // of zone; without a zone (as it starts), every move. Watching costs
    // nothing once the last watch has ended. This one tests each move of
    // monitorMoves on the main thread; a backend that can test them where
    // they arrive does so, so that moves on one side of the edge cost the
    // main thread nothing.
    [[nodiscard]] virtual PointerZoneWatch watchZone(ZoneHandler handler);
};

} // namespace platform
