/*
 * Shows the clipboard page: a header of count or tabs, search and clear buttons, one content view
 * below it, and an undo toast laid over both. Service lists and page state (search text, sub-tab,
 * row limit) flow one way through refresh(), which redoes the header, picks the content and places
 * the toast. Hover, expansion and the copied mark take a shorter path: they restyle the rows
 * concerned without laying out the list. Rows hold no page logic; their callbacks carry an entry's
 * id back here. Content is swapped only when its kind changes, so rows survive list updates, and
 * more are built as scrolling nears the end.
 */
#include "Features/Clipboard/Views/ZodizClipboardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"
#include "Features/Clipboard/Views/ClipboardUndoToast.h"
#include "Features/Clipboard/Views/ZodizClipboardImagesView.h"
#include "Features/Clipboard/Views/ZodizClipboardRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

namespace Rules = ZodizClipboardRules;

constexpr double kCopiedMarkSeconds = 1.5;
// Fixed so the content below does not jump when the header swaps its count for tabs or its tools
// change; the 26-high search field fits inside it.
constexpr int kHeaderHeight = 28;
constexpr int kListRadius = 12;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// The rounded card the rows sit on, with the rows clipped to its corners.
class ListCard final : public QWidget {
    Q_OBJECT

public:
    // The outline is created before any list exists, so a list added later would stack above it;
    // that is why setList() and resizeEvent() raise it.
    explicit ListCard(QWidget* parent) : QWidget(parent), outline_(new OutlineOverlay(this)) {
        setObjectName(QStringLiteral("zodizClipboardListCard"));
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    void setList(QScrollArea* list) {
        list_ = list;
        layout()->addWidget(list);
        clipList();
        outline_->raise();
    }
    OutlineOverlay* outline() const { return outline_; }

protected:
    // Paints the ground only. A parent paints beneath its children, so the border cannot be drawn
    // here: the list would cover it, hence the separate overlay.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), kListRadius),
                         toQColor(ViewEnvironment::theme(this).card()));
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The overlay and the mask both depend on the card's size, so both are redone on each
        // resize.
        outline_->setOutline(kListRadius, 1, toQColor(ViewEnvironment::theme(this).hairline()));
        outline_->cover();
        clipList();
        outline_->raise();
    }

private:
    // The list fills the card: clipped to the card's corners, the first and
    // last rows' hover fill and the pinned bar stay inside the curve.
    void clipList() {
        // A resize can arrive before setList() has handed over the list.
        if (list_ != nullptr) {
            // The mask is in the list's own coordinates. The card's rect serves for it because the
            // layout has no margins, so list and card share origin and size. Anything that insets
            // the list must change this too.
            list_->setMask(QRegion(
                ControlPainting::roundedShape(QRectF(rect()), kListRadius).toFillPolygon().toPolygon()));
        }
    }

    OutlineOverlay* outline_;
    QScrollArea* list_ = nullptr;
};

// The column of rows, with one point of hairline between two rows drawn in
// the gap the layout leaves: no widget of its own to show, hide or lose
// under the pointer when the rows change.
class RowColumn final : public QWidget {
    Q_OBJECT

public:
    explicit RowColumn(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("zodizClipboardRowColumn"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor line = toQColor(ViewEnvironment::theme(this).hairline());
        // The cast relies on refreshContent() giving this widget a QVBoxLayout; another kind of
        // layout here would make it invalid.
        const auto* column = static_cast<const QVBoxLayout*>(layout());
        QWidget* previous = nullptr;
        for (int i = 0; i < column->count(); ++i) {
            QWidget* row = column->itemAt(i)->widget();
            // The trailing stretch has no widget, and a hidden row takes no space, so neither may
            // count as a neighbour for a line.
            if (row == nullptr || row->isHidden()) {
                continue;
            }
            if (previous != nullptr) {
                // QRect::bottom() is the last row of pixels inside the rect, so +1 is the gap. A
                // row at y 0 with height 40 has bottom 39; the line goes at y 40 and the next row
                // starts at 41, given the column's spacing of 1. No line follows the last row.
                painter.fillRect(QRect(0, previous->geometry().bottom() + 1, width(), 1), line);
            }
            previous = row;
        }
    }
};

} // namespace

