#pragma once

#include "Core/Modules/TavrinModuleManifest.h"

#include <string>

// A module's permission needs in words, for the gallery's detail pane and the
// onboarding's module list. Looked up at every call, so the texts follow a
// change of language. Pure apart from the lookup; never fails.
namespace HubGalleryText {

// The localized name of one permission kind.
std::string permissionName(TavrinPermissionKind kind);

// One line: the "none" text when the manifest lists no permission, else the
// names in the manifest's order joined with ", " as the one argument of
// "hub.gallery.permissions".
std::string permissions(const TavrinModuleManifest& manifest);

} // namespace HubGalleryText
