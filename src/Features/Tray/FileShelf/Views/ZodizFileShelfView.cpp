/*
 * Shows the shelf's entries as cards, or an invitation to drop when there are none, and turns
 * clicks, the space key and drops into calls on the shelf and its services. The shelf service
 * holds the entries; the page adds the selection, the drag state and the last cleared list.
 * Control runs in a circle: an action calls the service, the service publishes, and the
 * subscription prunes the selection and runs refresh(), which reuses cards by id and places them.
 * Notices follow published values too, with expiry timers that hideEvent() stops.
 */
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/QuickLookServiceProtocol.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Features/Tray/FileShelf/Views/DroppedItemProvider.h"
#include "Features/Tray/FileShelf/Views/HorizontalScrollWheelBridge.h"
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"
#include "Features/Tray/FileShelf/Views/ShelfToolbarHeaderView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace Rules = ShelfPageRules;

namespace {

// Reads the string as UTF-8, as QString::fromStdString() does.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

int points(double value) {
    return static_cast<int>(std::lround(value));
}

// Each side is rounded on its own, so 99.5 by 80.4 becomes 100 by 80.
QSize qSize(platform::Size size) {
    return {points(size.width), points(size.height)};
}

// A dashed line inside the edge of a rounded rectangle, as the drop targets draw it.
void strokeDashed(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color) {
    // A pen of width 1.5 needs a 6-point dash written as 4, which is why the pattern below divides
    // by the width.
    QPen pen(color, width);
    // Qt counts dashes in line widths.
    pen.setDashPattern({Rules::dashLength / width, Rules::dashGap / width});
    // Qt's default square cap would lengthen each dash by half the line width at both ends and eat
    // into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so the path moves in by half the width to keep the whole
    // line inside the rectangle. The radius shrinks by the same amount, so the line's outer edge
    // keeps the asked radius: width 1.5 and radius 12 give a path inset by 0.75 with radius 11.25.
    const double half = width / 2;
    painter.drawPath(ControlPainting::roundedShape(rect.adjusted(half, half, -half, -half), radius - half));
}

// The empty shelf: the invitation to drop, with the count under it, on a
// dashed rectangle that fills under a drag.
class EmptyDropZone final : public QWidget {
    Q_OBJECT

public:
    // The animator is built on *frames_, so the clock has to be initialised before it; the order
    // of the member declarations sees to that.
    explicit EmptyDropZone(QWidget* parent)
        : QWidget(parent), frames_(std::make_unique<FrameClock>(this)), targeted_(*frames_, 0.0) {
        setObjectName(QStringLiteral("shelfEmptyDropZone"));
        state_ =
            new TavrinEmptyState(QStringLiteral("tray.and.arrow.down.fill"), {}, QString(), nullptr, this);
        eyebrow_ = new TavrinEyebrow({}, std::nullopt, this);
    }
    TavrinEmptyState* state() const { return state_; }
    TavrinEyebrow* eyebrow() const { return eyebrow_; }

