/*
 * Draws one shelf entry as a row with thumbnail, name and size, and lays a strip of three buttons
 * over its right end while the pointer is inside. Enter and leave events switch one flag that
 * governs both the strip and the rounded fill behind the row. Buttons and screen reader actions
 * end in the same callbacks, given at construction. Texts come from setItem and colours from
 * applyTheme, so both run once the child widgets exist.
 */
#include "Features/Tray/Hub/Views/TrayFileRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kHeight = 50;
constexpr int kSidePadding = 8;
constexpr int kSpacing = 11;
constexpr int kTextSpacing = 3;
constexpr int kStripSpacing = 2;
// Filled space left of the first button, so a covered name ends a little before the icon instead
// of touching it.
constexpr int kStripLeading = 10;
constexpr double kRadius = 10;
constexpr QSize kThumbnailSize(34, 40);
// 11 points, medium, equal-width digits: the metric style of that size.
constexpr TavrinTextStyle kSizeStyle = TavrinTextStyle::metricOf(11, TavrinFontWeight::medium);

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// The row's named actions for screen readers; the buttons need no hover.
class TrayFileRowAccessible final : public QAccessibleWidget {
public:
    explicit TrayFileRowAccessible(TrayFileRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QStringList actionNames() const override { return row()->accessibleActionNames(); }
    void doAction(const QString& name) override { row()->runAccessibleAction(name); }

private:
    // The cast holds because the constructor accepts nothing but a TrayFileRow.
    TrayFileRow* row() const { return static_cast<TrayFileRow*>(widget()); }
};

} // namespace

// The entry is copied into item_ before the body runs, since the thumbnail is built from its path.
// The layout holds only the thumbnail and the two texts.
TrayFileRow::TrayFileRow(const FileShelfItem& item, Actions actions, QWidget* parent)
    : QWidget(parent), item_(std::make_unique<FileShelfItem>(item)), actions_(std::move(actions)) {
    installAccessibleInterface<TrayFileRow, TrayFileRowAccessible>();
    setObjectName(QStringLiteral("trayFileRow"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    row->setSpacing(kSpacing);
    thumbnail_ = new FileThumbnailView(item_->fileURL, FileThumbnailView::fileIcon(item_->fileURL),
                                       kThumbnailSize, this);
    row->addWidget(thumbnail_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTextSpacing);
    name_ = new ElidedLine(TavrinTextStyle::bodyMedium, Qt::ElideMiddle, Qt::AlignLeft, this);
    // Ignored takes the text's own width out of the layout: a long name is elided in the space
    // left over and cannot widen the row. The size line follows the same rule.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    name_->setObjectName(QStringLiteral("trayFileRowName"));
    size_ = new ElidedLine(kSizeStyle, Qt::ElideMiddle, Qt::AlignLeft, this);
    size_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    size_->setObjectName(QStringLiteral("trayFileRowSize"));
    column->addWidget(name_);
    column->addWidget(size_);
    row->addLayout(column, 1);

    // The strip lies over the row rather than in its layout, so showing it
    // moves nothing: it hides the end of the texts under its own fill.
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("trayFileRowActions"));
    // The fill uses the palette's Window colour, which applyTheme sets; without it the texts would
    // show through between the buttons.
    strip_->setAutoFillBackground(true);
    auto* buttons = new QHBoxLayout(strip_);
    buttons->setContentsMargins(kStripLeading, 0, 0, 0);
    buttons->setSpacing(kStripSpacing);
    // Builds a button's handler from a pointer to a member of Actions, so the callback is looked
    // up at the click. An empty callback makes the click do nothing.
    const auto call = [this](Action TrayFileRow::Actions::*which) {
        return [this, which] {
            // Copied: removing the entry may delete this row on the way.
            if (const Action action = actions_.*which) {
                action();
            }
        };
    };
    open_ = new TavrinIconButton(QStringLiteral("arrow.up.forward.app"), qText(loc("hub.zodiz.shelf.open")),
                                 false, false, std::nullopt, std::nullopt, call(&Actions::open), strip_);
    reveal_ = new TavrinIconButton(QStringLiteral("folder"), qText(loc("shelf.showInFinder")), false, false,
                                   std::nullopt, std::nullopt, call(&Actions::reveal), strip_);
    remove_ = new TavrinIconButton(QStringLiteral("xmark"), qText(loc("hub.zodiz.shelf.remove")), false,
                                   false, std::nullopt, std::nullopt, call(&Actions::remove), strip_);
    for (auto* button : {open_, reveal_, remove_}) {
        buttons->addWidget(button, 0, Qt::AlignVCenter);
    }
    strip_->hide();

    // Fills the texts and the spoken label. The thumbnail already has this path, so it is not set
    // a second time.
    setItem(item);
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        // Runs on every environment change, not just a new theme, because the strip is placed from
        // its size hint, which may have changed too.
        placeStrip();
    });
}

