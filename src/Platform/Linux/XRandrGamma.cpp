/*
 * Dims outputs by writing scaled linear gamma ramps to the CRTCs that drive them. When the
 * constructor finds no usable server, connection_ stays null and the public calls return empty or
 * false results or do nothing. Callers name outputs, but ramps belong to CRTCs, so setScale() and
 * readRamp() first resolve one into the other with crtcOf(). setScale() keeps a CRTC's earlier
 * ramp in saved_; restore() writes the saved ramps back, reset() writes identity ramps instead,
 * and both empty saved_.
 */
#include "Platform/Linux/XRandrGamma.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// xcb allocates replies with malloc, so free is the matching deleter. A failed request gives an
// empty pointer, which callers test.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Takes the error of a failed reply and frees it. Without it xcb queues the
// error as an event, and this connection never reads its events: a stale
// output id asked about on every brightness change would pile them up.
struct DropError final {
    xcb_generic_error_t* error = nullptr;
    DropError() = default;
    DropError(const DropError&) = delete;
    DropError& operator=(const DropError&) = delete;
    ~DropError() { std::free(error); }
    // Lets a temporary be passed as the error argument of a reply call. It lives until the end of
    // the full expression, so the call can fill it in before the destructor frees the error.
    operator xcb_generic_error_t**() { return &error; }
};

} // namespace

// With size 256 and factor 0.5, entry 0 is 0, entry 128 is 16448 and entry 255 is 32767.5 rounded
// to 32768. Size 0 gives three empty channels.
GammaRamp scaledGammaRamp(std::size_t size, float factor) {
    GammaRamp ramp;
    if (size == 0) {
        return ramp;
    }
    // NaN would pass through clamp unchanged and has no meaningful rounding, so a factor that is
    // not finite counts as full brightness.
    const double f = std::isfinite(factor) ? std::clamp(static_cast<double>(factor), 0.0, 1.0) : 1.0;
    ramp.red.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        // A single entry has no size - 1 to divide by and stands for the top of the ramp.
        const double position = size == 1 ? 1.0 : static_cast<double>(i) / static_cast<double>(size - 1);
        ramp.red[i] = static_cast<std::uint16_t>(std::lround(f * position * 65535.0));
    }
    ramp.green = ramp.red;
    ramp.blue = ramp.red;
    return ramp;
}

XRandrGamma::XRandrGamma(Logger log, const char* displayName) : log_(std::move(log)) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(displayName, &screenNumber);
    // A connection in error still owns memory, so it is disconnected as well.
    if (c == nullptr || xcb_connection_has_error(c) != 0) {
        if (c != nullptr) {
            xcb_disconnect(c);
        }
        log_.notice("Sin servidor X: la atenuación por software no está disponible");
        return;
    }
    const auto* extension = xcb_get_extension_data(c, &xcb_randr_id);
    auto version = own(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), DropError()));
    // RandR 1.3 brought the current-resources and primary-output requests used below; a server
    // answering 1.2 is turned away here.
    if (extension == nullptr || extension->present == 0 || !version ||
        (version->major_version == 1 && version->minor_version < 3)) {
        xcb_disconnect(c);
        log_.notice("El servidor X no ofrece RandR 1.3: la atenuación por software no está disponible");
        return;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) {
        xcb_screen_next(&it);
    }
    if (it.rem == 0 || it.data == nullptr) {
        xcb_disconnect(c);
        return;
    }
    root_ = it.data->root;
    // Assigned last, so a connection_ that is not null means the version was checked and root_ is
    // set. Each early return above has released its connection already.
    connection_ = c;
}

XRandrGamma::~XRandrGamma() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

std::vector<std::uint32_t> XRandrGamma::activeOutputs() const {
    std::vector<std::uint32_t> outputs;
    if (connection_ == nullptr) {
        return outputs;
    }
    // The "current" request returns what the server already knows, without probing the outputs
    // again, which can be slow.
    auto resources = own(xcb_randr_get_screen_resources_current_reply(
        connection_, xcb_randr_get_screen_resources_current(connection_, root_), DropError()));
    if (!resources) {
        return outputs;
    }
    // The ids point into the reply, so resources must outlive the loop.
    const auto* ids = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < count; ++i) {
        auto info = own(xcb_randr_get_output_info_reply(
            connection_, xcb_randr_get_output_info(connection_, ids[i], resources->config_timestamp),
            DropError()));
        // A monitor can be plugged in yet switched off, with no CRTC, so both conditions are
        // needed. An output whose information cannot be fetched is left out.
        if (info && info->connection == XCB_RANDR_CONNECTION_CONNECTED && info->crtc != XCB_NONE) {
            outputs.push_back(ids[i]);
        }
    }
    return outputs;
}

std::optional<std::string> XRandrGamma::outputName(std::uint32_t output) const {
    if (connection_ == nullptr || output == 0) {
        return std::nullopt;
    }
    auto info = own(xcb_randr_get_output_info_reply(
        connection_, xcb_randr_get_output_info(connection_, output, XCB_CURRENT_TIME), DropError()));
    if (!info) {
        return std::nullopt;
    }
    const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get()));
    // The name in the reply is not null-terminated, so the string is built from its length.
    return std::string(name, static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get())));
}

