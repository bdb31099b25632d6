#pragma once

#include "Core/SystemServices/TrashPath.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Uninstaller/Engine/TrashedItem.h"

#include <string>
#include <vector>

// Puts trashed items back where they stood, sending to the Trash first
// whatever stands there now. On a background thread.
struct AppUninstallRestorer final {
    struct Outcome final {
        int restored = 0;
        int replaced = 0;
        std::vector<std::string> failures;
    };

    TrashMover trash;
    // Which locations are the Trash's (compared with letter case).
    TrashPath::Places trashPlaces;

    Outcome restore(const std::vector<TrashedItem>& items) const;
};
