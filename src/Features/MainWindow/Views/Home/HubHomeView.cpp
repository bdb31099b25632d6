/*
 * Assembles the home page as one scrolling column (header, module grid, connections strip,
 * suggestion bar) and floats notices over it. Changes run down a chain: refresh takes the hour and
 * calls followActive, which rebuilds grid and strip if the set of active modules differs and ends
 * in followDisk, which updates the header and the suggestion. Monitor samples enter at followDisk
 * and so leave the tiles alone. Widgets being replaced are hidden at once and deleted later,
 * because a click inside one may have caused the change. The constructor already uses the service
 * pointers, so they must be filled in beforehand.
 */
#include "Features/MainWindow/Views/Home/HubHomeView.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/CaffeineHardwareService.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/HubWindowRules.h"
#include "Features/MainWindow/Models/HubHomeText.h"
#include "Features/MainWindow/Views/Connections/HubHomeConnectionsStrip.h"
#include "Features/MainWindow/Views/Home/HubAddModulesCard.h"
#include "Features/MainWindow/Views/Home/HubHomeHeader.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Platform/Clock.h"
#include "Platform/UserDefaults.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSuggestionBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPadding = 28;
constexpr int kGap = 20;
constexpr int kNoticeBottom = 22;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Collects the shared instances for the public constructor. It sets neither opener nor makeTile;
// openModule and makeSlot treat those as overrides and test them before use.
HubHomeView::Services sharedServices(platform::BootTimeScheduler& timers) {
    HubHomeView::Services services;
    services.tiles = &TavrinHubTiles::shared();
    services.actions = &TavrinCore::shared().actions();
    services.context = &TavrinCore::shared().context();
    services.caffeine = &CaffeineHardwareService::shared();
    services.defaults = TavrinEnvironment::shared().userDefaults();
    services.clock = &ViewTiming::clock();
    services.timers = &timers;
    return services;
}

// Owns whatever a module's tile builder made; blank when it made nothing.
class SlotBox final : public QWidget {
    Q_OBJECT

public:
    explicit SlotBox(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
    }
    // Ownership passes to the box by reparenting. Null content leaves the box empty, but it still
    // holds its place in the grid.
    void hold(QWidget* content) {
        if (content != nullptr) {
            content->setParent(this);
            layout_->addWidget(content);
        }
    }

private:
    QVBoxLayout* layout_;
};

} // namespace

HubHomeView::HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                         platform::BootTimeScheduler& timers, QWidget* parent)
    : HubHomeView(state, registry, monitor, sharedServices(timers), parent) {}

HubHomeView::HubHomeView(TavrinWindowState& state, ModuleRegistry& registry, SystemMonitorService& monitor,
                         Services services, QWidget* parent)
    : QWidget(parent), state_(state), registry_(registry), monitor_(monitor), services_(std::move(services)) {
    setObjectName(QStringLiteral("hubHomeView"));
    notice_ = std::make_unique<HubHomeNotice>(*services_.timers, [this] { showCurrentNotice(); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("hubHomeScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);

    auto* holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("hubHomeContent"));
    content_->setAttribute(Qt::WA_TranslucentBackground);
    // On a wide window the page keeps to the left.
    content_->setMaximumWidth(kMaxContentWidth);
    content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    holderRow->addWidget(content_, 1);
    holderRow->addStretch(0);
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column_->setSpacing(kGap);

    header_ = new HubHomeHeader(*services_.caffeine, *services_.actions, content_);
    grid_ = new QWidget(content_);
    grid_->setObjectName(QStringLiteral("hubHomeGrid"));
    grid_->setAttribute(Qt::WA_TranslucentBackground);
    // The grid has no layout of its own, so its resize events drive placeGrid through eventFilter.
    grid_->installEventFilter(this);
    stripHolder_ = new QWidget(content_);
    stripHolder_->setAttribute(Qt::WA_TranslucentBackground);
    auto* stripLayout = new QVBoxLayout(stripHolder_);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    barHolder_ = new QWidget(content_);
    barHolder_->setAttribute(Qt::WA_TranslucentBackground);
    auto* barLayout = new QVBoxLayout(barHolder_);
    barLayout->setContentsMargins(0, 0, 0, 0);

    column_->addWidget(header_);
    column_->addWidget(grid_);
    column_->addWidget(stripHolder_);
    column_->addWidget(barHolder_);
    column_->addStretch(1);
    setClearScrollContent(*scroll_, holder);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    // Registration and the switches both change the active set; only that
    // rebuilds the grid. A monitor sample touches the header and the bar.
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges([this](const auto&) { followActive(); }));
    subscriptions_.add(
        registry_.runningPublisher().subscribeChanges([this](const auto&) { followActive(); }));
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const auto&) { followDisk(); }));
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState applicationState) {
                // Time may have passed in the background, so becoming active rereads the hour, the
                // active modules and the disk figure.
                if (applicationState == Qt::ApplicationActive) {
                    refresh();
                }
            });
    // The subscriptions are for changes, so the page's first content comes from this call.
    refresh();
}

