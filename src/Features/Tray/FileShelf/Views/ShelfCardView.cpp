/*
 * Assembles one card from a thumbnail, two labels, a mouse layer, a checkbox and, when called for,
 * a badge and a remove button. Setters store the new state and call refresh, which brings the
 * children up to date, places them and sets the checkbox's opacity. Hover has two parts:
 * isHovered_ switches at once and decides on the remove button, while hover_ runs between 0 and 1
 * and blends colours and opacity. User actions leave through the stored callbacks; the card does
 * not change its own selection.
 */
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"
#include "Features/Tray/FileShelf/Views/FileTypeBadgeView.h"
#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

platform::Size pointSize(QSize size) {
    return {static_cast<double>(size.width()), static_cast<double>(size.height())};
}

QRect toRect(const platform::Rect& rect) {
    // Grows to whole pixels so that nothing is cut: x 6.5 with width 60 covers 6 to 67, a width of
    // 61.
    return QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect();
}

constexpr TavrinTextStyle kSizeStyle{10.5, TavrinFontWeight::medium, TavrinFontDesign::standard, true};

// The round remove button: a bold "xmark" on the raised card colour inside a
// strong-line ring.
class RemoveButton final : public ControlButton {
    Q_OBJECT

public:
    explicit RemoveButton(QWidget* parent) : ControlButton(parent) {
        const int side = static_cast<int>(ShelfCardRules::removeButtonSide);
        setFixedSize(side, side);
        const QString label = qText(loc("shelf.delete"));
        setAccessibleName(label);
        setToolTip(plainToolTip(label));
        setCursor(Qt::PointingHandCursor);
        // Reachable with the Tab key, while a click does not pull the keyboard focus away from
        // where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.cardRaised()));
        painter.drawEllipse(bounds);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(theme.strongLine()), 1));
        // A pen is centred on its path, so half a point of inset keeps the one-point ring wholly
        // inside the button.
        painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
        // Only the glyph follows the text scale: at 1.5 it is 12 points wide, while the button
        // keeps its fixed side.
        const double glyph = 8 * ViewEnvironment::textScale(this);
        SymbolImage::paint(
            painter, QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
            "xmark", toQColor(theme.textPrimary()));
    }
};

} // namespace

ShelfCardView::ShelfCardView(const FileShelfItem& item, bool isSelected, Action onToggleSelection,
                             Action onQuickLook, Action onRemove, SelectedURLs getSelectedURLs,
                             QSize cardSize, QWidget* parent)
    : QWidget(parent), item_(std::make_unique<FileShelfItem>(item)), isSelected_(isSelected),
      onToggleSelection_(std::move(onToggleSelection)), onQuickLook_(std::move(onQuickLook)),
      onRemove_(std::move(onRemove)), getSelectedURLs_(std::move(getSelectedURLs)), cardSize_(cardSize) {
    setObjectName(QStringLiteral("shelfCard"));
    setAttribute(Qt::WA_Hover);
    setFixedSize(cardSize_);
    frames_ = std::make_unique<FrameClock>(this);
    // The animator is built on a reference to the frame clock, so the clock has to exist first.
    hover_ = std::make_unique<ControlAnimator>(*frames_, 0.0);

    const auto frames = ShelfCardRules::layout(pointSize(cardSize_));
    thumbnail_ = new FileThumbnailView(item_->fileURL, FileThumbnailView::fileIcon(item_->fileURL),
                                       toRect(frames.thumbnail).size(), this);

    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("shelfCardName"));
    name_->setTextFormat(Qt::PlainText);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTavrinFont(name_, TavrinTextStyle::calloutStrong);
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("shelfCardSize"));
    size_->setTextFormat(Qt::PlainText);
    size_->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTavrinFont(size_, kSizeStyle);

    // Created after the thumbnail and the labels, so the mouse layer lies over them and receives
    // their clicks.
    host_ = new MultiFileDragHostView(this);
    wireHost();

    checkmark_ = new TavrinCheckbox(
        isSelected_, /*isSquare=*/false, ShelfCardRules::oneLineName(item_->fileName),
        [this] {
            if (onToggleSelection_) {
                onToggleSelection_();
            }
        },
        this);
    // An opacity effect is used instead of hiding: at 0 the checkbox cannot be seen but keeps its
    // place and can still be clicked.
    checkmarkOpacity_ = new QGraphicsOpacityEffect(checkmark_);
    checkmark_->setGraphicsEffect(checkmarkOpacity_);

    // Subscribed only once the children exist, because the callback runs refresh, which touches
    // them without null checks, apart from the badge and the remove button.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
    refresh();
}

ShelfCardView::~ShelfCardView() = default;

// The three action lambdas read the card's callbacks when they are called, so replacing a callback
// later needs no new wiring. An empty callback is tested for because calling an empty
// std::function throws.
void ShelfCardView::wireHost() {
    host_->setCurrentItem(*item_);
    // The host names the entry; the card's owner already knows which it is.
    host_->setOnToggleSelection([this](const std::string&) {
        if (onToggleSelection_) {
            onToggleSelection_();
        }
    });
    host_->setOnRemoveItem([this](const std::string&) {
        if (onRemove_) {
            onRemove_();
        }
    });
    host_->setOnQuickLookItem([this](const std::string&) {
        if (onQuickLook_) {
            onQuickLook_();
        }
    });
    host_->setGetSelectedURLs(getSelectedURLs_);
}

