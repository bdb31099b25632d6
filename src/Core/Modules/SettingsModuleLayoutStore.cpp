/*
 * Reads the module layout from the settings record and writes it back there.
 */
#include "Core/Modules/SettingsModuleLayoutStore.h"

#include "Core/Modules/LegacyModuleFlags.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"

std::optional<TavrinModuleLayout> SettingsModuleLayoutStore::loadLayout() {
    return settingsManager_.settings().moduleLayout;
}

void SettingsModuleLayoutStore::saveLayout(const TavrinModuleLayout& layout) {
    // Starts from the current record because updateSettings() is given a whole one; unrelated
    // settings keep their values.
    TavrinSettings settings = settingsManager_.settings();
    settings.moduleLayout = layout;
    LegacyModuleFlags::apply(layout, settings);
    settingsManager_.updateSettings(settings);
}
