#include "App/Root/X11NativeWindows.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/QtScrollWheelMonitor.h"
#include "Platform/Linux/Qt/X11PanelWindow.h"

namespace AppRoot {

platform::Rect X11NativeWindows::toSystem(const QRect& rect) const {
    return platform::QtScreenCoordinates::toSystem(rect);
}

QRect X11NativeWindows::toQt(const platform::Rect& rect) const {
    return platform::QtScreenCoordinates::toQt(rect);
}

void X11NativeWindows::setInputRegion(QWindow& window, const QRegion& region) const {
    platform::X11PanelWindow::setInputRegion(window, region);
}

std::uint32_t X11NativeWindows::keyboardFocus() const {
    return platform::X11PanelWindow::keyboardFocus();
}

void X11NativeWindows::giveKeyboardTo(std::uint32_t window) const {
    platform::X11PanelWindow::giveKeyboardTo(window);
}

std::unique_ptr<platform::ScrollWheelMonitor> X11NativeWindows::monitorScrollWheel(QWidget& window) const {
    return std::make_unique<platform::QtScrollWheelMonitor>(window);
}

} // namespace AppRoot
