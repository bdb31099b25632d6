#pragma once

#include <QRegion>
#include <optional>

class QWindow;

namespace platform::X11PanelWindow {

// Whether the application talks to an X server (XWayland included).
bool isAvailable();

// Asks the window manager to keep the window on every virtual desktop, above
// normal windows and out of the task bar and the pager. The manager reads
// these when the window is mapped and forgets them when it is withdrawn, so
// call this before every show, on a window that is not on screen. Does
// nothing without X11.
void prepareForShow(QWindow& window);

// Lets only `region` (window coordinates, top left) take pointer input: a
// press anywhere else in the window goes to whatever lies below it, as if
// the window were not there. The region is kept on the window, so that the
// click monitor knows which presses really landed in it. Painting is not
// clipped. Without X11 only the record is kept.
void setInputRegion(QWindow& window, const QRegion& region);
// What setInputRegion last gave this window; none when it was never called.
std::optional<QRegion> inputRegion(const QWindow& window);

} // namespace platform::X11PanelWindow