HubHomeView::~HubHomeView() = default;

void HubHomeView::refresh() {
    takeHour();
    followActive();
}

void HubHomeView::takeHour() {
    // When no hour can be worked out, the header keeps the greeting it has, at first the midday
    // one from its constructor.
    if (const auto hour = HubHomeText::hour(services_.clock->now())) {
        header_->setHour(*hour);
    }
}

void HubHomeView::followActive() {
    const auto modules = HubWindowRules::activeModules(registry_);
    std::set<TavrinModuleID> active(modules.begin(), modules.end());
    // With no modules on, the new set equals the still empty active_, so the build count is what
    // forces the first grid. Sets compare without regard to the registry's order, so a mere
    // reordering keeps the existing tiles.
    const bool changed = active != active_ || gridBuilds_ == 0;
    active_ = std::move(active);
    header_->setActiveCount(static_cast<int>(active_.size()));
    if (changed) {
        rebuildGrid();
        refreshStrip();
    }
    // Comes after active_ is updated, because the disk figure and the suggestions are both worked
    // out from it.
    followDisk();
}

void HubHomeView::followDisk() {
    freeDiskGB_ =
        HubHomeText::freeDiskGB(active_.contains(TavrinModuleID::monitor), monitor_.metrics().get());
    header_->setFreeDiskGB(freeDiskGB_);
    refreshSuggestion();
}

HubAddModulesCard* HubHomeView::addModulesCard() const {
    for (QWidget* slot : slotWidgets_) {
        if (auto* card = qobject_cast<HubAddModulesCard*>(slot)) {
            return card;
        }
    }
    return nullptr;
}

std::optional<std::string> HubHomeView::noticeText() const {
    const auto& current = notice_->current();
    return current ? std::optional<std::string>(current->text) : std::nullopt;
}

void HubHomeView::showNotice(const std::string& text) {
    notice_->show(text);
}

void HubHomeView::openModule(TavrinModuleID id) {
    state_.prepareToOpen(id);
    if (services_.opener) {
        state_.show(id, services_.opener);
    } else {
        state_.show(id);
    }
}

void HubHomeView::openSuggestion(const HubSuggestion& suggestion) {
    if (suggestion.target.kind == HubSuggestion::Target::Kind::module) {
        if (services_.opener) {
            state_.show(suggestion.target.module, services_.opener);
        } else {
            state_.show(suggestion.target.module);
        }
    } else {
        state_.section().set(TavrinWindowState::Section::gallery);
    }
}

void HubHomeView::dismissSuggestion(const HubSuggestion& suggestion) {
    const std::string stored =
        services_.defaults->stringForKey(HubDismissedSuggestions::kDefaultsKey).value_or(std::string());
    // The write has to precede the refresh: refreshSuggestion reads the dismissed list back from
    // the defaults and could otherwise choose the same suggestion again.
    services_.defaults->set(HubDismissedSuggestions::kDefaultsKey,
                            HubDismissedSuggestions::appending(stored, suggestion.id));
    refreshSuggestion();
}

