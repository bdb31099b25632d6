/*
 * Forwards the window operations of the app to the platform helpers for Qt and X11. The class
 * keeps no state of its own: most methods pass their arguments straight on, so conversions and X
 * requests happen in those helpers. Only watchCompositing adds a decision, on what to report when
 * no watch could be opened.
 */
#include "App/Root/X11NativeWindows.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/QtScrollWheelMonitor.h"
#include "Platform/Linux/Qt/X11CompositorWatch.h"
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

void X11NativeWindows::setBoundingRegion(QWindow& window, const std::optional<QRegion>& region) const {
    platform::X11PanelWindow::setBoundingRegion(window, region);
}

NativeWindows::CompositingWatch
X11NativeWindows::watchCompositing(std::function<void(bool compositing)> onChange) const {
    auto watch = platform::X11CompositorWatch::open(std::move(onChange));
    // Read before the return moves the watch out. A null watch counts as compositing, so the flag
    // is true both then and when a watch says so.
    const bool compositing = watch == nullptr || watch->isCompositing();
    return {compositing, std::move(watch)};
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
