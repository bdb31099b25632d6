#pragma once

#include <xcb/xcb.h>

namespace platform {

// The X connection Qt's own windows live on, for asking the server about
// them; null before the QGuiApplication and off X11. Qt owns it: never
// disconnect it, and use it on the main thread only.
xcb_connection_t* qtX11Connection();

} // namespace platform
