/*
 * Lays out the clipboard's images as a grid of cells with copy, pin, delete and drag, or shows an
 * empty state when there are none. A change of the service's image list schedules a refresh, which
 * matches cells to images by id, keeps those that still apply, and places them all in columns that
 * follow the viewport's width. Cells change nothing in the list themselves: they call the service,
 * and the list's change comes back through the grid. A cell reads its thumbnail when first
 * painted. Widgets that go are hidden at once and deleted later, because a click inside them may
 * have started the refresh.
 */
#include "Features/Clipboard/Views/ClipboardWindowImages.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"
#include "Features/Clipboard/Views/ClipboardImageDrag.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int kButtonInset = 6;
constexpr int kButtonSide = 24;
constexpr int kCaptionGap = 6;
constexpr int kBottomPadding = 60;

// The cell as screen readers meet it: one button named by its size and
// date; pressing copies, two named actions pin and delete.
class ImageCellAccessible final : public QAccessibleWidget {
public:
    // The cell reports no children, so its pin and delete buttons are not met as separate
    // elements; the same work is offered through the named actions instead.
    explicit ImageCellAccessible(ClipboardWindowImageCell* cell)
        : QAccessibleWidget(cell, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return cell()->spokenLabel();
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override {
        // The pin action's name follows the entry's state: a pinned cell offers "unpin".
        // doAction() compares against the same freshly made names, so both must use the same keys;
        // a name that matches none does nothing.
        return {QAccessibleActionInterface::pressAction(), pinName(), qText(loc("clipboard.delete"))};
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction()) {
            cell()->copy();
        } else if (name == pinName()) {
            cell()->togglePin();
        } else if (name == qText(loc("clipboard.delete"))) {
            cell()->remove();
        }
    }

private:
    ClipboardWindowImageCell* cell() const { return static_cast<ClipboardWindowImageCell*>(widget()); }
    QString pinName() const {
        return qText(loc(cell()->item().isPinned ? "clipboard.unpin" : "clipboard.pin"));
    }
};

} // namespace

// MARK: - Grid

ClipboardWindowImages::ClipboardWindowImages(ClipboardMonitorService& clipboard,
                                             std::function<void()> didCopy, QWidget* parent)
    : QWidget(parent), clipboard_(clipboard), didCopy_(std::move(didCopy)),
      drag_(std::make_unique<ClipboardImageDrag>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Needs the layout set above, which refreshNow() casts back to QVBoxLayout. It fills the grid
    // at once, while later changes only schedule a refresh.
    refreshNow();
    subscriptions_.add(
        clipboard_.imageItems().subscribeChanges([this](const auto&) { refresh_.schedule(); }));
}

ClipboardWindowImages::~ClipboardWindowImages() = default;

// n columns need n minimum widths and n - 1 gaps, so one gap is added to the width before
// dividing. If the minimum were 100 and the gap 10, a width of 320 would give 330 / 110 = 3
// columns of (320 - 20) / 3 = 100. There is at least one column, and its width is held to the
// range even if the view is narrower than the minimum.
ClipboardWindowImages::Columns ClipboardWindowImages::columns(double width) {
    const int count =
        std::max(1, static_cast<int>(std::floor((width + kSpacing) / (kMinimumColumn + kSpacing))));
    const double each = (width - kSpacing * (count - 1)) / count;
    return Columns{count, std::clamp(each, kMinimumColumn, kMaximumColumn)};
}

// The cells are held by guarded pointers, so those already deleted are skipped.
std::vector<ClipboardWindowImageCell*> ClipboardWindowImages::cells() const {
    std::vector<ClipboardWindowImageCell*> out;
    for (const auto& cell : cells_) {
        if (cell != nullptr) {
            out.push_back(cell);
        }
    }
    return out;
}

