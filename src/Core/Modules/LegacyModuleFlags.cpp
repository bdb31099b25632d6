#include "Core/Modules/LegacyModuleFlags.h"

#include "Core/Modules/TavrinModuleLayout.h"
#include "Shared/Models/TavrinSettings.h"

namespace LegacyModuleFlags {

void apply(const TavrinModuleLayout& layout, TavrinSettings& settings) {
    const auto on = [&layout](TavrinModuleID id) { return layout.record(id).active; };
    const auto shown = [&layout](const char* page) { return !layout.isPageHidden(page); };
    settings.enableMusicModule = on(TavrinModuleID::zodiz) && shown("music");
    settings.enableFileShelfModule =
        on(TavrinModuleID::zodiz) && on(TavrinModuleID::tray) && shown("fileShelf");
    settings.enableTextModule = on(TavrinModuleID::clipboard);
    settings.enableSystemMonitorModule = on(TavrinModuleID::monitor);
    settings.enableDiskCleanerModule = on(TavrinModuleID::cleaner);
    settings.enablePomodoroModule = on(TavrinModuleID::focus);
}

} // namespace LegacyModuleFlags
