#pragma once

#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfNoticeExpiry.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfPageRules.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FileShelfService;
class QMimeData;
class QScrollArea;
class QuickLookServiceProtocol;
class ShelfCardView;
class ShelfSharingServiceProtocol;
class ShelfToolbarHeaderView;
class TavrinToast;

// The tray's page: the shelf's files as cards (a sideways row in the notch,
// a grid in the hub window), a drop target for more, a selection with its
// toolbar, previews on Space, and notices at its foot: files refused
// because the shelf is full, sending that cannot be done, and a clear that
// can be undone. Each notice goes 4 s after its value last changed (the
// undo 5 s after the clear), on the boot-time clock; the undo also goes when
// the page leaves the screen.
//
// It keeps only the selection and whether a drag hovers over it; all else
// comes from the services and redraws as they publish. Each time it comes
// on screen it asks the shelf to settle moved and deleted files. A drop is
// accepted at once; its files go to the shelf in one batch, in drop order.
// Main thread only; the services and the scheduler must outlive the page.
class ZodizFileShelfView final : public QWidget {
    Q_OBJECT

public:
    using Layout = ZodizFileShelfLayout;
    using URLs = std::vector<std::filesystem::path>;
    using CopyFiles = std::function<void(const URLs&)>;

    struct Services final {
        QuickLookServiceProtocol& quickLook;
        ShelfSharingServiceProtocol& sharing;
        platform::BootTimeScheduler& timers;
        // Puts files on the clipboard (the shelf's file actions).
        CopyFiles copyFiles;
    };

    ZodizFileShelfView(FileShelfService& fileShelfService, Layout layout, Services services,
                       QWidget* parent = nullptr);
    ~ZodizFileShelfView() override;

    Layout layout() const { return layout_; }

    // View state.
    const ShelfPageRules::Selection& selectedItemIDs() const { return selectedItemIDs_; }
    bool isDropTargeted() const { return isDropTargeted_; }
    void setDropTargeted(bool isDropTargeted);

    // The actions of the toolbar, Space and the cards.
    void toggleSelection(const std::string& id);
    void toggleSelectAll();
    void deselectAll();
    void removeSelectedFiles();
    void removeItem(const std::string& id);
    // Empties the shelf at once and offers to undo it for a while.
    void clearAll();
    // Puts back what the last clear took, while that is offered.
    void undoClearAll();
    void triggerQuickLookForSelection();
    void quickLookCard(const std::string& id);
    void copySelected();
    void airDropSelected();
    URLs selectedURLsForDrag(const std::string& id) const;
    // What a drop onto the page does; false when it brought no file.
    bool handleDroppedFiles(const QMimeData& data);

    // What shows now; null when not shown.
    QWidget* emptyDropZone() const { return emptyZone_; }
    QWidget* populatedView() const { return populated_; }
    ShelfToolbarHeaderView* toolbar() const { return toolbar_; }
    QScrollArea* cardArea() const { return cardArea_; }
    QWidget* dropMoreTile() const { return dropMore_; }
    std::vector<ShelfCardView*> cards() const;
    TavrinToast* limitNotice() const { return limitNotice_; }
    TavrinToast* airDropNotice() const { return airDropNotice_; }
    TavrinToast* undoNotice() const { return undoNotice_; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const std::vector<FileShelfItem>& items() const;
    std::optional<FileShelfItem> item(const std::string& id) const;
    void setSelection(ShelfPageRules::Selection selection);
    bool isInDropArea(QPoint point) const;
    void refresh();
    void refreshEmptyZone();
    void refreshCards();
    void refreshToolbar();
    void refreshNotices();
    void placeCards();
    void placeNotices();
    void followNotices();
    void endUndo();

    FileShelfService& shelf_;
    Layout layout_;
    Services services_;
    ShelfPageRules::Selection selectedItemIDs_;
    bool isDropTargeted_ = false;

    QWidget* emptyZone_ = nullptr;
    QWidget* populated_ = nullptr;
    ShelfToolbarHeaderView* toolbar_ = nullptr;
    QScrollArea* cardArea_ = nullptr;
    QWidget* cardContent_ = nullptr;
    QWidget* outline_ = nullptr;
    QWidget* dropMore_ = nullptr;
    std::vector<std::pair<std::string, ShelfCardView*>> cards_;
    TavrinToast* limitNotice_ = nullptr;
    TavrinToast* airDropNotice_ = nullptr;
    TavrinToast* undoNotice_ = nullptr;
    // What the last clear took, while its undo is offered.
    std::vector<FileShelfItem> cleared_;
    long long clears_ = 0;

    ShelfNoticeExpiry limitExpiry_;
    ShelfNoticeExpiry airDropExpiry_;
    ShelfNoticeExpiry undoExpiry_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
