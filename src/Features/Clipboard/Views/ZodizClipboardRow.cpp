/*
 * Draws one copied text as a row with a tile, the text, a line of details and action buttons, and
 * offers the same actions in a context menu. rebuild() makes the whole body from the item, the
 * state and the callbacks; apply() takes a newer item or state and picks the cheapest update that
 * suffices. The row does not change its own state: mouse and button events go out through the
 * callbacks, and the result comes back through apply(). ZodizClipboardRules decides which buttons
 * a state has, once when they are built and again when hover shows or hides them.
 */
#include "Features/Clipboard/Views/ZodizClipboardRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shared by the buttons and the copied mark, so swapping one for the other keeps the height.
constexpr double kActionSize = 24;
// Shared by the swatch and the icon tile, so the text starts at the same place with either.
constexpr int kTileSide = 26;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// A colour code's own colour in place of the kind's tile.
class ColorSwatch final : public QWidget {
    Q_OBJECT

public:
    ColorSwatch(TavrinRGB color, QWidget* parent) : QWidget(parent), color_(color) {
        setFixedSize(kTileSide, kTileSide);
        setObjectName(QStringLiteral("clipboardColorSwatch"));
    }
    TavrinRGB color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        painter.fillPath(ControlPainting::roundedShape(bounds, 7), toQColor(color_));
        // A pen 1 wide is centred on its path. Moving the path in by 0.5 keeps the whole line
        // inside the widget, and the radius shrinks with it from 7 to 6.5 so the line follows the
        // filled corner.
        painter.setPen(QPen(toQColor(ViewEnvironment::theme(this).strongLine()), 1));
        painter.drawPath(ControlPainting::roundedShape(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 6.5));
    }

private:
    TavrinRGB color_;
};

// The copied mark: a check and the word, in the success colour, 24 high.
QWidget* makeCopiedMark(QWidget* parent) {
    // Colours and text size are fixed when the mark is made; a change of theme or text scale
    // reaches it through the row's rebuild().
    const TavrinTheme theme = ViewEnvironment::theme(parent);
    auto* mark = new QWidget(parent);
    mark->setObjectName(QStringLiteral("clipboardCopiedMark"));
    mark->setFixedHeight(static_cast<int>(kActionSize));
    auto* row = new QHBoxLayout(mark);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* check = new SymbolImage(QStringLiteral("checkmark"), mark);
    check->setPointSize(TavrinTextStyle::calloutStrong.scaledSize(ViewEnvironment::textScale(parent)));
    check->setColor(toQColor(theme.successText()));
    row->addWidget(check);
    const QString word = qText(loc("clipboard.copied"));
    auto* label = new PlainTextBlock(word, TavrinTextStyle::calloutStrong, theme.successText(), mark);
    label->setLineLimit(1);
    row->addWidget(label);
    // The name sits on the container, so the mark has the word as its own accessible name.
    mark->setAccessibleName(word);
    return mark;
}

} // namespace

ZodizClipboardRow::ZodizClipboardRow(TextItem item, State state, Actions actions, double now, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), state_(state), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("zodizClipboardRow"));
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The layout has to exist before rebuild(), which adds the body to it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 7, 10, 7);
    outer->setSpacing(0);
    rebuild(now);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Both changes are baked into the child widgets when they are made, so the body is built
        // again.
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            rebuild(now_);
        }
    });
}

ZodizClipboardRow::~ZodizClipboardRow() = default;

// Tries three updates from cheap to costly: nothing but the age, hover, then everything. The first
// two keep the existing buttons alive.
void ZodizClipboardRow::apply(const TextItem& item, State state, double now) {
    if (item == item_ && state == state_) {
        // The age may have moved on.
        meta_->setText(qText(ZodizClipboardRules::metaLine(item_, now)));
        return;
    }
    // Example: the pointer enters a collapsed row, so isHovered alone differs and this branch
    // runs. After a copy isCopied differs too, and the body is rebuilt to swap the button for the
    // mark.
    if (item == item_ && state.isExpanded == state_.isExpanded && state.isCopied == state_.isCopied) {
        // Hover only shows or hides buttons that are built already.
        state_ = state;
        showHoverActions();
        meta_->setText(qText(ZodizClipboardRules::metaLine(item_, now)));
        // The hover background is painted by the row itself, so it needs a repaint besides the
        // buttons.
        update();
        return;
    }
    item_ = item;
    state_ = state;
    rebuild(now);
}

