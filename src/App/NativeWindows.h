#pragma once

#include "Platform/Geometry.h"

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;
class QWindow;

namespace platform {
class ScrollWheelMonitor;
}

// What the program's own windows ask of the display server beyond what Qt
// offers: the one conversion between Qt's coordinates and the system's,
// which part of a window takes pointer input, who holds the keyboard, and
// the scroll events of a window before its views see them. The composition
// root gives the display server's own; everything here outlives the
// windows. Main thread only.
class NativeWindows {
public:
    virtual ~NativeWindows() = default;

    // Qt's global coordinates (top left, y down) and the system's (bottom
    // left of the primary screen, y up).
    virtual platform::Rect toSystem(const QRect& rect) const = 0;
    virtual QRect toQt(const platform::Rect& rect) const = 0;
    // Only `region` (window coordinates) takes pointer input; a press
    // elsewhere in the window goes to whatever lies below.
    virtual void setInputRegion(QWindow& window, const QRegion& region) const = 0;
    // Only `region` (window coordinates) is drawn: outside it whatever lies
    // below shows, with or without a compositing manager. None: the whole
    // window, as usual.
    virtual void setBoundingRegion(QWindow& window, const std::optional<QRegion>& region) const = 0;
    // Whether a compositing manager runs now, which alone draws a window's
    // transparent pixels as transparent, and the watch that tells `onChange`
    // of each later change while it lives. Without one (the server cannot
    // tell) windows are taken to be composited.
    struct CompositingWatch {
        bool compositing = true;
        std::unique_ptr<QObject> watch;
    };
    [[nodiscard]] virtual CompositingWatch
    watchCompositing(std::function<void(bool compositing)> onChange) const = 0;
    // The native window that holds the keyboard now; 0 for none.
    virtual std::uint32_t keyboardFocus() const = 0;
    // Hands the keyboard back to a native window; one gone meanwhile is ignored.
    virtual void giveKeyboardTo(std::uint32_t window) const = 0;
    // The scroll events of `window`'s native window, read before any of its views.
    virtual std::unique_ptr<platform::ScrollWheelMonitor> monitorScrollWheel(QWidget& window) const = 0;
};
