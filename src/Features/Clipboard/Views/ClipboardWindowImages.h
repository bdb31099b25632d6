#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/QueuedRefresh.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClipboardImageDrag;
class ClipboardMonitorService;
class ClipboardWindowImageCell;
class PlainTextBlock;
class QMimeData;
class QScrollArea;
class TavrinEmptyState;
class TavrinIconButton;

// The images tab's grid of copied images, pinned first, each part in the
// service's order (newest first): as many columns of 180 to 240 points as
// the width holds, 12 apart, with a footer line under the scrolling grid, or
// an empty state when there are no images. It follows the service once per
// change, on the next turn of the event loop, so a cell is never torn down
// under its own click. The scrolling grid stays while there are images, and
// so does each image's cell (found by the image's id, with its hover and
// thumbnail), so that a copy made elsewhere neither scrolls the grid back to
// the top nor takes the buttons from under the pointer.
// `didCopy` runs after an image went back to the clipboard. Main thread
// only; the service must outlive it.
class ClipboardWindowImages final : public QWidget {
    Q_OBJECT

public:
    ClipboardWindowImages(ClipboardMonitorService& clipboard, std::function<void()> didCopy,
                          QWidget* parent = nullptr);
    ~ClipboardWindowImages() override;

    static constexpr double kMinimumColumn = 180;
    static constexpr double kMaximumColumn = 240;
    static constexpr double kSpacing = 12;

    // The columns a width holds and how wide each is.
    struct Columns final {
        int count = 1;
        double width = kMinimumColumn;
    };
    static Columns columns(double width);

    // The pieces, for tests. Cells in display order.
    std::vector<ClipboardWindowImageCell*> cells() const;
    TavrinEmptyState* emptyState() const { return empty_; }
    PlainTextBlock* footer() const { return footer_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // Brings the grid up to date at once instead of on the next turn.
    void refreshNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCells();

    ClipboardMonitorService& clipboard_;
    std::function<void()> didCopy_;
    TavrinEmptyState* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    PlainTextBlock* footer_ = nullptr;
    std::vector<QPointer<ClipboardWindowImageCell>> cells_;
    // Outlives the cells, which go with their images: a receiver may read
    // the dragged copy after the drop.
    std::unique_ptr<ClipboardImageDrag> drag_;
    QueuedRefresh refresh_{this, [this] { refreshNow(); }};
    platform::SubscriptionSet subscriptions_;
};

// One copied image: its thumbnail (read once it first comes into view; a
// placeholder while it cannot be read), a border in the rest colour while
// pinned, pin and delete buttons while the pointer is over it (the pin
// stays while pinned), and a caption with its pixel size and age. A click
// copies it back; a drag carries a copy of its PNG (never the stored file).
// Screen readers meet one button named by its size and relative date, with
// pin and delete actions. Main thread only.
class ClipboardWindowImageCell final : public QWidget {
    Q_OBJECT

public:
    // `drag` runs the cell's drags and must outlive it.
    ClipboardWindowImageCell(const ImageClipItem& item, ClipboardMonitorService& clipboard,
                             std::function<void()> didCopy, ClipboardImageDrag& drag,
                             QWidget* parent = nullptr);
    ~ClipboardWindowImageCell() override;

    static constexpr int kPreviewHeight = 120;

    const ImageClipItem& item() const { return item_; }
    // Shows another state of the same image (its pin, its age); the hover
    // stays as it is.
    void setItem(const ImageClipItem& item);
    bool isPointerInside() const { return pointerInside_; }
    void setPointerInside(bool inside);
    bool hasPicture() const { return picture_.has_value(); }
    // Loads the thumbnail when it has not been yet.
    void comeIntoView();

    // What a drag carries: a private copy of the stored PNG under the dated
    // name; null when no copy can be made.
    QMimeData* makeDragData();

    // What a click does, and the screen reader's actions.
    void copy();
    void togglePin();
    void remove();

    QString spokenLabel() const;
    QString captionSize() const;
    QString captionAge() const;
    TavrinIconButton* pinButton() const;
    TavrinIconButton* deleteButton() const;
    // The preview's border: its colour role and width.
    bool bordersAsPinned() const { return item_.isPinned; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void refreshButtons();
    void refreshPinMark();
    void place();
    void startDrag();

    ImageClipItem item_;
    ClipboardMonitorService& clipboard_;
    std::function<void()> didCopy_;
    ClipboardImageDrag& drag_;
    bool pointerInside_ = false;
    std::optional<QImage> picture_;
    bool pictureRequested_ = false;
    std::optional<QPoint> pressedAt_;
    TavrinIconButton* pin_;
    TavrinIconButton* delete_;
    QWidget* caption_;
    PlainTextBlock* size_;
    PlainTextBlock* age_;
    QWidget* captionPin_;
    platform::Subscription environment_;
};
