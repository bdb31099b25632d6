/*
 * Shows one module as a list row: a wide button that selects it and, beside the button, a switch
 * that turns it on or off. Clicks and flips go out through the two callbacks; the owner answers by
 * calling setSelected and setActive, which change what is drawn. setActive swaps the status line
 * inside a host widget that stays in place. applyTheme then gives colours to whatever parts exist,
 * so it has to run after each swap as well as after a theme or text scale change.
 */
#include "Features/MainWindow/Views/Gallery/HubGalleryRow.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Gallery/HubGalleryModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

// The part of the row that selects it: the whole rectangle answers the
// pointer. Read as one selectable button named by the module and its status.
class HubGalleryRow::Button final : public QAbstractButton {
    Q_OBJECT

public:
    explicit Button(HubGalleryRow* row) : QAbstractButton(row), row_(row) {
        installAccessibleInterface<Button, SelectableButtonAccessible<Button, &Button::spokenLabel>>();
        setCursor(Qt::PointingHandCursor);
        // A button's default keeps it at least as wide as its texts.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Focus comes by Tab and not by a click, so the ring in paintEvent does not appear for
        // mouse users.
        setFocusPolicy(Qt::TabFocus);
    }

    bool isSelected() const { return row_->isSelected(); }
    // Composed at each call from what the row shows, so it follows a changed status: a module
    // named Focus with the status Off reads as "Focus, Off".
    QString spokenLabel() const { return row_->nameText() + QStringLiteral(", ") + row_->statusText(); }

    // The button has no text of its own; its size is that of the layout holding the icon and the
    // texts. Without a layout the invalid size means no preference.
    QSize sizeHint() const override { return layout() != nullptr ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() != nullptr ? layout()->minimumSize() : QSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        // Reached with Tab: a ring shows where Space would select.
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(ViewEnvironment::theme(this).accent()), 2));
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole ring inside
        // the button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    void focusInEvent(QFocusEvent* event) override {
        QAbstractButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractButton::focusOutEvent(event);
        update();
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    HubGalleryRow* row_;
};

HubGalleryRow::HubGalleryRow(TavrinModuleManifest manifest, std::function<void()> onSelect,
                             std::function<void(bool)> onSwitch, QWidget* parent)
    : QWidget(parent), manifest_(std::move(manifest)), onSwitch_(std::move(onSwitch)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);

    button_ = new Button(this);
    auto* label = new QHBoxLayout(button_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(12);
    icon_ = new TavrinIconTile(QString::fromStdString(manifest_.symbol), 30, false, button_);
    // The icon, the name and the status line let the pointer through, so a press on them lands on
    // the button beneath.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    name_ = new PlainTextBlock(QString::fromStdString(manifest_.localizedName()), TavrinTextStyle::bodyStrong,
                               {}, button_);
    name_->setLineLimit(1);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name_);
    // A fixed place for the status line: setActive replaces the child in here without touching the
    // rest of the row.
    statusHost_ = new QWidget(button_);
    statusHost_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* statusLayout = new QVBoxLayout(statusHost_);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(statusHost_);
    label->addLayout(texts, 1);
    row->addWidget(button_, 1);
    connect(button_, &QAbstractButton::clicked, this, [onSelect = std::move(onSelect)] {
        if (onSelect) {
            onSelect();
        }
    });

    // Starts as off whatever the module's state; the owner must call setActive before the row
    // shows the truth. The switch sits outside the button, so flipping it does not count as a
    // click on the row.
    toggle_ = new TavrinToggle(false, manifest_.localizedName(), this);
    toggle_->setOnIsOnChange([this](bool on) {
        if (onSwitch_) {
            onSwitch_(on);
        }
    });
    row->addWidget(toggle_, 0, Qt::AlignVCenter);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            applyTheme();
        }
    });
    // The name was made without a colour of its own and gets it here.
    applyTheme();
}

HubGalleryRow::~HubGalleryRow() = default;

void HubGalleryRow::setSelected(bool selected) {
    if (selected != selected_) {
        selected_ = selected;
        update();
    }
}

