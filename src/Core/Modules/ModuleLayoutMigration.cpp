/*
 * Builds a layout from the manifest defaults or from the older settings switches, and fills in a
 * missing tray record. The registry starts from its stored layout or from one of the first two
 * functions, then passes the result through the third.
 */
#include "Core/Modules/ModuleLayoutMigration.h"

#include "Core/Modules/TavrinModuleManifest.h"
#include "Shared/Models/TavrinSettings.h"

namespace ModuleLayoutMigration {

TavrinModuleLayout newUserLayout() {
    TavrinModuleLayout layout({}, {}, {});
    for (const auto& manifest : TavrinModuleManifest::all()) {
        layout.setRecord(ModuleStateRecord(manifest.isActiveByDefault, false), manifest.id);
    }
    return layout;
}

TavrinModuleLayout layout(const TavrinSettings& legacy) {
    TavrinModuleLayout layout({}, {}, {});
    // One switch fills both fields: clipboard on gives active and intro seen, clipboard off gives
    // inactive with the intro still to come.
    const auto set = [&layout](TavrinModuleID id, bool on) {
        layout.setRecord(ModuleStateRecord(on, on), id);
    };
    set(TavrinModuleID::zodiz, true);
    set(TavrinModuleID::tray, true);
    set(TavrinModuleID::clipboard, legacy.enableTextModule);
    set(TavrinModuleID::monitor, legacy.enableSystemMonitorModule);
    set(TavrinModuleID::cleaner, legacy.enableDiskCleanerModule);
    set(TavrinModuleID::focus, legacy.enablePomodoroModule);
    if (!legacy.enableMusicModule) {
        layout.setPage("music", true);
    }
    if (!legacy.enableFileShelfModule) {
        layout.setPage("fileShelf", true);
    }
    return layout;
}

TavrinModuleLayout upgrade(TavrinModuleLayout layout) {
    const auto tray = layout.modules.find(rawValue(TavrinModuleID::tray));
    const auto zodiz = layout.modules.find(rawValue(TavrinModuleID::zodiz));
    // Only an absent tray record is filled, so a tray the user switched off stays off.
    if (tray == layout.modules.end() && zodiz != layout.modules.end()) {
        layout.setRecord(zodiz->second, TavrinModuleID::tray);
    }
    return layout;
}

} // namespace ModuleLayoutMigration
