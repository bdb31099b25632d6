#pragma once

#include "Platform/ScrollWheelMonitor.h"

#include <cstdint>
#include <utility>

namespace platform::testing {

// The scroll events of one pretend window, sent by the test.
class FakeScrollWheelMonitor final : public ScrollWheelMonitor {
public:
    explicit FakeScrollWheelMonitor(std::uint64_t windowID = 7) : windowID_(windowID) {}

    std::uint64_t windowID() const override { return windowID_; }
    Subscription monitorScrollWheel(Handler handler) override {
        return handlers_.subscribe(std::move(handler));
    }

    // --- test controls ---
    // Delivers `event` as the window would: answers whether a monitor swallowed it.
    bool send(const ScrollEvent& event) { return handlers_.sendUntilTaken(event); }
    std::size_t monitorCount() const { return handlers_.subscriberCount(); }

private:
    std::uint64_t windowID_;
    OnDemandSubject<ScrollEvent, bool> handlers_;
};

} // namespace platform::testing
