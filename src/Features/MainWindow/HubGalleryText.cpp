/*
 * Puts a manifest's permissions into words, one name at a time and then as a whole line.
 */
#include "Features/MainWindow/HubGalleryText.h"

#include "Core/Localization/Loc.h"

namespace HubGalleryText {

std::string permissionName(TavrinPermissionKind kind) {
    switch (kind) {
    case TavrinPermissionKind::automation:
        return loc("hub.permission.automation");
    case TavrinPermissionKind::accessibility:
        return loc("hub.permission.accessibility");
    case TavrinPermissionKind::notifications:
        return loc("hub.permission.notifications");
    case TavrinPermissionKind::fullDiskAccess:
        return loc("hub.permission.fullDiskAccess");
    }
    // Only a value outside the cases above gets here, and its name is empty.
    return {};
}

std::string permissions(const TavrinModuleManifest& manifest) {
    if (manifest.permissions.empty()) {
        return loc("hub.gallery.permissions.none");
    }
    std::string names;
    for (const auto kind : manifest.permissions) {
        // The separator goes before every name but the first, so one permission yields no comma
        // and two yield a single one between them.
        if (!names.empty()) {
            names += ", ";
        }
        names += permissionName(kind);
    }
    return loc("hub.gallery.permissions", names);
}

} // namespace HubGalleryText
