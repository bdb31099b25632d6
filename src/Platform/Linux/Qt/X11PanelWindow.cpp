#include "Platform/Linux/Qt/X11PanelWindow.h"

#include "Platform/Linux/Qt/QtX11Connection.h"

#include <QVariant>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::X11PanelWindow {

namespace {

constexpr const char* kInputRegionProperty = "_tavrin_inputRegion";
constexpr const char* kBoundingRegionProperty = "_tavrin_boundingRegion";
// The focus values that name no window of their own.
constexpr std::uint32_t kPointerRoot = 1;

// The region's rectangles as the X window counts them: device pixels on scaled screens.
std::vector<xcb_rectangle_t> deviceRectangles(const QWindow& window, const QRegion& region) {
    std::vector<xcb_rectangle_t> rects;
    const qreal ratio = window.devicePixelRatio();
    for (const QRect& r : region) {
        rects.push_back({static_cast<std::int16_t>(r.x() * ratio), static_cast<std::int16_t>(r.y() * ratio),
                         static_cast<std::uint16_t>(r.width() * ratio),
                         static_cast<std::uint16_t>(r.height() * ratio)});
    }
    return rects;
}

// Qt's connection with the shape extension on it; null without either.
xcb_connection_t* shapeConnection() {
    xcb_connection_t* c = qtX11Connection();
    if (c == nullptr) {
        return nullptr;
    }
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    return shape != nullptr && shape->present != 0 ? c : nullptr;
}

} // namespace

void setInputRegion(QWindow& window, const QRegion& region) {
    window.setProperty(kInputRegionProperty, QVariant::fromValue(region));
    xcb_connection_t* c = shapeConnection();
    if (c == nullptr) {
        return;
    }
    const auto rects = deviceRectangles(window, region);
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(window.winId()), 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
    // Sent with the rest of the turn's requests as the event loop goes to
    // wait, beside the frame's picture: not a write of its own each frame.
}

void setBoundingRegion(QWindow& window, const std::optional<QRegion>& region) {
    if (region) {
        window.setProperty(kBoundingRegionProperty, QVariant::fromValue(*region));
    } else {
        window.setProperty(kBoundingRegionProperty, QVariant());
    }
    xcb_connection_t* c = shapeConnection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!region) {
        // No mask at all: the window is its whole rectangle again.
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, id, 0, 0, XCB_NONE);
    } else {
        const auto rects = deviceRectangles(window, *region);
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             static_cast<std::uint32_t>(rects.size()), rects.data());
    }
    // Sent as the event loop goes to wait, as the input region is.
}

std::optional<QRegion> boundingRegion(const QWindow& window) {
    const QVariant value = window.property(kBoundingRegionProperty);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.value<QRegion>();
}

std::optional<QRegion> inputRegion(const QWindow& window) {
    const QVariant value = window.property(kInputRegionProperty);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.value<QRegion>();
}

std::uint32_t keyboardFocus() {
    xcb_connection_t* c = qtX11Connection();
    if (c == nullptr) {
        return 0;
    }
    auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const std::uint32_t focus = reply != nullptr ? reply->focus : 0;
    std::free(reply);
    return focus == kPointerRoot ? 0 : focus;
}

void giveKeyboardTo(std::uint32_t window) {
    xcb_connection_t* c = qtX11Connection();
    if (c == nullptr || window == 0) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto* atomReply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 18, "_NET_ACTIVE_WINDOW"), nullptr);
    if (atomReply != nullptr && screen != nullptr) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atomReply->atom;
        // Source 2: asked for on the user's behalf, which focus-stealing rules let through.
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    }
    std::free(atomReply);
    // Without a window manager nobody answers the message: the server is told too.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME));
    std::free(error);
    xcb_flush(c);
}

} // namespace platform::X11PanelWindow
