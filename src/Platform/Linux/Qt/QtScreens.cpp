/*
 * Describes the connected screens and tells observers when they change. screens() gathers
 * everything afresh on each call: it joins Qt's screens with the RandR outputs by connector name,
 * then resolves names and identities for the whole list together. The constructor connects Qt's
 * screen signals to scheduleChange(), where changePending_ merges a burst into one notification.
 */
#include "Platform/Linux/Qt/QtScreens.h"

#include "Platform/Linux/DisplayIdentity.h"
#include "Platform/Linux/Edid.h"
#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/QtX11Connection.h"
#include "Platform/Linux/XcbAtom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// What a RandR output adds to the description of the Qt screen with the same name.
struct RandrOutput {
    std::uint32_t number = 0;
    // The output's EDID property; empty when the driver offers none.
    std::vector<std::uint8_t> edid;
};

// RandR outputs by name, from Qt's own X connection; empty off X11.
std::map<std::string, RandrOutput> randrOutputsByName() {
    std::map<std::string, RandrOutput> outputs;
    xcb_connection_t* connection = qtX11Connection();
    if (connection == nullptr) {
        return outputs;
    }
    // This reply belongs to xcb's own cache and must not be freed, unlike the replies further
    // down.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (extension == nullptr || extension->present == 0) {
        return outputs;
    }
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (root == nullptr) {
        return outputs;
    }
    using Reply = std::unique_ptr<void, decltype(&std::free)>;
    // The atom's cookie is taken before the wait for the resources and redeemed before their null
    // check, so the early return leaves no reply uncollected.
    const auto atomCookie = XcbAtom::request(connection, "EDID", true);
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root->root), nullptr);
    Reply resourcesHolder(resources, &std::free);
    const xcb_atom_t edidAtom = XcbAtom::reply(connection, atomCookie);
    if (resources == nullptr) {
        return outputs;
    }
    // These ids point into the memory of the resources reply, so resourcesHolder has to live until
    // both loops are done.
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(resources);
    const auto count = static_cast<std::size_t>(
        std::max(0, xcb_randr_get_screen_resources_current_outputs_length(resources)));
    // Ask for every output at once, then collect: one round trip, not one per output.
    std::vector<xcb_randr_get_output_info_cookie_t> infoCookies;
    std::vector<xcb_randr_get_output_property_cookie_t> edidCookies;
    infoCookies.reserve(count);
    edidCookies.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        infoCookies.push_back(xcb_randr_get_output_info(connection, ids[i], resources->config_timestamp));
        // edidCookies is either empty or parallel to infoCookies; the collecting loop repeats this
        // test before it indexes it. The requested length counts 32-bit units, hence the division
        // by 4.
        if (edidAtom != XCB_ATOM_NONE) {
            // The base block is all we read of it.
            edidCookies.push_back(xcb_randr_get_output_property(connection, ids[i], edidAtom, XCB_ATOM_ANY, 0,
                                                                Edid::kBlockSize / 4, 0, 0));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        RandrOutput output{.number = ids[i], .edid = {}};
        // The property reply is collected before the output info, so the `continue` for a failed
        // info skips no pending reply of this output.
        if (edidAtom != XCB_ATOM_NONE) {
            if (auto* property = xcb_randr_get_output_property_reply(connection, edidCookies[i], nullptr)) {
                Reply propertyHolder(property, &std::free);
                const int length = xcb_randr_get_output_property_data_length(property);
                // Format 8 means the property is made of bytes, so its length is a byte count. The
                // bytes are copied because the reply is freed at the end of this block.
                if (property->format == 8 && length > 0) {
                    const std::uint8_t* data = xcb_randr_get_output_property_data(property);
                    output.edid.assign(data, data + length);
                }
            }
        }
        auto* info = xcb_randr_get_output_info_reply(connection, infoCookies[i], nullptr);
        if (info == nullptr) {
            continue;
        }
        Reply infoHolder(info, &std::free);
        // The name is not null-terminated; its length comes from the reply.
        const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info));
        // If two outputs had the same name, emplace would keep the first.
        outputs.emplace(
            std::string(name, static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info))),
            std::move(output));
    }
    return outputs;
}

} // namespace

// Screens that exist already are watched here, later ones from screenAdded. Without a
// QGuiApplication nothing is connected, and the object then never announces a change.
QtScreens::QtScreens(std::filesystem::path drmRoot) : drmRoot_(std::move(drmRoot)) {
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

// The connection ends with either the screen or this object, so a removed screen needs no
// disconnecting.
void QtScreens::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this](const QRect&) { scheduleChange(); });
}

// The first signal of a burst queues a zero-delay timer and the others return at once: a screen
// added and two geometry changes in the same turn give one send. With `this` as the timer's
// context, the send is dropped if the object is destroyed first.
void QtScreens::scheduleChange() {
    if (changePending_) {
        return;
    }
    changePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before sending, so a screen signal raised while the handlers run queues another
        // round instead of being lost.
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
    // Read once, so that all frames in the list are flipped against the same primary rectangle.
    const QRect primaryGeometry = primary != nullptr ? primary->geometry() : QRect();
    const auto list = QGuiApplication::screens();
    // Grows in step with `result`: entry i of both describes the same screen.
    std::vector<ConnectedDisplay> displays;
    displays.reserve(static_cast<std::size_t>(list.size()));
    for (const QScreen* screen : list) {
        ScreenDescription d;
        ConnectedDisplay display;
        display.connector = screen->name().toStdString();
        std::vector<std::uint8_t> edid;
        // Without a match by name, displayNumber keeps its default and the EDID is left to the
        // kernel's copy.
        if (const auto it = outputs.find(display.connector); it != outputs.end()) {
            d.displayNumber = it->second.number;
            edid = it->second.edid;
        }
        // Off X11, or with a driver that does not offer the property, the
        // kernel still knows what the monitor said.
        if (edid.empty()) {
            edid = Edid::readFromDrm(drmRoot_, display.connector);
        }
        display.edid = Edid::parse(edid);
        // The manufacturer stands in only when Qt reports an empty model.
        display.fallbackName =
            (!screen->model().isEmpty() ? screen->model() : screen->manufacturer()).toStdString();
        d.frame = QtScreenCoordinates::toSystem(screen->geometry(), primaryGeometry);
        d.isPrimary = screen == primary;
        result.push_back(std::move(d));
        displays.push_back(std::move(display));
    }
    // Read back by position, so the identities have to come in the order of `displays`.
    const auto identities = DisplayIdentity::forDisplays(displays);
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i].localizedName = identities[i].name;
        result[i].displayUUID = identities[i].identity;
    }
    return result;
}

std::optional<Rect> QtScreens::mainScreenFrame() const {
    if (qGuiApp == nullptr || QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    // The primary rectangle is converted against itself, so its origin comes out as 0,0: a
    // 2560x1440 primary gives 0, 0, 2560, 1440 wherever it sits on Qt's desktop.
    return QtScreenCoordinates::toSystem(QGuiApplication::primaryScreen()->geometry());
}

Subscription QtScreens::observeChanges(std::function<void()> handler) {
    // The wrapper drops the Signal argument, as observers take none.
    return changes_.subscribe([h = std::move(handler)](const Signal&) { h(); });
}

} // namespace platform
