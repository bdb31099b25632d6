/*
 * Finds the end shown for a connection, music for breakMusic and otherwise the module it leads to,
 * and looks up that end's name.
 */
#include "Features/MainWindow/Connections/HubConnectionEnd.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"

HubConnectionEnd HubConnectionEnd::target(TavrinConnectionID connection) {
    if (connection == TavrinConnectionID::breakMusic) {
        return music();
    }
    return ofModule(TavrinConnectionIDs::to(connection));
}

std::string HubConnectionEnd::name() const {
    if (kind == Kind::music) {
        return loc("connections.music");
    }
    return TavrinModuleManifest::manifest(module).localizedName();
}