void HubHomeView::rebuildGrid() {
    ++gridBuilds_;
    // Deletion waits for the event loop, and until then the old tiles are still children of the
    // grid; hiding them keeps them from showing among the new ones.
    for (QWidget* old : slotWidgets_) {
        // A tile's own click may have switched its module off.
        old->hide();
        old->deleteLater();
    }
    slotWidgets_.clear();
    rows_ = HubHomeLayout::rows(active_);
    for (const auto& row : rows_) {
        for (const auto& slot : row) {
            QWidget* widget = makeSlot(slot);
            // A child added to a parent that is already visible stays hidden until it is shown
            // itself, which is the case on later rebuilds.
            widget->show();
            // Stored row by row, left to right: placeGrid counts through rows_ in this same order
            // to match widgets to slots.
            slotWidgets_.push_back(widget);
        }
    }
    // Rounded up so that a fractional total does not cut off the last row: 412.3 becomes 413.
    grid_->setFixedHeight(static_cast<int>(std::ceil(HubHomeLayout::totalHeight(rows_))));
    // Called directly because a rebuild that keeps the grid's size sends no resize event, and the
    // new widgets would stay unplaced.
    placeGrid();
}

QWidget* HubHomeView::makeSlot(const HubHomeSlot& slot) {
    switch (slot.kind) {
    case HubHomeSlot::Kind::addModules:
        return new HubAddModulesCard([this] { state_.section().set(TavrinWindowState::Section::gallery); },
                                     grid_);
    case HubHomeSlot::Kind::empty: {
        // An empty slot still gets a widget, so that slotWidgets_ stays one to one with the slots
        // in rows_.
        auto* blank = new QWidget(grid_);
        blank->setObjectName(QStringLiteral("hubHomeBlank"));
        blank->setAttribute(Qt::WA_TranslucentBackground);
        return blank;
    }
    case HubHomeSlot::Kind::module:
        break;
    }
    const TavrinModuleID id = slot.module;
    auto* box = new SlotBox(grid_);
    box->setObjectName(
        QStringLiteral("hubHomeTile-%1")
            .arg(QString::fromUtf8(rawValue(id).data(), static_cast<qsizetype>(rawValue(id).size()))));
    // A supplied builder replaces the shared tiles altogether; it may return null, which hold
    // ignores.
    if (services_.makeTile) {
        box->hold(services_.makeTile(id, box));
        return box;
    }
    TavrinHubTileContext context;
    context.open = [this, id] { openModule(id); };
    context.notify = [this](const std::string& text) { showNotice(text); };
    TavrinAnyView view = services_.tiles->tile(id, context);
    // A view of another type leaves the box blank. release() gives up the smart pointer's
    // ownership in favour of the box; otherwise pointer and Qt parent would both delete the
    // widget.
    if (auto* widget = view.as<TavrinWidgetView>()) {
        box->hold(widget->take().release());
    }
    return box;
}

void HubHomeView::placeGrid() {
    const double width = grid_->width();
    // Positions are carried as fractions and rounded per slot, so rounding errors do not add up.
    // Gaps aside, three slots 100.4 wide start at 0, 100.4 and 200.8 and are placed at 0, 100 and
    // 201; summing rounded widths would put the third at 200.
    double y = 0;
    std::size_t index = 0;
    for (const auto& row : rows_) {
        const double height = HubHomeLayout::rowHeight(row);
        double x = 0;
        for (const auto& slot : row) {
            const double slotWidth = HubHomeLayout::slotWidth(width, slot.span);
            if (index < slotWidgets_.size()) {
                slotWidgets_[index]->setGeometry(
                    static_cast<int>(std::round(x)), static_cast<int>(std::round(y)),
                    static_cast<int>(std::round(slotWidth)), static_cast<int>(std::round(height)));
            }
            x += slotWidth + HubHomeLayout::kSpacing;
            ++index;
        }
        y += height + HubHomeLayout::kSpacing;
    }
}

void HubHomeView::refreshStrip() {
    // A strip that is still wanted is left as it is; one is created or removed when the answer
    // flips.
    const bool wanted = !HubConnectionList::available(registry_).empty();
    if (wanted && strip_ == nullptr) {
        strip_ = new HubHomeConnectionsStrip(
            registry_, *services_.context, monitor_,
            [this] { state_.section().set(TavrinWindowState::Section::connections); }, stripHolder_);
        stripHolder_->layout()->addWidget(strip_);
    } else if (!wanted && strip_ != nullptr) {
        strip_->hide();
        strip_->deleteLater();
        strip_ = nullptr;
    }
    // A hidden holder drops out of the column together with its spacing, so an absent strip costs
    // no 20-point gap.
    stripHolder_->setVisible(strip_ != nullptr);
}

