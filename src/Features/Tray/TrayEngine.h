#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"

// The file tray's engine: the thumbnails every tray view reads at its first
// frame, the shelf, its file actions and sharing, and the detection of file
// drags toward the notch. Built before the notch, whose view model follows
// the shelf, the sharing flag and the drags from its first moment. Building
// the shelf loads "fileshelf.json" and checks each entry against the disk on
// the main thread, as the shelf is small (30 entries at most). Linux sends
// nothing to devices nearby, so every share ends in the "not available" notice.
class TrayEngine final : public TavrinModuleEngine {
public:
    explicit TrayEngine(TavrinEngineContext& context);

    ThumbnailService thumbnails;
    Installation thumbnailsShared;
    Installation fileTypesInstalled;
    FileShelfService shelf;
    Installation shelfShared;
    ShelfActionService actions;
    Installation actionsShared;
    ShelfSharingService sharing;
    Installation sharingShared;
    // What the shelf's views share through: any service that keeps the
    // protocol, a test's stand-in too.
    Installation sharingProtocolShared;
    // Followed while the shelf is on.
    DragDetectorService drags;
    Installation dragsShared;
};
