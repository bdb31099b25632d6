#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <memory>

class ElidedLine;
class FileThumbnailView;
class QLabel;
class TavrinIconButton;
struct FileShelfItem;

// One file of the tray's hub tile, 50 points high: its thumbnail, then its
// name (one line, cut in the middle) over its size. While the pointer is
// over the row its fill shows and a strip of three buttons (open, show in
// the file manager, remove) covers the end of the texts. Screen readers
// meet the row as one element whose three actions work without hovering.
// File names are plain text. Main thread only.
class TrayFileRow final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;
    struct Actions final {
        Action open;
        Action reveal;
        Action remove;
    };

    TrayFileRow(const FileShelfItem& item, Actions actions, QWidget* parent = nullptr);
    ~TrayFileRow() override;

    const FileShelfItem& item() const { return *item_; }
    // A newer value of the same entry (a moved file, a new size text).
    void setItem(const FileShelfItem& item);

    bool showsActions() const { return showsActions_; }
    void setShowsActions(bool shows);

    FileThumbnailView* thumbnail() const { return thumbnail_; }
    QWidget* nameText() const;
    QWidget* sizeText() const;
    QString nameShown() const;
    QString sizeShown() const;
    QColor nameColor() const;
    QColor sizeColor() const;
    QWidget* actionStrip() const { return strip_; }
    TavrinIconButton* openButton() const { return open_; }
    TavrinIconButton* revealButton() const { return reveal_; }
    TavrinIconButton* removeButton() const { return remove_; }

    // The named actions screen readers offer, in their order, and running one.
    QStringList accessibleActionNames() const;
    void runAccessibleAction(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void placeStrip();
    QString spokenLabel() const;

    std::unique_ptr<FileShelfItem> item_;
    Actions actions_;
    bool showsActions_ = false;
    FileThumbnailView* thumbnail_ = nullptr;
    ElidedLine* name_ = nullptr;
    ElidedLine* size_ = nullptr;
    QWidget* strip_ = nullptr;
    TavrinIconButton* open_ = nullptr;
    TavrinIconButton* reveal_ = nullptr;
    TavrinIconButton* remove_ = nullptr;
    platform::Subscription environment_;
};