ZodizClipboardView::ZodizClipboardView(ClipboardMonitorService& clipboardService, QWidget* parent)
    : QWidget(parent), clipboardService_(clipboardService) {
    setObjectName(QStringLiteral("zodizClipboardView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Kept as a replaceable function, which the row's link action checks for before calling.
    // StrictMode makes QUrl reject a malformed address instead of repairing it into a different
    // one.
    openLink_ = [](const std::string& url) { QDesktopServices::openUrl(QUrl(qText(url), QUrl::StrictMode)); };
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);

    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("zodizClipboardHeader"));
    header_->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    leading_ = new QWidget(header_);
    // The count or the tabs keep their whole width; the search field gives way.
    leading_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* leadingRow = new QHBoxLayout(leading_);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(leading_, 0, Qt::AlignVCenter);
    headerRow->addSpacing(4);
    headerRow->addStretch(0);
    // Typing goes through setSearchText(), the same way in as code that sets the search, so the
    // field and searchText_ stay equal.
    search_ = new TavrinTextField(
        qText(loc("clipboard.searchPlaceholder")), {},
        [this](const QString& query) { setSearchText(query.toStdString()); },
        QStringLiteral("magnifyingglass"), qText(loc("common.clearText")), [] {}, header_);
    search_->setFixedHeight(26);
    search_->setMinimumWidth(90);
    headerRow->addWidget(search_, 1, Qt::AlignVCenter);
    // Built without a text; refreshHeader() fills in the number before it shows the badge with a
    // count.
    badge_ = new TavrinBadge({}, TavrinBadge::Kind::rest, QStringLiteral("pin.fill"), header_);
    headerRow->addWidget(badge_, 0, Qt::AlignVCenter);
    clear_ = new TavrinTextButton(
        {}, true, [this] { clearTexts(); }, header_);
    headerRow->addWidget(clear_, 0, Qt::AlignVCenter);
    clearImages_ = new TavrinTextButton(
        {}, true, [this] { clearImages(); }, header_);
    headerRow->addWidget(clearImages_, 0, Qt::AlignVCenter);
    layout_->addWidget(header_);

    contentHost_ = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(contentHost_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(contentHost_, 1);

    // Belongs to no layout, so nothing moves it but placeToast(), which has to run whenever the
    // page's size or the pending removal changes.
    toast_ = new ClipboardUndoToast(clipboardService_, false, this);

    // A generic lambda, since the three sources report values of different types. The values are
    // ignored: refresh() reads the current state from the service.
    const auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.add(clipboardService_.items().subscribeChanges(onChange));
    subscriptions_.add(clipboardService_.imageItems().subscribeChanges(onChange));
    subscriptions_.add(clipboardService_.savesImages().subscribeChanges(onChange));
    // The toast follows the removal itself; the page only keeps it placed.
    subscriptions_.add(
        clipboardService_.pendingRemoval().subscribeChanges([this](const auto&) { placeToast(); }));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refresh();
        }
    });
    // Subscriptions report later changes; this call builds the first header and content.
    refresh();
}

ZodizClipboardView::~ZodizClipboardView() = default;

QSize ZodizClipboardView::sizeHint() const {
    return {488, 180};
}

// The single source of time for row ages, taken from the clock in ViewTiming rather than the
// system directly.
double ZodizClipboardView::now() const {
    return ViewTiming::clock().now();
}

