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
    void press() {
        pressed_ = true;
        subject(Event::leftMouseDown).send(Signal{});
    }
    // Moves the pointer; only a move with the button held is told, as the
    // platform tells no others.
    void moveTo(Point point) {
        location_ = point;
        if (pressed_) {
            subject(Event::leftMouseDragged).send(Signal{});
        }
    }
    void release() {
        pressed_ = false;
        subject(Event::leftMouseUp).send(Signal{});
    }
    void setLocation(std::optional<Point> point) { location_ = point; }

    std::size_t monitorCount(Event event) { return subject(event).subscriberCount(); }
    // Monitors added so far, removed ones included.
    std::size_t installCount() const { return installCount_; }

private:
    Subject<Signal>& subject(Event event) { return subjects_[static_cast<std::size_t>(event)]; }

    bool canWatch_;
    bool pressed_ = false;
    std::optional<Point> location_;
    std::array<Subject<Signal>, 3> subjects_;
    std::size_t installCount_ = 0;
};

} // namespace platform::testing
