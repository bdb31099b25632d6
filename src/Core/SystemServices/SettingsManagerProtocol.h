#pragma once

#include "Platform/Published.h"
#include "Shared/Models/TavrinSettings.h"

// What components may do with the settings store. Main thread only.
class SettingsManagerProtocol {
public:
    virtual ~SettingsManagerProtocol() = default;

    // The current record.
    virtual const TavrinSettings& settings() const = 0;
    // Makes the whole record current and stored.
    virtual void updateSettings(const TavrinSettings& settings) = 0;
    // The current record and every later one, delivered synchronously.
    virtual platform::Published<TavrinSettings>& settingsPublisher() = 0;
};
