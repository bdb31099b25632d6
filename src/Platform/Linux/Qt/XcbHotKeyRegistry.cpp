#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"

#include "Platform/Linux/X11KeyMapping.h"
#include "Platform/PhysicalKeys.h"

#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {
namespace {

constexpr std::uint32_t kNumLockKeysym = 0xff7f;
// The modifiers a hot key is made of; the lock modifiers and the mouse
// buttons in a key event's state do not count.
constexpr std::uint16_t kShortcutModifiers =
    x11::kShiftMask | x11::kControlMask | x11::kMod1Mask | x11::kMod4Mask;

} // namespace

XcbHotKeyRegistry::XcbHotKeyRegistry(std::string displayName) : displayName_(std::move(displayName)) {}

XcbHotKeyRegistry::~XcbHotKeyRegistry() {
    removeHandler();
}

int XcbHotKeyRegistry::installHandler(std::function<void(HotKeyID)> onPressed) {
    if (connection_ != nullptr) {
        onPressed_ = std::move(onPressed);
        return 0;
    }
    int screenNumber = 0;
    connection_ = xcb_connect(displayName_.empty() ? nullptr : displayName_.c_str(), &screenNumber);
    if (const int error = xcb_connection_has_error(connection_); error != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return error;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) {
        xcb_screen_next(&it);
    }
    if (it.rem == 0) {
        disconnect();
        return -1;
    }
    root_ = it.data->root;
    keySymbols_ = xcb_key_symbols_alloc(connection_);
    updateNumLockMask();
    onPressed_ = std::move(onPressed);
    notifier_ =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    return 0;
}

void XcbHotKeyRegistry::removeHandler() {
    for (const auto& g : grabs_) {
        ungrab(g);
    }
    grabs_.clear();
    onPressed_ = nullptr;
    disconnect();
}

void XcbHotKeyRegistry::disconnect() {
    notifier_.reset();
    if (keySymbols_ != nullptr) {
        xcb_key_symbols_free(keySymbols_);
        keySymbols_ = nullptr;
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

void XcbHotKeyRegistry::updateNumLockMask() {
    numLockMask_ = x11::kMod2Mask;
    xcb_keycode_t* numLockCodes = xcb_key_symbols_get_keycode(keySymbols_, kNumLockKeysym);
    auto* reply = xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (numLockCodes != nullptr && reply != nullptr) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int k = 0; k < perModifier; ++k) {
                const xcb_keycode_t code = map[modifier * perModifier + k];
                for (const xcb_keycode_t* n = numLockCodes; code != 0 && *n != XCB_NO_SYMBOL; ++n) {
                    if (*n == code) {
                        numLockMask_ = static_cast<std::uint16_t>(1u << modifier);
                    }
                }
            }
        }
    }
    std::free(reply);
    std::free(numLockCodes);
}

std::vector<std::uint16_t> XcbHotKeyRegistry::lockVariants() const {
    const auto lock = x11::kLockMask;
    return {0, lock, numLockMask_, static_cast<std::uint16_t>(lock | numLockMask_)};
}

std::optional<HotKeyRegistry::Handle>
XcbHotKeyRegistry::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id) {
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        return std::nullopt;
    }
    Grab entry{++nextHandle_, id, keyCode, modifiers, x11::modifiersForStoredMask(modifiers), {}};
    if (!grab(entry)) {
        drainSoon();
        return std::nullopt;
    }
    grabs_.push_back(std::move(entry));
    drainSoon();
    return grabs_.back().handle;
}

