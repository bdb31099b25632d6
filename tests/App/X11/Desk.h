#pragma once

#include "Platform/Linux/Qt/X11/XTestClient.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace tavrin::testing {

struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int centreX() const { return x + width / 2; }
    bool hasSize(int w, int h) const { return width == w && height == h; }
    friend bool operator==(const Frame&, const Frame&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << f.width << " x " << f.height << " at (" << f.x << ", " << f.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const std::optional<Frame>& f) {
    return f ? out << *f : out << "no window";
}

// The user's hand on the pointer and the keyboard, and the eyes that find a
// program's windows on the screen and read what they show.
class Desk final : public XTestClient {
public:
    Desk() : pidAtom_(atom("_NET_WM_PID")), nameAtom_(atom("_NET_WM_NAME")), utf8Atom_(atom("UTF8_STRING")) {}

    struct Window {
        xcb_window_t id = XCB_NONE;
        Frame frame;
        // As the window manager would show it in a title bar and a task list.
        std::string title;
        // The instance and class names, as "tavrin/Tavrin".
        std::string className;
    };
    // The viewable top-level windows of process `pid`, bottom to top, where
    // they are on the screen. A window manager's frame around one is looked into.
    std::vector<Window> windowsOf(pid_t pid) {
        std::vector<Window> windows;
        for (const xcb_window_t top : childrenOf(root())) {
            if (!viewable(top)) {
                continue;
            }
            if (ownerOf(top) == pid) {
                add(top, windows);
                continue;
            }
            for (const xcb_window_t inner : childrenOf(top)) {
                if (ownerOf(inner) == pid && viewable(inner)) {
                    add(inner, windows);
                }
            }
        }
        return windows;
    }

    // Whether typed keys reach `window`: it holds the input focus, or, with
    // no window manager to give it, the focus follows the pointer.
    bool typesInto(xcb_window_t window) {
        auto* reply = xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr);
        const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t{XCB_NONE};
        std::free(reply);
        return focus == window || focus == XCB_INPUT_FOCUS_POINTER_ROOT;
    }

    // A button (the first unless told) down and up where the pointer is.
    void press(std::uint8_t button = 1) {
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, root(), 0, 0, 0);
        sync();
    }
    void release(std::uint8_t button = 1) {
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root(), 0, 0, 0);
        sync();
    }

    // What `window` shows in `area` (its own coordinates), as the server
    // holds it: four bytes a pixel, blue, green, red and one unused.
    std::vector<std::uint8_t> pixels(xcb_window_t window, const Frame& area) {
        auto* reply = xcb_get_image_reply(
            connection(),
            xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(area.x),
                          static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                          static_cast<std::uint16_t>(area.height), ~0U),
            nullptr);
        std::vector<std::uint8_t> data;
        if (reply != nullptr) {
            const std::uint8_t* bytes = xcb_get_image_data(reply);
            data.assign(bytes, bytes + xcb_get_image_data_length(reply));
            std::free(reply);
        }
        return data;
    }
    // Whether `window` shows the same picture in `area` over `ms`
    // milliseconds: whatever moved in it has come to rest. A window's frame
    // says nothing of that: while the notch changes its size, its window
    // holds the larger of the two frames.
    bool holdsStill(xcb_window_t window, const Frame& area, int ms = 100) {
        const auto before = pixels(window, area);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return !before.empty() && pixels(window, area) == before;
    }
    // The window of `pid` that is exactly `width` x `height` at the top of
    // the screen and shows a picture at rest: the open notch, say, once it
    // has stopped growing.
    std::optional<Window> restingAtTop(pid_t pid, int width, int height) {
        for (const auto& window : windowsOf(pid)) {
            if (window.frame.hasSize(width, height) && window.frame.y == 0 &&
                holdsStill(window.id, {0, 0, width, height})) {
                return window;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<xcb_window_t> childrenOf(xcb_window_t window) {
        std::vector<xcb_window_t> children;
        if (auto* tree = xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr)) {
            const xcb_window_t* first = xcb_query_tree_children(tree);
            children.assign(first, first + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        return children;
    }
    void add(xcb_window_t window, std::vector<Window>& windows) {
        auto* g = xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr);
        auto* at = xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr);
        if (g != nullptr && at != nullptr) {
            windows.push_back(
                {window, {at->dst_x, at->dst_y, g->width, g->height}, titleOf(window), classOf(window)});
        }
        std::free(g);
        std::free(at);
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        auto* reply = xcb_get_property_reply(
            connection(), xcb_get_property(connection(), 0, window, name, type, 0, 1024), nullptr);
        std::string value;
        if (reply != nullptr && reply->format == 8) {
            const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
            value.assign(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return value;
    }
    std::string titleOf(xcb_window_t window) {
        const std::string title = property(window, nameAtom_, utf8Atom_);
        return title.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY) : title;
    }
    std::string classOf(xcb_window_t window) {
        std::string names = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        // Two names, each ended by a zero byte.
        if (!names.empty() && names.back() == '\0') {
            names.pop_back();
        }
        for (char& c : names) {
            if (c == '\0') {
                c = '/';
            }
        }
        return names;
    }
    pid_t ownerOf(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            connection(), xcb_get_property(connection(), 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        pid_t pid = -1;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
            pid = static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply)));
        }
        std::free(reply);
        return pid;
    }

    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
};

} // namespace tavrin::testing
