#pragma once

#include "Platform/GlobalMouseEventMonitor.h"

#include <array>
#include <cstddef>
#include <utility>

namespace platform::testing {

// The left button of another application, worked by the test.
class FakeGlobalMouseEventMonitor final : public GlobalMouseEventMonitor {
public:
    explicit FakeGlobalMouseEventMonitor(bool canWatch = true) : canWatch_(canWatch) {}

    std::optional<Subscription> addGlobalMonitor(Event event, std::function<void()> handler) override {
        if (!canWatch_) {
            return std::nullopt;
        }
        ++installCount_;
        return subject(event).subscribe([handler = std::move(handler)](const Signal&) { handler(); });
    }
    std::optional<Point> mouseLocation() const override { return location_; }

    // --- test controls ---
    void press() { subject(Event::leftMouseDown).send(Signal{}); }
    // Moves the pointer with the button held.
    void dragTo(Point point) {
        location_ = point;
        subject(Event::leftMouseDragged).send(Signal{});
    }
    void release() { subject(Event::leftMouseUp).send(Signal{}); }
    void setLocation(std::optional<Point> point) { location_ = point; }

    std::size_t monitorCount(Event event) { return subject(event).subscriberCount(); }
    // Monitors added so far, removed ones included.
    std::size_t installCount() const { return installCount_; }

private:
    Subject<Signal>& subject(Event event) { return subjects_[static_cast<std::size_t>(event)]; }

    bool canWatch_;
    std::optional<Point> location_;
    std::array<Subject<Signal>, 3> subjects_;
    std::size_t installCount_ = 0;
};

} // namespace platform::testing