bool XcbHotKeyRegistry::grab(Grab& entry) {
    // By place, not by symbol: the stored key stays the same key when the
    // user switches layouts, as the recorder saw it.
    const auto keycode = PhysicalKeys::xKeycode(entry.keyCode);
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    if (!keycode || *keycode < setup->min_keycode || *keycode > setup->max_keycode) {
        return false;
    }
    entry.keycodes = {static_cast<std::uint8_t>(*keycode)};
    std::vector<xcb_void_cookie_t> cookies;
    for (const auto code : entry.keycodes) {
        for (const auto variant : lockVariants()) {
            cookies.push_back(xcb_grab_key_checked(connection_, 1, root_,
                                                   static_cast<std::uint16_t>(entry.xModifiers | variant),
                                                   code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    bool ok = true;
    for (const auto cookie : cookies) {
        // A combination another client grabbed first answers with BadAccess.
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie); error != nullptr) {
            ok = false;
            std::free(error);
        }
    }
    if (!ok) {
        ungrab(entry);
    }
    return ok;
}

void XcbHotKeyRegistry::ungrab(const Grab& entry) {
    if (connection_ == nullptr) {
        return;
    }
    for (const auto code : entry.keycodes) {
        for (const auto variant : lockVariants()) {
            xcb_ungrab_key(connection_, code, root_, static_cast<std::uint16_t>(entry.xModifiers | variant));
        }
    }
    xcb_flush(connection_);
}

void XcbHotKeyRegistry::unregisterHotKey(Handle handle) {
    auto it =
        std::find_if(grabs_.begin(), grabs_.end(), [handle](const Grab& g) { return g.handle == handle; });
    if (it == grabs_.end()) {
        return;
    }
    ungrab(*it);
    grabs_.erase(it);
    drainSoon();
}

// Waiting for replies reads whatever events came with them into xcb's queue,
// where the socket notifier never sees them; look again once the current
// call is over.
void XcbHotKeyRegistry::drainSoon() {
    if (notifier_ != nullptr) {
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { readEvents(); }, Qt::QueuedConnection);
    }
}

void XcbHotKeyRegistry::readEvents() {
    if (connection_ == nullptr) {
        return;
    }
    std::vector<xcb_generic_event_t*> events;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        events.push_back(event);
    }
    auto typeOf = [](const xcb_generic_event_t* e) {
        return static_cast<std::uint8_t>(e->response_type & ~0x80);
    };
    std::vector<HotKeyID> pressed;
    for (std::size_t i = 0; i < events.size(); ++i) {
        xcb_generic_event_t* event = events[i];
        const auto type = typeOf(event);
        if (type == XCB_KEY_RELEASE && i + 1 < events.size() && typeOf(events[i + 1]) == XCB_KEY_PRESS) {
            // Holding a key repeats it as a release and a press with the same
            // key and time stamp; a hold counts as one press.
            const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
            const auto* next = reinterpret_cast<const xcb_key_press_event_t*>(events[i + 1]);
            if (release->detail == next->detail && release->time == next->time) {
                ++i;
                continue;
            }
        }
        if (type == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const auto state = static_cast<std::uint16_t>(key->state & kShortcutModifiers);
            for (const auto& g : grabs_) {
                if (g.xModifiers == state &&
                    std::find(g.keycodes.begin(), g.keycodes.end(), key->detail) != g.keycodes.end()) {
                    pressed.push_back(g.id);
                }
            }
        } else if (type == XCB_MAPPING_NOTIFY) {
            // The keymap changed: the keys stay where they are, but Num Lock
            // may now be another modifier, so grab again with its variants.
            auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
            xcb_refresh_keyboard_mapping(keySymbols_, mapping);
            if (mapping->request != XCB_MAPPING_POINTER) {
                for (auto& g : grabs_) {
                    ungrab(g);
                }
                updateNumLockMask();
                for (auto& g : grabs_) {
                    grab(g);
                }
                // Waiting on those answers read whatever came meanwhile, a
                // press included, past the socket notifier.
                drainSoon();
            }
        }
    }
    for (auto* event : events) {
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        // The X server went away; a dead socket would wake us forever.
        if (notifier_ != nullptr) {
            notifier_->setEnabled(false);
        }
    }
    for (const auto& id : pressed) {
        if (onPressed_) {
            onPressed_(id);
        }
    }
}

} // namespace platform
