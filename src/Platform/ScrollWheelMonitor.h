#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <cstdint>
#include <functional>

namespace platform {

// Where a scroll gesture stands. Wheels send none; touchpads begin, change and
// end, and may then coast (the momentum phase).
enum class ScrollPhase : std::uint8_t { none, began, changed, ended, cancelled };

// Keyboard modifiers as bits; `option` is the Alt key.
enum class KeyModifier : std::uint32_t {
    shift = 1U << 0,
    control = 1U << 1,
    option = 1U << 2,
    command = 1U << 3
};

inline constexpr bool hasModifier(std::uint32_t flags, KeyModifier modifier) {
    return (flags & static_cast<std::uint32_t>(modifier)) != 0;
}

// One scroll-wheel or touchpad scroll event.
struct ScrollEvent final {
    // Positive y scrolls up (away from the user), positive x to the left, as the
    // device reports it. In points for precise devices, in lines for wheels.
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    // True for touchpads and other pixel-precise devices.
    bool hasPreciseScrollingDeltas = false;
    ScrollPhase phase = ScrollPhase::none;
    ScrollPhase momentumPhase = ScrollPhase::none;
    // KeyModifier bits carried by the event, and of the keyboard when it was handled.
    std::uint32_t modifierFlags = 0;
    std::uint32_t keyboardModifierFlags = 0;
    // The window the event went to (see ScrollWheelMonitor::windowID), 0 for none.
    std::uint64_t windowID = 0;
    // In the window's coordinates (origin bottom left, y up) when the event has
    // a window, else in global desktop coordinates.
    Point location;
    // Whether the view under the pointer scrolls by itself (lies in a scroll area).
    bool isOverScrollableView = false;
};

// Scroll events sent to one of this program's windows, seen before its views
// get them. Main thread only.
class ScrollWheelMonitor {
public:
    using Handler = std::function<bool(const ScrollEvent&)>;

    virtual ~ScrollWheelMonitor() = default;

    // The identity events of the watched window carry in `windowID`; never 0.
    virtual std::uint64_t windowID() const = 0;
    // Asks `handler` about every scroll event while the subscription lives; a
    // handler answering true swallows the event, false lets it reach the views.
    // The subscription may outlive the monitor; ending it then does nothing.
    [[nodiscard]] virtual Subscription monitorScrollWheel(Handler handler) = 0;
};

} // namespace platform
