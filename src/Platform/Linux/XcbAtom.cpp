/*
 * Turns names into X atoms in two halves, one that sends and one that waits, so that a caller with
 * several names can send them all before waiting; intern() chains both for a single name.
 */
#include "Platform/Linux/XcbAtom.h"

#include <cstdint>
#include <cstdlib>

namespace platform::XcbAtom {

xcb_intern_atom_cookie_t request(xcb_connection_t* connection, std::string_view name, bool onlyIfExists) {
    // The length travels with the name, so the view needs no terminating null.
    return xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(name.size()),
                           name.data());
}

xcb_atom_t reply(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    auto* answer = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (answer == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = answer->atom;
    std::free(answer);
    return atom;
}

xcb_atom_t intern(xcb_connection_t* connection, std::string_view name, bool onlyIfExists) {
    return reply(connection, request(connection, name, onlyIfExists));
}

} // namespace platform::XcbAtom
