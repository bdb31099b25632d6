#pragma once

#include "App/NativeWindows.h"

namespace AppRoot {

// The program's windows on an X server (or XWayland): the shared coordinate
// conversion, the shape extension for input regions and the server's own
// keyboard focus; the compositing manager's selection.
class X11NativeWindows final : public NativeWindows {
public:
    platform::Rect toSystem(const QRect& rect) const override;
    QRect toQt(const platform::Rect& rect) const override;
    void setInputRegion(QWindow& window, const QRegion& region) const override;
    void setBoundingRegion(QWindow& window, const std::optional<QRegion>& region) const override;
    CompositingWatch watchCompositing(std::function<void(bool compositing)> onChange) const override;
    std::uint32_t keyboardFocus() const override;
    void giveKeyboardTo(std::uint32_t window) const override;
    std::unique_ptr<platform::ScrollWheelMonitor> monitorScrollWheel(QWidget& window) const override;
};

} // namespace AppRoot
