/*
 * Lays out and recolours a centred stack of an icon tile, a title, an optional message and an
 * optional action widget. The geometry comes from a single place: frames() turns a size into
 * rectangles, place() hands them to the children, and sizeHint() measures the same rectangles.
 * place() runs on a resize, on an environment change and when a child asks for a new layout. There
 * is no QLayout, so a new item has to be added to columnWidth(), frames() and place() alike.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinEmptyStateLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QEvent>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int kTile = static_cast<int>(TavrinEmptyStateLayout::tileSize);
constexpr int kSpacing = static_cast<int>(TavrinEmptyStateLayout::spacing);
} // namespace

TavrinEmptyState::TavrinEmptyState(const QString& systemImage, const QString& title,
                                   const std::optional<QString>& message, QWidget* action, QWidget* parent)
    : QWidget(parent), tile_(new TavrinIconTile(systemImage, TavrinEmptyStateLayout::tileSize, false, this)),
      title_(new PlainTextBlock(title, TavrinEmptyStateLayout::titleStyle, {}, this)),
      message_(message ? new PlainTextBlock(*message, TavrinEmptyStateLayout::messageStyle, {}, this)
                       : nullptr),
      action_(action) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    title_->setAlignment(Qt::AlignHCenter);
    // The message block exists only when a message was passed, even an empty one, so each later
    // use tests the pointer.
    if (message_ != nullptr) {
        message_->setAlignment(Qt::AlignHCenter);
    }
    // setParent() hides a widget, so the action has to be shown again or isHidden() would keep it
    // out of the stack.
    if (action_ != nullptr) {
        action_->setParent(this);
        action_->show();
    }
    // The colours and line limit are set once by hand here, so they are right before the first
    // change notice arrives.
    applyEnvironment();
    // Each kind of change is handled alike: colours and line limit come first because the new
    // limit can alter the heights that updateGeometry() and place() then rely on.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyEnvironment();
        updateGeometry();
        place();
    });
}

TavrinEmptyState::~TavrinEmptyState() = default;

void TavrinEmptyState::applyEnvironment() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(TavrinEmptyStateLayout::titleColor(theme));
    if (message_ != nullptr) {
        message_->setColor(TavrinEmptyStateLayout::messageColor(theme));
        message_->setLineLimit(TavrinEmptyStateLayout::messageLineLimit(ViewEnvironment::isWindow(this)));
    }
}

// Gives the tile, texts and action one common width, that of the widest item but no more than the
// room. With natural widths of 120 and 300 and 200 available the column is 200 and the longer text
// wraps; with nothing available it is still 1, so the texts are never measured at zero width.
int TavrinEmptyState::columnWidth(int available) const {
    int widest = std::max(kTile, title_->naturalWidth());
    if (message_ != nullptr) {
        widest = std::max(widest, message_->naturalWidth());
    }
    // isHidden() is true only for an explicit hide, so the action counts even while this block
    // itself is not yet on screen.
    if (action_ != nullptr && !action_->isHidden()) {
        widest = std::max(widest, action_->sizeHint().width());
    }
    // Texts wider than the room wrap within it.
    return std::max(std::min(widest, available), 1);
}

TavrinEmptyState::Frames TavrinEmptyState::frames(QSize size) const {
    const int column = columnWidth(size.width());
    const int titleHeight = title_->heightForWidth(column);
    std::optional<double> messageHeight;
    if (message_ != nullptr) {
        messageHeight = message_->heightForWidth(column);
    }
    std::optional<double> actionHeight;
    QSize actionSize;
    if (action_ != nullptr && !action_->isHidden()) {
        // The action gets its hint, raised to its minimum, then cut to the column; the column wins
        // if the two conflict. The large height leaves the vertical size practically unbounded.
        actionSize =
            action_->sizeHint().expandedTo(action_->minimumSizeHint()).boundedTo(QSize(column, 100000));
        actionHeight = actionSize.height();
    }
    const double total = TavrinEmptyStateLayout::stackHeight(titleHeight, messageHeight, actionHeight);
    // A stack taller than the widget starts at a negative y and overflows at both ends. With a
    // total of 68 in a height of 200 the tile starts at 66; in a height of 60 it starts at -4.
    int y = static_cast<int>(std::floor((size.height() - total) / 2));
    const int left = (size.width() - column) / 2;
    const auto centred = [&size](int width) { return (size.width() - width) / 2; };
    Frames result;
    result.tile = QRect(centred(kTile), y, kTile, kTile);
    y += kTile + kSpacing;
    result.title = QRect(left, y, column, titleHeight);
    y += titleHeight;
    if (messageHeight) {
        // The gap is added before an item, not after it, so a missing message or action leaves no
        // empty space behind.
        y += kSpacing;
        result.message = QRect(left, y, column, static_cast<int>(*messageHeight));
        y += static_cast<int>(*messageHeight);
    }
    if (actionHeight) {
        y += kSpacing;
        result.action = QRect(centred(actionSize.width()), y, actionSize.width(), actionSize.height());
    }
    return result;
}

QSize TavrinEmptyState::sizeHint() const {
    // The huge width means nothing wraps, so the hint is as wide as the widest item.
    const int column = columnWidth(100000);
    // A height of 0 puts the tile at a negative y, which does no harm: only the distance from its
    // top to the last item's bottom is used.
    const Frames laid = frames(QSize(column, 0));
    const QRect last =
        !laid.action.isNull() ? laid.action : (!laid.message.isNull() ? laid.message : laid.title);
    // QRect::bottom() is the last row inside the rectangle, hence the 1.
    return {column, last.bottom() + 1 - laid.tile.top()};
}

QSize TavrinEmptyState::minimumSizeHint() const {
    // The block takes whatever its container offers, down to nothing.
    return {0, 0};
}

void TavrinEmptyState::place() {
    const Frames laid = frames(size());
    tile_->move(laid.tile.topLeft());
    title_->setGeometry(laid.title);
    if (message_ != nullptr) {
        message_->setGeometry(laid.message);
    }
    if (action_ != nullptr && !action_->isHidden()) {
        action_->setGeometry(laid.action);
    }
}

void TavrinEmptyState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool TavrinEmptyState::event(QEvent* event) {
    // Qt posts this to a parent without a layout when a child's hint changes or the child is shown
    // or hidden, so this is what closes or opens the action's gap.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}
