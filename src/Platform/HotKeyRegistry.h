#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The one system-wide hot key of the program. Key codes and modifiers keep the
// program's stored encoding (virtual key codes of the ANSI keyboard, the
// command/shift/option/control mask 0x100/0x200/0x800/0x1000); a backend
// converts them at its own boundary. Main thread only.
class HotKeyRegistry {
public:
    // The identity given to a hot key: a four-character signature and a number.
    struct HotKeyID {
        std::uint32_t signature = 0;
        std::uint32_t id = 0;
        friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
    };
    // Non-zero for a registered hot key.
    using Handle = std::uint64_t;

    virtual ~HotKeyRegistry() = default;

    // Installs what is told about presses: `onPressed` runs on the main thread
    // with the identity of the pressed hot key. Answers 0, or a non-zero
    // status when presses cannot be received (no display server, for one).
    virtual int installHandler(std::function<void(HotKeyID)> onPressed) = 0;
    virtual void removeHandler() = 0;

    // The handle, or none when the combination is taken or not valid here.
    virtual std::optional<Handle> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                 HotKeyID id) = 0;
    // Unknown handles are ignored.
    virtual void unregisterHotKey(Handle handle) = 0;
};

// What a test run uses instead of the display server: every registration
// succeeds with the same placeholder handle and nothing is ever pressed.
class SimulatedHotKeyRegistry final : public HotKeyRegistry {
public:
    static constexpr Handle kPlaceholder = 1;

    int installHandler(std::function<void(HotKeyID)>) override { return 0; }
    void removeHandler() override {}
    std::optional<Handle> registerHotKey(std::uint32_t, std::uint32_t, HotKeyID) override {
        return kPlaceholder;
    }
    void unregisterHotKey(Handle) override {}
};

} // namespace platform
