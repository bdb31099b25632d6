#pragma once

#include "Platform/Published.h"

#include <QSize>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class ControlAnimator;
class FileThumbnailView;
class FileTypeBadgeView;
class FrameClock;
class MultiFileDragHostView;
class QGraphicsOpacityEffect;
class QLabel;
class TavrinCheckbox;
struct FileShelfItem;

// One shelf entry as a card of the size its owner picks: the thumbnail with
// the file's type badge, a round check mark and, under the pointer, a remove
// button; below it the file name (one line, cut in the middle) and the size.
// Over it all lies the drag-out host, which owns clicks, drags, the menu and
// the wheel; only the check mark and the remove button sit above the host
// and take their own clicks. Hovering eases the fill, the border and the
// check mark in over the theme's hover motion. File names are plain text.
// Main thread only.
class ShelfCardView final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;
    using SelectedURLs = std::function<std::vector<std::filesystem::path>()>;

    ShelfCardView(const FileShelfItem& item, bool isSelected, Action onToggleSelection, Action onQuickLook,
                  Action onRemove, SelectedURLs getSelectedURLs, QSize cardSize, QWidget* parent = nullptr);
    ~ShelfCardView() override;

    const FileShelfItem& item() const { return *item_; }
    // A newer value of the entry (a moved file, a new size text).
    void setItem(const FileShelfItem& item);
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    QSize cardSize() const { return cardSize_; }
    void setCardSize(QSize cardSize);
    void setOnToggleSelection(Action action);
    void setOnQuickLook(Action action);
    void setOnRemove(Action action);
    void setGetSelectedURLs(SelectedURLs getSelectedURLs);

    bool isHovered() const { return isHovered_; }
    // What the pointer does; `animated` false settles at once.
    void setHovered(bool isHovered, bool animated = true);

    // The pieces, for the page and for tests.
    FileThumbnailView* thumbnailView() const { return thumbnail_; }
    TavrinCheckbox* checkmark() const { return checkmark_; }
    // Present only while hovered.
    QWidget* removeButton() const { return removeButton_; }
    // Present only for a file with an extension.
    FileTypeBadgeView* badge() const { return badge_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* sizeLabel() const { return size_; }
    MultiFileDragHostView* dragHost() const { return host_; }
    // The border as drawn now: its colour and width.
    std::pair<QColor, double> border() const;
    QColor fill() const;
    double checkmarkOpacity() const;
    // How far the hover has eased in, 0 to 1.
    double hoverProgress() const;

    QSize sizeHint() const override { return cardSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void placeChildren();
    void updateTexts();
    void updateBadge();
    void updateRemoveButton();
    void wireHost();
    void refreshHoverProgress();

    std::unique_ptr<FileShelfItem> item_;
    bool isSelected_;
    Action onToggleSelection_;
    Action onQuickLook_;
    Action onRemove_;
    SelectedURLs getSelectedURLs_;
    QSize cardSize_;
    bool isHovered_ = false;

    // Before the animator, which ticks on it, so it goes after.
    std::unique_ptr<FrameClock> frames_;
    std::unique_ptr<ControlAnimator> hover_;
    platform::Subscription environment_;
    QGraphicsOpacityEffect* checkmarkOpacity_ = nullptr;
    FileThumbnailView* thumbnail_ = nullptr;
    TavrinCheckbox* checkmark_ = nullptr;
    QWidget* removeButton_ = nullptr;
    FileTypeBadgeView* badge_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* size_ = nullptr;
    MultiFileDragHostView* host_ = nullptr;
};
