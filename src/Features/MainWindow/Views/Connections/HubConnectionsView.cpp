/*
 * Lays out the connections page and holds its two pieces of state, the filter and the open row.
 * All rows are created once; a filter only hides and shows them, so an open row stays open while
 * it is filtered out. A click on a row comes back to toggleOpen(), which tells every row whether
 * it is now the open one. Each row follows the registry by itself, so the page's own subscriptions
 * only renew the numbers in the header.
 */
#include "Features/MainWindow/Views/Connections/HubConnectionsView.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The hairline above a row; refreshList() decides which ones show.
class Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        // The temporary painter ends with the statement, before the paint event returns, as Qt
        // requires.
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

// The values are matched to the fields of Services by position, so their order here has to follow
// the struct.
HubConnectionRow::Services sharedServices() {
    return {TavrinCore::shared().registry(), HubIntroPresenter::shared(),
            TavrinThemeResolver::shared().zodizThemePublisher(), ZodizNoticeCenter::shared()};
}

} // namespace

HubConnectionsView::HubConnectionsView(QWidget* parent) : HubConnectionsView(sharedServices(), parent) {}

HubConnectionsView::HubConnectionsView(HubConnectionRow::Services services, QWidget* parent)
    : QWidget(parent), services_(services) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 26, 28, 20);
    page->setSpacing(14);

    // The count of 0 and the missing summary are placeholders until refreshHeader() runs at the
    // end of the constructor.
    header_ = new HubPageHeader(qs(loc("hub.section.connections")), qs(loc("hub.connections.subtitle")), 0,
                                {}, this);
    page->addWidget(header_);

    chipRow_ = new QWidget(this);
    chipRow_->setAccessibleName(qs(loc("connections.filter.label")));
    auto* chips = new QHBoxLayout(chipRow_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    // The numbers on the chips count the connections that can be listed, not those switched on.
    // They do not depend on the registry, so they are set once.
    allChip_ = new TavrinChip(
        qs(loc("connections.filter.all")), static_cast<std::int64_t>(TavrinConnectionIDs::allCases.size()),
        true, [this] { setFilter(std::nullopt); }, chipRow_);
    chips->addWidget(allChip_);
    for (const auto module : HubConnectionList::filterModules) {
        auto* chip = new TavrinChip(
            qs(TavrinModuleManifest::manifest(module).localizedName()),
            static_cast<std::int64_t>(HubConnectionList::shown(module).size()), false,
            [this, module] { setFilter(module); }, chipRow_);
        chips->addWidget(chip);
        moduleChips_.emplace_back(module, chip);
    }
    chips->addStretch(1);
    page->addWidget(chipRow_);

    list_ = new QWidget;
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(22, 4, 22, 4);
    rows->setSpacing(0);
    rows->setAlignment(Qt::AlignTop);
    // Each pass adds one divider and one row, so the two vectors stay the same length.
    // refreshList() relies on a divider and its row having the same index.
    for (const auto connection : TavrinConnectionIDs::allCases) {
        auto* divider = new Divider(list_);
        rows->addWidget(divider);
        dividers_.push_back(divider);
        // opened_ already holds its initial value here, so that one row is built open and needs no
        // later call.
        auto* row = new HubConnectionRow(
            connection, services_, opened_ == connection, [this, connection] { toggleOpen(connection); },
            list_);
        rows->addWidget(row);
        rows_.push_back(row);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    setClearScrollContent(*scroll, list_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bars are hidden, but the list still scrolls with the wheel.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    auto* card = new TavrinPageCard(0, scroll, this);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->addWidget(card, 1);

    TavrinAccentWash::install(this, 360);

    refreshHeader();
    refreshList();
    // Only the header is renewed. The list depends on the filter alone, and the rows have
    // subscriptions of their own.
    subscriptions_.add(
        services_.registry.layoutPublisher().subscribeChanges([this](const auto&) { refreshHeader(); }));
    subscriptions_.add(
        services_.registry.runningPublisher().subscribeChanges([this](const auto&) { refreshHeader(); }));
}

HubConnectionsView::~HubConnectionsView() = default;

// An empty filter stands for all connections. Choosing the current filter again returns early, so
// pressing the active chip does not clear it.
void HubConnectionsView::setFilter(std::optional<TavrinModuleID> filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    refreshList();
}

// With row A open, toggling A leaves none open, while toggling B closes A and opens B. The new
// value is stored before any row is told.
void HubConnectionsView::toggleOpen(TavrinConnectionID connection) {
    opened_ = opened_ == connection ? std::nullopt : std::optional(connection);
    for (HubConnectionRow* row : rows_) {
        // An empty opened_ equals no connection, so every row gets false. Rows already in the
        // right state ignore the call.
        row->setOpen(opened_ == row->connection());
    }
}

// Null for a module that has no filter chip.
TavrinChip* HubConnectionsView::chip(TavrinModuleID module) const {
    for (const auto& [id, chip] : moduleChips_) {
        if (id == module) {
            return chip;
        }
    }
    return nullptr;
}

HubConnectionRow* HubConnectionsView::row(TavrinConnectionID connection) const {
    for (HubConnectionRow* row : rows_) {
        if (row->connection() == connection) {
            return row;
        }
    }
    return nullptr;
}

// Goes by each row's own hidden flag, so rows scrolled out of sight count, and so does a page that
// is not on screen yet.
std::vector<HubConnectionRow*> HubConnectionsView::shownRows() const {
    std::vector<HubConnectionRow*> out;
    std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(out),
                 [](const HubConnectionRow* row) { return !row->isHidden(); });
    return out;
}

int HubConnectionsView::shownDividers() const {
    return static_cast<int>(std::count_if(dividers_.begin(), dividers_.end(),
                                          [](const QWidget* divider) { return !divider->isHidden(); }));
}

// The count is of connections switched on, the summary of those available; the two can differ.
void HubConnectionsView::refreshHeader() {
    header_->setCount(HubConnectionList::enabledCount(services_.registry));
    header_->setSummary(
        qs(loc("connections.summary",
               static_cast<std::int64_t>(HubConnectionList::available(services_.registry).size()))));
}

// Shows the filter's rows, a divider between each two; the chips follow.
void HubConnectionsView::refreshList() {
    const auto shown = HubConnectionList::shown(filter_);
    bool first = true;
    // The variable first stays true until a listed row has passed, so that row gets no divider.
    // With rows A, B, C and only B and C listed, B shows without a line and C with one.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool listed = std::find(shown.begin(), shown.end(), rows_[i]->connection()) != shown.end();
        rows_[i]->setVisible(listed);
        dividers_[i]->setVisible(listed && !first);
        first = first && !listed;
    }
    allChip_->setOn(!filter_);
    // An empty filter equals no module, so the "all" chip is then the only one on.
    for (const auto& [module, chip] : moduleChips_) {
        chip->setOn(filter_ == module);
    }
}

#include "HubConnectionsView.moc"
