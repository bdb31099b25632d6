#include "Platform/Linux/Qt/X11OwnWindows.h"

#include "Platform/Linux/Qt/QtX11Connection.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Window managers nest a client a level or two deep; more is no window of ours.
constexpr int kMaxFrameDepth = 8;

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The child of the root that holds `window`: the window itself, or the frame
// a window manager put it in.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window) {
    for (int depth = 0; depth < kMaxFrameDepth; ++depth) {
        auto* reply = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (reply == nullptr) {
            return XCB_NONE;
        }
        const xcb_window_t parent = reply->parent;
        const xcb_window_t root = reply->root;
        std::free(reply);
        if (parent == root || parent == XCB_NONE) {
            return window;
        }
        window = parent;
    }
    return XCB_NONE;
}

// Whether `topLevel`, a child of the root, is or holds one of our windows.
bool isOwnTopLevel(xcb_connection_t* c, xcb_window_t topLevel) {
    if (topLevel == XCB_NONE) {
        return false;
    }
    std::vector<xcb_window_t> own;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Only a window that is on screen can be under the pointer; asking a
        // window without a native one for its id would make one.
        if (!window->isVisible() || window->handle() == nullptr) {
            continue;
        }
        const auto id = static_cast<xcb_window_t>(window->winId());
        // A window no manager frames, such as the notch panel, is the
        // top-level itself: that takes no round trip to tell.
        if (id == topLevel) {
            return true;
        }
        own.push_back(id);
    }
    return std::any_of(own.begin(), own.end(),
                       [&](xcb_window_t id) { return topLevelOf(c, id) == topLevel; });
}

} // namespace

bool isPointerOverOwnWindow() {
    xcb_connection_t* c = qtX11Connection();
    if (c == nullptr) {
        return false;
    }
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    const xcb_window_t under = pointer != nullptr ? pointer->child : xcb_window_t{XCB_NONE};
    std::free(pointer);
    return isOwnTopLevel(c, under);
}

} // namespace platform