void ZodizClipboardView::setSearchText(const std::string& text) {
    // Also ends the echo: setText() below may report back through the field's callback, and by
    // then searchText_ already holds the new text. That is why it is stored before the field is
    // touched.
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    // A new result starts at its top, with its first batch of rows.
    rowLimit_ = ClipboardLazyRows::batch;
    if (list_ != nullptr) {
        list_->verticalScrollBar()->setValue(0);
    }
    // When the user is typing, the field already holds this text; setting it again would disturb
    // the cursor.
    if (search_->text().toStdString() != text) {
        search_->setText(QString::fromStdString(text));
    }
    refresh();
}

void ZodizClipboardView::setActiveSubTab(SubTab tab) {
    // Stops a control that reports the selection it was just given from starting another refresh.
    if (tab == activeSubTab_) {
        return;
    }
    activeSubTab_ = tab;
    refresh();
}

// Hover, expansion and the copied mark change the look of the rows they
// name and nothing else: no row is built, moved, shown or hidden, so no
// enter or leave can follow from them.
void ZodizClipboardView::setHoveredItemID(std::optional<std::string> id) {
    if (id == hoveredItemID_) {
        return;
    }
    // The member must change before the restyling, because rowState() reads it. Moving from "a" to
    // "b", row "a" is then computed as not hovered and row "b" as hovered.
    auto previous = std::exchange(hoveredItemID_, std::move(id));
    restyleRow(previous);
    restyleRow(hoveredItemID_);
}

void ZodizClipboardView::setExpandedItemID(std::optional<std::string> id) {
    if (id == expandedItemID_) {
        return;
    }
    auto previous = std::exchange(expandedItemID_, std::move(id));
    restyleRow(previous);
    restyleRow(expandedItemID_);
}

ZodizClipboardRow::State ZodizClipboardView::rowState(const std::string& id) const {
    // An empty optional equals no string, so with nothing hovered, expanded or copied each flag is
    // false for every id.
    return {hoveredItemID_ == id, expandedItemID_ == id, copiedItemID_ == id};
}

void ZodizClipboardView::restyleRow(const std::optional<std::string>& id) {
    if (!id) {
        return;
    }
    // An id may have no row: filtered out, or past the row limit. Nothing is lost, since a row
    // built later takes its look from rowState().
    if (auto* shown = row(*id)) {
        // item() returns a reference to the row's own entry, so apply() is handed the very object
        // it stores and must not clear that before reading the argument.
        shown->apply(shown->item(), rowState(*id), now());
    }
}

bool ZodizClipboardView::showsImagesTab() const {
    return Rules::showsImagesTab(clipboardService_.savesImages().get(),
                                 clipboardService_.imageItems().get().size());
}

std::vector<TextItem> ZodizClipboardView::filteredItems() const {
    return Rules::filteredItems(clipboardService_.items().get(), searchText_);
}

int ZodizClipboardView::pinnedCount() const {
    return Rules::pinnedCount(clipboardService_.items().get());
}

void ZodizClipboardView::performCopy(const TextItem& shown) {
    // The entry may live in the list the copy reorders.
    const TextItem item = shown;
    // The mark moves before the copy is made, because the copy may change the list and refresh the
    // rows, which read copiedItemID_ as they are laid out.
    const auto previous = std::exchange(copiedItemID_, item.id);
    restyleRow(previous);
    clipboardService_.copyToClipboard(item);
    // The page owns the reset: a newer copy replaces it, and it goes with the page.
    copiedReset_ = platform::Timer::after(ViewTiming::runLoop(), kCopiedMarkSeconds, [this, id = item.id] {
        // Clears the mark only if it still belongs to the entry this timer was started for.
        if (copiedItemID_ == id) {
            copiedItemID_.reset();
            restyleRow(id);
        }
    });
    // Looked up by id again after the copy, as the list may have been laid out anew in the
    // meantime.
    restyleRow(copiedItemID_);
}

