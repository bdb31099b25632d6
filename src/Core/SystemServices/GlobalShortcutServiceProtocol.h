#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <functional>

// The program's one global shortcut as the settings page and the shell use
// it. Main thread only.
class GlobalShortcutServiceProtocol {
public:
    virtual ~GlobalShortcutServiceProtocol() = default;

    // Whether a hot key is registered and can be pressed; delivers the current value to a new subscriber.
    virtual platform::Published<bool>& isRegistered() = 0;
    virtual const std::function<void()>& onShortcutTriggered() const = 0;
    virtual void setOnShortcutTriggered(std::function<void()> action) = 0;
    // Releases the current hot key, then tries the new one; false when it could not be registered.
    virtual bool registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers) = 0;
    virtual void unregisterHotKey() = 0;
    // Brings the registration in line with the current settings record.
    virtual void syncWithSettings() = 0;
};
