#pragma once

#include "Platform/Geometry.h"
#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One connected screen as the windowing system reports it. The system derives
// its notch geometry from these facts.
struct ScreenDescription final {
    std::string localizedName;
    // The display's number in the windowing system (the RandR output under X11);
    // none when the backend cannot tell.
    std::optional<std::uint32_t> displayNumber;
    // A stable identity of the physical display, the same on any port (from
    // its EDID, else from its port); none when the backend cannot build one.
    // Only meaningful with a number.
    std::optional<std::string> displayUUID;
    Rect frame;
    // Height of the strip at the top that windows must keep clear of (a camera
    // housing); 0 for ordinary screens.
    double safeAreaTop = 0;
    // Widths of the usable areas left and right of a camera housing, when the
    // screen reports them.
    std::optional<double> auxiliaryTopLeftWidth;
    std::optional<double> auxiliaryTopRightWidth;
    // Whether the windowing system calls this its primary display.
    bool isPrimary = false;

    friend bool operator==(const ScreenDescription&, const ScreenDescription&) = default;
};

// The connected screens. Main thread only; never fails (no screens is an empty list).
class Screens {
public:
    virtual ~Screens() = default;

    // Every connected screen, in the windowing system's order.
    virtual std::vector<ScreenDescription> screens() const = 0;
    // The frame of the screen the system treats as current; none without screens.
    virtual std::optional<Rect> mainScreenFrame() const = 0;
    // Told on the main thread after screens were added, removed, moved or
    // resized; a burst of changes may arrive as one call.
    [[nodiscard]] virtual Subscription observeChanges(std::function<void()> handler) = 0;
};

} // namespace platform
