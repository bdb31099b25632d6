#pragma once

#include <cstdlib>
#include <xcb/xcb.h>

namespace tavrin::testing {

// Waits for the server to answer a request that changes nothing: once it has,
// it has handled everything sent before and sent on the events that caused.
inline void roundTrip(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace tavrin::testing
