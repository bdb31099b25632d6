#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class PlainTextBlock;
class QHBoxLayout;
class TavrinBadge;
class TavrinIconButton;
class TavrinSecondaryButton;
class TavrinTextButton;

// One text entry of the notch's clipboard list: its kind's tile (a colour
// swatch for a colour code), the text on one line (in full, up to six lines,
// when expanded) over its age, length and kind, and the row's actions. Its
// look follows the page's state, handed in by apply(): which entry is
// hovered, expanded and marked copied; hover only shows and hides the
// buttons built for the row's other state. It changes nothing itself: every
// action goes to the page through `Actions`. The copied text is shown letter
// for letter. Main thread only.
class ZodizClipboardRow final : public QWidget {
    Q_OBJECT

public:
    struct State final {
        bool isHovered = false;
        bool isExpanded = false;
        bool isCopied = false;
        friend bool operator==(const State&, const State&) = default;
    };
    struct Actions final {
        std::function<void(bool inside)> hover;
        std::function<void()> copy;
        std::function<void()> togglePin;
        std::function<void()> toggleExpanded;
        std::function<void()> collapse;
        std::function<void()> openLink;
        std::function<void()> remove;
    };

    ZodizClipboardRow(TextItem item, State state, Actions actions, double now, QWidget* parent = nullptr);
    ~ZodizClipboardRow() override;

    const TextItem& item() const { return item_; }
    State state() const { return state_; }
    // Rebuilds what changed; `now` dates the age.
    void apply(const TextItem& item, State state, double now);

    PlainTextBlock* contentText() const { return content_; }
    PlainTextBlock* metaText() const { return meta_; }
    // Null while not shown.
    TavrinIconButton* pinButton() const { return shown(pin_); }
    TavrinIconButton* expandButton() const { return shown(expand_); }
    TavrinIconButton* openButton() const { return shown(open_); }
    TavrinIconButton* deleteButton() const { return shown(delete_); }
    TavrinSecondaryButton* copyButton() const { return copy_; }
    QWidget* copiedMark() const { return copied_; }
    TavrinBadge* readOnlyBadge() const { return readOnly_; }
    TavrinTextButton* minimizeButton() const { return minimize_; }
    QWidget* typeTile() const { return tile_; }
    // The menu's entries as built now: titles, "-" for a divider.
    QStringList contextMenuTitles() const;
    // Runs the menu's entry with this title.
    bool triggerContextMenu(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct MenuEntry final {
        QString title;
        QString symbol;
        std::function<void()> action;
        bool destructive = false;
    };
    using Button = TavrinIconButton;
    std::vector<MenuEntry> menuEntries() const;
    void rebuild(double now);
    void showHoverActions();
    static Button* shown(Button* button);

    TextItem item_;
    State state_;
    Actions actions_;
    // The moment the shown age was worked out for.
    double now_ = 0;
    QHBoxLayout* row_ = nullptr;
    QWidget* tile_ = nullptr;
    PlainTextBlock* content_ = nullptr;
    PlainTextBlock* meta_ = nullptr;
    TavrinBadge* readOnly_ = nullptr;
    TavrinTextButton* minimize_ = nullptr;
    TavrinIconButton* pin_ = nullptr;
    TavrinIconButton* expand_ = nullptr;
    TavrinIconButton* open_ = nullptr;
    TavrinIconButton* delete_ = nullptr;
    TavrinSecondaryButton* copy_ = nullptr;
    QWidget* copied_ = nullptr;
    QWidget* body_ = nullptr;
    platform::Subscription environment_;
};