void ZodizClipboardRow::rebuild(double now) {
    now_ = now;
    if (body_ != nullptr) {
        // A button of the old body may be the one whose click got us here.
        body_->hide();
        body_->deleteLater();
    }
    // These pieces are made conditionally below. Without the reset, one that the new state lacks
    // would still point into the old body, which is about to be deleted.
    pin_ = expand_ = open_ = delete_ = nullptr;
    copy_ = nullptr;
    copied_ = nullptr;
    readOnly_ = nullptr;
    minimize_ = nullptr;

    const TavrinTheme theme = ViewEnvironment::theme(this);
    // Every button the row can show in this state is built; hover only
    // shows and hides them (showHoverActions).
    const auto shows = ZodizClipboardRules::rowActions(item_, true, state_.isExpanded);
    body_ = new QWidget(this);
    row_ = new QHBoxLayout(body_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(10);
    // Expanded text can take several lines, so the tile and the buttons then line up with its top
    // instead of its middle.
    const Qt::Alignment along = state_.isExpanded ? Qt::AlignTop : Qt::AlignVCenter;

    const auto color = item_.parsedColor();
    if (color) {
        tile_ = new ColorSwatch(*color, body_);
    } else {
        // Reached for a colour code too when its text gives no colour; it then gets the palette
        // symbol instead of a swatch.
        const auto symbol = item_.contentType == TextContentType::hexColor
                                ? std::string_view("paintpalette.fill")
                                : TextContentTypes::systemIcon(item_.contentType);
        // The length is passed along because a string_view need not end in a zero.
        tile_ = new TavrinIconTile(QString::fromUtf8(symbol.data(), static_cast<int>(symbol.size())),
                                   kTileSide, false, body_);
    }
    row_->addWidget(tile_, 0, along);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    const bool isCode =
        item_.contentType == TextContentType::codeOrScript || item_.contentType == TextContentType::hexColor;
    // Expanded shows the full content, cut at 6 lines; collapsed shows the snippet on one line.
    content_ = new PlainTextBlock(qText(state_.isExpanded ? item_.content : item_.snippet()),
                                  isCode ? TavrinTextStyle::code : TavrinTextStyle::body, theme.textPrimary(),
                                  body_);
    content_->setObjectName(QStringLiteral("clipboardRowContent"));
    content_->setLineLimit(state_.isExpanded ? 6 : 1);
    // With the width ignored, a long text cannot widen the row or push the buttons out; the column
    // takes what is left through its stretch of 1.
    content_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    column->addWidget(content_);
    meta_ = new PlainTextBlock(qText(ZodizClipboardRules::metaLine(item_, now)), TavrinTextStyle::metric,
                               theme.textTertiary(), body_);
    meta_->setObjectName(QStringLiteral("clipboardRowMeta"));
    meta_->setLineLimit(1);
    meta_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(meta_);
    if (shows.expandedExtras) {
        auto* extras = new QHBoxLayout;
        extras->setContentsMargins(0, 2, 0, 0);
        extras->setSpacing(8);
        if (shows.readOnlyBadge) {
            readOnly_ = new TavrinBadge(qText(loc("clipboard.readOnly")), TavrinBadge::Kind::neutral,
                                        std::nullopt, body_);
            extras->addWidget(readOnly_);
        }
        minimize_ = new TavrinTextButton(qText(loc("clipboard.minimize")), false, actions_.collapse, body_);
        extras->addWidget(minimize_);
        // Takes up the rest of the line, so the badge and the button stay at the left.
        extras->addStretch(1);
        column->addLayout(extras);
    }
    row_->addLayout(column, 1);
    row_->addSpacing(4);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    // Captures by reference, which is fine because it is called within rebuild() alone; the
    // buttons get the action itself.
    const auto iconButton = [&](const char* symbol, const std::string& label, std::optional<QColor> tint,
                                const std::function<void()>& action) {
        auto* button = new TavrinIconButton(QString::fromLatin1(symbol), qText(label), false, false,
                                            kActionSize, tint, action, body_);
        buttons->addWidget(button, 0, along);
        return button;
    };
    if (shows.pin) {
        pin_ = item_.isPinned ? iconButton("pin.fill", loc("clipboard.unpin"), toQColor(theme.restText()),
                                           actions_.togglePin)
                              : iconButton("pin", loc("clipboard.pin"), std::nullopt, actions_.togglePin);
    }
    if (shows.expand) {
        expand_ = state_.isExpanded ? iconButton("chevron.up", loc("clipboard.minimize"), std::nullopt,
                                                 actions_.toggleExpanded)
                                    : iconButton("chevron.down", loc("clipboard.viewFull"), std::nullopt,
                                                 actions_.toggleExpanded);
    }
    if (shows.openLink) {
        open_ = iconButton("arrow.up.forward", loc("clipboard.openBrowser"), std::nullopt, actions_.openLink);
    }
    // Exactly one of copied_ and copy_ is set after a rebuild, and neither depends on hover.
    if (state_.isCopied) {
        copied_ = makeCopiedMark(body_);
        buttons->addWidget(copied_, 0, along);
    } else {
        copy_ = new TavrinSecondaryButton(qText(loc("clipboard.copy")), QStringLiteral("doc.on.doc"), false,
                                          false, kActionSize, actions_.copy, body_);
        buttons->addWidget(copy_, 0, along);
    }
    if (shows.deleteButton) {
        delete_ = iconButton("xmark", loc("clipboard.delete"), std::nullopt, actions_.remove);
    }
    row_->addLayout(buttons);
    // All buttons were built as if hovered, so the ones the real hover state lacks are hidden
    // here, before the body is shown.
    showHoverActions();

    // The copied text is what a screen reader says of the row.
    setAccessibleName(qText(item_.snippet()));
    // The description is filled when the text on show differs from the snippet, as in an expanded
    // long entry; otherwise it would repeat the name.
    setAccessibleDescription(content_->text() == qText(item_.snippet()) ? QString() : content_->text());
    // The old body may still be in the layout until it is deleted, but a hidden widget takes no
    // space there.
    layout()->addWidget(body_);
    body_->show();
    update();
}

void ZodizClipboardRow::showHoverActions() {
    // The same rules as in rebuild(), now with the real hover state. Buttons the expanded state
    // does not have were never built, hence the null check below.
    const auto shows = ZodizClipboardRules::rowActions(item_, state_.isHovered, state_.isExpanded);
    const auto show = [](QWidget* button, bool visible) {
        if (button != nullptr) {
            button->setVisible(visible);
        }
    };
    show(pin_, shows.pin);
    show(expand_, shows.expand);
    show(open_, shows.openLink);
    show(delete_, shows.deleteButton);
}

ZodizClipboardRow::Button* ZodizClipboardRow::shown(Button* button) {
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the row or its window is not on screen.
    return button != nullptr && !button->isHidden() ? button : nullptr;
}

void ZodizClipboardRow::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    // The hover fill comes first, so the strip that marks a pinned entry is painted over it and
    // stays visible.
    if (state_.isHovered) {
        painter.fillRect(rect(), toQColor(theme.cardRaised()));
    }
    if (item_.isPinned) {
        painter.fillRect(QRect(0, 0, 2, height()), toQColor(theme.rest()));
    }
}

void ZodizClipboardRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Calling an empty std::function throws, so an unset callback is skipped. The highlight
    // changes when the owner answers through apply().
    if (actions_.hover) {
        actions_.hover(true);
    }
}

void ZodizClipboardRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (actions_.hover) {
        actions_.hover(false);
    }
}

std::vector<ZodizClipboardRow::MenuEntry> ZodizClipboardRow::menuEntries() const {
    // Built anew on each call, so the pin and expand titles match the current state. The entries
    // hold copies of the callbacks.
    std::vector<MenuEntry> entries;
    entries.push_back({qText(loc("clipboard.copy")), QStringLiteral("doc.on.doc"), actions_.copy});
    entries.push_back(
        item_.isPinned
            ? MenuEntry{qText(loc("clipboard.unpin")), QStringLiteral("pin.slash"), actions_.togglePin}
            : MenuEntry{qText(loc("clipboard.pin")), QStringLiteral("pin"), actions_.togglePin});
    // The same entry without a web address simply has no line for the browser.
    if (item_.safeURL()) {
        entries.push_back({qText(loc("clipboard.openBrowser")), QStringLiteral("safari"), actions_.openLink});
    }
    // A title of "-" with no action stands for a separator; contextMenuEvent() turns it into one.
    entries.push_back({QStringLiteral("-"), {}, {}});
    entries.push_back(
        state_.isExpanded
            ? MenuEntry{qText(loc("clipboard.minimize")),
                        QStringLiteral("arrow.up.and.line.horizontal.and.arrow.down"),
                        actions_.toggleExpanded}
            : MenuEntry{qText(loc("clipboard.viewFull")), QStringLiteral("eye"), actions_.toggleExpanded});
    entries.push_back({QStringLiteral("-"), {}, {}});
    entries.push_back({qText(loc("clipboard.delete")), QStringLiteral("trash"), actions_.remove, true});
    return entries;
}

QStringList ZodizClipboardRow::contextMenuTitles() const {
    QStringList titles;
    // Separators are included: an entry without an address gives six titles, two of them "-", and
    // one with an address gives seven.
    for (const auto& entry : menuEntries()) {
        titles << entry.title;
    }
    return titles;
}

bool ZodizClipboardRow::triggerContextMenu(const QString& title) {
    for (const auto& entry : menuEntries()) {
        // Titles are compared in the current language, without the doubled '&' of the real menu.
        // Separators and entries with an unset callback do not run and end in false.
        if (entry.title == title && entry.action) {
            entry.action();
            return true;
        }
    }
    return false;
}

void ZodizClipboardRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setPalette(paletteFor(ViewEnvironment::theme(this)));
    for (const auto& entry : menuEntries()) {
        if (entry.title == QStringLiteral("-")) {
            menu.addSeparator();
            continue;
        }
        // Titles are ours; an '&' in a translation stays a letter.
        QString title = entry.title;
        // Qt reads a single '&' as the mark of a shortcut letter: "A & B" is passed as "A && B"
        // and shows as "A & B".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = menu.addAction(title);
        // The list of entries is a temporary that is gone after the loop, before the menu opens,
        // so the lambda needs its own copy of the action.
        const auto run = entry.action;
        connect(action, &QAction::triggered, this, [run] {
            if (run) {
                run();
            }
        });
    }
    // Runs its own event loop and returns once the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

#include "ZodizClipboardRow.moc"