void ZodizClipboardView::clearTexts() {
    // Pinned entries survive the first press: with 2 of 5 pinned, 3 go and the button then still
    // offers the rest. Without pins everything goes. refreshHeader() picks the button's title by
    // the same test, so the two must change together.
    if (pinnedCount() >= 1) {
        clipboardService_.clearUnpinned();
    } else {
        clipboardService_.clearAll();
    }
}

void ZodizClipboardView::clearImages() {
    const auto& images = clipboardService_.imageItems().get();
    // The same rule as for texts, judged by the images' own pins; pinned texts have no say here.
    if (std::any_of(images.begin(), images.end(), [](const ImageClipItem& i) { return i.isPinned; })) {
        clipboardService_.clearUnpinnedImages();
    } else {
        clipboardService_.clearAllImages();
    }
}

void ZodizClipboardView::refresh() {
    refreshHeader();
    refreshContent();
    placeToast();
}

void ZodizClipboardView::refreshHeader() {
    const auto& items = clipboardService_.items().get();
    const auto& images = clipboardService_.imageItems().get();
    const bool offersImages = showsImagesTab();
    // The tabs must stay reachable when there are images but no texts, so an empty text list alone
    // does not hide the header.
    header_->setVisible(offersImages || !items.empty());

    // Leading: the sub-tabs with their totals, or the number of matches.
    const std::pair<std::size_t, std::size_t> counts{items.size(), images.size()};
    if (offersImages) {
        // The count and the tabs share one place, so one is deleted before the other is made.
        // Deleting a widget also takes it out of its layout, and the null lets the other branch
        // build it again.
        delete eyebrow_;
        eyebrow_ = nullptr;
        // Rebuilt only when a total changes. A click on a tab runs refresh() from inside this
        // control's own callback; the totals are the same then, so the control is kept and not
        // deleted under its caller.
        if (segmented_ == nullptr || counts != segmentCounts_) {
            delete segmented_;
            std::vector<TavrinSegment<SubTab>> segments;
            segments.emplace_back(SubTab::text, loc("clipboard.tab.text"), "doc.on.clipboard.fill",
                                  static_cast<std::int64_t>(items.size()));
            segments.emplace_back(SubTab::images, loc("clipboard.tab.images"), "photo.on.rectangle",
                                  static_cast<std::int64_t>(images.size()));
            auto* control = new TavrinSegmentedControl<SubTab>(activeSubTab_, std::move(segments), false,
                                                               false, true, leading_);
            control->setOnSelectionChange([this](const SubTab& tab) { setActiveSubTab(tab); });
            leading_->layout()->addWidget(control);
            control->show();
            segmented_ = control;
            segmentCounts_ = counts;
        } else {
            // segmented_ is held as a plainer type; the cast holds because it is only ever
            // assigned from the control built above.
            static_cast<TavrinSegmentedControl<SubTab>*>(segmented_)->setSelection(activeSubTab_);
        }
    } else {
        delete segmented_;
        segmented_ = nullptr;
        // Counts the matches, not the entries: with 12 texts of which 3 match the search, it is
        // made from 3. The tabs show totals instead.
        const QString count = qText(Rules::countText(filteredItems().size()));
        if (eyebrow_ == nullptr) {
            eyebrow_ = new TavrinEyebrow(count, std::nullopt, leading_);
            leading_->layout()->addWidget(eyebrow_);
            eyebrow_->show();
        } else {
            eyebrow_->setText(count);
        }
        eyebrow_->setMinimumWidth(eyebrow_->naturalWidth() + 1);
    }

    // Trailing: the images' clear button on the images tab, else the search
    // and the texts' clear button.
    const bool imagesTab = activeSubTab_ == SubTab::images && offersImages;
    const bool textTools = !imagesTab && !items.empty();
    search_->setVisible(textTools);
    const int pinned = pinnedCount();
    badge_->setVisible(textTools && pinned >= 1);
    // At zero the old number is left in place, as the badge is hidden then.
    if (pinned >= 1) {
        badge_->setText(QString::number(pinned));
        badge_->setToolTip(
            plainToolTip(qText(loc("clipboard.pinnedCount", static_cast<std::int64_t>(pinned)))));
    }
    clear_->setVisible(textTools);
    clear_->setTitle(qText(loc(pinned > 0 ? "clipboard.clearRest" : "clipboard.clearAll")));
    const bool anyPinnedImage =
        std::any_of(images.begin(), images.end(), [](const ImageClipItem& i) { return i.isPinned; });
    clearImages_->setVisible(imagesTab && !images.empty());
    clearImages_->setTitle(qText(loc(anyPinnedImage ? "clipboard.clearRest" : "clipboard.clearAll")));
}

