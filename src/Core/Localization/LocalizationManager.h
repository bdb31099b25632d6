#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/Bundle.h"
#include "Platform/Locale.h"
#include "Platform/Published.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class SettingsManagerProtocol;

// Turns the language setting ("system", "es", "en") into an effective
// language and its string table, publishes both and follows the settings
// store, so a change of the setting takes effect at once.
//
// The instance built with `publishesGlobally` (the shared one) also installs
// its table process-wide, where `loc` and its companions read it from any
// thread. Other instances keep their table to themselves.
//
// Main thread only, except the static lookups and `appLocale`, which any
// thread may call.
class LocalizationManager final : public SharedInstance<LocalizationManager> {
public:
    // `resources` is the resource bundle (the process's own when null);
    // `mainBundle` is the program's own folder, asked last, and may be null.
    // The settings store must outlive the manager.
    LocalizationManager(SettingsManagerProtocol& settingsManager,
                        std::shared_ptr<const platform::SystemLocale> systemLocale,
                        std::shared_ptr<const platform::Bundle> resources = nullptr,
                        std::shared_ptr<const platform::Bundle> mainBundle = nullptr,
                        bool publishesGlobally = false);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The setting as chosen; any text is kept and resolved like "system".
    platform::Published<std::string>& currentLanguage() { return currentLanguage_; }
    // Always "es" or "en". Views rebuild their texts when it changes.
    platform::Published<std::string>& effectiveLanguage() { return effectiveLanguage_; }
    bool publishesGlobally() const { return publishesGlobally_; }

    // Applies the language at once; with `notifySettings`, also writes it
    // into the settings record when the record holds another value.
    void setLanguage(std::string_view value, bool notifySettings);

    // Lookup in this instance's table.
    std::string string(std::string_view key) const;
    // Lookup in the process-wide table (what `loc` uses).
    static std::string localizedString(std::string_view key);

    // "es" and "en" stay; anything else follows the first preferred language:
    // "es" when it starts with "es" in any case, else "en".
    static std::string resolve(std::string_view value, const std::vector<std::string>& preferredLanguages);
    // The base locale with its language replaced and its region kept.
    static platform::Locale locale(std::string_view language, const platform::Locale& regionalBase);
    // The locale for numbers and dates: the application language with the
    // system's region once a language is published; before that the system
    // locale (or the neutral locale when no manager has published yet).
    static platform::Locale appLocale();

private:
    void applyLanguage(const std::string& value);
    void bindToSettings();

    SettingsManagerProtocol& settingsManager_;
    std::shared_ptr<const platform::SystemLocale> systemLocale_;
    std::shared_ptr<const platform::Bundle> resources_;
    std::shared_ptr<const platform::Bundle> mainBundle_;
    bool publishesGlobally_;

    platform::Published<std::string> currentLanguage_{std::string("system")};
    platform::Published<std::string> effectiveLanguage_{std::string("es")};

    mutable std::mutex lock_;
    std::shared_ptr<const platform::Bundle> activeBundle_;

    std::string lastSettingsLanguage_;
    platform::SubscriptionSet cancellables_;
};
