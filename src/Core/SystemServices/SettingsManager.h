#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/RunLoop.h"

#include <optional>
#include <string>

class TavrinEnvironment;

namespace platform {
class Clock;
}

// Owns the process's settings record: loads it once from the run
// environment's user defaults, brings it up to date, publishes it and saves
// the whole record on every update. The only reader and writer of the stored
// form (compact JSON bytes under "com.tavrin.appSettings"). Main thread only.
//
// The environment's user defaults are asked for afresh at every read and
// write; the clock names the set-aside copy of a record that no longer
// decodes. Both must outlive the store.
//
// Given a run loop, saves come at most once per kSaveInterval: a slider
// publishes on every step it passes, and the record that follows a burst is
// written when the interval is over, or when the store goes. Without one
// (tests of the stored form) every update is written at once.
class SettingsManager final : public SettingsManagerProtocol, public SharedInstance<SettingsManager> {
public:
    static constexpr const char* kUserDefaultsKey = "com.tavrin.appSettings";
    static constexpr const char* kLegacyLanguageKey = "appLanguage";
    // The only height of the opened notch the store lets through.
    static constexpr double lockedExpandedHeight = 220;
    static constexpr double kSaveInterval = 0.1;

    SettingsManager(TavrinEnvironment& environment, const platform::Clock& clock,
                    platform::RunLoop* runLoop = nullptr);
    ~SettingsManager() override;
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    const TavrinSettings& settings() const override { return settings_.get(); }
    // Locks the height, publishes, then writes (or, within the interval of
    // the last write, has it written when the interval is over); no equality
    // check, so every call publishes.
    void updateSettings(const TavrinSettings& settings) override;
    platform::Published<TavrinSettings>& settingsPublisher() override { return settings_; }

    // Publishes the record as given: neither locks the height nor saves.
    void setSettings(TavrinSettings settings) { settings_.set(std::move(settings)); }
    // Writes a save still waiting for its interval now.
    void flush();

private:
    TavrinSettings load();
    void adoptLegacyLanguage(TavrinSettings& settings);
    // Encodes and writes; false (logged) when the record cannot be encoded.
    bool save(const TavrinSettings& settings);
    void saveCurrent();

    TavrinEnvironment& environment_;
    const platform::Clock& clock_;
    platform::Published<TavrinSettings> settings_;
    platform::RunLoop* runLoop_;
    std::optional<double> lastSave_;
    platform::Timer pendingSave_;
};