void ZodizClipboardView::refreshContent() {
    const auto& items = clipboardService_.items().get();
    const bool imagesTab = Rules::shownTab(activeSubTab_, showsImagesTab()) == SubTab::images;
    // The filter runs only when its result decides something: the images tab ignores it, and an
    // empty list is empty whatever the search.
    const std::vector<TextItem> filtered =
        imagesTab || items.empty() ? std::vector<TextItem>{} : filteredItems();
    Content wanted = Content::empty;
    if (imagesTab) {
        wanted = Content::images;
    } else if (!items.empty()) {
        wanted = filtered.empty() ? Content::noMatches : Content::list;
    }
    // The no-match title carries the search text: a new text is a new state.
    if (wanted != content_ || wanted == Content::noMatches) {
        if (contentView_ != nullptr) {
            // The caller may be a button inside this very view, as with the one that clears the
            // filter, so deletion waits for the event loop. Hiding it now keeps the old and new
            // views from showing together.
            contentView_->hide();
            contentView_->deleteLater();
        }
        contentView_ = nullptr;
        empty_ = nullptr;
        list_ = nullptr;
        listColumn_ = nullptr;
        images_ = nullptr;
        // The rows are children of the view being dropped. These pointers must go with it, or
        // row() would hand out deleted widgets.
        rows_.clear();
        content_ = wanted;
        QWidget* view = nullptr;
        switch (wanted) {
        case Content::images:
            images_ = new ZodizClipboardImagesView(clipboardService_, contentHost_);
            view = images_;
            break;
        case Content::list: {
            auto* card = new ListCard(contentHost_);
            list_ = new QScrollArea(card);
            list_->setObjectName(QStringLiteral("zodizClipboardList"));
            list_->setFrameShape(QFrame::NoFrame);
            list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The column takes the viewport's width and at least its height; the stretch below the
            // rows absorbs what a short list leaves over.
            list_->setWidgetResizable(true);
            list_->viewport()->setAutoFillBackground(false);
            list_->setAttribute(Qt::WA_TranslucentBackground);
            auto* column = new RowColumn(nullptr);
            listColumn_ = new QVBoxLayout(column);
            listColumn_->setContentsMargins(0, 0, 0, 0);
            // This gap is where RowColumn paints its hairline; with 0 the rows would cover the
            // lines.
            listColumn_->setSpacing(1);
            listColumn_->addStretch(1);
            setClearScrollContent(*list_, column);
            // The scroll area paints the widget it holds; the card is the ground.
            card->setList(list_);
            // Rows further down are built as the user scrolls towards them.
            auto* bar = list_->verticalScrollBar();
            connect(bar, &QScrollBar::valueChanged, this, [this] { extendRows(); });
            // A range change comes from a layout pass: the rows follow after it.
            connect(bar, &QScrollBar::rangeChanged, this, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { extendRows(); }, Qt::QueuedConnection);
            });
            // A newly built list starts with one batch, however far an earlier one had been
            // extended.
            rowLimit_ = ClipboardLazyRows::batch;
            view = card;
            break;
        }
        case Content::noMatches: {
            auto* action = new TavrinTextButton(qText(loc("clipboard.clearFilter")), false,
                                                [this] { setSearchText({}); });
            empty_ = new TavrinEmptyState(QStringLiteral("magnifyingglass"),
                                          qText(loc("clipboard.noMatches", searchText_)), std::nullopt,
                                          action, contentHost_);
            view = empty_;
            break;
        }
        case Content::empty:
            empty_ =
                new TavrinEmptyState(QStringLiteral("doc.on.clipboard.fill"), qText(loc("clipboard.empty")),
                                     qText(loc("clipboard.hint")), nullptr, contentHost_);
            view = empty_;
            break;
        // Not reached from here, as wanted starts as empty and is never set to none.
        case Content::none:
            break;
        }
        if (view != nullptr) {
            contentHost_->layout()->addWidget(view);
            view->show();
        }
        contentView_ = view;
    }
    // Runs for a kept list as well as a new one; this is how changed entries reach the existing
    // rows.
    if (content_ == Content::list) {
        refreshRows();
    }
}

