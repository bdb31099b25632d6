/*
 * Turns the uninstaller service's published values and one screen state into three pages, loading,
 * applications and orphans, and turns clicks back into service calls. Service changes queue one
 * shared redraw, while clicks change the screen state and redraw directly. A removal runs from
 * confirm through the dialog to performConfirmed, and from there to an application's action or to
 * the chain of orphan groups. While it runs, progressText is set and holds back keys, further
 * confirmations and undo until endProgress clears it. Callbacks from the service test a weak token
 * before they touch the view.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftoverFinder.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenDetail.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerSortOrder.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerAppList.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerDetailPanel.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerHeader.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanList.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSeparator.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"
#include "Platform/Clock.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ConfirmationBox.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace Layout = UninstallerScreenLayout;

namespace {

using Action = UninstallPlan::Action;
using Mode = UninstallerScreen::Mode;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

// The panel's column on the side panel's ground.
class PanelGround final : public QWidget {
    Q_OBJECT

public:
    // The colour is looked up in paintEvent, so a change in the environment only has to ask for a
    // repaint.
    explicit PanelGround(QWidget* parent = nullptr) : QWidget(parent) {
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(ViewEnvironment::theme(this).windowPanel()));
    }

private:
    platform::Subscription environment_;
};

} // namespace

// Holds the view's state and behaviour. The widget pointers are plain because Qt's parent tree
// owns the widgets. That tree is taken down by the QWidget base after this struct is gone, so a
// callback kept by a child widget must not run during teardown.
struct UninstallerView::Impl {
    struct Alive {};

    Impl(UninstallerView& view, AppUninstallerService& service, CleanerPageEnvironment& environment)
        : view(view), service(service), environment(environment) {}

    UninstallerView& view;
    AppUninstallerService& service;
    CleanerPageEnvironment& environment;
    UninstallerScreen screen;
    // The only lasting strong reference. Service callbacks keep a weak copy and return once it has
    // expired, since the service is held by reference and may answer after the view is gone.
    std::shared_ptr<Alive> alive = std::make_shared<Alive>();

    UninstallerHeader* header = nullptr;
    QStackedWidget* content = nullptr;
    TavrinEmptyState* loading = nullptr;
    QWidget* appsPage = nullptr;
    UninstallerAppList* list = nullptr;
    UninstallerDetailPanel* panel = nullptr;
    UninstallerOrphanList* orphans = nullptr;
    QPointer<QMessageBox> dialog;
    std::unique_ptr<ViewExposure> exposure;
    std::vector<platform::Subscription> subscriptions;
    // True from the moment a redraw is queued until it starts.
    bool refreshPending = false;
    platform::Subscription environmentChanges;

    // What the rows of the detail panel stand for, as last shown.
    std::vector<std::vector<std::filesystem::path>> detailURLs;
    // Identifier of each orphan row, in row order: the list reports a click by row number only.
    std::vector<std::string> orphanIDs;
    // Each application's icon, asked of the desktop once.
    mutable std::map<std::string, QImage> icons;

    void build();

    void refreshAll();
    void scheduleRefresh();
    void refreshHeader();
    void refreshList();
    void refreshPanel();
    void refreshOrphans();
    std::vector<UninstallableApp> visibleApps() const;
    std::optional<InstalledApp> selectedApp() const;
    std::optional<UninstallPlan> currentPlan() const;
    bool offersUndo() const;
    QImage iconFor(const InstalledApp& app) const;
    QImage iconOf(const InstalledApp& app) const;

    void loadIfStale();
    void select(std::optional<std::string> id);
    void measure(const InstalledApp& app, std::function<void()> done = {});
    void move(UninstallerScreen::Move move);
    void tickDetail(int row);
    void revealDetail(int row);
    void tickOrphan(int row);
    void revealOrphan(int row);
    void ignoreOrphan(int row);

    void confirm();
    void openConfirmation(const UninstallerScreen::Confirmation& texts);
    void performConfirmed();
    void removeOrphans();
    void runAppAction();
    void performUndo();
    void show(const UninstallResult& result, std::string_view successKey);
    void endProgress();
};

UninstallerView::UninstallerView(AppUninstallerService& service, CleanerPageEnvironment& environment,
                                 QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this, service, environment)) {
    setAttribute(Qt::WA_TranslucentBackground);
    impl_->build();
}

UninstallerView::~UninstallerView() {
    // Connections from the box to this view are cut before it is closed, so closing can't report
    // an answer through them to a view that is being destroyed. The pointer is null if no box is
    // open, and then there is nothing to do.
    if (impl_->dialog != nullptr) {
        impl_->dialog->disconnect(this);
        impl_->dialog->close();
    }
}

const UninstallerScreen& UninstallerView::screen() const {
    return impl_->screen;
}
PlainTextBlock* UninstallerView::subtitle() const {
    return impl_->header->subtitle();
}
TavrinSegmentedControlView* UninstallerView::modeControl() const {
    return impl_->header->modeControl();
}
TavrinIconButton* UninstallerView::refreshButton() const {
    return impl_->header->refreshButton();
}
UninstallerSpinner* UninstallerView::refreshSpinner() const {
    return impl_->header->refreshSpinner();
}
TavrinEmptyState* UninstallerView::loadingState() const {
    return impl_->loading;
}
QWidget* UninstallerView::appsPage() const {
    return impl_->appsPage;
}
UninstallerAppList* UninstallerView::appList() const {
    return impl_->list;
}
UninstallerDetailPanel* UninstallerView::detailPanel() const {
    return impl_->panel;
}
UninstallerOrphanList* UninstallerView::orphanList() const {
    return impl_->orphans;
}
// Null while no question is open; the QPointer also turns null by itself when the box is deleted.
QMessageBox* UninstallerView::confirmation() const {
    return impl_->dialog;
}

void UninstallerView::Impl::build() {
    auto* page = new QVBoxLayout(&view);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    header = new UninstallerHeader(
        [this](Mode chosen) {
            // Choosing the mode already shown changes nothing, so no redraw is spent on it.
            if (chosen != screen.mode) {
                screen.mode = chosen;
                refreshAll();
            }
        },
        [this] { service.load(); }, &view);
    page->addWidget(header);
    page->addWidget(new UninstallerSeparator(Qt::Horizontal, &view));

    content = new QStackedWidget(&view);
    // Handed to the empty state as its action, which is how refreshAll reaches it later to show or
    // hide it.
    auto* loadingSpinner = new UninstallerSpinner;
    loading = new TavrinEmptyState(QStringLiteral("xmark.bin"), qs(loc("uninstaller.loading")), std::nullopt,
                                   loadingSpinner);
    loading->setObjectName(QStringLiteral("uninstallerLoading"));
    content->addWidget(loading);

    appsPage = new QWidget;
    auto* apps = new QHBoxLayout(appsPage);
    apps->setContentsMargins(0, 0, 0, 0);
    apps->setSpacing(0);
    list = new UninstallerAppList({
        .select = [this](const std::string& id) { select(id); },
        .move = [this](UninstallerScreen::Move key) { move(key); },
        .search =
            [this](const std::string& text) {
                // Only the list is redrawn. The selection is looked up among all applications, not
                // the filtered ones, so the panel can go on showing one that the search hides.
                screen.search = text;
                refreshList();
            },
        .sortOrder = [this] { return screen.sortOrder; },
        .sort =
            [this](UninstallerSortOrder order) {
                screen.sortOrder = order;
                refreshList();
            },
        .icon =
            [this](const std::string& id) {
                // Looked up by identifier at the time of asking; an application that a newer scan
                // no longer lists gets an empty image.
                const auto& rows = service.apps().get();
                const auto found = std::find_if(rows.begin(), rows.end(),
                                                [&](const UninstallableApp& row) { return row.id() == id; });
                return found == rows.end() ? QImage() : iconFor(found->app);
            },
    });
    apps->addWidget(list, 1);
    apps->addWidget(new UninstallerSeparator(Qt::Vertical, appsPage));
    auto* ground = new PanelGround(appsPage);
    ground->setFixedWidth(static_cast<int>(Layout::kPanelWidth));
    auto* groundLayout = new QVBoxLayout(ground);
    groundLayout->setContentsMargins(0, 0, 0, 0);
    panel = new UninstallerDetailPanel({
        .choose =
            [this](Action action) {
                // Leftovers and caches keep their exclusions in separate sets, so switching
                // between the actions and back loses no ticks.
                screen.detailAction = action;
                refreshPanel();
            },
        .tick = [this](int row) { tickDetail(row); },
        .reveal = [this](int row) { revealDetail(row); },
        .confirm = [this] { confirm(); },
        .undo = [this] { performUndo(); },
    });
    groundLayout->addWidget(panel);
    apps->addWidget(ground);
    content->addWidget(appsPage);

    orphans = new UninstallerOrphanList({
        .tick = [this](int row) { tickOrphan(row); },
        .reveal = [this](int row) { revealOrphan(row); },
        .ignore = [this](int row) { ignoreOrphan(row); },
        .confirm = [this] { confirm(); },
        .undo = [this] { performUndo(); },
    });
    content->addWidget(orphans);
    page->addWidget(content, 1);

    // A scan or an action publishes several values at once: the screen is
    // drawn again once for all of them, which also reads the process table
    // once.
    const auto changed = [this](const auto&) { scheduleRefresh(); };
    subscriptions.push_back(service.apps().subscribeChanges(changed));
    subscriptions.push_back(service.orphans().subscribeChanges(changed));
    subscriptions.push_back(service.isLoading().subscribeChanges(changed));
    subscriptions.push_back(service.isWorking().subscribeChanges(changed));
    subscriptions.push_back(service.detailLeftovers().subscribeChanges(changed));
    subscriptions.push_back(service.detailCaches().subscribeChanges(changed));
    subscriptions.push_back(service.isMeasuringDetail().subscribeChanges(changed));
    subscriptions.push_back(service.lastUndo().subscribeChanges(changed));

    // Shown on screen, the list may be old: the service decides.
    exposure = std::make_unique<ViewExposure>(&view, [this](bool seen) {
        if (seen) {
            loadIfStale();
        }
    });
    // Returning to the application may not change whether the page is seen, so activation asks for
    // the stale check as well. It is held back while the service works or progress shows, so that
    // no rescan starts in the middle of an action.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &view,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive && exposure->isSeen() &&
                             !service.isWorking().get() && !screen.progressText) {
                             loadIfStale();
                         }
                     });
    environmentChanges = ViewEnvironment::subscribe(&view, [this](ViewEnvironment::Changes changes) {
        // Tested as a bit, since one notification can carry several kinds of change.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            // The stand-in symbol is drawn in the theme's colours.
            icons.clear();
            // Both icon stores are emptied before the redraw, which asks for the icons again; the
            // other way round, rows would be filled with pictures in the old colours.
            list->forgetIcons();
            refreshAll();
        }
    });
    // Comes last because it may fill any of the pages, so all of them must exist. The service may
    // already hold applications from before this view was built.
    refreshAll();
}

// Redraws the header and the one page that should show. A page has to be made current before its
// own refresh is called: refreshList, refreshPanel and refreshOrphans return at once when theirs
// is not, so in the reverse order a page coming to the front would keep its old content.
void UninstallerView::Impl::refreshAll() {
    refreshHeader();
    switch (
        UninstallerScreen::content(service.isLoading().get(), !service.apps().get().empty(), screen.mode)) {
    case UninstallerScreen::Content::loading:
        content->setCurrentWidget(loading);
        break;
    case UninstallerScreen::Content::orphans:
        content->setCurrentWidget(orphans);
        refreshOrphans();
        break;
    case UninstallerScreen::Content::apps:
        content->setCurrentWidget(appsPage);
        refreshList();
        refreshPanel();
        break;
    }
    // The loading block's spinner turns only while it shows.
    loading->action()->setVisible(content->currentWidget() == loading);
}

// Folds a burst of changes into one redraw. If the applications, the orphans and the loading flag
// change in one go, the first queues refreshAll and the other two stop at the flag. The queued
// call is bound to the view, so Qt drops it if the view is destroyed first.
void UninstallerView::Impl::scheduleRefresh() {
    if (refreshPending) {
        return;
    }
    refreshPending = true;
    QMetaObject::invokeMethod(
        &view,
        [this] {
            // Cleared before the redraw, so a change published during it queues another one and
            // isn't lost.
            refreshPending = false;
            refreshAll();
        },
        Qt::QueuedConnection);
}

// Both the service's working flag and progressText are tested, because progressText spans a whole
// chain of calls, including the moments between two of them.
void UninstallerView::Impl::refreshHeader() {
    header->setState(screen.mode, service.orphans().get().size(), service.isLoading().get(),
                     !service.isWorking().get() && !screen.progressText);
}

// Used for drawing the rows and for keyboard moves alike, so the keys step through the same order
// and filter as the list shows.
std::vector<UninstallableApp> UninstallerView::Impl::visibleApps() const {
    return UninstallerSortOrders::visible(screen.sortOrder, service.apps().get(), screen.search);
}

void UninstallerView::Impl::refreshList() {
    if (content->currentWidget() != appsPage) {
        return;
    }
    // Read once, so the last-used texts of all rows are measured from the same moment.
    const double now = environment.clock().now();
    std::vector<UninstallerAppRow::Content> rows;
    for (const UninstallableApp& app : visibleApps()) {
        // The size depends on the sort order too, so choosing another order can change the figures
        // as well as the places of the rows.
        rows.push_back({
            .id = app.id(),
            .name = app.app.name,
            .lastUsed = UninstallerScreen::lastUsedText(app.app.lastUsed, now),
            .size = bytesText(UninstallerScreen::rowBytes(screen.sortOrder, app)),
            .isSelected = screen.selectedID == app.id(),
        });
    }
    // Tells an empty machine from an empty search. With 40 applications and a search that matches
    // none, this is false, so the list says there is no match and gets no second message.
    const bool none = service.apps().get().empty();
    list->setRows(std::move(rows), qs(loc(none ? "uninstaller.noApps" : "uninstaller.noMatch")),
                  none ? std::optional(qs(loc("uninstaller.noApps.message"))) : std::nullopt);
    list->setRowsEnabled(!screen.progressText);
}

std::optional<InstalledApp> UninstallerView::Impl::selectedApp() const {
    return screen.selectedApp(service.apps().get());
}

// Built anew at each call from the selection, the service's latest measurements and the ticks, so
// a step that runs later must call it again to see the current state. Outside the applications
// mode it is empty, which is what sends confirm and performConfirmed on to the orphans.
std::optional<UninstallPlan> UninstallerView::Impl::currentPlan() const {
    if (screen.mode != Mode::apps) {
        return std::nullopt;
    }
    auto app = selectedApp();
    if (!app) {
        return std::nullopt;
    }
    UninstallPlan plan;
    // Asked before the next line moves the application into the plan; swapped, the question would
    // go to a moved-from value.
    plan.isRunning = service.isRunning(*app);
    plan.app = std::move(*app);
    plan.action = screen.detailAction;
    plan.leftovers = service.detailLeftovers().get();
    plan.caches = service.detailCaches().get();
    plan.excludedLeftovers = screen.excludedLeftovers;
    plan.excludedCaches = screen.excludedCaches;
    return plan;
}

// Even if the service still holds an undo, it is not offered while anything runs.
bool UninstallerView::Impl::offersUndo() const {
    return service.lastUndo().get().has_value() && !screen.progressText;
}

QImage UninstallerView::Impl::iconFor(const InstalledApp& app) const {
    const auto known = icons.find(app.bundleIdentifier);
    if (known != icons.end()) {
        return known->second;
    }
    return icons.emplace(app.bundleIdentifier, iconOf(app)).first->second;
}

QImage UninstallerView::Impl::iconOf(const InstalledApp& app) const {
    if (app.desktopEntry) {
        if (auto image = toQImage(environment.workspace().iconForFile(app.desktopEntry->string()))) {
            return *image;
        }
    }
    // Twice the panel's icon size, which leaves enough pixels for dense displays: a size of 64
    // would give an image of 128 by 128.
    const int side = static_cast<int>(Layout::kPanelIconSize) * 2;
    QImage symbol(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the symbol is painted over it.
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolImage::paint(painter, QRectF(0, 0, side, side), "app",
                       toQColor(ViewEnvironment::theme(&view).textSecondary()));
    return symbol;
}

void UninstallerView::Impl::refreshPanel() {
    if (content->currentWidget() != appsPage) {
        return;
    }
    UninstallerDetailPanel::Content c;
    c.message = screen.message;
    c.offersUndo = offersUndo();
    c.undoEnabled = !service.isWorking().get();
    const auto plan = currentPlan();
    // Emptied before the early return below, so with no application selected a late click finds no
    // paths behind its row.
    detailURLs.clear();
    if (!plan) {
        panel->setContent(std::move(c));
        return;
    }
    c.hasApp = true;
    c.icon = iconFor(plan->app);
    c.action = screen.detailAction;
    c.canChooseAction = !screen.progressText;
    c.progress = screen.progressText;
    c.detail = UninstallerScreenDetail::of({
        .plan = *plan,
        .isMeasuring = service.isMeasuringDetail().get(),
        .isWorking = service.isWorking().get(),
        .home = service.places().home,
        .cacheTip = screen.detailAction == Action::cleanCache ? service.cacheTip(plan->app) : std::nullopt,
    });
    // Filled from the very rows handed to the panel and in their order, so the row number of a
    // later click leads to the paths the user sees there.
    for (const auto& row : c.detail.rows) {
        detailURLs.push_back(row.urls);
    }
    panel->setContent(std::move(c));
}

void UninstallerView::Impl::refreshOrphans() {
    if (content->currentWidget() != orphans) {
        return;
    }
    UninstallerOrphanList::Content c;
    // Rebuilt in step with the rows below: the identifier at an index belongs to the row at that
    // index.
    orphanIDs.clear();
    for (const OrphanGroup& group : service.orphans().get()) {
        c.rows.push_back({
            .identifier = group.bundleIdentifier,
            .kinds = UninstallerScreen::orphanKinds(group),
            .size = bytesText(group.bytes()),
            .isTicked = screen.selectedOrphans.contains(group.bundleIdentifier),
        });
        orphanIDs.push_back(group.bundleIdentifier);
    }
    c.message = screen.message;
    c.offersUndo = offersUndo();
    c.undoEnabled = !service.isWorking().get();
    c.progress = screen.progressText;
    // Sums the figures of the scan, so the question asked later, after a full measurement, can
    // name a larger amount.
    c.buttonTitle =
        loc("cleanerWindow.moveToTrash", bytesText(screen.selectedOrphanBytes(service.orphans().get())));
    // With nothing ticked the button stays off.
    c.buttonEnabled = !screen.selectedOrphans.empty() && !service.isWorking().get();
    orphans->setContent(std::move(c));
}

void UninstallerView::Impl::loadIfStale() {
    service.loadIfStale(environment.clock().now());
}

// The screen's selection changes first, because selectedApp reads it. The undo of the previous
// action is given up at the same time. An empty id clears the selection, and then nothing is
// measured or scrolled to.
void UninstallerView::Impl::select(std::optional<std::string> id) {
    screen.select(id);
    service.discardUndo();
    if (const auto app = selectedApp()) {
        measure(*app);
        list->reveal(app->bundleIdentifier);
    }
    refreshAll();
}

// Has the service measure the application's files, then sets the ticks back to their defaults. The
// done callback runs even if another application has been selected meanwhile: callers use it to
// end the progress, and leaving it out would keep the screen blocked.
void UninstallerView::Impl::measure(const InstalledApp& app, std::function<void()> done) {
    std::weak_ptr<Alive> weak = alive;
    service.measureDetail(app, [this, weak, app, done = std::move(done)] {
        if (!weak.lock()) {
            return;
        }
        // A later selection wins: this result is no longer asked for.
        if (screen.selectedID == app.bundleIdentifier) {
            // The application's own path among the exclusions marks a reset. If it is there, false
            // is passed and the reset's defaults come back; if not, true and the uninstall's.
            // Measuring again thus keeps the choice between the two but replaces the ticks set on
            // single rows.
            screen.excludedLeftovers = UninstallPlan::defaultExclusions(
                app, service.detailLeftovers().get(), !screen.excludedLeftovers.contains(app.url));
            refreshAll();
        }
        if (done) {
            done();
        }
    });
}

void UninstallerView::Impl::move(UninstallerScreen::Move key) {
    // A new selection in mid-action would change what currentPlan returns to the steps still to
    // come.
    if (screen.progressText) {
        return;
    }
    std::vector<std::string> ids;
    for (const UninstallableApp& app : visibleApps()) {
        ids.push_back(app.id());
    }
    // Without a target, the selection stays where it is.
    if (const auto target = UninstallerScreen::moveTarget(key, ids, screen.selectedID)) {
        select(*target);
    }
}

// A negative row stands for the application itself, as in revealDetail; the others are indexes
// into detailURLs. With no application selected, nothing happens.
void UninstallerView::Impl::tickDetail(int row) {
    const auto app = selectedApp();
    if (!app) {
        return;
    }
    if (screen.detailAction == Action::uninstall && row < 0) {
        // Ticking the application again brings back the uninstall's own
        // defaults; unticking it makes a reset with the reset's.
        const bool uninstallsApp = screen.excludedLeftovers.contains(app->url);
        // The flag is the state after the click: if the path is excluded now, the click ticks it
        // again, so it is true. Ticks set on single leftovers before are replaced by the defaults.
        screen.excludedLeftovers =
            UninstallPlan::defaultExclusions(*app, service.detailLeftovers().get(), uninstallsApp);
    } else if (row >= 0 && static_cast<std::size_t>(row) < detailURLs.size()) {
        // A reference, so the toggle changes the stored set of the action on show. One row can
        // stand for several paths, which are toggled together. When caches are being cleaned, a
        // negative row matches neither branch and changes no tick.
        auto& excluded =
            screen.detailAction == Action::uninstall ? screen.excludedLeftovers : screen.excludedCaches;
        UninstallerScreen::toggle(detailURLs[static_cast<std::size_t>(row)], excluded);
    }
    refreshPanel();
}

void UninstallerView::Impl::revealDetail(int row) {
    if (row < 0) {
        if (const auto app = selectedApp()) {
            environment.workspace().activateFileViewerSelectingURLs({app->url});
        }
    } else if (static_cast<std::size_t>(row) < detailURLs.size()) {
        environment.workspace().activateFileViewerSelectingURLs(detailURLs[static_cast<std::size_t>(row)]);
    }
}

void UninstallerView::Impl::tickOrphan(int row) {
    // A row number outside the list as last drawn is ignored.
    if (row >= 0 && static_cast<std::size_t>(row) < orphanIDs.size()) {
        screen.toggleOrphan(orphanIDs[static_cast<std::size_t>(row)]);
        refreshOrphans();
    }
}

void UninstallerView::Impl::revealOrphan(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= orphanIDs.size()) {
        return;
    }
    // Found by identifier and not by row number. Redraws are queued, so the service may already
    // hold a newer list in which the same position belongs to another group. If the group is gone,
    // nothing is shown.
    for (const OrphanGroup& group : service.orphans().get()) {
        if (group.bundleIdentifier == orphanIDs[static_cast<std::size_t>(row)]) {
            std::vector<std::filesystem::path> urls;
            for (const AppLeftover& leftover : group.leftovers) {
                urls.push_back(leftover.url);
            }
            environment.workspace().activateFileViewerSelectingURLs(urls);
            return;
        }
    }
}

void UninstallerView::Impl::ignoreOrphan(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= orphanIDs.size()) {
        return;
    }
    const std::string id = orphanIDs[static_cast<std::size_t>(row)];
    // Unticked as well, so the ignored group no longer counts in the button's total or its enabled
    // state.
    screen.selectedOrphans.erase(id);
    for (const OrphanGroup& group : service.orphans().get()) {
        if (group.bundleIdentifier == id) {
            // Copied because ignoring can publish a new list and so destroy the element that the
            // loop refers to. The break then leaves the loop before it steps on.
            const OrphanGroup ignored = group;
            service.ignore(ignored);
            break;
        }
    }
    refreshAll();
}

// Asks before anything is moved. An application's question opens at once; for orphans the ticked
// groups are measured first and the box opens from the callback. progressText bars a second call
// during the measuring, and the dialog pointer bars one while the box is open.
void UninstallerView::Impl::confirm() {
    if (screen.progressText || dialog != nullptr) {
        return;
    }
    if (const auto plan = currentPlan()) {
        openConfirmation(UninstallerScreen::planConfirmation(plan->action, plan->confirmationTitle(),
                                                             plan->confirmationMessage()));
        return;
    }
    // The scan counts sandboxes as nothing; the question says what really
    // moves, so the ticked groups are measured whole first.
    std::vector<OrphanGroup> groups;
    for (const OrphanGroup& group : service.orphans().get()) {
        if (screen.selectedOrphans.contains(group.bundleIdentifier)) {
            groups.push_back(group);
        }
    }
    screen.progressText = loc("uninstaller.progress.measuring");
    refreshAll();
    std::weak_ptr<Alive> weak = alive;
    service.measureOrphans(std::move(groups), [this, weak](std::vector<OrphanGroup> measured) {
        if (!weak.lock()) {
            return;
        }
        // The progress ends before the question opens: from there the dialog pointer holds back a
        // second confirm, and a confirmed action sets a progress text of its own.
        screen.progressText.reset();
        refreshAll();
        std::int64_t bytes = 0;
        for (const OrphanGroup& group : measured) {
            bytes += group.bytes();
        }
        // The number of groups comes from the ticks, the size from the measurement: three ticked
        // groups measured at 10, 20 and 0 bytes are announced as 3 groups and 30 bytes.
        openConfirmation(UninstallerScreen::orphanConfirmation(screen.selectedOrphans.size(), bytes));
    });
}

void UninstallerView::Impl::openConfirmation(const UninstallerScreen::Confirmation& texts) {
    screen.confirming = true;
    dialog = openConfirmationBox(&view, qs(texts.title), qs(texts.message), qs(texts.button),
                                 qs(loc("cleaner.confirm.cancel")), [this](bool confirmed) {
                                     // Both marks are reset whatever the answer, and before any
                                     // action starts, so a refusal leaves the screen ready for
                                     // another question.
                                     dialog = nullptr;
                                     screen.confirming = false;
                                     if (confirmed) {
                                         performConfirmed();
                                     }
                                 });
}

// Clears the last result so it doesn't stand beside the new progress. The plan is worked out again
// and not carried over from the question, so the action follows the state at the moment of the
// answer.
void UninstallerView::Impl::performConfirmed() {
    screen.message.reset();
    if (currentPlan()) {
        runAppAction();
    } else {
        removeOrphans();
    }
}

void UninstallerView::Impl::removeOrphans() {
    screen.progressText = loc("uninstaller.progress.trashing");
    refreshAll();
    // Gathered afresh from the service's current list; the measured copies served only for the
    // total in the question. A ticked identifier that is no longer listed is passed over.
    std::vector<OrphanGroup> groups;
    for (const OrphanGroup& group : service.orphans().get()) {
        if (screen.selectedOrphans.contains(group.bundleIdentifier)) {
            groups.push_back(group);
        }
    }
    // Shared by the callbacks of the chain, because this method returns while later groups are
    // still waiting.
    struct Run {
        std::vector<OrphanGroup> groups;
        std::size_t next = 0;
        UninstallResult total;
    };
    auto run = std::make_shared<Run>(Run{std::move(groups), 0, {}});
    std::weak_ptr<Alive> weak = alive;
    // One group after another; the first replaces the undo, the others add to it.
    auto step = std::make_shared<std::function<void()>>();
    // Only the call in flight holds the chain, so it goes with its last step.
    std::weak_ptr<std::function<void()>> weakStep = step;
    *step = [this, weak, run, weakStep] {
        // This strong reference goes into the callback below and keeps the function alive until
        // the next step. The local one in removeOrphans ends when that method returns, and a
        // strong capture in the function itself would make it hold on to itself for good.
        auto self = weakStep.lock();
        if (!weak.lock() || !self) {
            return;
        }
        if (run->next < run->groups.size()) {
            const OrphanGroup& group = run->groups[run->next];
            // For three groups, next is 0, 1 and 2, so this is false, true and true.
            const bool keepingUndo = run->next > 0;
            // Moved on before the service is called, so the callback finds the following group
            // even if it runs at once. The groups themselves stay untouched, which keeps the
            // reference above valid.
            ++run->next;
            service.uninstall(std::nullopt, group.bundleIdentifier, group.leftovers, {}, std::nullopt,
                              keepingUndo, false, [weak, run, self](UninstallResult result) {
                                  if (!weak.lock()) {
                                      return;
                                  }
                                  // Sizes and failures add up over the groups; a group that fails
                                  // doesn't stop the ones after it.
                                  run->total.movedBytes += result.movedBytes;
                                  run->total.failures.insert(run->total.failures.end(),
                                                             result.failures.begin(), result.failures.end());
                                  (*self)();
                              });
            return;
        }
        // Reached after the last group, or straight away if there was none. The ticks are cleared
        // only once the new scan is in, and the progress holds until then.
        service.load([this, weak, run] {
            if (!weak.lock()) {
                return;
            }
            screen.selectedOrphans.clear();
            show(run->total, "cleanerWindow.movedResult");
            endProgress();
        });
    };
    (*step)();
}

// Runs the confirmed action on the selected application. If it is running it is asked to quit
// first, and the work in act starts only when that succeeded; otherwise act runs directly.
void UninstallerView::Impl::runAppAction() {
    const auto plan = currentPlan();
    if (!plan) {
        return;
    }
    const InstalledApp app = plan->app;
    // Kept from before the quit: a plan made afterwards would no longer tell that the application
    // had been running, and the cache clean needs this to decide whether to start it again.
    const bool wasRunning = plan->isRunning;
    std::weak_ptr<Alive> weak = alive;
    const auto act = [this, weak, app, wasRunning] {
        if (!weak.lock()) {
            return;
        }
        // Made again because quitting takes time, during which a rescan may have changed the list.
        // If the application is no longer there, the progress ends and nothing is touched.
        const auto current = currentPlan();
        if (!current) {
            endProgress();
            return;
        }
        if (screen.detailAction == Action::uninstall) {
            // An excluded application path means that the application stays: the service then gets
            // no application to remove, only the ticked leftovers.
            const bool reset = current->excludedLeftovers.contains(app.url);
            screen.progressText =
                loc(reset ? "uninstaller.progress.resetting" : "uninstaller.progress.uninstalling", app.name);
            refreshAll();
            service.uninstall(reset ? std::nullopt : std::optional(app), app.bundleIdentifier,
                              current->selectedLeftovers(), AppLeftoverFinder::names(app), app.name, false,
                              true, [this, weak, app](UninstallResult result) {
                                  if (!weak.lock()) {
                                      return;
                                  }
                                  show(result, "cleanerWindow.movedResult");
                                  // A removed application has nothing left to measure, so its
                                  // selection goes and the work is done. After a reset or a
                                  // removal that failed, what remains is measured again, and the
                                  // progress stays until the new sizes are in.
                                  if (result.appRemoved) {
                                      screen.selectedID.reset();
                                      endProgress();
                                      return;
                                  }
                                  measure(app, [this, weak] {
                                      if (weak.lock()) {
                                          endProgress();
                                      }
                                  });
                              });
            return;
        }
        screen.progressText = loc("appCache.progress.cleaning");
        refreshAll();
        service.cleanCaches(
            app, current->selectedCaches(), [this, weak, app, wasRunning](UninstallResult result) {
                if (!weak.lock()) {
                    return;
                }
                // With no exclusions left, a following clean starts with every cache ticked.
                screen.excludedCaches.clear();
                show(result, "appCache.result");
                if (wasRunning && app.desktopEntry) {
                    // Started again as the user left it, whatever the clean reported.
                    CleanupAppCloser::reopen({app.desktopEntry->string()}, environment.workspace());
                }
                endProgress();
            });
    };
    if (!wasRunning) {
        act();
        return;
    }
    screen.progressText = loc("uninstaller.progress.quitting", app.name);
    refreshAll();
    service.quit(app, [this, weak, app, act](bool quit) {
        if (!weak.lock()) {
            return;
        }
        // An application that doesn't quit ends the action here, before any of its files is moved
        // or cleaned.
        if (!quit) {
            screen.message =
                UninstallerScreen::Message{loc("uninstaller.error.stillRunning", app.name), true};
            endProgress();
            return;
        }
        act();
    });
}

// Takes back the last action the service remembers. It tests progressText itself, so a click that
// arrives while something runs does nothing.
void UninstallerView::Impl::performUndo() {
    if (screen.progressText) {
        return;
    }
    screen.message.reset();
    screen.progressText = loc("uninstaller.undo.progress");
    refreshAll();
    std::weak_ptr<Alive> weak = alive;
    service.undoLast([this, weak](UninstallResult result) {
        if (!weak.lock()) {
            return;
        }
        show(result, "cleanerWindow.movedResult");
        // What came back can change the files of the selected application, so it is measured again
        // and the progress waits for that. With no selection, as after a complete uninstall, it
        // ends at once.
        if (const auto app = selectedApp()) {
            measure(*app, [this, weak] {
                if (weak.lock()) {
                    endProgress();
                }
            });
            return;
        }
        endProgress();
    });
}

// Only stores the message. It appears with the next redraw, so callers go on to endProgress,
// either directly or after measuring.
void UninstallerView::Impl::show(const UninstallResult& result, std::string_view successKey) {
    screen.message = UninstallerScreen::messageFor(result, successKey);
}

// A path that sets progressText has to come here or, like confirm, reset it itself. If it stayed
// set, the rows, keys, undo and further confirmations would remain blocked.
void UninstallerView::Impl::endProgress() {
    screen.progressText.reset();
    refreshAll();
}

#include "UninstallerView.moc"
