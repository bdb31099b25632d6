#pragma once

#include "Core/Modules/ModuleLayoutStore.h"

class SettingsManagerProtocol;

// The store the application uses: the layout is the settings record's
// `moduleLayout`, and every save writes the whole record once, with the six
// older per-module switches rewritten from the layout. Keeps no state of its
// own. The settings store must outlive it.
class SettingsModuleLayoutStore final : public ModuleLayoutStore {
public:
    explicit SettingsModuleLayoutStore(SettingsManagerProtocol& settingsManager)
        : settingsManager_(settingsManager) {}

    std::optional<TavrinModuleLayout> loadLayout() override;
    void saveLayout(const TavrinModuleLayout& layout) override;

private:
    SettingsManagerProtocol& settingsManager_;
};
