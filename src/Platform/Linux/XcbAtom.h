#pragma once

#include <string_view>
#include <xcb/xcb.h>

namespace platform::XcbAtom {

// Asks for the atom named `name` without waiting, so that the answer can
// come back in the same round trip as other requests. With `onlyIfExists`
// the server makes no new atom for a name nobody has used yet.
xcb_intern_atom_cookie_t request(xcb_connection_t* connection, std::string_view name,
                                 bool onlyIfExists = false);
// The atom that `request` asked for; XCB_ATOM_NONE when the server gave
// none (an error, a lost connection, or an unused name with `onlyIfExists`).
xcb_atom_t reply(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie);
// Both, in one round trip of its own.
xcb_atom_t intern(xcb_connection_t* connection, std::string_view name, bool onlyIfExists = false);

} // namespace platform::XcbAtom
