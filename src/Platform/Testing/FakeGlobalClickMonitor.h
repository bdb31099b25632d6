#pragma once

#include "Platform/GlobalClickMonitor.h"

#include <utility>

namespace platform::testing {

// Presses outside the program, made by the test.
class FakeGlobalClickMonitor final : public GlobalClickMonitor {
public:
    explicit FakeGlobalClickMonitor(bool canWatch = true) : canWatch_(canWatch) {}

    std::optional<Subscription> monitorMouseDownOutside(std::function<void()> handler) override {
        if (!canWatch_) {
            return std::nullopt;
        }
        return clicks_.subscribe([handler = std::move(handler)](const Signal&) { handler(); });
    }

    // --- test controls ---
    // A press outside the program, told to every monitor.
    void click() { clicks_.send(Signal{}); }
    std::size_t monitorCount() const { return clicks_.subscriberCount(); }

private:
    bool canWatch_;
    Subject<Signal> clicks_;
};

} // namespace platform::testing
