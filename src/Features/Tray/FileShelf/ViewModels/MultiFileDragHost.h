#pragma once

#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardMenu.h"
#include "Platform/Geometry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DragDetectorServiceProtocol;
class ShelfActionService;
class ShelfSharingServiceProtocol;

// What a card's mouse host does with a press, a drag and a menu choice,
// apart from the toolkit: a press and release within 4 points toggles the
// card's selection once; moving farther starts one drag per press, of the
// selection when the card is in it, else of the card's file; a drag tells
// the drag detector that it is the shelf's own until it ends, and never
// removes anything. Points are in window coordinates. Main thread only.
class MultiFileDragHost final {
public:
    using URLs = std::vector<std::filesystem::path>;
    using ItemAction = std::function<void(const std::string& id)>;

    // What a movement of the pressed mouse asks of the view.
    struct Drag final {
        // Hand the event to the toolkit's own handling (nothing to drag).
        bool passOn = false;
        // The files to drag now; empty when no drag starts.
        URLs urls;
    };

    MultiFileDragHost();

    std::optional<FileShelfItem> currentItem;
    std::function<URLs()> getSelectedURLs;
    ItemAction onToggleSelection;
    ItemAction onRemoveItem;
    ItemAction onQuickLookItem;
    // Told of the shelf's own drags; none leaves the flag to nobody.
    DragDetectorServiceProtocol* dragDetector = nullptr;
    // What the menu's file actions and sending go through; an action whose
    // service is missing does nothing.
    ShelfActionService* actions = nullptr;
    ShelfSharingServiceProtocol* sharing = nullptr;

    void mouseDown(platform::Point location);
    void mouseUp(platform::Point location);
    Drag mouseDragged(platform::Point location);
    // The drag started by the last mouseDragged has ended, however it went.
    void dragEnded();

    const std::optional<platform::Point>& dragStartPoint() const { return dragStartPoint_; }
    bool isDraggingSessionActive() const { return isDraggingSessionActive_; }

    // The entries of the current item's menu; empty without an item.
    std::vector<ShelfCardMenu::Entry> menuEntries() const;
    // Runs a menu action on the item current now; nothing without one.
    void perform(ShelfCardMenu::Action action);

private:
    std::optional<platform::Point> dragStartPoint_;
    bool isDraggingSessionActive_ = false;
};