ZodizClipboardRow* ZodizClipboardView::clipboardRow(const TextItem& item) {
    ZodizClipboardRow::Actions actions;
    // The callbacks hold the id by value, not the entry or the row: entries move within the list
    // and a row may be replaced, and an id still finds the current one.
    const std::string id = item.id;
    actions.hover = [this, id](bool inside) {
        if (inside) {
            setHoveredItemID(id);
        } else if (hoveredItemID_ == id) {
            // A row left after another was entered keeps the other's hover.
            setHoveredItemID(std::nullopt);
        }
    };
    actions.copy = [this, id] {
        // The service's entry comes first, being the current one. The row's own copy serves when
        // the entry has left the service but its row is still there.
        for (const auto& entry : clipboardService_.items().get()) {
            if (entry.id == id) {
                performCopy(entry);
                return;
            }
        }
        if (auto* shown = row(id)) {
            performCopy(shown->item());
        }
    };
    actions.togglePin = [this, id] { clipboardService_.togglePin(id); };
    actions.toggleExpanded = [this, id] {
        // A press on the expanded row collapses it; on another row it moves the expansion there,
        // so at most one entry is expanded.
        setExpandedItemID(expandedItemID_ == id ? std::nullopt : std::optional<std::string>(id));
    };
    actions.collapse = [this] { setExpandedItemID(std::nullopt); };
    actions.openLink = [this, id] {
        const auto* shown = row(id);
        if (shown == nullptr) {
            return;
        }
        // Without a URL from safeURL() nothing is opened; the entry's raw text is not used
        // instead.
        if (const auto url = shown->item().safeURL(); url && openLink_) {
            openLink_(url->text);
        }
    };
    actions.remove = [this, id] { clipboardService_.removeItem(id); };
    // Needs the list to exist, since the row is made a child of its column. Such a child stays
    // hidden while its parent is visible until layOutRows() shows it.
    return new ZodizClipboardRow(item, rowState(id), std::move(actions), now(), list_->widget());
}

void ZodizClipboardView::refreshRows() {
    if (content_ != Content::list || listColumn_ == nullptr) {
        return;
    }
    // A row shown or gone under the pointer may report hover while the list
    // changes; that only restyles, and anything that asks for the rows again
    // meanwhile is done once this pass ends.
    if (refreshingRows_) {
        rowsAgain_ = true;
        return;
    }
    refreshingRows_ = true;
    // Requests made during a pass are folded into one more pass, however many there were, so
    // layOutRows() never runs inside itself.
    do {
        rowsAgain_ = false;
        layOutRows();
    } while (rowsAgain_);
    refreshingRows_ = false;
}

