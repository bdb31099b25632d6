#pragma once

#include "Core/Modules/TavrinModuleManifest.h"

#include <optional>
#include <string>

// One permission row of a module's detail: whether the kind is granted and
// the words for it. Automation is never known (the desktop asks when a
// player is first scripted); the other kinds follow their flag.
struct HubPermissionStatus {
    // Absent: the pane cannot tell.
    std::optional<bool> isGranted;
    // Localized when made.
    std::string text;

    friend bool operator==(const HubPermissionStatus&, const HubPermissionStatus&) = default;

    static HubPermissionStatus make(TavrinPermissionKind kind, bool notifications, bool accessibility,
                                    bool fullDiskAccess);

    // Only a kind known to be missing offers a way to grant it.
    bool offersGrant() const { return isGranted == false; }
};
