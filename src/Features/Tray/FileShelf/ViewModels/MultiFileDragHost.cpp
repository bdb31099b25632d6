/*
 * Turns the mouse events on one card into a selection toggle or a drag, and runs its menu actions
 * through callbacks and services. mouseDown() records the start point, which either a release or
 * the start of a drag uses up. The view calls mouseDragged() for each movement, starts a drag when
 * it gets files back, and must then report its end with dragEnded().
 */
#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"

#include "Features/Tray/FileShelf/Services/DragDetectorServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfDragRules.h"

MultiFileDragHost::MultiFileDragHost() = default;

void MultiFileDragHost::mouseDown(platform::Point location) {
    dragStartPoint_ = location;
    isDraggingSessionActive_ = false;
}

// A release after a drag has started toggles nothing: mouseDragged() has cleared the start point
// and set the session flag. Only the next mouseDown() resets that flag.
void MultiFileDragHost::mouseUp(platform::Point location) {
    // No double-click rule: every qualifying release toggles once.
    if (dragStartPoint_ && !isDraggingSessionActive_ && ShelfDragRules::isClick(*dragStartPoint_, location) &&
        currentItem && onToggleSelection) {
        onToggleSelection(currentItem->id);
    }
    dragStartPoint_.reset();
}

MultiFileDragHost::Drag MultiFileDragHost::mouseDragged(platform::Point location) {
    if (!currentItem || !getSelectedURLs) {
        // The start point is kept here, so the press can still become a click or a drag if the
        // item and the source of URLs are set in the meantime.
        return {true, {}};
    }
    // The same test as in mouseUp(), so the two cannot disagree about a point. A move of 3 across
    // and 4 down is 5 points away, more than 4, and starts the drag.
    if (!dragStartPoint_ || ShelfDragRules::isClick(*dragStartPoint_, location)) {
        return {};
    }
    // One drag per press.
    dragStartPoint_.reset();
    isDraggingSessionActive_ = true;
    Drag drag;
    drag.urls = ShelfDragRules::dragURLs(currentItem->fileURL, getSelectedURLs());
    if (!drag.urls.empty() && dragDetector != nullptr) {
        // Set before the view gets the files, so the detector already knows whose drag it is when
        // the drag begins.
        dragDetector->setIsDraggingFromShelf(true);
    }
    return drag;
}

void MultiFileDragHost::dragEnded() {
    // Whatever the target did with the copies, every entry stays.
    if (dragDetector != nullptr) {
        dragDetector->setIsDraggingFromShelf(false);
    }
}

std::vector<ShelfCardMenu::Entry> MultiFileDragHost::menuEntries() const {
    if (!currentItem) {
        return {};
    }
    return ShelfCardMenu::entries(currentItem->isQuickLookSupported(), currentItem->isExecutableOrScript());
}

void MultiFileDragHost::perform(ShelfCardMenu::Action action) {
    if (!currentItem) {
        return;
    }
    // A copy: a callback may replace the current item.
    const FileShelfItem item = *currentItem;
    using ShelfCardMenu::Action;
    switch (action) {
    case Action::quickLook:
        // Tested again although menuEntries() leaves the entry out, because the current item may
        // have changed since the menu was built.
        if (item.isQuickLookSupported() && onQuickLookItem) {
            onQuickLookItem(item.id);
        }
        break;
    case Action::open:
        if (actions != nullptr) {
            actions->open(item);
        }
        break;
    case Action::reveal:
        if (actions != nullptr) {
            actions->revealInFinder(item);
        }
        break;
    case Action::copyFile:
        // The card's file alone, whatever else is selected.
        if (actions != nullptr) {
            actions->copyFiles({item.fileURL});
        }
        break;
    case Action::copyPath:
        if (actions != nullptr) {
            actions->copyPath(item);
        }
        break;
    case Action::airDrop:
        // The selection when the owner gives one, as a drag would.
        if (sharing != nullptr) {
            sharing->shareViaAirDrop(getSelectedURLs ? getSelectedURLs() : URLs{item.fileURL});
        }
        break;
    case Action::remove:
        if (onRemoveItem) {
            onRemoveItem(item.id);
        }
        break;
    }
}
