#include "Platform/Linux/Qt/X11PanelWindow.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::X11PanelWindow {

namespace {

constexpr const char* kInputRegionProperty = "_tavrin_inputRegion";
// "On every desktop", as the window-manager conventions spell it.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

xcb_connection_t* connection() {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

} // namespace

bool isAvailable() {
    return connection() != nullptr;
}

void prepareForShow(QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    // Keep what Qt or anyone else put there; Qt merges its own states the same way when it maps the window.
    std::vector<xcb_atom_t> states;
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    for (const char* name : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = atom(c, name);
        if (wanted != XCB_ATOM_NONE && std::find(states.begin(), states.end(), wanted) == states.end()) {
            states.push_back(wanted);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &kAllDesktops);
    xcb_flush(c);
}

void setInputRegion(QWindow& window, const QRegion& region) {
    window.setProperty(kInputRegionProperty, QVariant::fromValue(region));
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (shape == nullptr || shape->present == 0) {
        return;
    }
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : region) {
        rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                         static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
    }
    // Scaled screens: the X window counts device pixels.
    const qreal ratio = window.devicePixelRatio();
    if (ratio != 1.0) {
        for (auto& r : rects) {
            r = {static_cast<std::int16_t>(r.x * ratio), static_cast<std::int16_t>(r.y * ratio),
                 static_cast<std::uint16_t>(r.width * ratio), static_cast<std::uint16_t>(r.height * ratio)};
        }
    }
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(window.winId()), 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb_flush(c);
}

std::optional<QRegion> inputRegion(const QWindow& window) {
    const QVariant value = window.property(kInputRegionProperty);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.value<QRegion>();
}

} // namespace platform::X11PanelWindow
