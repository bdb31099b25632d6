#pragma once

#include "Platform/Linux/Qt/X11/XcbRoundTrip.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Platform/Linux/XcbAtom.h"

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace tavrin::testing {

// Another client of this program's X server: the user's hand on the pointer
// and the keyboard, played through the XTest extension, and the eyes that
// read back what the server holds. Tests add what only they need on top.
class XTestClient {
public:
    XTestClient() : connection_(xcb_connect(XvfbServer::display().c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        symbols_ = xcb_key_symbols_alloc(connection_);
    }
    ~XTestClient() {
        xcb_key_symbols_free(symbols_);
        xcb_disconnect(connection_);
    }
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // Moves the pointer as a device does (a warp would not reach raw-event listeners).
    void moveTo(int x, int y) {
        fakeMotion(x, y);
        sync();
    }
    void click(int x, int y, std::uint8_t button = 1) {
        fakeMotion(x, y);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root_, 0, 0, 0);
        sync();
    }
    // Presses the keys in order and releases them in reverse.
    void chord(const std::vector<std::uint32_t>& keysyms) {
        for (const auto sym : keysyms) {
            xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) {
            xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode(*it), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        sync();
    }

    // Holds a combination on the root window as another program (a window
    // manager's binding) does: false when someone holds it already.
    bool grab(std::uint32_t keysym, std::uint16_t modifiers) {
        auto cookie = xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode(keysym),
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        std::free(error);
        return error == nullptr;
    }

    xcb_keycode_t keycode(std::uint32_t keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
        const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
        std::free(codes);
        return code;
    }
    xcb_atom_t atom(const char* name) { return platform::XcbAtom::intern(connection_, name); }
    bool viewable(xcb_window_t window) {
        auto* reply = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool result = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    }

    // Once the server answers, it has handled and sent on everything before.
    void sync() { roundTrip(connection_); }

private:
    void fakeMotion(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_key_symbols_t* symbols_ = nullptr;
};

} // namespace tavrin::testing
