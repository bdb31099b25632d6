#include "Features/MainWindow/Views/Zodiz/HubZodizPageRow.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The page's symbol on a small rounded tile; the title beside it names it.
class PageTile final : public QWidget {
    Q_OBJECT

public:
    PageTile(ZodizPage page, QWidget* parent) : QWidget(parent), symbol_(iconName(page)) {
        setFixedSize(26, 26);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOn(bool on) {
        on_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), 7), toQColor(theme.control()));
        const QRectF glyph(7, 7, 12, 12);
        SymbolImage::paint(painter, glyph, symbol_,
                           toQColor(on_ ? theme.textSecondary() : theme.textTertiary()));
    }

private:
    std::string_view symbol_;
    bool on_ = false;
};

// The grip at the row's leading end; the row itself is what a drag takes.
class DragHandle final : public QWidget {
    Q_OBJECT

public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) {
        setFixedSize(11, 11);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SymbolImage::paint(painter, QRectF(rect()), "line.3.horizontal",
                           toQColor(ViewEnvironment::theme(this).textTertiary()));
    }
};

// Screen readers meet the row as one list item named by its page, with the
// two moves as actions; the switch and the button inside stay reachable.
class PageRowAccessible final : public QAccessibleWidget {
public:
    explicit PageRowAccessible(HubZodizPageRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return row()->accessibleTitle();
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return row()->moveActionNames(); }
    void doAction(const QString& name) override { row()->runMoveAction(name); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    HubZodizPageRow* row() const { return static_cast<HubZodizPageRow*>(widget()); }
};

} // namespace

HubZodizPageRow::HubZodizPageRow(Kind kind, ZodizPage page, Actions actions, QWidget* parent)
    : QWidget(parent), kind_(kind), page_(page), actions_(std::move(actions)) {
    installAccessibleInterface<HubZodizPageRow, PageRowAccessible>();
    installAccessibleInterface<PageTile, DecorativeAccessible>();
    installAccessibleInterface<DragHandle, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QString pageTitle = qText(localizedTitle(page_));
    auto* row = new QHBoxLayout(this);
    row->setSpacing(9);
    tile_ = new PageTile(page_, this);
    title_ = new PlainTextBlock(pageTitle, TavrinTextStyle::bodyMedium, {}, this);
    title_->setLineLimit(1);
    if (kind_ == Kind::movable) {
        row->setContentsMargins(0, 0, 0, 0);
        handle_ = new DragHandle(this);
        toggle_ = new TavrinToggle(false, loc("hub.zodiz.pages.show", localizedTitle(page_)), this);
        toggle_->setOnIsOnChange([this](bool on) {
            if (actions_.setVisible) {
                actions_.setVisible(on);
            }
        });
        // The row is a stop of its own, for Alt+Up/Down; the switch after it.
        setFocusPolicy(Qt::StrongFocus);
        row->addWidget(handle_);
        row->addWidget(tile_);
        row->addWidget(title_, 1, Qt::AlignVCenter);
        row->addSpacing(8);
        row->addWidget(toggle_);
    } else {
        row->setContentsMargins(4, 0, 4, 0);
        auto* slot = new QWidget(this);
        slot->setFixedSize(11, 1);
        row->addWidget(slot);
        row->addWidget(tile_);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addStretch(1);
        texts->addWidget(title_);
        offNote_ = new PlainTextBlock(qText(loc("hub.zodiz.pages.off")), TavrinTextStyle::callout, {}, this);
        offNote_->setLineLimit(1);
        texts->addWidget(offNote_);
        texts->addStretch(1);
        row->addLayout(texts, 1);
        row->addSpacing(8);
        if (actions_.activate) {
            activate_ = new TavrinSecondaryButton(
                qText(loc("hub.zodiz.pages.activate")), std::nullopt, false, false, 26.0,
                [this] { actions_.activate(); }, this);
            row->addWidget(activate_, 0, Qt::AlignVCenter);
        }
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
}

HubZodizPageRow::~HubZodizPageRow() = default;

void HubZodizPageRow::setShownInZodiz(bool shown) {
    if (kind_ != Kind::movable) {
        return;
    }
    shown_ = shown;
    if (toggle_->isOn() != shown) {
        toggle_->setIsOn(shown);
    }
    applyTheme();
}

QString HubZodizPageRow::accessibleTitle() const {
    const QString pageTitle = title_->text();
    return kind_ == Kind::off ? pageTitle + QStringLiteral(", ") + offNote_->text() : pageTitle;
}

QStringList HubZodizPageRow::moveActionNames() const {
    if (kind_ != Kind::movable) {
        return {};
    }
    const std::string pageTitle = localizedTitle(page_);
    return {qText(loc("zodiz.edit.moveBefore", pageTitle)), qText(loc("zodiz.edit.moveAfter", pageTitle))};
}

bool HubZodizPageRow::runMoveAction(const QString& name) {
    const QStringList names = moveActionNames();
    const auto index = names.indexOf(name);
    if (index < 0 || !actions_.move) {
        return false;
    }
    actions_.move(index == 0 ? -1 : +1);
    return true;
}

void HubZodizPageRow::setDragged(bool dragged) {
    dragged_ = dragged;
    if (dragged) {
        raise();
    }
    update();
}

QSize HubZodizPageRow::sizeHint() const {
    return {QWidget::sizeHint().width(), height};
}

void HubZodizPageRow::paintEvent(QPaintEvent*) {
    if (!dragged_ && !keyboardFocus_) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ControlPainting::roundedShape(QRectF(rect()).adjusted(1, 1, -1, -1), 9);
    if (dragged_) {
        painter.fillPath(shape, toQColor(theme.windowCard()));
        painter.fillPath(shape, toQColor(theme.hoverFill()));
    }
    if (keyboardFocus_) {
        painter.setPen(QPen(toQColor(theme.accent()), 2));
        painter.drawPath(shape);
    }
}

void HubZodizPageRow::keyPressEvent(QKeyEvent* event) {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    if (kind_ == Kind::movable && alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (actions_.move) {
            actions_.move(event->key() == Qt::Key_Up ? -1 : +1);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HubZodizPageRow::focusInEvent(QFocusEvent* event) {
    // The ring is for the keyboard only, as on every control.
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    update();
    QWidget::focusInEvent(event);
}

void HubZodizPageRow::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void HubZodizPageRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const bool on = kind_ == Kind::movable && shown_;
    static_cast<PageTile*>(tile_)->setOn(on);
    title_->setColor(on ? theme.textPrimary() : theme.textTertiary());
    if (handle_ != nullptr) {
        handle_->update();
    }
    if (offNote_ != nullptr) {
        offNote_->setColor(theme.textTertiary());
    }
    update();
}

#include "HubZodizPageRow.moc"
