#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

#include "Platform/Linux/Qt/QtX11Connection.h"
#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kRightButton = 3;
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

X11GlobalClickMonitor::X11GlobalClickMonitor(Logger logger) : logger_(std::move(logger)) {}

X11GlobalClickMonitor::~X11GlobalClickMonitor() {
    stop();
}

std::optional<Subscription> X11GlobalClickMonitor::monitorMouseDownOutside(std::function<void()> handler) {
    auto subscription = clicks_.subscribe([handler = std::move(handler)](const Signal&) { handler(); });
    if (!subscription.isActive()) {
        return std::nullopt;
    }
    return subscription;
}

void X11GlobalClickMonitor::unavailable(const char* message) {
    if (!loggedUnavailable_) {
        loggedUnavailable_ = true;
        logger_.info(message);
    }
}

bool X11GlobalClickMonitor::start() {
    if (events_ != nullptr) {
        return true;
    }
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        unavailable("Sin servidor X: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    events_ = XInput2RawEvents::open(
        XInput2RawEvents::Kind::buttonPress,
        [this](const std::vector<std::uint32_t>& buttons) { pressed(buttons); },
        [this] {
            logger_.error("Se perdió la conexión XInput 2: no se vigilan los clics fuera de Tavrin");
            stop();
        });
    if (events_ == nullptr) {
        unavailable("Sin XInput 2: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    return true;
}

void X11GlobalClickMonitor::stop() {
    events_.reset();
}

void X11GlobalClickMonitor::pressed(const std::vector<std::uint32_t>& buttons) {
    // Raw events carry the physical button: a left-handed mapping swaps 1
    // and 3, which are both wanted anyway.
    const auto presses = std::count_if(buttons.begin(), buttons.end(), [](std::uint32_t button) {
        return button == kLeftButton || button == kRightButton;
    });
    if (presses == 0) {
        return;
    }
    // A raw press carries no position: where the pointer is now stands for
    // where it was then.
    xcb_connection_t* c = qtX11Connection();
    if (c == nullptr) {
        return;
    }
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    const xcb_window_t under = pointer != nullptr ? pointer->child : xcb_window_t{XCB_NONE};
    std::free(pointer);
    if (isOwnTopLevel(c, under)) {
        return;
    }
    for (long i = 0; i < presses; ++i) {
        clicks_.send(Signal{});
    }
}

} // namespace platform