    // Hides QWidget::update(), which is why the repaint at the end is named in full. The new texts
    // can change the block's height, so the children are placed again before that repaint.
    void update(bool isTargeted, std::size_t count) {
        // The fill and the line ease over the hover motion; the title swaps at once.
        targeted_.animateTo(isTargeted ? 1 : 0, TavrinMotion::hover());
        state_->titleBlock()->setText(qText(Rules::emptyZoneTitle(isTargeted)));
        if (auto* message = state_->messageBlock()) {
            message->setText(qText(loc("shelf.supportedFormats")));
        }
        eyebrow_->setText(qText(Rules::itemsCountText(count)));
        place();
        QWidget::update();
    }
    // The dashed block, centred in the zone's full height.
    QRect block() const {
        // The height is that of the state, wrapped at the inner width, plus the count line and an
        // inset above and below, but no more than the zone has. With a state of 90, a count line
        // of 14 and insets of 12 it is 128; in a zone 150 high the block starts at 11. place() and
        // paintEvent() both use this rectangle, so the contents and the outline stay together.
        const int inset = points(Rules::emptyZoneInset);
        const int side = points(Rules::emptyStateSideInset);
        const int inner = std::max(width() - 2 * inset - 2 * side, 0);
        const int stateHeight =
            state_->hasHeightForWidth() ? state_->heightForWidth(inner) : state_->sizeHint().height();
        const int height = std::min(stateHeight + eyebrow_->sizeHint().height() + 2 * inset, this->height());
        return {0, (this->height() - height) / 2, width(), height};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto colors = Rules::emptyZoneColors(ViewEnvironment::theme(this), targeted_.value());
        const QRectF shape(block());
        // The fill is optional and goes first, so that the dashed line is drawn on top of it.
        if (colors.fill) {
            painter.fillPath(ControlPainting::roundedShape(shape, Rules::outlineCornerRadius),
                             toQColor(*colors.fill));
        }
        strokeDashed(painter, shape, Rules::outlineCornerRadius, 1, toQColor(colors.line));
    }

private:
    void place() {
        const QRect frame = block();
        const int inset = points(Rules::emptyZoneInset);
        const int side = points(Rules::emptyStateSideInset);
        const int eyebrowHeight = eyebrow_->sizeHint().height();
        // Divides the block the way block() added it up. A block at 11 with height 128 and insets
        // of 12 leaves 104 from 23 on: the state takes 23 to 113 and the count line the last 14.
        const QRect inner = frame.adjusted(inset, inset, -inset, -inset);
        state_->setGeometry(inner.x() + side, inner.y(), std::max(inner.width() - 2 * side, 0),
                            std::max(inner.height() - eyebrowHeight, 0));
        // QRect::bottom() is the last row inside the rectangle, one less than y plus height, hence
        // the + 1.
        eyebrow_->setGeometry(inner.x(), inner.bottom() + 1 - eyebrowHeight, inner.width(), eyebrowHeight);
    }

    TavrinEmptyState* state_;
    TavrinEyebrow* eyebrow_;
    // A frame clock is no child of the widget it drives: the zone owns it.
    std::unique_ptr<FrameClock> frames_;
    // Declared after the clock it ticks on, so it is destroyed before it.
    ControlAnimator targeted_;
};

// The grid's last cell while the shelf has room: a plus and "drop more"
// on a dashed rectangle. It has no action; drops on it land on the card area.
class DropMoreTile final : public QWidget {
    Q_OBJECT

public:
    // The size is fixed to a grid card, so placing the symbol and the text from update() is enough
    // and no resize handler is needed.
    explicit DropMoreTile(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("shelfDropMoreTile"));
        setFixedSize(qSize(Rules::cardSize(ZodizFileShelfLayout::grid)));
        symbol_ = new SymbolImage(QStringLiteral("plus"), this);
        symbol_->setPointSize(16);
        text_ = new QLabel(this);
        text_->setTextFormat(Qt::PlainText);
        text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text_->setWordWrap(true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Takes colours, text and font afresh each time, so one call serves drag, theme and language
    // changes alike. The state is stored because the dashed line is painted later.
    void update(bool isTargeted) {
        isTargeted_ = isTargeted;
        const auto theme = ViewEnvironment::theme(this);
        const QColor foreground = toQColor(Rules::dropMoreForeground(theme, isTargeted));
        symbol_->setColor(foreground);
        text_->setText(qText(loc("shelf.dropMore")));
        text_->setFont(TavrinFont::font(TavrinTextStyle::callout, ViewEnvironment::textScale(this)));
        QPalette palette = text_->palette();
        palette.setColor(QPalette::WindowText, foreground);
        text_->setPalette(palette);
        setAccessibleName(text_->text());
        place();
        QWidget::update();
    }
    QLabel* label() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeDashed(painter, QRectF(rect()), Rules::tileCornerRadius, 1.5,
                     toQColor(Rules::dropMoreLine(ViewEnvironment::theme(this), isTargeted_)));
    }

private:
    void place() {
        const int inset = points(Rules::tileInset);
        const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
        const QSize symbol = symbol_->sizeHint();
        const int textHeight = text_->heightForWidth(inner.width());
        // Symbol, gap and text are centred as one group. With 80 of inner height, a symbol of 16
        // and a text of 28 the group is 50 high and starts 15 down. The gap of 6 appears again
        // where the text is placed, and the two must agree.
        const int total = symbol.height() + 6 + textHeight;
        const int top = inner.y() + (inner.height() - total) / 2;
        symbol_->setGeometry(inner.x() + (inner.width() - symbol.width()) / 2, top, symbol.width(),
                             symbol.height());
        text_->setGeometry(inner.x(), top + symbol.height() + 6, inner.width(), textHeight);
    }

