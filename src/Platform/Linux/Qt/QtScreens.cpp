#include "Platform/Linux/Qt/QtScreens.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// RandR output numbers by output name, from Qt's own X connection; empty off X11.
std::map<std::string, std::uint32_t> randrOutputsByName() {
    std::map<std::string, std::uint32_t> outputs;
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return outputs;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (extension == nullptr || extension->present == 0) {
        return outputs;
    }
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (root == nullptr) {
        return outputs;
    }
    using Reply = std::unique_ptr<void, decltype(&std::free)>;
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root->root), nullptr);
    if (resources == nullptr) {
        return outputs;
    }
    Reply resourcesHolder(resources, &std::free);
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(resources);
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
    // Ask for every output at once, then collect: one round trip, not one per output.
    std::vector<xcb_randr_get_output_info_cookie_t> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cookies.push_back(xcb_randr_get_output_info(connection, ids[i], resources->config_timestamp));
    }
    for (int i = 0; i < count; ++i) {
        auto* info =
            xcb_randr_get_output_info_reply(connection, cookies[static_cast<std::size_t>(i)], nullptr);
        if (info == nullptr) {
            continue;
        }
        Reply infoHolder(info, &std::free);
        const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info));
        outputs.emplace(
            std::string(name, static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info))), ids[i]);
    }
    return outputs;
}

std::optional<std::string> edidIdentity(const QScreen& screen) {
    const QString manufacturer = screen.manufacturer();
    const QString model = screen.model();
    const QString serial = screen.serialNumber();
    if (manufacturer.isEmpty() && model.isEmpty() && serial.isEmpty()) {
        return std::nullopt;
    }
    // The output name keeps two identical monitors without serial numbers apart.
    return (screen.name() + QLatin1Char(':') + manufacturer + QLatin1Char(':') + model + QLatin1Char(':') +
            serial)
        .toStdString();
}

} // namespace

QtScreens::QtScreens() {
    if (qGuiApp == nullptr) {
        return;
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        scheduleChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen*) { scheduleChange(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen*) { scheduleChange(); });
}

void QtScreens::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this](const QRect&) { scheduleChange(); });
}

void QtScreens::scheduleChange() {
    if (changePending_) {
        return;
    }
    changePending_ = true;
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        changes_.send(Signal{});
    });
}

std::vector<ScreenDescription> QtScreens::screens() const {
    std::vector<ScreenDescription> result;
    if (qGuiApp == nullptr) {
        return result;
    }
    const auto outputs = randrOutputsByName();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryGeometry = primary != nullptr ? primary->geometry() : QRect();
    for (const QScreen* screen : QGuiApplication::screens()) {
        ScreenDescription d;
        d.localizedName = screen->name().toStdString();
        if (const auto it = outputs.find(d.localizedName); it != outputs.end()) {
            d.displayNumber = it->second;
        }
        d.displayUUID = edidIdentity(*screen);
        d.frame = QtScreenCoordinates::toSystem(screen->geometry(), primaryGeometry);
        d.isPrimary = screen == primary;
        result.push_back(std::move(d));
    }
    return result;
}

std::optional<Rect> QtScreens::mainScreenFrame() const {
    if (qGuiApp == nullptr || QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    return QtScreenCoordinates::toSystem(QGuiApplication::primaryScreen()->geometry());
}

Subscription QtScreens::observeChanges(std::function<void()> handler) {
    return changes_.subscribe([h = std::move(handler)](const Signal&) { h(); });
}

} // namespace platform
