#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Platform/Published.h"

#include <QWidget>
#include <vector>

class FileShelfService;
class OutlineOverlay;
class PlainTextBlock;
class QVBoxLayout;
class TavrinModuleCard;
class TrayFileRow;

// The tray's tile on the hub home grid: inside the module card (its status
// counts the shelf's files), the first three files of the shelf as rows, or
// a short note while it is empty. The whole tile takes drops of files: they
// go onto the shelf and the tray's page opens, whatever the shelf made of
// them. While a file drag is over it, an accent outline rims the card. It
// never notifies. Main thread only; the shelf must outlive it.
class TrayHubTile final : public QWidget {
    Q_OBJECT

public:
    TrayHubTile(FileShelfService& shelf, TavrinHubTileContext hub, QWidget* parent = nullptr);
    ~TrayHubTile() override;

    TavrinModuleCard* card() const { return card_; }
    // The rows shown, in order.
    const std::vector<TrayFileRow*>& rows() const { return rows_; }
    // Null while the shelf holds files.
    PlainTextBlock* emptyText() const { return empty_; }
    bool isDropTargeted() const { return isDropTargeted_; }
    OutlineOverlay* dropOutline() const { return outline_; }

    QSize sizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void applyTheme();
    void setDropTargeted(bool targeted);

    FileShelfService& shelf_;
    TavrinHubTileContext hub_;
    bool isDropTargeted_ = false;
    TavrinModuleCard* card_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::vector<TrayFileRow*> rows_;
    PlainTextBlock* empty_ = nullptr;
    OutlineOverlay* outline_ = nullptr;
    platform::Subscription items_;
    platform::Subscription environment_;
};