std::uint32_t XRandrGamma::primaryOutput() const {
    if (connection_ == nullptr) {
        return 0;
    }
    auto primary = own(xcb_randr_get_output_primary_reply(
        connection_, xcb_randr_get_output_primary(connection_, root_), DropError()));
    const auto active = activeOutputs();
    // The primary may be unset or name an output that is off, so it counts only when it is active.
    // With 66 and 70 active, a primary of 70 gives 70, while one of 99 gives 66.
    if (primary && primary->output != XCB_NONE &&
        std::find(active.begin(), active.end(), primary->output) != active.end()) {
        return primary->output;
    }
    return active.empty() ? 0 : active.front();
}

// Asked anew on each call, since a layout change can move an output to another CRTC. The empty
// result without a connection also keeps setScale() and readRamp() from going on to the helpers
// that do not check for one.
std::optional<std::uint32_t> XRandrGamma::crtcOf(std::uint32_t output) const {
    if (connection_ == nullptr || output == 0) {
        return std::nullopt;
    }
    auto info = own(xcb_randr_get_output_info_reply(
        connection_, xcb_randr_get_output_info(connection_, output, XCB_CURRENT_TIME), DropError()));
    if (!info || info->crtc == XCB_NONE) {
        return std::nullopt;
    }
    return info->crtc;
}

// Includes CRTCs that drive no output at the moment.
std::vector<std::uint32_t> XRandrGamma::allCrtcs() const {
    std::vector<std::uint32_t> crtcs;
    if (connection_ == nullptr) {
        return crtcs;
    }
    auto resources = own(xcb_randr_get_screen_resources_current_reply(
        connection_, xcb_randr_get_screen_resources_current(connection_, root_), DropError()));
    if (!resources) {
        return crtcs;
    }
    const auto* ids = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    crtcs.assign(ids, ids + xcb_randr_get_screen_resources_current_crtcs_length(resources.get()));
    return crtcs;
}

// Like readCrtc() and writeCrtc(), relies on the caller having checked the connection. 0 stands
// for a failed request.
std::size_t XRandrGamma::gammaSize(std::uint32_t crtc) const {
    auto reply = own(xcb_randr_get_crtc_gamma_size_reply(
        connection_, xcb_randr_get_crtc_gamma_size(connection_, crtc), DropError()));
    return reply ? reply->size : 0;
}

std::optional<GammaRamp> XRandrGamma::readCrtc(std::uint32_t crtc) const {
    auto reply = own(xcb_randr_get_crtc_gamma_reply(connection_, xcb_randr_get_crtc_gamma(connection_, crtc),
                                                    DropError()));
    if (!reply || reply->size == 0) {
        return std::nullopt;
    }
    GammaRamp ramp;
    const auto* red = xcb_randr_get_crtc_gamma_red(reply.get());
    const auto* green = xcb_randr_get_crtc_gamma_green(reply.get());
    const auto* blue = xcb_randr_get_crtc_gamma_blue(reply.get());
    // The channels are copied because the reply that holds them is freed on return.
    ramp.red.assign(red, red + reply->size);
    ramp.green.assign(green, green + reply->size);
    ramp.blue.assign(blue, blue + reply->size);
    return ramp;
}

// Only red's length is sent, so green and blue must be as long. It must fit in 16 bits, or the
// cast would wrap.
bool XRandrGamma::writeCrtc(std::uint32_t crtc, const GammaRamp& ramp) {
    const auto size = static_cast<std::uint16_t>(ramp.red.size());
    // The checked form hands a refusal to xcb_request_check, which waits for the server's verdict.
    // Unchecked, the error would land in the event queue that nobody reads.
    auto cookie = xcb_randr_set_crtc_gamma_checked(connection_, crtc, size, ramp.red.data(),
                                                   ramp.green.data(), ramp.blue.data());
    if (auto* error = xcb_request_check(connection_, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

std::optional<GammaRamp> XRandrGamma::readRamp(std::uint32_t output) const {
    const auto crtc = crtcOf(output);
    return crtc ? readCrtc(*crtc) : std::nullopt;
}

bool XRandrGamma::setScale(std::uint32_t output, float factor) {
    const auto crtc = crtcOf(output);
    if (!crtc) {
        return false;
    }
    const auto size = gammaSize(*crtc);
    // One entry cannot span dark to bright, and the request carries the size in 16 bits.
    if (size < 2 || size > UINT16_MAX) {
        return false;
    }
    // Saved once per CRTC: after 0.8 and then 0.5 the entry still holds the ramp from before 0.8.
    // Saving on each call would replace the original with a dimmed one.
    if (saved_.find(*crtc) == saved_.end()) {
        if (auto original = readCrtc(*crtc)) {
            saved_.emplace(*crtc, std::move(*original));
        }
    }
    // Scaled from the linear ramp and not from the current one, so factors do not add up: 0.5 set
    // twice is still 0.5.
    return writeCrtc(*crtc, scaledGammaRamp(size, factor));
}

void XRandrGamma::restore() {
    if (connection_ == nullptr) {
        return;
    }
    for (const auto& [crtc, ramp] : saved_) {
        (void)writeCrtc(crtc, ramp);
    }
    // Emptied even if a write was refused, so the next setScale() saves the ramps it finds then.
    saved_.clear();
}

// Reaches CRTCs that setScale() never touched. The saved ramps are dropped, so a later restore()
// has nothing to write until another change.
void XRandrGamma::reset() {
    if (connection_ == nullptr) {
        return;
    }
    for (const auto crtc : allCrtcs()) {
        const auto size = gammaSize(crtc);
        if (size >= 2 && size <= UINT16_MAX) {
            (void)writeCrtc(crtc, scaledGammaRamp(size, 1.0F));
        }
    }
    saved_.clear();
}

} // namespace platform