void ShelfCardView::setItem(const FileShelfItem& item) {
    if (item == *item_) {
        return;
    }
    *item_ = item;
    // The thumbnail, the checkbox label and the mouse layer are told here because refresh does not
    // pass the entry on to them; it renews only the texts, the badge and the states.
    thumbnail_->setFileURL(item_->fileURL, FileThumbnailView::fileIcon(item_->fileURL));
    checkmark_->setLabel(ShelfCardRules::oneLineName(item_->fileName));
    host_->setCurrentItem(*item_);
    refresh();
}

void ShelfCardView::setSelected(bool isSelected) {
    if (isSelected == isSelected_) {
        return;
    }
    isSelected_ = isSelected;
    refresh();
}

void ShelfCardView::setCardSize(QSize cardSize) {
    if (cardSize == cardSize_) {
        return;
    }
    cardSize_ = cardSize;
    setFixedSize(cardSize_);
    // The resize event only places the children. The name must also be shortened again for the new
    // width, which refresh does.
    refresh();
}

void ShelfCardView::setOnToggleSelection(Action action) {
    onToggleSelection_ = std::move(action);
}

void ShelfCardView::setOnQuickLook(Action action) {
    onQuickLook_ = std::move(action);
}

void ShelfCardView::setOnRemove(Action action) {
    onRemove_ = std::move(action);
}

void ShelfCardView::setGetSelectedURLs(SelectedURLs getSelectedURLs) {
    getSelectedURLs_ = std::move(getSelectedURLs);
    // Unlike the action callbacks, this one is handed to the mouse layer itself, so a new one has
    // to be passed on.
    host_->setGetSelectedURLs(getSelectedURLs_);
}

void ShelfCardView::setHovered(bool isHovered, bool animated) {
    if (isHovered == isHovered_) {
        return;
    }
    isHovered_ = isHovered;
    // Stays empty for a change without animation; with reduced motion a different curve is used,
    // not none.
    std::optional<TavrinAnimationCurve> curve;
    if (animated) {
        curve = ViewTiming::reducesMotion() ? TavrinMotion::reduced() : TavrinMotion::hover();
    }
    // Comes before refresh, which reads the animator's value for the checkbox's opacity.
    hover_->moveTo(isHovered_ ? 1.0 : 0.0, curve);
    refresh();
}

double ShelfCardView::hoverProgress() const {
    return hover_->value();
}

QColor ShelfCardView::fill() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // The fill depends on hover alone; selection shows in the border and the checkbox.
    return toQColor(theme.card().blended(theme.cardRaised(), hoverProgress()));
}

// The colour blends between the resting and the hovered style of the current selection state. The
// width is taken from the resting style alone, so the line does not change thickness during the
// motion.
std::pair<QColor, double> ShelfCardView::border() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto resting = ShelfCardRules::cardStyle(theme, isSelected_, false);
    const auto hovered = ShelfCardRules::cardStyle(theme, isSelected_, true);
    return {toQColor(resting.border.blended(hovered.border, hoverProgress())), resting.borderWidth};
}

double ShelfCardView::checkmarkOpacity() const {
    // A selected card always shows its mark; on an unselected one the mark fades with the pointer,
    // so a progress of 0.3 gives an opacity of 0.3.
    return isSelected_ ? 1.0 : hoverProgress();
}

void ShelfCardView::refreshHoverProgress() {
    checkmarkOpacity_->setOpacity(checkmarkOpacity());
    update();
}

// The order matters: the button and the badge are made or dropped and the texts set before
// placeChildren, which reads their presence and their size hints.
void ShelfCardView::refresh() {
    checkmark_->setState(isSelected_ ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
    updateRemoveButton();
    updateBadge();
    updateTexts();
    placeChildren();
    refreshHoverProgress();
}

// Follows isHovered_ and not the animated progress, so the button comes and goes at the start of
// the motion. It exists only while it shows.
void ShelfCardView::updateRemoveButton() {
    const bool shows =
        ShelfCardRules::cardStyle(ViewEnvironment::theme(this), isSelected_, isHovered_).showsRemoveButton;
    if (shows && removeButton_ == nullptr) {
        auto* button = new RemoveButton(this);
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (onRemove_) {
                onRemove_();
            }
        });
        removeButton_ = button;
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        removeButton_->show();
    } else if (!shows && removeButton_ != nullptr) {
        // It may be the one calling: let it finish first.
        removeButton_->hide();
        removeButton_->deleteLater();
        // Cleared at once although the old button lives until the event loop deletes it:
        // placeChildren then skips it, and a new hover builds a fresh one.
        removeButton_ = nullptr;
    }
}