// Icon and switch are set before the early return on purpose: after a flip the user made, the
// owner can call this with the unchanged state to put the switch back. The status line is rebuilt
// just when the state differs from the one shown, and activeShown_ starts empty so that a first
// call with false also builds it.
void HubGalleryRow::setActive(bool active, const StatusBuilder& status) {
    active_ = active;
    icon_->setSelected(active);
    toggle_->setIsOn(active);
    if (activeShown_ == active) {
        return;
    }
    activeShown_ = active;
    // Deleting a widget also removes it from its layout. Both pointers are cleared before
    // building, because afterwards exactly one of them is set and the other must be null.
    delete statusView_;
    statusView_ = nullptr;
    delete statusText_;
    statusText_ = nullptr;

    // The builder runs just for an active module and may be empty. The result stays in this local
    // until the end, since carried points into it.
    TavrinAnyView built = active && status ? status() : TavrinAnyView();
    auto* carried = built.as<TavrinWidgetView>();
    const bool hasView = carried != nullptr && carried->widget() != nullptr;
    switch (HubGalleryModel::statusLine(active, hasView)) {
    case HubGalleryModel::StatusLine::statusView:
        // Ownership leaves the carrier here and passes to statusHost_ with setParent. This case
        // dereferences carried, so it depends on statusLine choosing it just when hasView is true.
        statusView_ = carried->take().release();
        statusView_->setParent(statusHost_);
        // One line, in the row's own style: whatever the view draws takes it.
        statusView_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (auto* label = qobject_cast<QLabel*>(statusView_)) {
            label->setWordWrap(false);
        }
        break;
    case HubGalleryModel::StatusLine::description:
        statusText_ = new PlainTextBlock(QString::fromStdString(manifest_.localizedDescription()),
                                         TavrinTextStyle::callout, {}, statusHost_);
        break;
    case HubGalleryModel::StatusLine::off:
        statusText_ = new PlainTextBlock(QString::fromStdString(loc("modules.status.off")),
                                         TavrinTextStyle::callout, {}, statusHost_);
        break;
    }
    if (statusText_ != nullptr) {
        statusText_->setLineLimit(1);
    }
    QWidget* shown = statusView_ != nullptr ? statusView_ : statusText_;
    statusHost_->layout()->addWidget(shown);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Changing the parent leaves a widget hidden, so it has to be shown explicitly.
    shown->show();
    // The new status line has neither the theme's colour nor, for a module's own view, the row's
    // font until this runs.
    applyTheme();
}

QAbstractButton* HubGalleryRow::button() const {
    return button_;
}

QString HubGalleryRow::nameText() const {
    return name_->text();
}

// Falls back step by step: the row's own text block, then the text of a label the module supplied,
// then the accessible name of another kind of view. Before the first setActive there is no status
// and the answer is empty.
QString HubGalleryRow::statusText() const {
    if (statusText_ != nullptr) {
        return statusText_->text();
    }
    if (auto* label = qobject_cast<QLabel*>(statusView_)) {
        return label->text();
    }
    return statusView_ != nullptr ? statusView_->accessibleName() : QString();
}

void HubGalleryRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(theme.textPrimary());
    if (statusText_ != nullptr) {
        statusText_->setColor(theme.textSecondary());
    }
    if (statusView_ != nullptr) {
        // The font is set again at each run, so a module's own view follows a text scale change
        // too.
        statusView_->setFont(tavrinFont(this, TavrinTextStyle::callout));
        QPalette palette = statusView_->palette();
        // Widgets differ in the palette role they draw text with: labels use WindowText, edit-like
        // ones Text. Both get the same colour.
        palette.setColor(QPalette::WindowText, toQColor(theme.textSecondary()));
        palette.setColor(QPalette::Text, toQColor(theme.textSecondary()));
        statusView_->setPalette(palette);
    }
    update();
}

void HubGalleryRow::paintEvent(QPaintEvent*) {
    if (!selected_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    // Painted on the row itself, so the fill lies beneath the button and the switch, which are
    // child widgets.
    painter.fillPath(shape, toQColor(HubGalleryModel::selectedRowFill(ViewEnvironment::theme(this))));
}

#include "HubGalleryRow.moc"
