#include "Core/Localization/LocalizationManager.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"

#include <atomic>
#include <cassert>
#include <cctype>
#include <optional>

using platform::Bundle;

namespace {

// Everything a lookup reads, copied out under the lock in one go so that a
// lookup racing with a language switch sees one table or the other, never
// a mixture.
struct LookupSources {
    std::shared_ptr<const Bundle> table;
    std::shared_ptr<const Bundle> resources;
    std::shared_ptr<const Bundle> mainBundle;
    std::shared_ptr<const platform::SystemLocale> systemLocale;
};

struct GlobalState {
    std::mutex lock;
    LookupSources sources;
    std::optional<std::string> language;
    const LocalizationManager* owner = nullptr;
};

GlobalState& global() {
    static GlobalState state;
    return state;
}

// A step's answer counts only when it is more than the key echoed back.
std::string lookup(std::string_view key, const LookupSources& s) {
    if (s.table) {
        if (auto text = s.table->ownString(key); text && *text != key) {
            return *text;
        }
    }
    const auto preferred = s.systemLocale ? s.systemLocale->preferredLanguages() : std::vector<std::string>{};
    if (s.resources) {
        if (auto text = s.resources->localizedString(key, preferred); text && *text != key) {
            return *text;
        }
    }
    if (s.mainBundle) {
        if (auto text = s.mainBundle->localizedString(key, preferred)) {
            return *text;
        }
    }
    return std::string(key);
}

LookupSources globalSources() {
    LookupSources s;
    {
        std::lock_guard guard(global().lock);
        s = global().sources;
    }
    if (!s.resources) {
        // No manager has published yet: the resource bundle as a whole.
        s.resources = TavrinResources::tavrinResources();
        s.table = s.resources;
    }
    return s;
}

std::shared_ptr<const Bundle> languageFolder(const std::shared_ptr<const Bundle>& bundle,
                                             const std::string& language) {
    if (!bundle) {
        return nullptr;
    }
    if (const auto folder = bundle->resource(language, "lproj")) {
        return Bundle::open(*folder);
    }
    return nullptr;
}

} // namespace

LocalizationManager::LocalizationManager(SettingsManagerProtocol& settingsManager,
                                         std::shared_ptr<const platform::SystemLocale> systemLocale,
                                         std::shared_ptr<const Bundle> resources,
                                         std::shared_ptr<const Bundle> mainBundle, bool publishesGlobally)
    : settingsManager_(settingsManager), systemLocale_(std::move(systemLocale)),
      resources_(resources ? std::move(resources) : TavrinResources::tavrinResources()),
      mainBundle_(std::move(mainBundle)), publishesGlobally_(publishesGlobally), activeBundle_(resources_) {
    if (publishesGlobally_) {
        std::lock_guard guard(global().lock);
        global().sources = LookupSources{resources_, resources_, mainBundle_, systemLocale_};
        global().owner = this;
    }
    applyLanguage(settingsManager_.settings().appLanguage);
    bindToSettings();
}

LocalizationManager::~LocalizationManager() {
    cancellables_.cancelAll();
    if (publishesGlobally_) {
        // Lookups after this point fall back to the resource bundle as a
        // whole, as before any manager existed.
        std::lock_guard guard(global().lock);
        if (global().owner == this) {
            global().sources = {};
            global().language.reset();
            global().owner = nullptr;
        }
    }
}

void LocalizationManager::applyLanguage(const std::string& value) {
    const std::string effective =
        resolve(value, systemLocale_ ? systemLocale_->preferredLanguages() : std::vector<std::string>{});

    auto table = languageFolder(resources_, effective);
    if (!table) {
        table = languageFolder(mainBundle_, effective);
    }
    if (!table) {
        table = resources_;
    }

    {
        std::lock_guard guard(lock_);
        activeBundle_ = table;
    }
    if (publishesGlobally_) {
        std::lock_guard guard(global().lock);
        global().sources.table = table;
        global().language = effective;
    }
    if (publishesGlobally_) {
        locDetail::forgetReportedMismatches();
    }

    currentLanguage_.set(value);
    effectiveLanguage_.set(effective);
    TavrinLog::localization().info("Idioma: %{public}s (efectivo: %{public}s)", value, effective);
}

void LocalizationManager::bindToSettings() {
    // Only changes after the current value count, and repeats of the same
    // language are ignored.
    lastSettingsLanguage_ = settingsManager_.settings().appLanguage;
    cancellables_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const TavrinSettings& settings) {
            if (settings.appLanguage == lastSettingsLanguage_) {
                return;
            }
            lastSettingsLanguage_ = settings.appLanguage;
            if (settings.appLanguage != currentLanguage_.get()) {
                applyLanguage(settings.appLanguage);
            }
        }));
}

void LocalizationManager::setLanguage(std::string_view value, bool notifySettings) {
    const std::string language(value);
    applyLanguage(language);
    if (notifySettings && settingsManager_.settings().appLanguage != language) {
        auto updated = settingsManager_.settings();
        updated.appLanguage = language;
        settingsManager_.updateSettings(updated);
    }
}

std::string LocalizationManager::string(std::string_view key) const {
    LookupSources s{nullptr, resources_, mainBundle_, systemLocale_};
    {
        std::lock_guard guard(lock_);
        s.table = activeBundle_;
    }
    return lookup(key, s);
}

std::string LocalizationManager::localizedString(std::string_view key) {
    return lookup(key, globalSources());
}

std::string LocalizationManager::resolve(std::string_view value,
                                         const std::vector<std::string>& preferredLanguages) {
    if (value == "es" || value == "en") {
        return std::string(value);
    }
    if (!preferredLanguages.empty()) {
        const auto& first = preferredLanguages.front();
        if (first.size() >= 2 && std::tolower(static_cast<unsigned char>(first[0])) == 'e' &&
            std::tolower(static_cast<unsigned char>(first[1])) == 's') {
            return "es";
        }
    }
    return "en";
}

platform::Locale LocalizationManager::locale(std::string_view language,
                                             const platform::Locale& regionalBase) {
    return platform::Locale::withLanguage(language, regionalBase);
}

platform::Locale LocalizationManager::appLocale() {
    std::optional<std::string> language;
    std::shared_ptr<const platform::SystemLocale> systemLocale;
    {
        std::lock_guard guard(global().lock);
        language = global().language;
        systemLocale = global().sources.systemLocale;
    }
    const platform::Locale current = systemLocale ? systemLocale->currentLocale() : platform::Locale();
    if (!language) {
        return current;
    }
    return locale(*language, current);
}