    SymbolImage* symbol_;
    QLabel* text_;
    bool isTargeted_ = false;
};

// The dashed outline over the card area while a drag hovers it; the pointer
// goes through it.
class CardAreaOutline final : public QWidget {
    Q_OBJECT

public:
    explicit CardAreaOutline(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("shelfCardAreaOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setTargeted(bool isTargeted) {
        isTargeted_ = isTargeted;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto color = Rules::cardAreaOutline(ViewEnvironment::theme(this), isTargeted_);
        // The outline stays a visible widget without a drag; a fully transparent colour simply
        // leaves it undrawn.
        if (color.alpha <= 0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeDashed(painter, QRectF(rect()), Rules::outlineCornerRadius, 1, toQColor(color));
    }

private:
    bool isTargeted_ = false;
};

} // namespace

// The three timers take services_.timers, so services_ has to be initialised before them. Two of
// them only reset a published value when they run out, and the subscriptions below then remove the
// notice; the third ends the undo directly. The closing refresh() gives the toolbar, built with
// empty inputs, its first real ones.
ZodizFileShelfView::ZodizFileShelfView(FileShelfService& fileShelfService, Layout layout, Services services,
                                       QWidget* parent)
    : QWidget(parent), shelf_(fileShelfService), layout_(layout), services_(std::move(services)),
      limitExpiry_(services_.timers, Rules::noticeSeconds, [this] { shelf_.skippedByLimit().set(0); }),
      airDropExpiry_(services_.timers, Rules::noticeSeconds,
                     [this] { services_.sharing.airdropUnavailableAlert().set(false); }),
      undoExpiry_(services_.timers, Rules::undoSeconds, [this] { endUndo(); }) {
    setObjectName(QStringLiteral("zodizFileShelfView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);

    emptyZone_ = new EmptyDropZone(this);

    populated_ = new QWidget(this);
    populated_->setObjectName(QStringLiteral("shelfPopulated"));
    auto* column = new QVBoxLayout(populated_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(points(Rules::stackSpacing));
    toolbar_ =
        new ShelfToolbarHeaderView({},
                                   ShelfToolbarHeaderView::Actions{
                                       .onToggleSelectAll = [this] { toggleSelectAll(); },
                                       .onTriggerQuickLook = [this] { triggerQuickLookForSelection(); },
                                       .onCopySelected = [this] { copySelected(); },
                                       .onAirDropSelected = [this] { airDropSelected(); },
                                       .onRemoveSelected = [this] { removeSelectedFiles(); },
                                       .onDeselectAll = [this] { deselectAll(); },
                                       .onClearAll = [this] { clearAll(); },
                                   },
                                   populated_);
    column->addWidget(toolbar_);
    cardArea_ = new QScrollArea(populated_);
    cardArea_->setObjectName(QStringLiteral("shelfCardArea"));
    cardArea_->setFrameShape(QFrame::NoFrame);
    cardArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeCards() sizes the content itself. With this on, the scroll area would resize the
    // content to its viewport and compete with that.
    cardArea_->setWidgetResizable(false);
    cardArea_->setAttribute(Qt::WA_TranslucentBackground);
    cardArea_->viewport()->setAutoFillBackground(false);
    cardArea_->setAutoFillBackground(false);
    cardContent_ = new QWidget();
    cardContent_->setObjectName(QStringLiteral("shelfCardContent"));
    cardContent_->setAttribute(Qt::WA_TranslucentBackground);
    if (layout_ == Layout::gallery) {
        // Behind the cards: a vertical wheel moves the row sideways.
        auto* bridge = new HorizontalScrollWheelBridge(cardContent_);
        bridge->lower();
    }
    setClearScrollContent(*cardArea_, cardContent_);
    column->addWidget(cardArea_, 1);
    // Kept out of the column layout because it has to lie over the card area; placeCards() gives
    // it the same geometry. Both share one parent, so no mapping is needed.
    outline_ = new CardAreaOutline(populated_);

    // Space previews while the page's window has the keyboard.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, &ZodizFileShelfView::triggerQuickLookForSelection);

    subscriptions_.add(shelf_.items().subscribeChanges([this](const auto& items) {
        // An entry that left by another way leaves the selection too.
        selectedItemIDs_ = Rules::pruned(items, std::move(selectedItemIDs_));
        refresh();
    }));
    // A change while the page is hidden starts no countdown; showEvent() starts it, so the notice
    // gets its time in front of the user.
    subscriptions_.add(shelf_.skippedByLimit().subscribeChanges([this](const auto&) {
        if (isVisible()) {
            followNotices();
        }
        refreshNotices();
    }));
    subscriptions_.add(services_.sharing.airdropUnavailableAlert().subscribeChanges([this](const auto&) {
        if (isVisible()) {
            followNotices();
        }
        refreshNotices();
    }));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
    refresh();
}

// With the subscriptions cancelled first, no published change can reach refresh() while the page
// is being taken down.
ZodizFileShelfView::~ZodizFileShelfView() {
    // The cards call back into the page; they go first.
    subscriptions_.cancelAll();
}

QSize ZodizFileShelfView::sizeHint() const {
    return layout_ == Layout::gallery ? QSize(488, 150) : QSize(560, 420);
}

const std::vector<FileShelfItem>& ZodizFileShelfView::items() const {
    return shelf_.items().get();
}

// Returns a copy, so the entry outlives any change of the shelf's list, or nullopt when the id has
// left the shelf.
std::optional<FileShelfItem> ZodizFileShelfView::item(const std::string& id) const {
    for (const auto& entry : items()) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

// In shelf order, because refreshCards() rebuilds cards_ in the order of the entries.
std::vector<ShelfCardView*> ZodizFileShelfView::cards() const {
    std::vector<ShelfCardView*> shown;
    for (const auto& [id, card] : cards_) {
        shown.push_back(card);
    }
    return shown;
}

// The way in for selection changes made on the page: ids no longer on the shelf are dropped, then
// the toolbar and each card are brought in line. The cards themselves are neither made nor removed
// here.
void ZodizFileShelfView::setSelection(ShelfPageRules::Selection selection) {
    selectedItemIDs_ = Rules::pruned(items(), std::move(selection));
    refreshToolbar();
    for (const auto& [id, card] : cards_) {
        card->setSelected(selectedItemIDs_.contains(id));
    }
}

void ZodizFileShelfView::setDropTargeted(bool isDropTargeted) {
    // Drag moves call this again and again with the same value; the early return spares the
    // animation and the repaints.
    if (isDropTargeted == isDropTargeted_) {
        return;
    }
    isDropTargeted_ = isDropTargeted;
    refreshEmptyZone();
    static_cast<CardAreaOutline*>(outline_)->setTargeted(isDropTargeted_);
    if (dropMore_ != nullptr) {
        static_cast<DropMoreTile*>(dropMore_)->update(isDropTargeted_);
    }
}

void ZodizFileShelfView::toggleSelection(const std::string& id) {
    setSelection(Rules::toggled(selectedItemIDs_, id));
}

void ZodizFileShelfView::toggleSelectAll() {
    setSelection(Rules::toggledAll(items(), selectedItemIDs_));
}

void ZodizFileShelfView::deselectAll() {
    setSelection({});
}

void ZodizFileShelfView::removeSelectedFiles() {
    // Each removal publishes the shelf, which prunes the selection as it goes.
    const auto ids = selectedItemIDs_;
    // Loops over the copy: the subscription assigns selectedItemIDs_ during each removal, which
    // would invalidate an iterator into the member.
    for (const auto& id : ids) {
        shelf_.removeItem(id);
    }
    setSelection({});
}

// Deselects before removing, so the toolbar's counts are already right when the shelf publishes
// the removal. The id may refer to a string inside the card's own callback, another reason why
// refreshCards() defers deleting the card.
void ZodizFileShelfView::removeItem(const std::string& id) {
    auto selection = selectedItemIDs_;
    selection.erase(id);
    setSelection(std::move(selection));
    shelf_.removeItem(id);
}

// The copy is taken before the shelf is emptied, and the shelf's own publish may already bring up
// the undo notice. A second clear replaces the copy, so only the latest one can be undone.
void ZodizFileShelfView::clearAll() {
    if (items().empty()) {
        return;
    }
    // Nothing on disk goes with the entries, so the undo only needs them.
    cleared_ = items();
    setSelection({});
    shelf_.clearAll();
    // Each clear passes a new number, which tells a second clear from the first although the flag
    // is true both times.
    undoExpiry_.follow(++clears_, true);
    refreshNotices();
}

void ZodizFileShelfView::undoClearAll() {
    if (cleared_.empty()) {
        return;
    }
    // Moves the entries out first, because endUndo() empties cleared_. The undo ends before the
    // restore, so the refresh that the restore publishes finds no undo on offer.
    const auto restored = std::move(cleared_);
    endUndo();
    shelf_.restoreItems(restored);
}

// Shared by the timer, the undo button and hiding the page: forgets the entries, tells the timer
// there is nothing to follow and lets refreshNotices() take the notice away.
void ZodizFileShelfView::endUndo() {
    cleared_.clear();
    undoExpiry_.follow(0, false);
    refreshNotices();
}

// With nothing to preview the rules return no value, and the space key or the toolbar button does
// nothing.
void ZodizFileShelfView::triggerQuickLookForSelection() {
    if (auto preview = Rules::selectionPreview(items(), selectedItemIDs_)) {
        services_.quickLook.show(preview->urls, preview->initialURL);
    }
}

// The card's entry is looked up by id at the time of the call, so a card whose entry has just gone
// opens nothing.
void ZodizFileShelfView::quickLookCard(const std::string& id) {
    if (auto card = item(id)) {
        const auto preview = Rules::cardPreview(items(), selectedItemIDs_, *card);
        services_.quickLook.show(preview.urls, preview.initialURL);
    }
}

void ZodizFileShelfView::copySelected() {
    const auto urls = Rules::selectedURLs(items(), selectedItemIDs_);
    // Nothing selected leaves the clipboard as it is.
    if (!urls.empty() && services_.copyFiles) {
        services_.copyFiles(urls);
    }
}

// Hands the list on as it is, even when empty. If the service raises its alert, the subscription
// made in the constructor shows the notice.
void ZodizFileShelfView::airDropSelected() {
    services_.sharing.shareViaAirDrop(Rules::selectedURLs(items(), selectedItemIDs_));
}

// Cards hold a function calling this rather than a list, so a drag gets the selection as it is
// when asked, not as it was when the card was made.
ZodizFileShelfView::URLs ZodizFileShelfView::selectedURLsForDrag(const std::string& id) const {
    if (auto card = item(id)) {
        return Rules::dragURLs(items(), selectedItemIDs_, *card);
    }
    return {};
}

// The result says whether any files were handed to the shelf, not whether it took them all; those
// over its limit are reported through skippedByLimit().
bool ZodizFileShelfView::handleDroppedFiles(const QMimeData& data) {
    // Each item in turn, in drop order; those without a file are skipped.
    const URLs urls = droppedFileURLs(data);
    if (urls.empty()) {
        return false;
    }
    shelf_.addItems(urls);
    return true;
}

bool ZodizFileShelfView::isInDropArea(QPoint point) const {
    if (items().empty()) {
        return rect().contains(point);
    }
    // With cards, the card area takes drops and the toolbar does not.
    return QRect(cardArea_->mapTo(this, QPoint(0, 0)), cardArea_->size()).contains(point);
}

// Accepted even over the toolbar, where a drop is refused: Qt sends no moves after a refused
// enter, so a drag coming in there could not go on to the cards. Only the highlight depends on the
// position at this point.
void ZodizFileShelfView::dragEnterEvent(QDragEnterEvent* event) {
    // Any offered format may turn out to name a file; the drop decides.
    if (event->mimeData() == nullptr || event->mimeData()->formats().isEmpty()) {
        event->ignore();
        return;
    }
    // Reports a copy even if the source proposes a move, so that the source has no reason to
    // remove its files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setDropTargeted(isInDropArea(event->position().toPoint()));
}

// Decides anew at each position: over the toolbar the event is ignored and the highlight goes,
// over the cards both come back.
void ZodizFileShelfView::dragMoveEvent(QDragMoveEvent* event) {
    const bool inside = isInDropArea(event->position().toPoint());
    setDropTargeted(inside);
    if (inside) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZodizFileShelfView::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropTargeted(false);
    event->accept();
}

void ZodizFileShelfView::dropEvent(QDropEvent* event) {
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, before any
    // way out of this method.
    setDropTargeted(false);
    if (event->mimeData() == nullptr || !isInDropArea(event->position().toPoint())) {
        event->ignore();
        return;
    }
    // Accepted whatever it holds; a drop without files changes nothing.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    handleDroppedFiles(*event->mimeData());
}

// The cleanup comes first so that the cards are drawn from the settled list. followNotices() then
// starts the countdown for a limit or sending notice that was raised while the page was hidden.
void ZodizFileShelfView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Settle deleted, trashed and moved files before the user sees the cards.
    shelf_.cleanupInvalidItems();
    followNotices();
    refresh();
}

void ZodizFileShelfView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A value not reset yet stays set in its service for the next showing.
    limitExpiry_.stop();
    airDropExpiry_.stop();
    // Offered only while the user can see it: out of sight the clear stands.
    endUndo();
    // Stopped after endUndo(), which still calls follow() on this timer.
    undoExpiry_.stop();
    // A page hidden in the middle of a drag may get no leave event, and would otherwise come back
    // highlighted.
    setDropTargeted(false);
}

// Both views fill the page, since only one of them shows at a time. populated_ is sized before
// placeCards(), because its layout sets the card area whose viewport placeCards() reads.
void ZodizFileShelfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emptyZone_->setGeometry(rect());
    populated_->setGeometry(rect());
    placeCards();
    placeNotices();
}

void ZodizFileShelfView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
}

// Passes the value together with whether it calls for a notice: 3 skipped files give 3 and true,
// none give 0 and false. The alert is a plain flag, so it becomes 1 or 0.
void ZodizFileShelfView::followNotices() {
    const int skipped = shelf_.skippedByLimit().get();
    limitExpiry_.follow(skipped, skipped >= 1);
    const bool alert = services_.sharing.airdropUnavailableAlert().get();
    airDropExpiry_.follow(alert ? 1 : 0, alert);
}

// Visibility comes first: Qt holds back the resize of a hidden widget until it is shown, and
// refreshCards() ends by reading the card area's size.
void ZodizFileShelfView::refresh() {
    const bool isEmpty = items().empty();
    emptyZone_->setVisible(isEmpty);
    populated_->setVisible(!isEmpty);
    refreshEmptyZone();
    refreshToolbar();
    refreshCards();
    refreshNotices();
}

void ZodizFileShelfView::refreshEmptyZone() {
    static_cast<EmptyDropZone*>(emptyZone_)->update(isDropTargeted_, items().size());
}

void ZodizFileShelfView::refreshToolbar() {
    toolbar_->setInputs(Rules::toolbarInputs(items(), selectedItemIDs_));
}

// Matches cards to entries by id, so a card survives changes elsewhere on the shelf. With cards a,
// b, c and entries c, a, d, the cards of c and a are reused in the new order, d gets a new one,
// and b is left over and removed. This relies on each id occurring once in the shelf.
void ZodizFileShelfView::refreshCards() {
    const auto& entries = items();
    std::vector<std::pair<std::string, ShelfCardView*>> kept;
    const QSize size = qSize(Rules::cardSize(layout_));
    for (const auto& entry : entries) {
        const auto found = std::find_if(cards_.begin(), cards_.end(),
                                        [&](const auto& pair) { return pair.first == entry.id; });
        ShelfCardView* card = nullptr;
        if (found != cards_.end()) {
            card = found->second;
            // A reused card is taken out of the old list; what is not null after the loop belongs
            // to entries that have gone.
            found->second = nullptr;
            if (!(card->item() == entry)) {
                card->setItem(entry);
            }
            card->setSelected(selectedItemIDs_.contains(entry.id));
        } else {
            // The callbacks outlive this loop and the shelf's current list, so they capture their
            // own copy of the id and not a reference to the entry.
            const std::string id = entry.id;
            card = new ShelfCardView(
                entry, selectedItemIDs_.contains(id), [this, id] { toggleSelection(id); },
                [this, id] { quickLookCard(id); }, [this, id] { removeItem(id); },
                [this, id] { return selectedURLsForDrag(id); }, size, cardContent_);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            card->show();
        }
        kept.emplace_back(entry.id, card);
    }
    for (const auto& [id, card] : cards_) {
        // The card may be inside its own remove button's click: it goes once that is over.
        if (card != nullptr) {
            card->hide();
            card->deleteLater();
        }
    }
    cards_ = std::move(kept);

    const bool tile = Rules::showsDropMoreTile(layout_, entries.size());
    if (tile && dropMore_ == nullptr) {
        dropMore_ = new DropMoreTile(cardContent_);
        dropMore_->show();
    } else if (!tile && dropMore_ != nullptr) {
        dropMore_->hide();
        dropMore_->deleteLater();
        dropMore_ = nullptr;
    }
    if (dropMore_ != nullptr) {
        // Also run for a tile just made, so one that appears in the middle of a drag has the right
        // highlight.
        static_cast<DropMoreTile*>(dropMore_)->update(isDropTargeted_);
    }
    placeCards();
}

// Sets the size of the scrolled content and the place of each card in it; the scroll area does
// neither. It runs after a resize and after each refresh of the cards.
void ZodizFileShelfView::placeCards() {
    const QSize viewport = cardArea_->viewport()->size();
    const platform::Size card = Rules::cardSize(layout_);
    const double inset = Rules::cardAreaInset;
    if (layout_ == Layout::gallery) {
        const double spacing = Rules::cardSpacing(layout_);
        const auto count = static_cast<double>(cards_.size());
        // Inset, cards, the gaps between them, inset. Three cards of 100 with gaps of 8 and an
        // inset of 4 make 8 + 300 + 16 = 324. The max() keeps an empty row from subtracting a gap.
        const int width = points(2 * inset + count * card.width + std::max(count - 1, 0.0) * spacing);
        // At least as high as the viewport, so that the wheel bridge, stretched over the content
        // below, also covers the strip under the cards.
        const int height = std::max(points(card.height + 2 * inset), viewport.height());
        cardContent_->resize(std::max(width, 1), height);
        double x = inset;
        const int y = points(inset);
        for (const auto& [id, view] : cards_) {
            view->setGeometry(points(x), y, points(card.width), points(card.height));
            // x stays a double and is rounded for each card, so fractions do not add up along the
            // row.
            x += card.width + spacing;
        }
        if (auto* bridge = cardContent_->findChild<HorizontalScrollWheelBridge*>()) {
            // The bridge covers the whole content and goes back to the bottom, where it takes the
            // wheel between the cards without covering them.
            bridge->setGeometry(cardContent_->rect());
            bridge->lower();
        }
    } else {
        // Used as a divisor below, so the column count has to be at least 1.
        const int columns = Rules::gridColumns(viewport.width());
        std::size_t index = 0;
        for (const auto& [id, view] : cards_) {
            const auto frame = Rules::gridCellFrame(index++, columns);
            view->setGeometry(points(frame.x), points(frame.y), points(frame.width), points(frame.height));
        }
        if (dropMore_ != nullptr) {
            // The tile takes the cell after the last card and advances index, so the row count
            // below includes it.
            const auto frame = Rules::gridCellFrame(index++, columns);
            dropMore_->setGeometry(points(frame.x), points(frame.y), points(frame.width),
                                   points(frame.height));
        }
        // Division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, 6 cells give 2.
        const auto rows = (index + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
        // Without this case rows - 1 would wrap round, as the type is unsigned, and give an
        // enormous height. Three rows of 90 with gaps of 8 and an inset of 4 make 8 + 270 + 16 =
        // 294.
        const double height = rows == 0 ? 0
                                        : 2 * inset + static_cast<double>(rows) * card.height +
                                              static_cast<double>(rows - 1) * Rules::cardSpacing(layout_);
        // As wide as the viewport, so the grid scrolls only up and down.
        cardContent_->resize(std::max(viewport.width(), 1), std::max(points(height), 1));
    }
    outline_->setGeometry(cardArea_->geometry());
    outline_->raise();
}

// Makes, replaces or removes each notice so that it matches its source. The notices are children
// of the page and not of populated_, which is hidden on an empty shelf, just when the undo after a
// clear has to be seen.
void ZodizFileShelfView::refreshNotices() {
    const int skipped = shelf_.skippedByLimit().get();
    if (skipped >= 1) {
        const QString text = qText(Rules::limitNoticeText(skipped));
        // A notice gets its text when it is made, so a new count means a new notice, while an
        // unchanged one is left alone.
        if (limitNotice_ == nullptr || limitNotice_->text() != text) {
            // This notice is given no action, so it cannot be inside a click of its own button and
            // is deleted at once, unlike the undo notice.
            delete limitNotice_;
            limitNotice_ = new TavrinToast(text, TavrinToast::Kind::warning, std::nullopt, {}, this);
            limitNotice_->setObjectName(QStringLiteral("shelfLimitNotice"));
            limitNotice_->show();
        }
    } else if (limitNotice_ != nullptr) {
        delete limitNotice_;
        limitNotice_ = nullptr;
    }
    if (services_.sharing.airdropUnavailableAlert().get()) {
        // The text carries no count, so it is enough to know whether the notice exists.
        if (airDropNotice_ == nullptr) {
            airDropNotice_ = new TavrinToast(qText(Rules::airDropNoticeText()), TavrinToast::Kind::warning,
                                             std::nullopt, {}, this);
            airDropNotice_->setObjectName(QStringLiteral("shelfAirDropNotice"));
            airDropNotice_->show();
        }
    } else if (airDropNotice_ != nullptr) {
        delete airDropNotice_;
        airDropNotice_ = nullptr;
    }
    if (!cleared_.empty()) {
        const QString text = qText(Rules::clearedNoticeText(cleared_.size()));
        // A second clear with a different number of entries replaces the notice. With the same
        // number the notice stays, and its button still restores the newer list, because
        // undoClearAll() reads cleared_ when it is called.
        if (undoNotice_ == nullptr || undoNotice_->text() != text) {
            // The notice may be going from inside its own button's click.
            if (undoNotice_ != nullptr) {
                undoNotice_->hide();
                undoNotice_->deleteLater();
            }
            undoNotice_ = new TavrinToast(
                text, TavrinToast::Kind::info, qText(Rules::undoTitle()), [this] { undoClearAll(); }, this);
            undoNotice_->setObjectName(QStringLiteral("shelfUndoNotice"));
            undoNotice_->show();
        }
    } else if (undoNotice_ != nullptr) {
        undoNotice_->hide();
        undoNotice_->deleteLater();
        undoNotice_ = nullptr;
    }
    placeNotices();
}

void ZodizFileShelfView::placeNotices() {
    // At the page's foot, the sending notice drawn over the limit notice and
    // the undo over both.
    for (TavrinToast* notice : {limitNotice_, airDropNotice_, undoNotice_}) {
        if (notice == nullptr) {
            continue;
        }
        // The width is limited to the page's, and the height is asked for at that width, so a
        // notice that has to wrap gets the extra lines. Each is centred: 300 wide on a page of 560
        // starts at 130.
        const int width = std::min(notice->sizeHint().width(), this->width());
        const int height = notice->heightForWidth(width);
        notice->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
        notice->raise();
    }
}

#include "ZodizFileShelfView.moc"
