#include "Platform/PointerMonitor.h"

namespace platform {

namespace {

class FilteredZoneWatch final : public PointerZoneWatch::Source {
public:
    FilteredZoneWatch(PointerMonitor& monitor, PointerMonitor::ZoneHandler handler)
        : state_(std::make_shared<State>(State{std::move(handler), std::nullopt, std::nullopt})) {
        // The state goes with the subscription's handler, so a handler that
        // ends its own watch finds it still there.
        moves_ = monitor.monitorMoves([state = state_](Point location) {
            if (!state->zone) {
                state->handler(location, false);
                return;
            }
            const bool inside = state->zone->contains(location);
            if (state->inside == inside) {
                return;
            }
            state->inside = inside;
            state->handler(location, inside);
        });
    }

    void setZone(std::optional<Rect> zone) override {
        if (zone == state_->zone) {
            return;
        }
        state_->zone = zone;
        state_->inside.reset();
    }

private:
    struct State {
        PointerMonitor::ZoneHandler handler;
        std::optional<Rect> zone;
        // The side last told; none until a move is told against this zone.
        std::optional<bool> inside;
    };

    std::shared_ptr<State> state_;
    Subscription moves_;
};

} // namespace

PointerZoneWatch PointerMonitor::watchZone(ZoneHandler handler) {
    return PointerZoneWatch(std::make_unique<FilteredZoneWatch>(*this, std::move(handler)));
}

} // namespace platform
