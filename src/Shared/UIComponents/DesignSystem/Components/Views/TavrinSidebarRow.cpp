/*
 * Lays out, paints and describes one sidebar row. The title's width in its current font and the
 * trailing view's preferred width go into RowStyle, and the frames that come back serve the
 * painting, the cut of the title and the placing of the trailing view, so the three agree. Look
 * and frames are not cached: each call works them out from the current theme, selection, hover and
 * width. The trailing view is a child widget that paints itself; the row only positions it, on a
 * resize or a layout request.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarRow.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace RowStyle = TavrinSidebarRowStyle;

namespace {

// The width a text takes on one line, in whole points.
double oneLineWidth(const QString& text, const QFont& font) {
    // Rounded up so that no fraction of a point is lost: an advance of 61.2 counts as 62.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

// What a caller's view asks for, within the limits it set itself (a plain
// widget of fixed size has no size hint of its own).
QSize preferredSize(const QWidget* widget) {
    // The order matters for a widget without a hint, whose size hint is (-1, -1): fixed at 8 by 8,
    // its minimum raises that to 8 by 8 and its maximum leaves it there. A hint above the maximum
    // is cut down to it.
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

// An absent value gives null, which the main constructor takes as no trailing view; an empty
// string is present and still gets one. The new view has no parent until that constructor adopts
// it.
QWidget* valueView(const std::optional<QString>& value, bool isLive) {
    return value ? new TavrinSidebarValue(*value, isLive) : nullptr;
}

} // namespace

TavrinSidebarRow::TavrinSidebarRow(const QString& title, const QString& systemImage, bool isSelected,
                                   Action action, QWidget* trailing, QWidget* parent)
    : TavrinButtonBase(Style::plain, HoverMotion::immediate, parent), title_(title),
      systemImage_(systemImage), isSelected_(isSelected), trailing_(trailing) {
    // The row is one element: its title and trailing text joined, and the
    // selected state while it stands for the section on show.
    installAccessibleInterface<
        TavrinSidebarRow, SelectableButtonAccessible<TavrinSidebarRow, &TavrinSidebarRow::spokenLabel>>();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(RowStyle::height));
    setText(title_);
    setAction(std::move(action));
    if (trailing_ != nullptr) {
        trailing_->setParent(this);
        trailing_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Setting the parent hides a widget, so this has to come after it. It also shows a view
        // that the caller had hidden before passing it in.
        trailing_->show();
    }
}

TavrinSidebarRow::TavrinSidebarRow(const QString& title, const QString& systemImage,
                                   const std::optional<QString>& value, bool isSelected, bool isLive,
                                   Action action, QWidget* parent)
    : TavrinSidebarRow(title, systemImage, isSelected, std::move(action), valueView(value, isLive), parent) {}

TavrinSidebarRow::~TavrinSidebarRow() = default;

void TavrinSidebarRow::setSelected(bool isSelected) {
    if (isSelected_ == isSelected) {
        return;
    }
    isSelected_ = isSelected;
    // The strong title is wider: the cut moves.
    refresh();
    // The event says which state changed, not what it changed to, so the flag is true for
    // selecting and deselecting alike. Tools read the new state from the row, which is why
    // isSelected_ is set first.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

TavrinSidebarRowLook TavrinSidebarRow::look() const {
    return RowStyle::look(theme(), isSelected_, isHovered());
}

QFont TavrinSidebarRow::titleFont() const {
    return tavrinFont(this, look().titleStyle);
}

std::optional<double> TavrinSidebarRow::trailingWidth() const {
    // Asks whether the view itself was hidden, not whether it is on screen: before the window is
    // shown the view still counts, so the size hints are right from the start.
    if (trailing_ == nullptr || trailing_->isHidden()) {
        return std::nullopt;
    }
    return static_cast<double>(preferredSize(trailing_).width());
}

TavrinSidebarRowFrames TavrinSidebarRow::frames() const {
    return RowStyle::frames(width(), oneLineWidth(title_, titleFont()), trailingWidth());
}

QString TavrinSidebarRow::shownTitle() const {
    // The half point of slack keeps a title that just fits from being cut by rounding.
    return QFontMetricsF(titleFont()).elidedText(title_, Qt::ElideRight, frames().titleWidth + 0.5);
}

QString TavrinSidebarRow::spokenLabel() const {
    if (trailing_ == nullptr || trailing_->isHidden()) {
        return title_;
    }
    // A module's value is often a holder around the text it shows: the
    // holder's own name, else the first shown part inside it that has one.
    QString value = trailing_->accessibleName();
    if (value.isEmpty()) {
        // The search goes through all levels below the trailing view. Visibility is judged only up
        // to that view, so the label is the same while the window is closed.
        for (const auto* part : trailing_->findChildren<QWidget*>()) {
            if (part->isVisibleTo(trailing_) && !part->accessibleName().isEmpty()) {
                value = part->accessibleName();
                break;
            }
        }
    }
    return value.isEmpty() ? title_ : title_ + QStringLiteral(", ") + value;
}

QSize TavrinSidebarRow::sizeHint() const {
    return {
        static_cast<int>(std::ceil(RowStyle::idealWidth(oneLineWidth(title_, titleFont()), trailingWidth()))),
        static_cast<int>(RowStyle::height)};
}

QSize TavrinSidebarRow::minimumSizeHint() const {
    // A title of zero width: the row may shrink until the title is cut away, while the trailing
    // view's width still counts.
    return {static_cast<int>(std::ceil(RowStyle::idealWidth(0, trailingWidth()))),
            static_cast<int>(RowStyle::height)};
}

QPainterPath TavrinSidebarRow::faceShape(const QRectF& bounds) const {
    return ControlPainting::roundedShape(bounds, RowStyle::cornerRadius);
}

// The test uses the rectangle around the whole repaint region, so scattered parts fall back to a
// full paint. With the trailing view from x 180 to 210, a repaint of 185 to 200 sets the flag and
// one of 150 to 200 does not. The flag is cleared afterwards so that it never outlives its own
// event.
void TavrinSidebarRow::paintEvent(QPaintEvent* event) {
    // A repaint of the trailing value alone (a clock's second, a count)
    // reaches neither the symbol nor the title, which end before it.
    onlyTrailing_ = trailing_ != nullptr && trailing_->isVisible() &&
                    trailing_->geometry().contains(event->region().boundingRect());
    TavrinButtonBase::paintEvent(event);
    onlyTrailing_ = false;
}

void TavrinSidebarRow::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinSidebarRowLook colors = look();
    painter.save();
    if (colors.fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(*colors.fill));
        painter.drawPath(faceShape(bounds));
    }
    // The fill above is drawn even for the trailing view alone, since it is the background behind
    // that view.
    if (onlyTrailing_) {
        painter.restore();
        return;
    }
    ++labelPaints_;
    const TavrinSidebarRowFrames where = frames();
    const double symbol = RowStyle::symbolStyle.size;
    // Centres the symbol in its frame: a symbol of 14 in a frame of 20 would start 3 in.
    SymbolImage::paint(painter,
                       QRectF(bounds.left() + where.symbolX + (RowStyle::symbolFrameWidth - symbol) / 2,
                              bounds.center().y() - symbol / 2, symbol, symbol),
                       systemImage_.toStdString(), toQColor(colors.symbol));
    painter.setFont(titleFont());
    painter.setPen(toQColor(colors.title));
    // The rectangle is one point wider than the title's frame, more than the half point
    // shownTitle() allows, so the last letter is not clipped.
    painter.drawText(
        QRectF(bounds.left() + where.titleX, bounds.top(), where.titleWidth + 1, bounds.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle());
    painter.restore();
}

void TavrinSidebarRow::placeTrailing() {
    const auto trailing = trailingWidth();
    if (!trailing) {
        return;
    }
    const TavrinSidebarRowFrames where = frames();
    const int height = preferredSize(trailing_).height();
    // The position is rounded to the nearest point and the width rounded up, so the text keeps its
    // full room. The spare height is halved in whole points: a view 17 high in the row's 34 sits
    // at 8.
    trailing_->setGeometry(static_cast<int>(std::lround(where.trailingX)), (this->height() - height) / 2,
                           static_cast<int>(std::ceil(*trailing)), height);
}

void TavrinSidebarRow::resizeEvent(QResizeEvent* event) {
    TavrinButtonBase::resizeEvent(event);
    placeTrailing();
}

bool TavrinSidebarRow::event(QEvent* event) {
    // The trailing view may change its text and width (a count going up).
    if (event->type() == QEvent::LayoutRequest) {
        // The first call tells the surrounding layout that the row's hints may have changed. The
        // row's own size may well stay as it is, and then no resize event would move the trailing
        // view, so it is placed here too.
        updateGeometry();
        placeTrailing();
    }
    return TavrinButtonBase::event(event);
}
