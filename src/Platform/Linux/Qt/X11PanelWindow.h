#pragma once

#include <QRegion>
#include <cstdint>
#include <optional>

class QWindow;

namespace platform::X11PanelWindow {

// Lets only `region` (window coordinates, top left) take pointer input: a
// press anywhere else in the window goes to whatever lies below it, as if
// the window were not there, for the click monitor too. Painting is not
// clipped. The region is also kept on the window, for inputRegion; without
// X11 or its shape extension that record is all this does.
void setInputRegion(QWindow& window, const QRegion& region);
// What setInputRegion last gave this window; none when it was never called.
std::optional<QRegion> inputRegion(const QWindow& window);

// Makes `region` (window coordinates, top left) the window's whole extent:
// outside it nothing is drawn and whatever lies below shows, with or without
// a compositing manager; input stays inside it too. None gives the window
// back its full rectangle. Recorded like the input region, for
// boundingRegion.
void setBoundingRegion(QWindow& window, const std::optional<QRegion>& region);
// What setBoundingRegion last gave this window; none when unshaped.
std::optional<QRegion> boundingRegion(const QWindow& window);

// The X window that holds the keyboard now; 0 when none does (or off X11).
std::uint32_t keyboardFocus();
// Hands the keyboard to `window`, through the window manager
// (_NET_ACTIVE_WINDOW, as a pager asks) and at the server, so it lands with
// or without one. A window gone meanwhile is ignored. Off X11: nothing.
void giveKeyboardTo(std::uint32_t window);

} // namespace platform::X11PanelWindow
