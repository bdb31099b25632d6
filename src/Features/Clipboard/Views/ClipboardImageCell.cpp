/*
 * Draws one image entry as a rounded cell and turns pointer events into calls on the history
 * service. Changes of hover, item or copied mark go through refresh(), which rebuilds the hover
 * row, makes or deletes the toast, places both and schedules a repaint. Thumbnail, border and pin
 * badge are painted directly, while the buttons and the toast are child widgets above them. A left
 * press is kept in pressedAt_ and settled later, as a drag once the pointer has moved far enough
 * or as a copy on release. Pinning and removing only tell the service; item_ changes through
 * setItem() alone.
 */
#include "Features/Clipboard/Views/ClipboardImageCell.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"
#include "Features/Clipboard/Views/ClipboardImageDrag.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCellHeight = 64;
constexpr double kRadius = 8;
// Shared by the hover buttons and the painted pin badge, so both circles have the same size.
constexpr int kBadgeSide = 18;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// A round 18-point button of the hover row: the symbol on the raised card
// colour inside a strong-line ring; its label is its tool tip.
class CellButton final : public ControlButton {
    Q_OBJECT

public:
    CellButton(QString symbol, const QString& label, std::function<void()> action, QWidget* parent)
        : ControlButton(parent), symbol_(std::move(symbol)) {
        setFixedSize(kBadgeSide, kBadgeSide);
        setToolTip(plainToolTip(label));
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // The action is moved into the connection and lives as long as the button. An empty one is
        // skipped, because calling an empty std::function throws.
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) {
                action();
            }
        });
    }
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        painter.setBrush(toQColor(theme.cardRaised()));
        painter.setPen(QPen(toQColor(theme.strongLine()), 1));
        // The pen is centred on its path, so the half-point inset keeps the whole ring inside the
        // widget: the path runs from 0.5 to 17.5 and the stroke covers 0 to 18.
        painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
        // Only the symbol follows the text scale, the circle does not: at a scale of 1.2 the
        // symbol is 9 points wide in the same 18-point button.
        const double glyph = 7.5 * ViewEnvironment::textScale(this);
        SymbolImage::paint(
            painter, QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
            symbol_.toStdString(), toQColor(theme.textPrimary()));
    }

private:
    QString symbol_;
};

} // namespace

// The thumbnail is fetched through item_ and clipboardService_, not through the parameter, which
// has been moved from by then. This relies on both members being declared before thumbnail_ in the
// class.
ClipboardImageCell::ClipboardImageCell(ImageClipItem item, ClipboardMonitorService& clipboardService,
                                       QWidget* parent)
    : QWidget(parent), item_(std::move(item)), clipboardService_(clipboardService),
      thumbnail_(toQImage(clipboardService_.thumbnail(item_))),
      drag_(std::make_unique<ClipboardImageDrag>()) {
    setObjectName(QStringLiteral("clipboardImageCell"));
    setAttribute(Qt::WA_Hover);
    setFixedHeight(kCellHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(plainToolTip(qText(loc("clipboard.images.copyHelp"))));
    refresh();
}

// Defined here because the header only forward-declares ClipboardImageDrag, and the unique_ptr
// needs the full type to delete it.
ClipboardImageCell::~ClipboardImageCell() = default;

// An equal value returns early, so the hover buttons are not rebuilt for nothing. The thumbnail
// from construction is kept, so the new value has to describe the same image.
void ClipboardImageCell::setItem(const ImageClipItem& item) {
    if (item == item_) {
        return;
    }
    item_ = item;
    refresh();
}

// The guard keeps a repeated enter or leave from tearing down the row and building it again.
void ClipboardImageCell::setHovered(bool hovered) {
    if (hovered == isHovered_) {
        return;
    }
    isHovered_ = hovered;
    refresh();
}

// While the first fetch gave nothing, the service is asked again on each call, paints included, so
// a thumbnail that turns up later still appears. The method is const and does not store that
// result.
std::optional<QImage> ClipboardImageCell::shownThumbnail() const {
    return thumbnail_ ? thumbnail_ : toQImage(clipboardService_.thumbnail(item_));
}

void ClipboardImageCell::copy(const ImageClipItem& shown) {
    // The entry may live in the list the copy reorders.
    const ImageClipItem item = shown;
    // A failed copy leaves the mark, the timers and the children as they were.
    if (!clipboardService_.copyToClipboard(item)) {
        return;
    }
    isCopied_ = true;
    // Resets already due are done with; each copy adds its own.
    std::erase_if(resets_, [](const platform::Timer& timer) { return !timer.isScheduled(); });
    // With copies at 0 s and 1.0 s, the first timer clears the mark at 1.2 s; the second fires at
    // 2.2 s, finds it already cleared and merely refreshes.
    resets_.push_back(platform::Timer::after(ViewTiming::runLoop(), copiedSeconds, [this] {
        isCopied_ = false;
        refresh();
    }));
    refresh();
}

// item_.isPinned is not flipped here: badge, border and button symbol change once setItem() brings
// the new value.
void ClipboardImageCell::togglePin() {
    clipboardService_.toggleImagePin(item_.id);
}

void ClipboardImageCell::remove() {
    clipboardService_.removeImage(item_.id);
}

// Timers that have fired stay in resets_ until the next successful copy, so the vector's size
// would count too many.
int ClipboardImageCell::pendingResets() const {
    return static_cast<int>(std::count_if(resets_.begin(), resets_.end(),
                                          [](const platform::Timer& timer) { return timer.isScheduled(); }));
}

// Pinned is tested first, so a pinned cell under the pointer keeps its 1.5-point line instead of
// the hover line.
std::pair<QColor, double> ClipboardImageCell::border() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    if (item_.isPinned) {
        return {toQColor(theme.rest()), 1.5};
    }
    if (isHovered_) {
        return {toQColor(theme.strongLine()), 1};
    }
    return {toQColor(theme.hairline()), 1};
}

