#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"

#include <string>

// Where a connection's effect lands, as the hub names it: a module, or the
// music that plays (the module behind the music is still the notch).
struct HubConnectionEnd final {
    enum class Kind { module, music };

    Kind kind = Kind::module;
    TavrinModuleID module = TavrinModuleID::zodiz;

    static HubConnectionEnd ofModule(TavrinModuleID id) { return {Kind::module, id}; }
    static HubConnectionEnd music() { return {Kind::music, TavrinModuleID::zodiz}; }
    // The end the hub shows for a connection.
    static HubConnectionEnd target(TavrinConnectionID connection);

    // The module's display name, or the music's; in the current language.
    std::string name() const;

    friend bool operator==(const HubConnectionEnd& a, const HubConnectionEnd& b) {
        return a.kind == b.kind && (a.kind == Kind::music || a.module == b.module);
    }
};