void ShelfCardView::updateBadge() {
    const auto text = ShelfCardRules::badgeText(item_->fileURL);
    if (!text) {
        // Deleted on the spot, unlike the remove button: the badge takes no mouse events, so it
        // cannot be the one calling.
        delete badge_;
        badge_ = nullptr;
        return;
    }
    if (badge_ == nullptr) {
        badge_ = new FileTypeBadgeView(qText(*text), this);
        badge_->show();
    } else {
        badge_->setExtensionName(qText(*text));
    }
}

void ShelfCardView::updateTexts() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto frames = ShelfCardRules::layout(pointSize(cardSize_));
    // A line break in a name would push the size line out of the card.
    const QString fullName = qText(ShelfCardRules::oneLineName(item_->fileName));
    const int width = static_cast<int>(frames.textBlock.width);
    // Cutting in the middle keeps both the start of the name and its extension. The measure comes
    // from the label's current font, which is why changeEvent runs this again after a font change.
    name_->setText(name_->fontMetrics().elidedText(fullName, Qt::ElideMiddle, width));
    QPalette namePalette = name_->palette();
    namePalette.setColor(QPalette::WindowText, toQColor(theme.textPrimary()));
    name_->setPalette(namePalette);
    size_->setText(qText(item_->fileSizeFormatted));
    QPalette sizePalette = size_->palette();
    sizePalette.setColor(QPalette::WindowText, toQColor(ShelfCardRules::sizeTextColor(theme)));
    size_->setPalette(sizePalette);
    // The whole name, for a name cut in the middle; never read as markup.
    setToolTip(plainToolTip(fullName));
    setAccessibleName(fullName);
}

// Places the children from the card size and sets their stacking. The mouse layer is raised over
// the thumbnail, the labels and the badge; the checkbox and the remove button are then raised over
// it so that they get their own clicks. Changing the order of the raise calls would let the layer
// take those clicks.
void ShelfCardView::placeChildren() {
    const auto frames = ShelfCardRules::layout(pointSize(cardSize_));
    const QRect thumb = toRect(frames.thumbnail);
    const int inset = static_cast<int>(ShelfCardRules::controlInset);
    thumbnail_->setThumbnailSize(thumb.size());
    thumbnail_->move(thumb.topLeft());

    const QRect text = toRect(frames.textBlock);
    const int nameHeight = name_->sizeHint().height();
    name_->setGeometry(text.x(), text.y(), text.width(), nameHeight);
    // The size line hangs off the height of the name line, with one point between them, so a
    // larger font moves it down.
    size_->setGeometry(text.x(), text.y() + nameHeight + 1, text.width(), size_->sizeHint().height());

    host_->setGeometry(rect());
    host_->raise();

    if (badge_ != nullptr) {
        const QSize badge = badge_->sizeHint();
        // QRect's right and bottom are one less than the true edge, hence the + 1. A thumbnail at
        // x 8 and 80 wide has right() 87 and its edge at 88; with an inset of 6, a badge 30 wide
        // starts at 52 and ends at 82.
        badge_->setGeometry(thumb.right() + 1 - inset - badge.width(),
                            thumb.bottom() + 1 - inset - badge.height(), badge.width(), badge.height());
    }
    const QSize mark = checkmark_->sizeHint();
    // The checkbox and the remove button are centred in one common row: with a checkbox 16 high
    // and a button of 20, the checkbox moves down by 2. The button's side counts even when there
    // is no button, so the checkbox does not jump when one appears.
    const int controlRow = std::max(mark.height(), static_cast<int>(ShelfCardRules::removeButtonSide));
    checkmark_->setGeometry(thumb.x() + inset, thumb.y() + inset + (controlRow - mark.height()) / 2,
                            mark.width(), mark.height());
    checkmark_->raise();
    if (removeButton_ != nullptr) {
        const int side = static_cast<int>(ShelfCardRules::removeButtonSide);
        removeButton_->setGeometry(thumb.right() + 1 - inset - side,
                                   thumb.y() + inset + (controlRow - side) / 2, side, side);
        removeButton_->raise();
    }
}

void ShelfCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void ShelfCardView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes both where the name is cut and how high the lines are, so the texts are
    // renewed first and the children placed after.
    if (event->type() == QEvent::FontChange) {
        updateTexts();
        placeChildren();
    }
}

void ShelfCardView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void ShelfCardView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Qt sends no leave event when the pointer moves onto a child, so the hover lasts while the
    // pointer is over the checkbox or the remove button.
    setHovered(false);
}

void ShelfCardView::paintEvent(QPaintEvent*) {
    // The frame clock repaints the card on every tick of the hover motion.
    if (checkmarkOpacity_->opacity() != checkmarkOpacity()) {
        // Done only when the progress has moved since the last time, since setting the opacity
        // asks for a repaint of the checkbox.
        checkmarkOpacity_->setOpacity(checkmarkOpacity());
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.fillPath(ControlPainting::roundedShape(bounds, ShelfCardRules::cardCornerRadius), fill());
    // Drawn after the fill, which would otherwise cover the line, as it runs inside the card's
    // edge.
    const auto [color, width] = border();
    ControlPainting::strokeInside(painter, bounds, ShelfCardRules::cardCornerRadius, width, color);
}

#include "ShelfCardView.moc"