// The button becomes a child of hoverRow_, so the row must exist before this is called, and the
// button is destroyed along with it.
QWidget* ClipboardImageCell::iconButton(const char* symbol, const QString& label,
                                        std::function<void()> action) {
    return new CellButton(QString::fromLatin1(symbol), label, std::move(action), hoverRow_);
}

// The accessible label is worked out from the current time, so it stands as of the last refresh.
// The hover row is rebuilt on each call, since its pin button depends on item_.isPinned, whereas
// the toast is kept while the mark stays on.
void ClipboardImageCell::refresh() {
    const QString label = qText(ZodizClipboardRules::cellAccessibleLabel(item_, ViewTiming::clock().now(),
                                                                         LocalizationManager::appLocale()));
    setAccessibleName(label);
    setAccessibleDescription(qText(loc("clipboard.images.copyHelp")));

    if (hoverRow_ != nullptr) {
        // One of its buttons may be the caller.
        hoverRow_->hide();
        // Deletion waits for the event loop, hence the hide() first: otherwise the old row would
        // still show beside the new one. The pointers are cleared at once so that the accessors do
        // not hand out buttons about to go.
        hoverRow_->deleteLater();
        hoverRow_ = nullptr;
        pinButton_ = nullptr;
        deleteButton_ = nullptr;
    }
    if (isHovered_) {
        hoverRow_ = new QWidget(this);
        auto* row = new QHBoxLayout(hoverRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        pinButton_ =
            item_.isPinned
                ? iconButton("pin.slash.fill", qText(loc("clipboard.unpin")), [this] { togglePin(); })
                : iconButton("pin.fill", qText(loc("clipboard.pin")), [this] { togglePin(); });
        deleteButton_ = iconButton("xmark", qText(loc("clipboard.delete")), [this] { remove(); });
        row->addWidget(pinButton_);
        row->addWidget(deleteButton_);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        hoverRow_->show();
    }
    // A second copy while the toast is up reuses it; it is deleted on the first refresh after the
    // mark is cleared.
    if (isCopied_ && copiedToast_ == nullptr) {
        copiedToast_ = new TavrinToast(qText(loc("clipboard.images.copied")), TavrinToast::Kind::success,
                                       std::nullopt, {}, this);
        // Clicks on the toast reach the cell beneath, so the image can be copied or dragged while
        // it shows.
        copiedToast_->setAttribute(Qt::WA_TransparentForMouseEvents);
        copiedToast_->show();
    } else if (!isCopied_ && copiedToast_ != nullptr) {
        delete copiedToast_;
        copiedToast_ = nullptr;
    }
    // The cell has no layout for these children, so new ones must be placed by hand.
    placeChildren();
    update();
}

void ClipboardImageCell::placeChildren() {
    if (hoverRow_ != nullptr) {
        const QSize size = hoverRow_->sizeHint();
        // Keeps 4 points from the top and right edges. Two 18-point buttons with a gap of 3 make a
        // row 39 wide, so in a cell 200 wide it starts at x = 157.
        hoverRow_->setGeometry(width() - 4 - size.width(), 4, size.width(), size.height());
        hoverRow_->raise();
    }
    if (copiedToast_ != nullptr) {
        // Drawn at 0.85 of its size: laid out that much smaller.
        const QSize natural = copiedToast_->sizeHint();
        // The width is capped at the cell's own, and the height is then asked for that width,
        // since narrower text may wrap.
        const int w = std::min(width(), natural.width());
        const int h = copiedToast_->heightForWidth(w);
        copiedToast_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        copiedToast_->raise();
    }
}

void ClipboardImageCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void ClipboardImageCell::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    const QPainterPath shape = ControlPainting::roundedShape(bounds, kRadius);
    painter.setClipPath(shape);
    if (const auto image = shownThumbnail()) {
        // Scaled to fill, the overflow cropped.
        const double scale = std::max(bounds.width() / image->width(), bounds.height() / image->height());
        const QSizeF drawn(image->width() * scale, image->height() * scale);
        painter.drawImage(QRectF(bounds.center().x() - drawn.width() / 2,
                                 bounds.center().y() - drawn.height() / 2, drawn.width(), drawn.height()),
                          *image);
    } else {
        painter.fillPath(shape, toQColor(theme.control()));
        const double glyph = 16 * ViewEnvironment::textScale(this);
        SymbolImage::paint(
            painter, QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
            "photo", toQColor(theme.textTertiary()));
    }
    painter.setClipping(false);
    const auto [color, width] = border();
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // Half the pen width moves the stroke inside the cell. A pinned border of 1.5 gets an inset of
    // 0.75 and a radius of 7.25, so its outer edge still follows the 8-point corner.
    const double inset = width / 2;
    painter.drawPath(
        ControlPainting::roundedShape(bounds.adjusted(inset, inset, -inset, -inset), kRadius - inset));
    if (item_.isPinned) {
        // Top left, away from the hover row at the top right, so both can show at once.
        const QRectF badge(4, 4, kBadgeSide, kBadgeSide);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.cardRaised()));
        painter.drawEllipse(badge);
        const double glyph = 7.5 * ViewEnvironment::textScale(this);
        SymbolImage::paint(
            painter, QRectF(badge.center().x() - glyph / 2, badge.center().y() - glyph / 2, glyph, glyph),
            "pin.fill", toQColor(theme.restText()));
    }
}

