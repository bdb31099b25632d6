#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/GlobalShortcutServiceProtocol.h"
#include "Platform/HotKeyRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SettingsManagerProtocol;

namespace platform {
class RunLoop;
}

// Owns the system-wide shortcut (Option-Space unless the settings say
// otherwise): follows the settings record so that a changed or switched-off
// shortcut takes effect at once, reports whether the registration holds, runs
// `onShortcutTriggered` on a press and gives the key-cap texts of a shortcut.
// Main thread only. The registry, the settings store and the run loop must
// outlive the service.
class GlobalShortcutService final : public GlobalShortcutServiceProtocol,
                                    public SharedInstance<GlobalShortcutService> {
public:
    // "TVRN" as a four-character code.
    static constexpr std::uint32_t kHotKeySignature = 0x5456524E;
    static constexpr std::uint32_t kHotKeyNumber = 1;

    static constexpr std::uint32_t kCommandMask = 0x100;
    static constexpr std::uint32_t kShiftMask = 0x200;
    static constexpr std::uint32_t kOptionMask = 0x800;
    static constexpr std::uint32_t kControlMask = 0x1000;
    static constexpr std::uint32_t kSpaceKeyCode = 49;

    // Installs the press handler, synchronises with the current settings and
    // follows later records (delivered through `runLoop`). The trigger does
    // nothing but log until the composition root sets it.
    GlobalShortcutService(platform::HotKeyRegistry& registry, SettingsManagerProtocol& settingsManager,
                          platform::RunLoop& runLoop);
    ~GlobalShortcutService() override;
    GlobalShortcutService(const GlobalShortcutService&) = delete;
    GlobalShortcutService& operator=(const GlobalShortcutService&) = delete;

    platform::Published<bool>& isRegistered() override { return isRegistered_; }
    // Key and modifiers of the last successful registration.
    platform::Published<std::uint32_t>& activeKeyCode() { return activeKeyCode_; }
    platform::Published<std::uint32_t>& activeModifiers() { return activeModifiers_; }
    const std::function<void()>& onShortcutTriggered() const override { return onShortcutTriggered_; }
    void setOnShortcutTriggered(std::function<void()> action) override {
        onShortcutTriggered_ = std::move(action);
    }

    bool registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers) override;
    void unregisterHotKey() override;
    void syncWithSettings() override;

    // Whether a combination may be held for the whole desktop: it needs
    // Control, Alt or Super, or Shift on a key that types nothing (F5, Return);
    // a bare key or Shift with a letter would keep that key from typing in
    // every program. The key must be one the keyboard table knows.
    static bool isUsable(std::uint32_t keyCode, std::uint32_t modifiers);

    // A press: logged, then the trigger runs.
    void handleHotKey();

    // The names of the set modifier bits in the order control, option, shift,
    // command ("Ctrl", "Alt", "Shift", "Super"), localized.
    static std::vector<std::string> modifiersSymbols(std::uint32_t modifiers);
    // The key-cap label of a key code (localized for Space and unknown keys).
    static std::string keyDisplayString(std::uint32_t keyCode);
    // Modifier names and key label joined by "+" ("Alt+Espacio").
    static std::string fullShortcutDisplayString(std::uint32_t keyCode, std::uint32_t modifiers);

private:
    void installEventHandler();
    void releaseHotKey();

    platform::Published<bool> isRegistered_{false};
    platform::Published<std::uint32_t> activeKeyCode_{kSpaceKeyCode};
    platform::Published<std::uint32_t> activeModifiers_{kOptionMask};
    std::function<void()> onShortcutTriggered_;
    std::optional<platform::HotKeyRegistry::Handle> hotKeyRef_;
    bool eventHandlerInstalled_ = false;
    platform::HotKeyRegistry::HotKeyID hotKeyID_{kHotKeySignature, kHotKeyNumber};
    platform::HotKeyRegistry& registry_;
    SettingsManagerProtocol& settingsManager_;
    platform::RunLoop& runLoop_;
    platform::SubscriptionSet cancellables_;
    // Presses are handled after the registry's callback returns; a press
    // queued while the service goes away finds this expired.
    std::shared_ptr<GlobalShortcutService*> lifetime_;
};
