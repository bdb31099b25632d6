/*
 * Builds the tray's services from the engine context and installs each as the shared instance that
 * views look up. All of it happens in the initialiser list, which runs in the order the header
 * declares the members: a service first, then its Installation. Destruction runs backwards, so an
 * Installation goes before the service it was made from. Moving a member in the header changes
 * both orders.
 */
#include "Features/Tray/TrayEngine.h"

#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Platform/StandardPaths.h"

#include <memory>
#include <optional>

// The file types are installed ahead of the shelf, whose construction already loads entries. The
// sharing service is installed twice, under its own type and under its protocol, and the shelf's
// views look it up by the protocol. The drag detector gets the screen frame as a function, so it
// can ask for the current one each time. The settings and file types are passed by address, so
// they must outlive this engine.
TrayEngine::TrayEngine(TavrinEngineContext& context)
    : thumbnails(std::make_shared<ThumbnailMemoryCache>(ThumbnailService::kSharedCacheCapacity),
                 std::make_shared<ThumbnailRequestCoalescer>(), context.backends.thumbnails, context.runLoop,
                 context.background),
      thumbnailsShared(ThumbnailService::install(thumbnails)),
      fileTypesInstalled(FileShelfItem::installFileTypes(context.backends.fileTypes)),
      shelf(std::nullopt, context.paths.home(),
            FileShelfService::Dependencies{.background = context.background,
                                           .runLoop = context.runLoop,
                                           .clock = context.clock,
                                           .bookmarks = context.backends.bookmarks,
                                           .mounts = context.backends.mounts}),
      shelfShared(FileShelfService::install(shelf)),
      actions(ShelfActionService::Dependencies{.workspace = context.workspace,
                                               .pasteboard = context.backends.pasteboard,
                                               .alerts = context.backends.alerts,
                                               .bookmarks = context.backends.bookmarks,
                                               .fileTypes = &context.backends.fileTypes}),
      actionsShared(ShelfActionService::install(actions)),
      sharing(context.backends.nearbySharing, context.backends.bookmarks),
      sharingShared(ShelfSharingService::install(sharing)),
      sharingProtocolShared(SharedInstance<ShelfSharingServiceProtocol>::install(sharing)),
      drags(DragDetectorService::Dependencies{
          .monitor = context.backends.dragEvents,
          .dragPasteboard = context.backends.dragPasteboard,
          .runLoop = context.runLoop,
          .activeScreenFrame = [&displays = context.displayManager] { return displays.activeScreenFrame(); },
          .settingsManager = &context.settings}),
      dragsShared(DragDetectorService::install(drags)) {}
