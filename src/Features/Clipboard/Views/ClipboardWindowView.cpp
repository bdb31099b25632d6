/*
 * Shows one clipboard page, either the copied texts (search field, filter chips, grouped list and
 * preview) or the copied images, as the constructor's flag decides. Changes to the service, query,
 * filter, selection or theme end in refreshNow, which reads the service again and brings the
 * widgets in line. On the texts page refreshList must run before refreshPreview, which reads
 * listed_. List rows are matched by entry id and kept across refreshes, and rowLimit_ caps how
 * many are built. Toasts lie over the page, outside its layout, where placeOverlay puts them.
 */
#include "Features/Clipboard/Views/ClipboardWindowView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"
#include "Features/Clipboard/ViewModels/ClipboardTextsPageModel.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/Clipboard/Views/ClipboardPreviewPane.h"
#include "Features/Clipboard/Views/ClipboardTextRow.h"
#include "Features/Clipboard/Views/ClipboardUndoToast.h"
#include "Features/Clipboard/Views/ClipboardWindowImages.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/Clock.h"
#include "Platform/Identifiers.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

namespace Page = ClipboardTextsPageModel;

// Hides a piece now and lets it go once control is back in the event loop:
// it may be the very widget whose click led here.
void discard(QWidget* widget) {
    if (widget != nullptr) {
        widget->hide();
        widget->deleteLater();
    }
}

QScrollArea* makeScrollArea(QWidget* parent, Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content widget takes the viewport's width, so rows and chips are laid out again when the
    // page is resized.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(horizontal);
    area->setVerticalScrollBarPolicy(vertical);
    // Viewport and area both leave their background unpainted, so that whatever lies behind shows
    // through.
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}

} // namespace

// The page's pieces are built first, then the subscriptions, then one direct refresh that fills
// the page, since subscribing is not relied on to deliver the present state.
ClipboardWindowView::ClipboardWindowView(ClipboardMonitorService& clipboard, bool showsImages,
                                         platform::BootTimeScheduler& timers, QWidget* parent)
    : QWidget(parent), clipboard_(clipboard), showsImages_(showsImages), timers_(timers),
      openAddress_([](const std::string& address) {
          // In strict mode a malformed address gives an invalid QUrl instead of one that Qt has
          // repaired by guessing. This is only the default action: setOpenAddress replaces it.
          QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
      }) {
    rowLimit_ = ClipboardLazyRows::batch;
    // The view itself has no layout. placeOverlay stretches content_ over it by hand, which leaves
    // the toasts, children of the view and not of content_, free to float above.
    content_ = new QWidget(this);
    auto* page = new QVBoxLayout(content_);
    page->setContentsMargins(24, 22, 24, 24);
    page->setSpacing(12);
    if (showsImages_) {
        buildImages(page);
    } else {
        buildTexts(page);
    }
    TavrinAccentWash::install(content_, 360);

    toast_ = nullptr;
    undoToast_ = new ClipboardUndoToast(clipboard_, true, this);

    // Changes are queued instead of handled on the spot, because a change may start in the click
    // of a widget that the refresh would replace.
    subscriptions_.add(clipboard_.items().subscribeChanges([this](const auto&) { refresh_.schedule(); }));
    subscriptions_.add(
        clipboard_.imageItems().subscribeChanges([this](const auto&) { refresh_.schedule(); }));
    subscriptions_.add(
        clipboard_.savesImages().subscribeChanges([this](const auto&) { refresh_.schedule(); }));
    // A pending removal only moves the overlay. The list is not searched or rebuilt for it.
    subscriptions_.add(clipboard_.pendingRemoval().subscribeChanges([this](const auto&) { placeOverlay(); }));
    // Colours are read from the theme while refreshing, so a theme change needs a full pass; other
    // environment changes are ignored here.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refreshNow();
        }
    });
    refreshNow();
}

ClipboardWindowView::~ClipboardWindowView() = default;

// MARK: - Building