TrayFileRow::~TrayFileRow() = default;

// Lets an existing row show new data for its entry. The thumbnail is replaced only when the path
// differs, so a change of size alone leaves the picture as it is. The callbacks stay those given
// at construction.
void TrayFileRow::setItem(const FileShelfItem& item) {
    *item_ = item;
    if (thumbnail_->fileURL() != item_->fileURL) {
        thumbnail_->setFileURL(item_->fileURL, FileThumbnailView::fileIcon(item_->fileURL));
    }
    name_->setText(qText(ShelfCardRules::oneLineName(item_->fileName)));
    size_->setText(qText(item_->fileSizeFormatted));
    // Comes last because the label is put together from the two texts just set.
    setAccessibleName(spokenLabel());
}

void TrayFileRow::setShowsActions(bool shows) {
    // A repeated call with the same value ends here, without a new placement or repaint.
    if (shows == showsActions_) {
        return;
    }
    showsActions_ = shows;
    strip_->setVisible(shows);
    placeStrip();
    // The row's own fill depends on the flag as well, so the row is repainted along with the
    // strip.
    update();
}

QWidget* TrayFileRow::nameText() const {
    return name_;
}

QWidget* TrayFileRow::sizeText() const {
    return size_;
}

QString TrayFileRow::nameShown() const {
    return name_->shown();
}

QString TrayFileRow::sizeShown() const {
    return size_->shown();
}

QColor TrayFileRow::nameColor() const {
    return name_->color();
}

QColor TrayFileRow::sizeColor() const {
    return size_->color();
}

QStringList TrayFileRow::accessibleActionNames() const {
    // The button labels double as action names, and runAccessibleAction finds the button by the
    // same text. The three labels must therefore differ, or the first match would take the call.
    return {open_->label(), reveal_->label(), remove_->label()};
}

void TrayFileRow::runAccessibleAction(const QString& name) {
    for (auto* button : {open_, reveal_, remove_}) {
        if (button->label() == name) {
            button->click();
            // Leaves at once: the click may have deleted this row and its buttons, so nothing here
            // may be touched afterwards. A name that matches no label does nothing.
            return;
        }
    }
}

QSize TrayFileRow::sizeHint() const {
    return {240, kHeight};
}

QSize TrayFileRow::minimumSizeHint() const {
    // 8 + 34 + 8 = 50 wide: the thumbnail and its side padding must fit, while the texts may
    // shrink to nothing.
    return {kSidePadding * 2 + kThumbnailSize.width(), kHeight};
}

bool TrayFileRow::event(QEvent* event) {
    // Enter and leave count the buttons as part of the row, so the strip
    // stays while the pointer is on it.
    if (event->type() == QEvent::Enter) {
        setShowsActions(true);
    } else if (event->type() == QEvent::Leave) {
        setShowsActions(false);
    }
    // The base class still gets every event, enter and leave included; the switch above only adds
    // to its handling.
    return QWidget::event(event);
}

void TrayFileRow::paintEvent(QPaintEvent*) {
    if (!showsActions_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted by the row itself, so it lies beneath the thumbnail, the texts and the strip, which
    // are child widgets.
    painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), kRadius),
                     toQColor(ViewEnvironment::theme(this).control()));
}

void TrayFileRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the strip, so it has to follow the right edge by hand whenever the width
    // changes.
    placeStrip();
}

void TrayFileRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(toQColor(theme.textPrimary()));
    size_->setColor(toQColor(theme.textTertiary()));
    QPalette palette = strip_->palette();
    // The same colour as the fill in paintEvent, so the strip blends into the hovered row while it
    // covers the texts.
    palette.setColor(QPalette::Window, toQColor(theme.control()));
    strip_->setPalette(palette);
    update();
}

void TrayFileRow::placeStrip() {
    const QSize hint = strip_->sizeHint();
    // Right-aligned inside the side padding and centred in height. In a row 240 wide, a strip of
    // 80 by 24 lands at x = 240 - 8 - 80 = 152 and y = (50 - 24) / 2 = 13.
    strip_->setGeometry(width() - kSidePadding - hint.width(), (height() - hint.height()) / 2, hint.width(),
                        hint.height());
    strip_->raise();
}

QString TrayFileRow::spokenLabel() const {
    // A name "a.pdf" with the size "2 MB" is spoken as "a.pdf, 2 MB".
    return name_->text() + QStringLiteral(", ") + size_->text();
}
