#include "Features/Clipboard/Views/ZodizClipboardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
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

namespace {

namespace Rules = ZodizClipboardRules;

constexpr double kCopiedMarkSeconds = 1.5;
constexpr int kHeaderHeight = 28;
constexpr int kListRadius = 12;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// The rounded card the rows sit on, with the rows clipped to its corners.
class ListCard final : public QWidget {
    Q_OBJECT

public:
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
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), kListRadius),
                         toQColor(ViewEnvironment::theme(this).card()));
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        outline_->setOutline(kListRadius, 1, toQColor(ViewEnvironment::theme(this).hairline()));
        outline_->cover();
        clipList();
        outline_->raise();
    }

private:
    // The list fills the card: clipped to the card's corners, the first and
    // last rows' hover fill and the pinned bar stay inside the curve.
    void clipList() {
        if (list_ != nullptr) {
            list_->setMask(QRegion(
                ControlPainting::roundedShape(QRectF(rect()), kListRadius).toFillPolygon().toPolygon()));
        }
    }

    OutlineOverlay* outline_;
    QScrollArea* list_ = nullptr;
};

// One point of hairline between two rows.
class Separator final : public QWidget {
    Q_OBJECT

public:
    explicit Separator(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setObjectName(QStringLiteral("zodizClipboardSeparator"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

} // namespace

ZodizClipboardView::ZodizClipboardView(ClipboardMonitorService& clipboardService, QWidget* parent)
    : QWidget(parent), clipboardService_(clipboardService) {
    setObjectName(QStringLiteral("zodizClipboardView"));
    setAttribute(Qt::WA_TranslucentBackground);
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
    search_ = new TavrinTextField(
        qText(loc("clipboard.searchPlaceholder")), {},
        [this](const QString& query) { setSearchText(query.toStdString()); },
        QStringLiteral("magnifyingglass"), qText(loc("common.clearText")), [] {}, header_);
    search_->setFixedHeight(26);
    search_->setMinimumWidth(90);
    headerRow->addWidget(search_, 1, Qt::AlignVCenter);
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

    toast_ = new ClipboardUndoToast(clipboardService_, false, this);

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
    refresh();
}

ZodizClipboardView::~ZodizClipboardView() = default;

QSize ZodizClipboardView::sizeHint() const {
    return {488, 180};
}

double ZodizClipboardView::now() const {
    return ViewTiming::clock().now();
}

void ZodizClipboardView::setSearchText(const std::string& text) {
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    if (search_->text().toStdString() != text) {
        search_->setText(QString::fromStdString(text));
    }
    refresh();
}

void ZodizClipboardView::setActiveSubTab(SubTab tab) {
    if (tab == activeSubTab_) {
        return;
    }
    activeSubTab_ = tab;
    refresh();
}

void ZodizClipboardView::setHoveredItemID(std::optional<std::string> id) {
    if (id == hoveredItemID_) {
        return;
    }
    hoveredItemID_ = std::move(id);
    refreshRows();
}

void ZodizClipboardView::setExpandedItemID(std::optional<std::string> id) {
    if (id == expandedItemID_) {
        return;
    }
    expandedItemID_ = std::move(id);
    refreshRows();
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
    clipboardService_.copyToClipboard(item);
    copiedItemID_ = item.id;
    // The page owns the reset: a newer copy replaces it, and it goes with the page.
    copiedReset_ = platform::Timer::after(ViewTiming::runLoop(), kCopiedMarkSeconds, [this, id = item.id] {
        if (copiedItemID_ == id) {
            copiedItemID_.reset();
            refreshRows();
        }
    });
    refreshRows();
}

void ZodizClipboardView::clearTexts() {
    if (pinnedCount() >= 1) {
        clipboardService_.clearUnpinned();
    } else {
        clipboardService_.clearAll();
    }
}

void ZodizClipboardView::clearImages() {
    const auto& images = clipboardService_.imageItems().get();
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
    header_->setVisible(offersImages || !items.empty());

    // Leading: the sub-tabs with their totals, or the number of matches.
    const std::pair<std::size_t, std::size_t> counts{items.size(), images.size()};
    if (offersImages) {
        delete eyebrow_;
        eyebrow_ = nullptr;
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
            static_cast<TavrinSegmentedControl<SubTab>*>(segmented_)->setSelection(activeSubTab_);
        }
    } else {
        delete segmented_;
        segmented_ = nullptr;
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
            contentView_->hide();
            contentView_->deleteLater();
        }
        contentView_ = nullptr;
        empty_ = nullptr;
        list_ = nullptr;
        listColumn_ = nullptr;
        images_ = nullptr;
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
            list_->setWidgetResizable(true);
            list_->viewport()->setAutoFillBackground(false);
            list_->setAttribute(Qt::WA_TranslucentBackground);
            auto* column = new QWidget;
            column->setAttribute(Qt::WA_TranslucentBackground);
            listColumn_ = new QVBoxLayout(column);
            listColumn_->setContentsMargins(0, 0, 0, 0);
            listColumn_->setSpacing(0);
            listColumn_->addStretch(1);
            setClearScrollContent(*list_, column);
            // The scroll area paints the widget it holds; the card is the ground.
            card->setList(list_);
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
        case Content::none:
            break;
        }
        if (view != nullptr) {
            contentHost_->layout()->addWidget(view);
            view->show();
        }
        contentView_ = view;
    }
    if (content_ == Content::list) {
        refreshRows();
    }
}