void HubHomeView::refreshSuggestion() {
    const std::string stored =
        services_.defaults->stringForKey(HubDismissedSuggestions::kDefaultsKey).value_or(std::string());
    std::optional<HubSuggestion> chosen = HubSuggestions::choose(HubSuggestions::make(active_, freeDiskGB_),
                                                                 HubDismissedSuggestions::parse(stored));
    // A monitor sample that leads to the same choice stops here, so the bar is not rebuilt under
    // the pointer. The second test makes sure that a bar exists exactly when something is chosen.
    if (chosen == suggestion_ && (suggestionBar_ != nullptr) == chosen.has_value()) {
        return;
    }
    suggestion_ = std::move(chosen);
    if (suggestionBar_ != nullptr) {
        // The bar's own dismiss click may be what brought us here.
        suggestionBar_->hide();
        suggestionBar_->deleteLater();
        suggestionBar_ = nullptr;
    }
    if (suggestion_) {
        // The handlers carry their own copy: dismissing runs refreshSuggestion, which reassigns
        // suggestion_ while the click is still being handled.
        const HubSuggestion shown = *suggestion_;
        suggestionBar_ = new TavrinSuggestionBar(
            qText(shown.text), QStringLiteral("lightbulb"), qText(shown.actionTitle),
            [this, shown] { openSuggestion(shown); }, qText(loc("hub.suggestion.dismiss")),
            [this, shown] { dismissSuggestion(shown); }, barHolder_);
        suggestionBar_->setObjectName(QStringLiteral("hubHomeSuggestion"));
        barHolder_->layout()->addWidget(suggestionBar_);
    }
    barHolder_->setVisible(suggestionBar_ != nullptr);
}

void HubHomeView::showCurrentNotice() {
    // The old toast is removed whether or not another follows, so one at most is showing and an
    // ended notice simply disappears.
    if (noticeView_ != nullptr) {
        noticeView_->hide();
        noticeView_->deleteLater();
        noticeView_ = nullptr;
    }
    const auto& current = notice_->current();
    if (!current) {
        return;
    }
    noticeView_ =
        new TavrinWindowToast(qText(current->text), TavrinToast::Kind::success, std::nullopt, {}, this);
    noticeView_->setObjectName(QStringLiteral("hubHomeNotice"));
    // Sized and placed before it is shown, so it does not flash at a default position; raise()
    // then keeps it above the scroll area.
    placeNotice();
    noticeView_->show();
    noticeView_->raise();
}

void HubHomeView::placeNotice() {
    if (noticeView_ == nullptr) {
        return;
    }
    // On a page 800 wide, 744 is available, so a toast that wants 300 gets it and sits at x 250.
    // On one 40 wide the subtraction gives -16, which max turns into 0.
    const int available = std::max(0, width() - 2 * kPadding);
    const int width = std::min(noticeView_->sizeHint().width(), available);
    // Asked for after the width is capped, since text in a narrower toast may wrap onto more
    // lines.
    const int height = noticeView_->heightForWidth(width);
    // The locals hide the widget's own width() and height(), hence this->. A toast 40 tall on a
    // page 600 tall gets its top at 538, which leaves 22 below it.
    noticeView_->setGeometry((this->width() - width) / 2, this->height() - kNoticeBottom - height, width,
                             height);
}

void HubHomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The toast sits in no layout, so it has to be moved by hand when the page changes size.
    placeNotice();
}

void HubHomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the page is a redraw: the greeting may have moved on.
    takeHour();
}

bool HubHomeView::eventFilter(QObject* watched, QEvent* event) {
    // The grid already has its new width when the event arrives, so placeGrid can read it. The
    // event is passed on, not consumed.
    if (watched == grid_ && event->type() == QEvent::Resize) {
        placeGrid();
    }
    return QWidget::eventFilter(watched, event);
}

#include "HubHomeView.moc"
