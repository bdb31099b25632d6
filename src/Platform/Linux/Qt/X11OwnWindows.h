#pragma once

namespace platform {

// Whether the top-level window the X server finds under the pointer now is
// one of this process's: the topmost there, passing over parts that let
// presses through (see X11PanelWindow), and counting a window manager's
// frame as the window it holds. False off X11. Main thread only, after the
// QGuiApplication.
bool isPointerOverOwnWindow();

} // namespace platform