ZodizClipboardRow* ZodizClipboardView::clipboardRow(const TextItem& item) {
    ZodizClipboardRow::Actions actions;
    const std::string id = item.id;
    actions.hover = [this, id](bool inside) {
        if (inside) {
            setHoveredItemID(id);
        } else {
            setHoveredItemID(std::nullopt);
        }
    };
    actions.copy = [this, id] {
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
        setExpandedItemID(expandedItemID_ == id ? std::nullopt : std::optional<std::string>(id));
    };
    actions.collapse = [this] { setExpandedItemID(std::nullopt); };
    actions.openLink = [this, id] {
        const auto* shown = row(id);
        if (shown == nullptr) {
            return;
        }
        if (const auto url = shown->item().safeURL(); url && openLink_) {
            openLink_(url->text);
        }
    };
    actions.remove = [this, id] { clipboardService_.removeItem(id); };
    return new ZodizClipboardRow(item, {}, std::move(actions), now());
}

void ZodizClipboardView::refreshRows() {
    if (content_ != Content::list || listColumn_ == nullptr) {
        return;
    }
    const std::vector<TextItem> filtered = filteredItems();
    std::vector<std::pair<std::string, ZodizClipboardRow*>> kept;
    std::map<std::string, ZodizClipboardRow*> old(rows_.begin(), rows_.end());
    // Take every row and separator out; rows that stay are put back in order.
    while (QLayoutItem* entry = listColumn_->takeAt(0)) {
        if (auto* widget = entry->widget();
            widget != nullptr && qobject_cast<ZodizClipboardRow*>(widget) == nullptr) {
            widget->hide();
            widget->deleteLater();
        }
        delete entry;
    }
    const double moment = now();
    bool first = true;
    for (const auto& item : filtered) {
        if (!first) {
            listColumn_->addWidget(new Separator(list_->widget()));
        }
        first = false;
        ZodizClipboardRow* shown = nullptr;
        if (const auto found = old.find(item.id); found != old.end()) {
            shown = found->second;
            old.erase(found);
        } else {
            shown = clipboardRow(item);
        }
        shown->apply(item, {hoveredItemID_ == item.id, expandedItemID_ == item.id, copiedItemID_ == item.id},
                     moment);
        listColumn_->addWidget(shown);
        shown->show();
        kept.emplace_back(item.id, shown);
    }
    listColumn_->addStretch(1);
    for (auto& [id, gone] : old) {
        // Its own delete button may be the caller.
        gone->hide();
        gone->deleteLater();
    }
    rows_ = std::move(kept);
}

std::vector<ZodizClipboardRow*> ZodizClipboardView::rows() const {
    std::vector<ZodizClipboardRow*> shown;
    for (const auto& [id, row] : rows_) {
        shown.push_back(row);
    }
    return shown;
}

ZodizClipboardRow* ZodizClipboardView::row(const std::string& id) const {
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
    toast_->setGeometry((this->width() - width) / 2, this->height() - 4 - height, width, height);
    toast_->raise();
}

#include "ZodizClipboardView.moc"
