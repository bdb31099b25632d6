#include "Platform/Linux/Qt/X11PanelWindow.h"

#include "Platform/Linux/Qt/QtX11Connection.h"

#include <QVariant>
#include <QWindow>
#include <cstdint>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform::X11PanelWindow {

namespace {

constexpr const char* kInputRegionProperty = "_tavrin_inputRegion";

} // namespace

void setInputRegion(QWindow& window, const QRegion& region) {
    window.setProperty(kInputRegionProperty, QVariant::fromValue(region));
    xcb_connection_t* c = qtX11Connection();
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
