#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Features/Clipboard/ViewModels/ClipboardFilter.h"
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"
#include "Platform/Published.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class PlainTextBlock;
class SymbolImage;
class TavrinChip;
class TavrinEyebrow;
class TavrinIconTile;

// The small pieces of the clipboard page in the hub window: a day group's
// heading, a filter chip, the search box and the kind tile of a text entry.
// Each reads the theme of its environment and follows it. Main thread only.

// The heading over one day group: the group's title as an eyebrow in the
// muted ink, a small pin before it for the pinned group. No count, no
// button; screen readers read the title.
class ClipboardGroupHeader final : public QWidget {
    Q_OBJECT

public:
    explicit ClipboardGroupHeader(const ClipboardGroup& group, QWidget* parent = nullptr);
    ~ClipboardGroupHeader() override;

    ClipboardGroup::Kind kind() const { return kind_; }
    QString title() const;
    // Null but for the pinned group.
    SymbolImage* pinMark() const { return pin_; }

private:
    void applyTheme();

    ClipboardGroup::Kind kind_;
    SymbolImage* pin_ = nullptr;
    TavrinEyebrow* eyebrow_;
    platform::Subscription environment_;
};

// One chip of the filter row: the filter's title and its count (shown also
// when 0), selected while `isOn`. A click runs `action`; the chip never
// turns itself on.
class ClipboardFilterChip final : public QWidget {
    Q_OBJECT

public:
    ClipboardFilterChip(ClipboardFilter option, int count, bool isOn, std::function<void()> action,
                        QWidget* parent = nullptr);
    ~ClipboardFilterChip() override;

    ClipboardFilter option() const { return option_; }
    TavrinChip* chip() const { return chip_; }

private:
    ClipboardFilter option_;
    TavrinChip* chip_;
};

// The search box: a magnifying glass, the caller's field, and at the
// trailing end either the keyboard hint ("Ctrl+F", the shortcut that focuses
// the field; hidden from screen readers) or, when the caller offers one and
// the hint is off, a clear button. 36 high, as wide as offered, on the
// window card fill with a hairline border that turns to the accent while
// the box is active. No hover look, no animation. The box owns `field`.
class ClipboardSearchBox final : public QWidget {
    Q_OBJECT

public:
    ClipboardSearchBox(bool isActive, bool showsShortcut, std::function<void()> onClear, QWidget* field,
                       QWidget* parent = nullptr);
    ~ClipboardSearchBox() override;

    bool isActive() const { return isActive_; }
    void setActive(bool isActive);
    bool showsShortcut() const { return showsShortcut_; }
    // An empty function offers no clear button.
    void setAccessory(bool showsShortcut, std::function<void()> onClear);

    QWidget* field() const { return field_; }
    // The hint, or the clear button, while shown; null otherwise.
    QWidget* shortcutHint() const;
    QAbstractButton* clearButton() const;
    // The shortcut as the hint shows it.
    static QString shortcutText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshAccessory();

    bool isActive_;
    bool showsShortcut_;
    std::function<void()> onClear_;
    QWidget* field_;
    QWidget* hint_;
    QAbstractButton* clear_;
    platform::Subscription environment_;
};

// The square at a text row's left: a swatch of the colour a colour code
// names (a thin strong-line border inside its edge, hidden from screen
// readers), or the kind's symbol tile, in its selected look while pinned.
class ClipboardTypeTile final : public QWidget {
    Q_OBJECT

public:
    ClipboardTypeTile(const TextItem& item, double size, QWidget* parent = nullptr);
    ~ClipboardTypeTile() override;

    double tileSize() const { return size_; }
    // The swatch's colour; none when the tile shows a symbol.
    std::optional<TavrinRGB> swatchColor() const { return swatch_; }
    // Null for a swatch.
    TavrinIconTile* iconTile() const { return icon_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
    std::optional<TavrinRGB> swatch_;
    TavrinIconTile* icon_ = nullptr;
};
