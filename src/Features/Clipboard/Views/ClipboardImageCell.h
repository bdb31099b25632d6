#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Platform/RunLoop.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class ClipboardImageDrag;
class ClipboardMonitorService;
class QMimeData;
class TavrinToast;

// One image of the notch's image grid: its thumbnail cropped to fill a
// 64-point-high cell (a "photo" placeholder when there is none), the pin
// badge of a pinned image, and, under the pointer, the pin and delete
// buttons. A click copies the image back and shows "copied" for 1.2 s; a
// context menu offers copy, pin or unpin, and delete; a drag hands over a
// copy of the stored PNG, made in a private temporary folder under a dated
// name, as a copy only, so a receiver that moves or rewrites what it gets
// never touches the history's own file.
//
// Every reset of the copied mark is a timer the cell owns, so none outlives
// it; each copy schedules its own (the first one due hides the mark). Main
// thread only; the service must outlive the cell.
class ClipboardImageCell final : public QWidget {
    Q_OBJECT

public:
    static constexpr double copiedSeconds = 1.2;

    ClipboardImageCell(ImageClipItem item, ClipboardMonitorService& clipboardService,
                       QWidget* parent = nullptr);
    ~ClipboardImageCell() override;

    const ImageClipItem& item() const { return item_; }
    // A newer value of the same entry (a pin change): the state stays.
    void setItem(const ImageClipItem& item);

    bool isHovered() const { return isHovered_; }
    void setHovered(bool hovered);
    bool isCopied() const { return isCopied_; }
    // The image drawn now, as the cell fetched it or asks for it again.
    std::optional<QImage> shownThumbnail() const;
    // The image the cell keeps from its first fetch.
    const std::optional<QImage>& thumbnail() const { return thumbnail_; }

    void copy(const ImageClipItem& item);
    void togglePin();
    void remove();

    // The hover buttons while shown (pin, then delete).
    QWidget* pinButton() const { return pinButton_; }
    QWidget* deleteButton() const { return deleteButton_; }
    TavrinToast* copiedToast() const { return copiedToast_; }
    // The menu's entries, "-" for the divider.
    QStringList contextMenuTitles() const;
    bool triggerContextMenu(const QString& title);
    // The border as drawn now: its colour and width.
    std::pair<QColor, double> border() const;

    // What a drag hands over: the copy's file URL; null when no copy could
    // be made. The copy's folder lives until the next drag or the cell goes.
    QMimeData* makeDragData();
    // The shared drag-out helper the cell's copies go through.
    const ClipboardImageDrag& drag() const { return *drag_; }
    // The folder of the last drag's copy; empty before one.
    std::filesystem::path dragFolder() const;
    int pendingResets() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeChildren();
    QWidget* iconButton(const char* symbol, const QString& label, std::function<void()> action);

    ImageClipItem item_;
    ClipboardMonitorService& clipboardService_;
    bool isHovered_ = false;
    bool isCopied_ = false;
    std::optional<QImage> thumbnail_;
    QWidget* hoverRow_ = nullptr;
    QWidget* pinButton_ = nullptr;
    QWidget* deleteButton_ = nullptr;
    TavrinToast* copiedToast_ = nullptr;
    std::vector<platform::Timer> resets_;
    std::unique_ptr<ClipboardImageDrag> drag_;
    std::optional<QPoint> pressedAt_;
};