void ClipboardImageCell::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void ClipboardImageCell::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ClipboardImageCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void ClipboardImageCell::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4
    // down begins the drag. Shorter moves leave the press pending as a possible click.
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) != 0 &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Forgotten before the drag runs, so a release that arrives afterwards is not taken for a
        // click.
        pressedAt_.reset();
        ClipboardImageDrag::run(this, makeDragData(), shownThumbnail());
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ClipboardImageCell::mouseReleaseEvent(QMouseEvent* event) {
    // A press that began here but is released outside the cell copies nothing; it is only
    // forgotten below.
    if (event->button() == Qt::LeftButton && pressedAt_ && rect().contains(event->position().toPoint())) {
        pressedAt_.reset();
        copy(item_);
        return;
    }
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

QMimeData* ClipboardImageCell::makeDragData() {
    return drag_->makeData(clipboardService_.imageFileURL(item_),
                           ZodizClipboardRules::suggestedFileName(item_));
}

std::filesystem::path ClipboardImageCell::dragFolder() const {
    return drag_->folder();
}

// The titles also serve as keys: triggerContextMenu() compares against the same localized strings,
// so a new entry has to be added in both places.
QStringList ClipboardImageCell::contextMenuTitles() const {
    return {qText(loc("clipboard.copy")), qText(loc(item_.isPinned ? "clipboard.unpin" : "clipboard.pin")),
            QStringLiteral("-"), qText(loc("clipboard.delete"))};
}

bool ClipboardImageCell::triggerContextMenu(const QString& title) {
    if (title == qText(loc("clipboard.copy"))) {
        // Both pin titles lead to the same toggle, so either is accepted whatever the present
        // state. An unknown title, the divider's "-" included, returns false.
        copy(item_);
    } else if (title == qText(loc("clipboard.unpin")) || title == qText(loc("clipboard.pin"))) {
        togglePin();
    } else if (title == qText(loc("clipboard.delete"))) {
        remove();
    } else {
        return false;
    }
    return true;
}

void ClipboardImageCell::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setPalette(paletteFor(ViewEnvironment::theme(this)));
    for (const QString& title : contextMenuTitles()) {
        if (title == QStringLiteral("-")) {
            menu.addSeparator();
            continue;
        }
        QString shown = title;
        // Qt reads a single "&" in a menu text as a shortcut marker, so it is doubled for display.
        // The lambda captures the unchanged title, which is what triggerContextMenu() matches.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        connect(menu.addAction(shown), &QAction::triggered, this,
                [this, title] { triggerContextMenu(title); });
    }
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(event->globalPos());
}

#include "ClipboardImageCell.moc"
