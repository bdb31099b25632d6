#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <functional>

class ClipboardTypeTile;
class PlainTextBlock;
class TavrinIconButton;

// One text entry of the clipboard page's list: its kind tile, a one- or
// two-line preview prepared per kind (a link as its domain, strong, then
// the rest, quieter), the kind and length, and the entry's age. While the
// row is hovered or selected, copy, pin and delete buttons take the age's
// place (the trailing column keeps its width, so nothing moves); hidden,
// they take no clicks and screen readers skip them.
//
// The row changes nothing itself: a click selects at once, a double click
// copies, the buttons run the caller's actions. The copied text is shown as
// plain text. A change of the entry's pin clears the hover look at once.
// Main thread only.
class ClipboardTextRow final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    ClipboardTextRow(const TextItem& item, bool isSelected, Action onSelect, Action onCopy,
                     Action onTogglePin, Action onDelete, QWidget* parent = nullptr);
    ~ClipboardTextRow() override;

    const TextItem& item() const { return item_; }
    bool isSelected() const { return isSelected_; }
    bool isHovered() const { return isHovered_; }
    // Shows another state of the entry (same id) and selection; the age is
    // worked out again.
    void setItem(const TextItem& item, bool isSelected);
    // Works the age out again for `now` (seconds since 2001): a row kept
    // across a change of the list is not built again.
    void refreshAge(double now);
    void setHovered(bool hovered);

    // What the row shows, for tests and screen readers.
    bool showsActions() const;
    QString previewText() const;
    QString metaText() const;
    QString ageText() const;
    ClipboardTypeTile* typeTile() const { return tile_; }
    // Copy, pin, delete.
    std::array<TavrinIconButton*, 3> actionButtons() const { return buttons_; }
    QWidget* previewWidget() const { return preview_; }
    // The copy action screen readers offer.
    void copy();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void applyTheme();
    void refreshTrailing();
    void place();

    TextItem item_;
    bool isSelected_;
    bool isHovered_ = false;
    Action onSelect_;
    Action onCopy_;
    Action onTogglePin_;
    Action onDelete_;
    ClipboardTypeTile* tile_ = nullptr;
    QWidget* preview_ = nullptr;
    PlainTextBlock* meta_ = nullptr;
    PlainTextBlock* age_ = nullptr;
    QWidget* actions_ = nullptr;
    std::array<TavrinIconButton*, 3> buttons_{};
    platform::Subscription environment_;
};
