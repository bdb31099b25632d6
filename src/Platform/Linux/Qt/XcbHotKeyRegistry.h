#pragma once

#include "Platform/HotKeyRegistry.h"

#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols; // xcb-keysyms' table, as its header names it

namespace platform {

// Hot keys as passive key grabs on the X11 root window, over a connection of
// its own (so it works whatever Qt platform plugin runs, XWayland included).
// Each grab is repeated with CapsLock and NumLock set, since X matches the
// modifier state exactly. Keys are grabbed by place (`PhysicalKeys`), so a
// change of layout leaves the shortcut on the same key. Main thread only;
// presses arrive through the Qt event loop.
class XcbHotKeyRegistry final : public HotKeyRegistry {
public:
    // The display to connect to; empty means $DISPLAY.
    explicit XcbHotKeyRegistry(std::string displayName = {});
    ~XcbHotKeyRegistry() override;
    XcbHotKeyRegistry(const XcbHotKeyRegistry&) = delete;
    XcbHotKeyRegistry& operator=(const XcbHotKeyRegistry&) = delete;

    // Connects to the display: 0, or the connection's error code (non-zero)
    // when there is no X server to talk to.
    int installHandler(std::function<void(HotKeyID)> onPressed) override;
    void removeHandler() override;
    std::optional<Handle> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                         HotKeyID id) override;
    void unregisterHotKey(Handle handle) override;

private:
    struct Grab {
        Handle handle;
        HotKeyID id;
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        std::uint16_t xModifiers;
        std::vector<std::uint8_t> keycodes;
    };

    bool grab(Grab& grab);
    void ungrab(const Grab& grab);
    std::vector<std::uint16_t> lockVariants() const;
    void updateNumLockMask();
    void readEvents();
    void drainSoon();
    void disconnect();

    std::string displayName_;
    xcb_connection_t* connection_ = nullptr;
    _XCBKeySymbols* keySymbols_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint16_t numLockMask_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(HotKeyID)> onPressed_;
    std::vector<Grab> grabs_;
    Handle nextHandle_ = 0;
};

} // namespace platform