// Brings the widgets in line with the service's list. It switches between two states, empty state
// or scroll area with footer, and builds the widgets of a state only on entering it; within the
// grid state it reuses cells by image id.
void ClipboardWindowImages::refreshNow() {
    refresh_.settle();
    auto* outer = static_cast<QVBoxLayout*>(layout());
    const auto images = ClipboardEntryText::orderedImages(clipboard_.imageItems().get());

    // A cell may be the one whose click led here: what goes, goes once
    // control is back in the event loop.
    const auto discard = [outer](QWidget* old) {
        if (old != nullptr) {
            outer->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    };

    if (images.empty()) {
        if (empty_ == nullptr) {
            // The pointers are cleared along with the cell list, so that placeCells() returns
            // early and the next image builds a new grid.
            discard(scroll_);
            discard(footer_);
            scroll_ = nullptr;
            grid_ = nullptr;
            footer_ = nullptr;
            cells_.clear();
            empty_ = new TavrinEmptyState(QStringLiteral("photo.on.rectangle"),
                                          qText(loc("clipboard.images.empty")),
                                          qText(loc("clipboard.images.emptyHint")), nullptr, this);
            outer->addWidget(empty_, 1);
            empty_->show();
        }
        return;
    }

    if (scroll_ == nullptr) {
        discard(empty_);
        empty_ = nullptr;
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll_->viewport()->setAutoFillBackground(false);
        // Lets eventFilter() see the viewport's own resizes.
        scroll_->viewport()->installEventFilter(this);
        grid_ = new QWidget;
        setClearScrollContent(*scroll_, grid_);
        outer->addWidget(scroll_, 1);
        footer_ = new PlainTextBlock(qText(loc("clipboard.images.footer")), TavrinTextStyle::callout,
                                     ViewEnvironment::theme(this).textTertiary(), this);
        outer->addWidget(footer_);
        scroll_->show();
        footer_->show();
    }

    // Reusing a cell keeps its hover state, its loaded picture and a press in progress. A cell's
    // place comes from its index in the new list, so a changed order needs no new widgets.
    std::map<std::string, QPointer<ClipboardWindowImageCell>> previous;
    for (const auto& cell : cells_) {
        if (cell != nullptr) {
            previous[cell->item().id] = cell;
        }
    }
    std::vector<QPointer<ClipboardWindowImageCell>> next;
    next.reserve(images.size());
    for (const auto& image : images) {
        if (auto found = previous.find(image.id); found != previous.end() && found->second != nullptr) {
            found->second->setItem(image);
            next.push_back(found->second);
            // Taken out of the map, so that what is left after the loop is the cells to be
            // removed.
            previous.erase(found);
        } else {
            auto* cell = new ClipboardWindowImageCell(image, clipboard_, didCopy_, *drag_, grid_);
            cell->show();
            next.emplace_back(cell);
        }
    }
    for (auto& [id, cell] : previous) {
        if (cell != nullptr) {
            cell->hide();
            cell->deleteLater();
        }
    }
    cells_ = std::move(next);
    // Needed even when no cell was added: the order or the number of rows may have changed.
    placeCells();
}

void ClipboardWindowImages::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

bool ClipboardWindowImages::eventFilter(QObject* watched, QEvent* event) {
    // A grid made while the page shows gets its width from the layout only
    // after this view's own size was set: the columns follow the viewport.
    if (scroll_ != nullptr && watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        placeCells();
    }
    return QWidget::eventFilter(watched, event);
}

// Cells are placed by hand, row by row, with the block of columns centred. Runs after each refresh
// and on each resize of this view or of the viewport.
void ClipboardWindowImages::placeCells() {
    if (scroll_ == nullptr || grid_ == nullptr) {
        return;
    }
    // Before the viewport has a width this view's own width stands in, and 1 is the least, so the
    // column sums never start from zero.
    const double width =
        std::max(1, scroll_->viewport()->width() > 0 ? scroll_->viewport()->width() : this->width());
    const Columns columns = ClipboardWindowImages::columns(width);
    const double rowWidth = columns.count * columns.width + (columns.count - 1) * kSpacing;
    // Room left when the columns have reached their maximum width is split between both sides; a
    // row wider than the view starts at 0 instead of a negative position.
    const double left = std::max(0.0, (width - rowWidth) / 2);
    const int cellWidth = static_cast<int>(std::floor(columns.width));
    double top = 0;
    int index = 0;
    int rowHeight = 0;
    for (const auto& cell : cells_) {
        if (cell == nullptr) {
            continue;
        }
        const int column = index % columns.count;
        // A new row starts below the tallest cell of the one before. With 3 columns, index 3 gives
        // column 0 and moves down; index 0 does too but has no row above it.
        if (column == 0 && index > 0) {
            top += rowHeight + kSpacing;
            rowHeight = 0;
        }
        const int height = cell->heightForWidth(cellWidth);
        rowHeight = std::max(rowHeight, height);
        // The position is rounded from the exact column width, so fractions do not add up across a
        // row; the cell's width is rounded down.
        cell->setGeometry(static_cast<int>(std::lround(left + column * (columns.width + kSpacing))),
                          static_cast<int>(top), cellWidth, height);
        ++index;
    }
    // The cells are not in a layout, so the scroll area learns the content's height from this
    // minimum: the last row's top, its height and the padding.
    grid_->setMinimumHeight(static_cast<int>(top) + rowHeight + kBottomPadding);
}

// MARK: - Cell

ClipboardWindowImageCell::ClipboardWindowImageCell(const ImageClipItem& item,
                                                   ClipboardMonitorService& clipboard,
                                                   std::function<void()> didCopy, ClipboardImageDrag& drag,
                                                   QWidget* parent)
    : QWidget(parent), item_(item), clipboard_(clipboard), didCopy_(std::move(didCopy)), drag_(drag) {
    installAccessibleInterface<ClipboardWindowImageCell, ImageCellAccessible>();
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setToolTip(plainToolTip(qText(loc("clipboard.images.copyHelp"))));
    const TavrinTheme theme = ViewEnvironment::theme(parent);

    // The buttons run the cell's own methods, the same ones the screen reader actions use.
    pin_ = new TavrinIconButton(
        item_.isPinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
        qText(loc(item_.isPinned ? "clipboard.unpin" : "clipboard.pin")), item_.isPinned, false,
        double{kButtonSide}, std::nullopt, [this] { togglePin(); }, this);
    delete_ = new TavrinIconButton(
        QStringLiteral("trash"), qText(loc("clipboard.delete")), false, true, double{kButtonSide},
        std::nullopt, [this] { remove(); }, this);

    caption_ = new QWidget(this);
    auto* caption = new QHBoxLayout(caption_);
    caption->setContentsMargins(0, 0, 0, 0);
    caption->setSpacing(6);
    captionPin_ = nullptr;
    size_ = new PlainTextBlock(qText(item_.dimensionsFormatted()), TavrinTextStyle::metric,
                               theme.textTertiary(), caption_);
    size_->setLineLimit(1);
    caption->addWidget(size_, 1, Qt::AlignVCenter);
    caption->addSpacing(4);
    age_ = new PlainTextBlock(qText(ClipboardTime::relative(item_.timestamp, ViewTiming::clock().now())),
                              TavrinTextStyle::metric, theme.textTertiary(), caption_);
    age_->setLineLimit(1);
    caption->addWidget(age_, 0, Qt::AlignVCenter);
    // Both calls wait until the caption and buttons exist: the pin mark goes into the caption's
    // layout, and refreshButtons() ends by placing the caption.
    refreshPinMark();
    refreshButtons();
}

// Shows another state of the image in the same cell. The comparisons with the old item must come
// before item_ is overwritten.
void ClipboardWindowImageCell::setItem(const ImageClipItem& item) {
    const bool pinChanged = item.isPinned != item_.isPinned;
    // The thumbnail is dropped only when the content or the pixel size differs, so pinning does
    // not read it again. Clearing the request flag makes the next paint load the new one.
    if (item.contentHash != item_.contentHash || item.pixelWidth != item_.pixelWidth ||
        item.pixelHeight != item_.pixelHeight) {
        picture_.reset();
        pictureRequested_ = false;
    }
    item_ = item;
    size_->setText(qText(item_.dimensionsFormatted()));
    // Worked out again even for an unchanged image, since the age moves on with the clock.
    age_->setText(qText(ClipboardTime::relative(item_.timestamp, ViewTiming::clock().now())));
    if (pinChanged) {
        pin_->setSystemImage(item_.isPinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"));
        pin_->setLabel(qText(loc(item_.isPinned ? "clipboard.unpin" : "clipboard.pin")));
        pin_->setActive(item_.isPinned);
        refreshPinMark();
    }
    refreshButtons();
    update();
}

// captionPin_ itself records whether the mark is there, so repeated calls with the same state do
// nothing.
void ClipboardWindowImageCell::refreshPinMark() {
    if (item_.isPinned && captionPin_ == nullptr) {
        auto* mark = new SymbolImage(QStringLiteral("pin.fill"), caption_);
        mark->setPointSize(9);
        mark->setColor(toQColor(ViewEnvironment::theme(this).restText()));
        captionPin_ = mark;
        // Index 0 puts the mark ahead of the size text.
        static_cast<QHBoxLayout*>(caption_->layout())->insertWidget(0, mark, 0, Qt::AlignVCenter);
        mark->show();
    } else if (!item_.isPinned && captionPin_ != nullptr) {
        // Taken out of the layout first, so the caption closes the gap without waiting for the
        // deletion.
        caption_->layout()->removeWidget(captionPin_);
        captionPin_->hide();
        captionPin_->deleteLater();
        captionPin_ = nullptr;
    }
}

ClipboardWindowImageCell::~ClipboardWindowImageCell() = default;

void ClipboardWindowImageCell::setPointerInside(bool inside) {
    if (pointerInside_ != inside) {
        pointerInside_ = inside;
        refreshButtons();
    }
}

void ClipboardWindowImageCell::comeIntoView() {
    // The flag guards the read, not the picture: a thumbnail that could not be had is not asked
    // for again at every paint, only after setItem() clears the flag.
    if (!pictureRequested_) {
        pictureRequested_ = true;
        picture_ = toQImage(clipboard_.thumbnail(item_));
        update();
    }
}

// The callback runs only if the service reports that the copy worked. It runs from a local copy,
// so it stays whole even if it leads to this cell being deleted.
void ClipboardWindowImageCell::copy() {
    if (clipboard_.copyToClipboard(item_) && didCopy_) {
        const auto done = didCopy_;
        done();
    }
}

void ClipboardWindowImageCell::togglePin() {
    // The cell's own pin state is left alone here; it changes when the service's list comes back
    // through setItem().
    clipboard_.toggleImagePin(item_.id);
}

void ClipboardWindowImageCell::remove() {
    clipboard_.removeImage(item_.id);
}

// Composed at each request, so the age a screen reader hears is current even when the painted
// caption is older.
QString ClipboardWindowImageCell::spokenLabel() const {
    return qText(ClipboardEntryText::imageCellLabel(item_, ViewTiming::clock().now(),
                                                    LocalizationManager::appLocale()));
}

QString ClipboardWindowImageCell::captionSize() const {
    return size_->text();
}

QString ClipboardWindowImageCell::captionAge() const {
    return age_->text();
}

TavrinIconButton* ClipboardWindowImageCell::pinButton() const {
    // isVisibleTo() tells whether the button is shown within the cell, even while the cell itself
    // is not on screen.
    return pin_->isVisibleTo(this) ? pin_ : nullptr;
}

TavrinIconButton* ClipboardWindowImageCell::deleteButton() const {
    return delete_->isVisibleTo(this) ? delete_ : nullptr;
}

// A pinned image keeps its pin button without the pointer; delete needs the pointer inside.
// place() comes last because it reads which buttons are shown.
void ClipboardWindowImageCell::refreshButtons() {
    pin_->setVisible(pointerInside_ || item_.isPinned);
    delete_->setVisible(pointerInside_);
    place();
}

// The preview's height is fixed; only the caption can change with the width.
int ClipboardWindowImageCell::heightForWidth(int width) const {
    return kPreviewHeight + kCaptionGap + caption_->layout()->heightForWidth(std::max(1, width));
}

QSize ClipboardWindowImageCell::sizeHint() const {
    return {200, heightForWidth(200)};
}

void ClipboardWindowImageCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ClipboardWindowImageCell::place() {
    int right = width() - kButtonInset;
    // Laid out from the right edge, delete first. In a cell 200 wide, delete starts at x = 170 and
    // pin at 142; with delete hidden, a pinned cell's pin takes 170.
    for (QWidget* button : {static_cast<QWidget*>(delete_), static_cast<QWidget*>(pin_)}) {
        if (button->isVisibleTo(this)) {
            button->setGeometry(right - kButtonSide, kButtonInset, kButtonSide, kButtonSide);
            right -= kButtonSide + 4;
        }
    }
    const int captionTop = kPreviewHeight + kCaptionGap;
    // Held at zero when the cell is still shorter than its preview.
    caption_->setGeometry(0, captionTop, width(), std::max(0, height() - captionTop));
}

void ClipboardWindowImageCell::paintEvent(QPaintEvent*) {
    // Painting means the cell is in view: only then is its thumbnail read.
    comeIntoView();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const QRectF area(0, 0, width(), kPreviewHeight);
    QPainterPath shape;
    shape.addRoundedRect(area, 12, 12);
    painter.save();
    // The rounded clip holds for the picture or its placeholder and is lifted by restore() before
    // the border is drawn.
    painter.setClipPath(shape);
    if (picture_) {
        // Fills the area, the overflow cropped.
        const QSizeF scaled = QSizeF(picture_->size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // Centred on the area. If the area were 200 by 100, a 400 by 100 picture would keep its
        // size and start at x = -100, losing 100 on each side.
        const QRectF target(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, *picture_);
    } else {
        painter.fillRect(area, toQColor(theme.control()));
        const QRectF glyph(area.center().x() - 9, area.center().y() - 9, 18, 18);
        SymbolImage::paint(painter, glyph, "photo", toQColor(theme.textTertiary()));
    }
    painter.restore();
    const double line = item_.isPinned ? 1.5 : 1.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(item_.isPinned ? theme.rest() : theme.hairline()), line));
    // The border is moved in by half its width so that the whole stroke stays inside the area,
    // with the radius reduced to match: 1.5 for a pinned image gives an inset of 0.75 and a radius
    // of 11.25.
    painter.drawRoundedRect(area.adjusted(line / 2, line / 2, -line / 2, -line / 2), 12 - line / 2,
                            12 - line / 2);
}

void ClipboardWindowImageCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The press only notes its place. Whether it becomes a copy or a drag is settled by the
        // move and release that follow.
        pressedAt_ = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ClipboardWindowImageCell::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held, moves outside the cell still arrive here, so the hover state is
    // worked out from the position as well as from enter and leave.
    setPointerInside(rect().contains(event->position().toPoint()));
    // The distance is the sum of both directions: with a start distance of 10, a move of 6 across
    // and 4 down begins the drag.
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) != 0 &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag runs, so a release afterwards does not also copy.
        pressedAt_.reset();
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ClipboardWindowImageCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressedAt_) {
        pressedAt_.reset();
        // Letting go outside the cell cancels the click; the press is forgotten either way.
        if (rect().contains(event->position().toPoint())) {
            copy();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ClipboardWindowImageCell::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setPointerInside(true);
}

void ClipboardWindowImageCell::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setPointerInside(false);
}

void ClipboardWindowImageCell::startDrag() {
    // The picture passed along may still be empty if the thumbnail has not been loaded.
    ClipboardImageDrag::run(this, makeDragData(), picture_);
}

QMimeData* ClipboardWindowImageCell::makeDragData() {
    // Made anew for each drag from the current item, so the file and its name match what the cell
    // shows now.
    return drag_.makeData(clipboard_.imageFileURL(item_), ClipboardEntryText::dragFileName(item_));
}