void ClipboardWindowView::buildTexts(QVBoxLayout* page) {
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    page->addLayout(columns, 1);

    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(12);
    columns->addLayout(listColumn, 1);

    // The search field: plain text in, shown as typed.
    searchField_ = new QLineEdit;
    searchField_->setFrame(false);
    searchField_->setAttribute(Qt::WA_MacShowFocusRect, false);
    searchField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    applyTavrinFont(searchField_, TavrinTextStyle::body);
    searchField_->installEventFilter(this);
    // The refresh can run directly here because it never replaces the search field. The query is
    // stored before showFromTop, which may itself start a refresh by moving the scroll bar.
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != query_) {
            query_ = text;
            showFromTop();
            refreshNow();
        }
    });
    // Return hands the keys to the list, where the arrows and a second Return work on the
    // selection. While an empty state is showing the list is hidden and focus stays in the field.
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        if (list_ != nullptr && list_->isVisibleTo(this)) {
            list_->setFocus(Qt::OtherFocusReason);
        }
    });
    searchBox_ = new ClipboardSearchBox(false, true, {}, searchField_, content_);
    listColumn->addWidget(searchBox_);

    // Ctrl+F puts the keys in the search field while this page shows.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // The shortcut answers only while this view or a widget inside it has the focus, so it does
    // not take Ctrl+F from other pages in the window.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] { searchField_->setFocus(Qt::ShortcutFocusReason); });

    chipsArea_ = makeScrollArea(content_, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    chipsArea_->setAccessibleName(qText(loc("clipboard.page.filters")));
    chipsArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chipsRow_ = new QWidget;
    auto* chipsLayout = new QHBoxLayout(chipsRow_);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    chipsLayout->setSpacing(6);
    // The stretch stays last and keeps the chips packed to the left; refreshChips inserts them in
    // front of it, counting from 0.
    chipsLayout->addStretch(1);
    setClearScrollContent(*chipsArea_, chipsRow_);
    listColumn->addWidget(chipsArea_);

    listHost_ = new QWidget;
    auto* hostLayout = new QVBoxLayout(listHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    list_ = makeScrollArea(listHost_, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    // The list must be able to take focus, since the arrow and Return keys reach eventFilter only
    // as key events sent to it.
    list_->setFocusPolicy(Qt::StrongFocus);
    list_->installEventFilter(this);
    listContent_ = new QWidget;
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(0, 0, 0, 56);
    listLayout_->setSpacing(2);
    listLayout_->addStretch(1);
    setClearScrollContent(*list_, listContent_);
    hostLayout->addWidget(list_);
    // Rows further down are built as the user scrolls towards them, once
    // the layout has settled (a range change comes from a layout pass).
    auto* bar = list_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { extendRows(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { extendRows(); }, Qt::QueuedConnection);
    });
    auto* card = new TavrinPageCard(6, listHost_, content_);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    listColumn->addWidget(card, 1);

    // The clear button is not made here. refreshClearButton adds it at the end of this row, behind
    // the stretch, which pushes it to the right edge.
    clearRow_ = new QHBoxLayout;
    clearRow_->setSpacing(12);
    shortcuts_ = new PlainTextBlock(qText(loc("clipboard.page.shortcuts")), TavrinTextStyle::callout,
                                    ViewEnvironment::theme(this).textTertiary(), content_);
    shortcuts_->setLineLimit(1);
    clearRow_->addWidget(shortcuts_, 0, Qt::AlignVCenter);
    clearRow_->addSpacing(8);
    clearRow_->addStretch(1);
    listColumn->addLayout(clearRow_);

    previewHost_ = new QWidget(content_);
    previewHost_->setFixedWidth(kPreviewWidth);
    auto* previewLayout = new QVBoxLayout(previewHost_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(previewHost_);
}

void ClipboardWindowView::buildImages(QVBoxLayout* page) {
    auto* header = new QWidget(content_);
    header->setMinimumHeight(28);
    imagesHeader_ = new QHBoxLayout(header);
    imagesHeader_->setContentsMargins(0, 0, 0, 0);
    imagesHeader_->setSpacing(12);
    // The stretch splits the header in two: the notice that images are off goes in before it at
    // index 0, and the clear button after it.
    imagesHeader_->addStretch(1);
    // On this page the two names stand for the same layout, so clearRow_ is set whichever page is
    // built.
    clearRow_ = imagesHeader_;
    page->addWidget(header);

    // The grid follows the service by itself, so refreshImages has only the header to look after.
    images_ = new ClipboardWindowImages(
        clipboard_, [this] { showNotice(qText(loc("clipboard.window.imageCopied"))); }, content_);
    page->addWidget(images_, 1);
}

// MARK: - Refreshing

void ClipboardWindowView::refreshNow() {
    refresh_.settle();
    if (showsImages_) {
        refreshImages();
    } else {
        refreshTexts();
    }
    // The overlay comes last, so that the toasts are raised above whatever this pass has just
    // added.
    placeOverlay();
}

void ClipboardWindowView::refreshTexts() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto& items = clipboard_.items().get();

    // The search box: the hint while the query is empty, else the clear button.
    const bool empty = Page::showsShortcutHint(query_.toStdString());
    searchBox_->setAccessory(
        empty, empty ? std::function<void()>{} : [this] { searchField_->clear(); });
    // The prompt is given the number of all stored texts, not of those that match the search or
    // filter.
    searchField_->setPlaceholderText(qText(Page::searchPrompt(static_cast<int>(items.size()))));
    // The style sheet sets only the background, so the text colours come from the palette. They
    // are set on each pass because a theme change arrives through here too.
    QPalette palette = searchField_->palette();
    palette.setColor(QPalette::Text, toQColor(theme.textPrimary()));
    palette.setColor(QPalette::PlaceholderText, toQColor(theme.textTertiary()));
    searchField_->setPalette(palette);
    shortcuts_->setColor(theme.textTertiary());

    // The chips get the entries that match the search before the filter is applied. Their counts
    // therefore tell what each filter would show for this query, not what is listed now.
    refreshChips(Page::searched(items, query_.toStdString()));
    refreshList();
    refreshPreview();
    // The index is read before the call, while a previous button may still be in the row. With the
    // hint, the spacing and the stretch, count() is 3 and the first button goes to 3. At the next
    // refresh it is 4, so the new button follows the old hidden one, which leaves the row when it
    // is deleted.
    refreshClearButton(clearRow_, clearRow_->count());
}

void ClipboardWindowView::refreshChips(const std::vector<TextItem>& searched) {
    // Chips are always rebuilt, never reused. The old ones stay in the layout, hidden, until the
    // event loop deletes them, and the new ones are inserted ahead of them from index 0.
    for (const auto& chip : chips_) {
        discard(chip);
    }
    chips_.clear();
    auto* layout = static_cast<QHBoxLayout*>(chipsRow_->layout());
    int index = 0;
    for (const auto& slot : Page::chips(searched, filter_)) {
        // The callback keeps its own copy of the filter, since the slot is gone once this loop
        // ends.
        const ClipboardFilter option = slot.filter;
        auto* chip = new ClipboardFilterChip(
            option, slot.count, slot.isOn, [this, option] { setFilter(option); }, chipsRow_);
        chip->setObjectName(qText(std::string(ClipboardFilters::rawValue(option))));
        layout->insertWidget(index++, chip);
        chips_.emplace_back(chip);
    }
    chipsArea_->setFixedHeight(std::max(28, chipsRow_->sizeHint().height()));
}

// Works out the groups, then fits the existing widgets to them: rows are reused by id and headers
// by kind, missing ones are made, and what is left over is discarded. Reuse keeps a row alive
// under the pointer and during its own click.
void ClipboardWindowView::refreshList() {
    const auto& items = clipboard_.items().get();
    // One time serves the grouping and the ages of the kept rows, so that both agree within a
    // pass.
    const double now = ViewTiming::clock().now();
    const auto groups =
        Page::groups(items, query_.toStdString(), filter_, now, TavrinCalendarModel::appCalendar());
    const auto content = Page::listContent(items, groups);
    // The preview of this same pass reads the selection from these.
    listed_ = Page::visibleItems(groups);

    discard(emptyState_);
    emptyState_ = nullptr;

    // With nothing to list, all rows and headers go and their records are emptied, so the next
    // pass that has rows builds them afresh.
    if (content != Page::ListContent::rows) {
        for (auto& [id, row] : rows_) {
            discard(row);
        }
        rows_.clear();
        for (const auto& header : headers_) {
            discard(header);
        }
        headers_.clear();
        list_->hide();
        emptyState_ =
            content == Page::ListContent::emptyHistory
                ? new TavrinEmptyState(QStringLiteral("doc.on.clipboard"), qText(loc("clipboard.empty")),
                                       qText(loc("clipboard.hint")), nullptr, listHost_)
                : new TavrinEmptyState(QStringLiteral("magnifyingglass"),
                                       qText(Page::noResultTitle(query_.toStdString())), std::nullopt,
                                       nullptr, listHost_);
        listHost_->layout()->addWidget(emptyState_);
        emptyState_->show();
        return;
    }

    const auto& visible = listed_;
    const auto selected = Page::selectedItem(visible, selectedID_);
    std::map<std::string, QPointer<ClipboardTextRow>> kept;
    std::vector<QPointer<ClipboardGroupHeader>> keptHeaders;
    std::vector<QWidget*> order;
    std::vector<QWidget*> made;
    // Only the first rows are built; the rest as the user scrolls or moves
    // the selection towards them.
    const std::size_t limit = std::min(visible.size(), rowLimit_);
    std::size_t built = 0;
    for (const auto& group : groups) {
        // Checked before the header is made, so that no header stands without a row. With a limit
        // of 5 and groups of 3, 4 and 2 entries, the first shows 3 rows, the second 2, and the
        // third gets neither header nor rows.
        if (built >= limit) {
            break;
        }
        ClipboardGroupHeader* header = nullptr;
        for (auto& old : headers_) {
            if (old != nullptr && old->kind() == group.kind) {
                header = old;
                // Emptying the old slot marks the header as taken. The clean-up below discards
                // what is left in headers_, and discard ignores null.
                old = nullptr;
                break;
            }
        }
        if (header == nullptr) {
            header = new ClipboardGroupHeader(group, listContent_);
            made.push_back(header);
        }
        keptHeaders.emplace_back(header);
        order.push_back(header);
        for (const auto& item : group.items) {
            if (built >= limit) {
                break;
            }
            ++built;
            const bool isSelected = selected && selected->id == item.id;
            ClipboardTextRow* row = nullptr;
            if (auto found = rows_.find(item.id); found != rows_.end() && found->second != nullptr) {
                row = found->second;
                // A row that is kept leaves rows_, so that after the loop rows_ holds just the
                // rows whose entries are no longer shown.
                rows_.erase(found);
                // A row is given its item again only when the entry or its selection has changed;
                // otherwise just its age moves on.
                if (!(row->item() == item) || row->isSelected() != isSelected) {
                    row->setItem(item, isSelected);
                } else {
                    row->refreshAge(now);
                }
            } else {
                row = makeRow(item, isSelected);
                made.push_back(row);
            }
            order.push_back(row);
            kept[item.id] = row;
        }
    }
    // Everything that stays is put back in order without being hidden or
    // shown; what goes, goes.
    while (QLayoutItem* entry = listLayout_->takeAt(0)) {
        delete entry;
    }
    for (QWidget* widget : order) {
        listLayout_->addWidget(widget);
    }
    listLayout_->addStretch(1);
    for (auto& [id, row] : rows_) {
        discard(row);
    }
    for (const auto& header : headers_) {
        discard(header);
    }
    rows_ = std::move(kept);
    headers_ = std::move(keptHeaders);
    // Widgets made under a parent that is already visible stay hidden until shown. The kept ones
    // were never hidden and need no call.
    for (QWidget* widget : made) {
        widget->show();
    }
    // An earlier pass may have hidden the list in favour of an empty state.
    list_->show();
}

// The callbacks hold the entry's id, not the entry, and look it up when clicked, so they act on
// its present state. The lookup may answer with a different entry when the id is no longer listed;
// the id comparison then makes the click do nothing.
ClipboardTextRow* ClipboardWindowView::makeRow(const TextItem& item, bool isSelected) {
    const std::string id = item.id;
    return new ClipboardTextRow(
        item, isSelected,
        [this, id] {
            // Refreshing inside the row's own click works because refreshList reuses the row by
            // its id, and a row it does drop is deleted only later. The focus goes to the list so
            // that the arrow keys carry on from here.
            selectedID_ = id;
            list_->setFocus(Qt::MouseFocusReason);
            refreshNow();
        },
        [this, id] {
            if (const auto entry = Page::selectedItem(visibleItems(), id); entry && entry->id == id) {
                copy(*entry);
            }
        },
        [this, id] { clipboard_.togglePin(id); },
        [this, id] {
            if (const auto entry = Page::selectedItem(visibleItems(), id); entry && entry->id == id) {
                remove(*entry);
            }
        },
        listContent_);
}

// Runs on scrolling and after range changes. New rows change the range, which leads here again,
// and that ends once no more rows are wanted than are already built.
void ClipboardWindowView::extendRows() {
    if (list_ == nullptr || !list_->isVisibleTo(this)) {
        return;
    }
    const auto* bar = list_->verticalScrollBar();
    // What the last refresh listed: a scroll step searches nothing again.
    const std::size_t total = listed_.size();
    const std::size_t wanted =
        ClipboardLazyRows::extended(rows_.size(), total, bar->value(), bar->maximum(), bar->pageStep());
    if (wanted > rows_.size()) {
        rowLimit_ = wanted;
        refreshNow();
    }
}

void ClipboardWindowView::refreshPreview() {
    // Built again only for another entry (or another state of it): the user
    // may be selecting in its text or have scrolled it.
    const auto selected = Page::selectedItem(listed_, selectedID_);
    if (preview_ != nullptr && preview_->item() == selected) {
        preview_->refreshAge(ViewTiming::clock().now());
        return;
    }
    // Reached when the entry differs from the one shown, for example after its pin was toggled,
    // since the comparison takes in the whole item and not just its id.
    discard(preview_);
    preview_ = new ClipboardPreviewPane(
        selected, [this](const TextItem& item) { copy(item); },
        [this](const TextItem& item) { clipboard_.togglePin(item.id); },
        [this](const TextItem& item) { remove(item); },
        [this](const std::string& address) {
            // The action is looked up at the click, so one set after this pane was built still
            // applies, and an empty one leaves the links without effect.
            if (openAddress_) {
                openAddress_(address);
            }
        },
        previewHost_);
    previewHost_->layout()->addWidget(preview_);
    preview_->show();
}

void ClipboardWindowView::refreshClearButton(QHBoxLayout* row, int index) {
    discard(clearButton_);
    clearButton_ = nullptr;
    bool hasEntries = false;
    bool hasPinned = false;
    if (showsImages_) {
        const auto& images = clipboard_.imageItems().get();
        hasEntries = !images.empty();
        hasPinned =
            std::any_of(images.begin(), images.end(), [](const ImageClipItem& i) { return i.isPinned; });
    } else {
        const auto& items = clipboard_.items().get();
        hasEntries = !items.empty();
        hasPinned = std::any_of(items.begin(), items.end(), [](const TextItem& i) { return i.isPinned; });
    }
    const auto button = Page::clearButton(hasEntries, hasPinned);
    if (!button) {
        return;
    }
    // The title and the action come from the same decision and are fixed together. When a pin
    // changes, the refresh builds another button instead of altering this one.
    const bool unpinnedOnly = button->clearsUnpinnedOnly;
    clearButton_ = new TavrinTextButton(
        qText(button->title), true,
        [this, unpinnedOnly] {
            if (showsImages_) {
                unpinnedOnly ? clipboard_.clearUnpinnedImages() : clipboard_.clearAllImages();
            } else {
                unpinnedOnly ? clipboard_.clearUnpinned() : clipboard_.clearAll();
            }
        },
        content_);
    row->insertWidget(index, clearButton_, 0, Qt::AlignVCenter);
    clearButton_->show();
}

void ClipboardWindowView::refreshImages() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // The notice is built anew on each pass, which also gives it the present theme's colours.
    discard(imagesOff_);
    imagesOff_ = nullptr;
    if (!clipboard_.savesImages().get()) {
        imagesOff_ = new QWidget(content_);
        auto* layout = new QHBoxLayout(imagesOff_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* label = new QWidget(imagesOff_);
        auto* labelLayout = new QHBoxLayout(label);
        labelLayout->setContentsMargins(0, 0, 0, 0);
        labelLayout->setSpacing(6);
        auto* symbol = new SymbolImage(QStringLiteral("info.circle"), label);
        symbol->setPointSize(12);
        symbol->setColor(toQColor(theme.textSecondary()));
        auto* text = new PlainTextBlock(qText(loc("clipboard.images.off")), TavrinTextStyle::callout,
                                        theme.textSecondary(), label);
        text->setLineLimit(1);
        labelLayout->addWidget(symbol, 0, Qt::AlignVCenter);
        labelLayout->addWidget(text, 0, Qt::AlignVCenter);
        layout->addWidget(label, 0, Qt::AlignVCenter);
        auto* open = new TavrinSecondaryButton(
            qText(loc("clipboard.images.openOptions")), std::nullopt, false, false, 26.0,
            [] { TavrinWindowState::shared().clipboardTab().set(TavrinWindowState::ClipboardTab::options); },
            imagesOff_);
        open->setObjectName(QStringLiteral("openOptions"));
        layout->addWidget(open, 0, Qt::AlignVCenter);
        imagesHeader_->insertWidget(0, imagesOff_, 0, Qt::AlignVCenter);
        imagesOff_->show();
    }
    // The count is read after the notice has gone in, so the button still lands behind the
    // stretch.
    refreshClearButton(imagesHeader_, imagesHeader_->count());
}

// MARK: - Selection and actions

QString ClipboardWindowView::query() const {
    return query_;
}

// On the texts page setText fires textChanged, whose handler stores the query and refreshes;
// setting the same text again does nothing. The images page has no search field, so there the
// query is only stored.
void ClipboardWindowView::setQuery(const QString& query) {
    if (searchField_ != nullptr) {
        searchField_->setText(query);
    } else {
        query_ = query;
    }
}

// The selected id is left alone. The next refresh works out again which entry that id means among
// those the new filter lists.
void ClipboardWindowView::setFilter(ClipboardFilter filter) {
    filter_ = filter;
    showFromTop();
    // Chosen from one of the chips this rebuilds.
    refresh_.schedule();
}

// Worked out from the service each time, not taken from listed_, which can lag behind while a
// refresh is queued. Actions on entries use this; scrolling uses listed_ to avoid the search.
std::vector<TextItem> ClipboardWindowView::visibleItems() const {
    return Page::visibleItems(Page::groups(clipboard_.items().get(), query_.toStdString(), filter_,
                                           ViewTiming::clock().now(), TavrinCalendarModel::appCalendar()));
}

std::optional<TextItem> ClipboardWindowView::selectedItem() const {
    return Page::selectedItem(visibleItems(), selectedID_);
}

std::optional<QString> ClipboardWindowView::noticeText() const {
    if (!notice_) {
        return std::nullopt;
    }
    return notice_->text;
}

bool ClipboardWindowView::isSearchFocused() const {
    return searchField_ != nullptr && searchField_->hasFocus();
}

bool ClipboardWindowView::isListFocused() const {
    return list_ != nullptr && list_->hasFocus();
}

void ClipboardWindowView::setOpenAddress(std::function<void(const std::string&)> openAddress) {
    openAddress_ = std::move(openAddress);
}

std::vector<ClipboardFilterChip*> ClipboardWindowView::chips() const {
    std::vector<ClipboardFilterChip*> out;
    for (const auto& chip : chips_) {
        if (chip != nullptr) {
            out.push_back(chip);
        }
    }
    return out;
}

std::vector<ClipboardTextRow*> ClipboardWindowView::rows() const {
    std::vector<ClipboardTextRow*> out;
    // The order is read from the layout, because rows_ is a map sorted by id. While the list is
    // hidden the layout may still hold discarded rows, so the answer is then empty.
    if (listLayout_ == nullptr || list_ == nullptr || !list_->isVisibleTo(this)) {
        return out;
    }
    for (int i = 0; i < listLayout_->count(); ++i) {
        if (auto* row = qobject_cast<ClipboardTextRow*>(listLayout_->itemAt(i)->widget())) {
            out.push_back(row);
        }
    }
    return out;
}

std::vector<ClipboardGroupHeader*> ClipboardWindowView::headers() const {
    std::vector<ClipboardGroupHeader*> out;
    for (const auto& header : headers_) {
        if (header != nullptr) {
            out.push_back(header);
        }
    }
    return out;
}

// Returns to one batch of rows and the top of the list. Callers change the query or filter first,
// because moving the bar can run extendRows, which may refresh at once. They also start the
// refresh themselves, as this does not.
void ClipboardWindowView::showFromTop() {
    rowLimit_ = ClipboardLazyRows::batch;
    if (list_ != nullptr) {
        list_->verticalScrollBar()->setValue(0);
    }
}

// Moves the selection by delta entries and tells whether there was an entry to move to. On false
// eventFilter does not consume the key, and the list handles it as usual.
bool ClipboardWindowView::move(int delta) {
    const auto visible = visibleItems();
    const auto target = Page::movedSelection(visible, selectedID_, delta);
    if (!target) {
        return false;
    }
    selectedID_ = target;
    const auto at =
        std::find_if(visible.begin(), visible.end(), [&](const TextItem& i) { return i.id == *target; });
    // The target may lie beyond the rows built so far: at index 80 with 50 rows it has no widget
    // yet. The limit is raised first, the refresh then builds the row, and only after that can the
    // list scroll to it.
    rowLimit_ = ClipboardLazyRows::reaching(rowLimit_, static_cast<std::size_t>(at - visible.begin()),
                                            visible.size());
    refreshNow();
    if (const auto found = rows_.find(*target); found != rows_.end() && found->second != nullptr) {
        list_->ensureWidgetVisible(found->second, 0, 0);
    }
    return true;
}

void ClipboardWindowView::copy(const TextItem& item) {
    clipboard_.copyToClipboard(item);
    showNotice(qText(loc("clipboard.window.copied")));
}

void ClipboardWindowView::remove(const TextItem& item) {
    // The next selection is chosen while the entry is still listed, since its place among its
    // neighbours is lost once the service has removed it.
    selectedID_ = Page::selectionAfterRemoving(visibleItems(), item.id, selectedID_);
    clipboard_.removeItem(item.id);
    refresh_.schedule();
}

void ClipboardWindowView::showNotice(const QString& text) {
    const std::string id = platform::makeUUIDString();
    notice_ = Notice{id, text};
    // The timer is the page's: it goes with the page, and a newer toast
    // replaces it, as the newer notice replaces the older one.
    toastJob_ = platform::BootTimeJob::after(timers_, kToastDuration, [this, id] {
        // Each notice has its own id, even when two have the same text, so a timer started for an
        // earlier notice cannot clear a later one.
        if (notice_ && notice_->id == id) {
            notice_.reset();
            refreshToast();
        }
    });
    refreshToast();
}

void ClipboardWindowView::refreshToast() {
    // The toast is replaced, not updated, and then placed, because a different text has a
    // different size.
    discard(toast_);
    toast_ = nullptr;
    if (notice_) {
        toast_ = new TavrinWindowToast(notice_->text, TavrinToast::Kind::success, std::nullopt, {}, this);
        toast_->show();
    }
    placeOverlay();
}

// Centres both toasts 22 above the bottom edge, with at least 24 free on each side when there is
// room. In a page of 1000 by 700, a toast of 300 by 44 without height-for-width goes to x 350, y
// 634. A page narrower than 49 still gives a width of 1, never zero or less. Both share the same
// spot, and the undo toast, raised last, lies on top.
void ClipboardWindowView::placeOverlay() {
    content_->setGeometry(rect());
    const int bottom = height() - 22;
    for (QWidget* toast : {static_cast<QWidget*>(toast_), static_cast<QWidget*>(undoToast_)}) {
        if (toast == nullptr) {
            continue;
        }
        const int available = std::max(1, width() - 48);
        const QSize hint = toast->sizeHint();
        const int w = std::min(available, std::max(hint.width(), 1));
        // A toast squeezed below its preferred width may wrap, so its height is asked for the
        // width it really gets.
        const int h = toast->hasHeightForWidth() ? toast->heightForWidth(w) : hint.height();
        toast->setGeometry((width() - w) / 2, bottom - h, w, h);
        toast->raise();
    }
}

void ClipboardWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlay();
}

bool ClipboardWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchField_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only the box's look changes here; the event is passed on, so the field still handles its
        // own focus.
        searchBox_->setActive(event->type() == QEvent::FocusIn);
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            return move(1);
        case Qt::Key_Up:
            return move(-1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Without a selected entry Return is not consumed and goes on to the list.
            if (const auto item = selectedItem()) {
                copy(*item);
                return true;
            }
            return false;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
