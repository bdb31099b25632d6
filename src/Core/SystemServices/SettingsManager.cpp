#include "Core/SystemServices/SettingsManager.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Platform/Clock.h"
#include "Platform/Identifiers.h"

SettingsManager::SettingsManager(TavrinEnvironment& environment, const platform::Clock& clock,
                                 platform::RunLoop* runLoop)
    : environment_(environment), clock_(clock), settings_(load()), runLoop_(runLoop) {}

SettingsManager::~SettingsManager() {
    flush();
}

TavrinSettings SettingsManager::load() {
    const auto defaults = environment_.userDefaults();
    TavrinSettings settings = TavrinSettings::defaultSettings();
    if (auto stored = defaults->object(kUserDefaultsKey)) {
        std::string reason = "the stored value is not data";
        bool decoded = false;
        if (const auto* data = stored->asData()) {
            const std::string_view text(reinterpret_cast<const char*>(data->bytes.data()),
                                        data->bytes.size());
            if (auto record = TavrinSettings::decode(text)) {
                settings = std::move(*record);
                decoded = true;
            } else {
                reason = record.error().message;
            }
        }
        if (!decoded) {
            // Starting from the defaults would overwrite the user's settings
            // at the next save; keep them where they can still be recovered.
            // The original entry goes so that the next launch does not set
            // the same bytes aside again.
            const std::string sideKey =
                std::string(kUserDefaultsKey) + ".corrupt-" + platform::setAsideStamp(clock_.now());
            defaults->set(sideKey, *stored);
            defaults->remove(kUserDefaultsKey);
            TavrinLog::settings().error("No se pudo leer la configuración guardada (%{public}s); se conserva "
                                        "en %{public}s y se parte "
                                        "de los valores por defecto",
                                        reason, sideKey);
        }
    }

    settings.expandedHeight = lockedExpandedHeight;

    if (settings.migrateVisualStyleIfNeeded() && save(settings)) {
        TavrinLog::settings().info("Ajustes visuales migrados al estilo Grafito");
    }

    adoptLegacyLanguage(settings);
    return settings;
}

void SettingsManager::adoptLegacyLanguage(TavrinSettings& settings) {
    const auto defaults = environment_.userDefaults();
    // Null under tests, which never touch the user's real defaults.
    const auto legacy = environment_.legacyStandardDefaults();
    auto language = defaults->stringForKey(kLegacyLanguageKey);
    if (!language && legacy) {
        language = legacy->stringForKey(kLegacyLanguageKey);
    }
    if (!language) {
        return;
    }
    settings.appLanguage = *language;
    // Keep the old entry while the record could not take it over.
    if (!save(settings)) {
        return;
    }
    defaults->remove(kLegacyLanguageKey);
    if (legacy) {
        legacy->remove(kLegacyLanguageKey);
    }
}

void SettingsManager::updateSettings(const TavrinSettings& settings) {
    TavrinSettings locked = settings;
    locked.expandedHeight = lockedExpandedHeight;
    settings_.set(std::move(locked));
    if (pendingSave_.isScheduled()) {
        return; // the waiting save writes whatever is current when it runs
    }
    const double now = clock_.monotonic();
    if (runLoop_ != nullptr && lastSave_ && now - *lastSave_ < kSaveInterval) {
        pendingSave_ =
            platform::Timer::after(*runLoop_, kSaveInterval - (now - *lastSave_), [this] { saveCurrent(); });
        return;
    }
    saveCurrent();
}

void SettingsManager::flush() {
    if (pendingSave_.isScheduled()) {
        pendingSave_.cancel();
        saveCurrent();
    }
}

void SettingsManager::saveCurrent() {
    lastSave_ = clock_.monotonic();
    if (save(settings_.get())) {
        TavrinLog::settings().debug("Configuración guardada");
    }
}

bool SettingsManager::save(const TavrinSettings& settings) {
    auto text = settings.encode();
    if (!text) {
        TavrinLog::settings().error("No se pudo guardar la configuración: %{public}s", text.error().message);
        return false;
    }
    // The store has logged why a write did not reach the disk.
    return environment_.userDefaults()->set(
        kUserDefaultsKey, platform::DefaultsData{std::vector<std::uint8_t>(text->begin(), text->end())});
}