void ZodizClipboardView::layOutRows() {
    const std::vector<TextItem> filtered = filteredItems();
    // Holds all matches, not just the built rows, so extendRows() knows whether more can follow.
    // With 130 matches and a limit of 50, count is 50 and matchCount_ 130.
    matchCount_ = filtered.size();
    const std::size_t count = std::min(filtered.size(), rowLimit_);
    // Starts with every current row; each one reused is erased from it, so what remains at the end
    // is exactly what has to go.
    std::map<std::string, ZodizClipboardRow*> old(rows_.begin(), rows_.end());
    std::vector<std::pair<std::string, ZodizClipboardRow*>> kept;
    std::vector<ZodizClipboardRow*> made;
    kept.reserve(count);
    const double moment = now();
    for (std::size_t i = 0; i < count; ++i) {
        const TextItem& item = filtered[i];
        ZodizClipboardRow* shown = nullptr;
        if (const auto found = old.find(item.id); found != old.end()) {
            shown = found->second;
            old.erase(found);
            // Reusing the widget keeps hover and a press in progress on it alive, which a rebuilt
            // row would lose.
            shown->apply(item, rowState(item.id), moment);
        } else {
            shown = clipboardRow(item);
            made.push_back(shown);
        }
        kept.emplace_back(item.id, shown);
    }
    // The rows that stay are put back in order without being hidden or
    // shown: only their places change.
    while (QLayoutItem* entry = listColumn_->takeAt(0)) {
        delete entry;
    }
    for (const auto& [id, shown] : kept) {
        listColumn_->addWidget(shown);
    }
    listColumn_->addStretch(1);
    // Replaced before any row is hidden or shown: that can send hover changes, and restyleRow()
    // must then find the new set of rows.
    rows_ = std::move(kept);
    for (auto& [id, gone] : old) {
        // Its own delete button may be the caller.
        gone->hide();
        gone->deleteLater();
    }
    // Shown only now that they have a place in the column, so they do not appear first at its top
    // corner.
    for (auto* shown : made) {
        shown->show();
    }
    // The hairlines are painted by the column between the rows, so moved rows need it repainted.
    list_->widget()->update();
}

void ZodizClipboardView::extendRows() {
    if (content_ != Content::list || list_ == nullptr) {
        return;
    }
    const auto* bar = list_->verticalScrollBar();
    const std::size_t wanted =
        ClipboardLazyRows::extended(rows_.size(), matchCount_, bar->value(), bar->maximum(), bar->pageStep());
    // Grows only, so scrolling back up drops no rows. The added rows change the scroll range,
    // which queues another call here; the chain ends once extended() asks for no more than is
    // built.
    if (wanted > rows_.size()) {
        rowLimit_ = wanted;
        refreshRows();
    }
}

std::vector<ZodizClipboardRow*> ZodizClipboardView::rows() const {
    std::vector<ZodizClipboardRow*> shown;
    for (const auto& [id, row] : rows_) {
        shown.push_back(row);
    }
    return shown;
}

ZodizClipboardRow* ZodizClipboardView::row(const std::string& id) const {
    // A plain search in display order. Null means no row is built for the id, not that the entry
    // is gone from the service.
    for (const auto& [rowID, shown] : rows_) {
        if (rowID == id) {
            return shown;
        }
    }
    return nullptr;
}

void ZodizClipboardView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Every visit starts on the texts; nothing else is reset.
    if (activeSubTab_ != SubTab::text) {
        activeSubTab_ = SubTab::text;
        // Done on leaving, so the texts are already in place when the page is next shown.
        refresh();
    }
}

void ZodizClipboardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeToast();
}

void ZodizClipboardView::placeToast() {
    // As wide as its pill and centred: the rows beside it keep their clicks
    // and hover while it waits.
    const int room = std::max(0, this->width() - 16);
    const int width = std::min(room, toast_->sizeHint().width());
    const int height = toast_->heightForWidth(width);
    // On a page of 488 by 180, a pill 300 wide and 40 high lands at x 94, y 136, which leaves 4
    // points under it.
    toast_->setGeometry((this->width() - width) / 2, this->height() - 4 - height, width, height);
    toast_->raise();
}

#include "ZodizClipboardView.moc"
