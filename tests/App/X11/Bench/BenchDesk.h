#pragma once

#include "App/X11/Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <sys/types.h>
#include <xcb/xcb.h>

// What the desktop benchmark asks of the screen beyond the tests' Desk: the
// program's notch and hub among its windows, and what a user does to a
// window through the window manager.
namespace tavrin::bench {

using tavrin::testing::Desk;
using tavrin::testing::XvfbServer;

// The program's window at the top of the screen, narrower than it: the notch.
inline std::optional<Desk::Window> notchOf(Desk& desk, pid_t pid) {
    for (const auto& window : desk.windowsOf(pid)) {
        if (window.frame.y <= 0 && window.frame.width > 0 && window.frame.width < XvfbServer::kWidth) {
            return window;
        }
    }
    return std::nullopt;
}

// The hub window: the program's titled window of at least its least size.
inline std::optional<Desk::Window> hubOf(Desk& desk, pid_t pid) {
    for (const auto& window : desk.windowsOf(pid)) {
        if (window.title == "Tavrin" && window.frame.width >= 960 && window.frame.height >= 600) {
            return window;
        }
    }
    return std::nullopt;
}

// Asks the window manager to minimise `window`, as its title bar's button
// does: a WM_CHANGE_STATE message for the iconic state, sent to the root.
inline void minimise(Desk& desk, xcb_window_t window) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = desk.atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3; // IconicState
    xcb_send_event(desk.connection(), 0, desk.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    desk.sync();
}

// A plain window of another program over the whole screen, as a full-screen
// video or browser is: asked full screen of the window manager before it
// maps, and gone with this object.
class CoveringWindow final {
public:
    explicit CoveringWindow(Desk& desk) : desk_(desk), window_(xcb_generate_id(desk.connection())) {
        auto* connection = desk.connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, desk.root(), 0, 0, XvfbServer::kWidth,
                          XvfbServer::kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        const xcb_atom_t fullScreen = desk.atom("_NET_WM_STATE_FULLSCREEN");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, desk.atom("_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, 1, &fullScreen);
        const std::string title = "cubierta";
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(title.size()), title.data());
        xcb_map_window(connection, window_);
        desk.sync();
    }
    ~CoveringWindow() {
        xcb_destroy_window(desk_.connection(), window_);
        desk_.sync();
    }
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

    // Whether it is on screen over the whole of it, its frame included.
    bool coversTheScreen() {
        if (!desk_.viewable(window_)) {
            return false;
        }
        auto* g = xcb_get_geometry_reply(desk_.connection(), xcb_get_geometry(desk_.connection(), window_),
                                         nullptr);
        auto* at = xcb_translate_coordinates_reply(
            desk_.connection(), xcb_translate_coordinates(desk_.connection(), window_, desk_.root(), 0, 0),
            nullptr);
        const bool whole = g != nullptr && at != nullptr && at->dst_x <= 0 && at->dst_y <= 0 &&
                           at->dst_x + g->width >= XvfbServer::kWidth &&
                           at->dst_y + g->height >= XvfbServer::kHeight;
        std::free(g);
        std::free(at);
        return whole;
    }

private:
    Desk& desk_;
    xcb_window_t window_;
};

} // namespace tavrin::bench
