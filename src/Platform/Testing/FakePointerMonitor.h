#pragma once

#include "Platform/PointerMonitor.h"

namespace platform::testing {

// A pointer the test moves by hand.
class FakePointerMonitor final : public PointerMonitor {
public:
    std::optional<Point> location() const override { return location_; }
    Subscription monitorMoves(std::function<void(Point)> handler) override {
        return moves_.subscribe(std::move(handler));
    }

    // --- test controls ---
    // Moves the pointer and tells every monitor, as a real move does.
    void moveTo(Point point) {
        location_ = point;
        moves_.send(point);
    }
    bool isMonitoring() const { return moves_.subscriberCount() > 0; }
    std::size_t monitorCount() const { return moves_.subscriberCount(); }

private:
    std::optional<Point> location_;
    Subject<Point> moves_;
};

} // namespace platform::testing
