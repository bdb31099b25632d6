/*
 * Builds the hub window: a title bar, a sidebar of sections, one page beside it, and overlays for
 * dropped files, notices, a storage warning and introductions. A row click or an arrow key just
 * sets the section in the shared state; a subscription made in the constructor then calls refresh,
 * which brings rows, selection, page and drop zone in line. No layout manages the view itself, so
 * place computes the geometry and raiseOverlays restores the stacking after a widget is added.
 * Widgets belong to their Qt parents, while Impl keeps plain pointers that are replaced or cleared
 * when a part goes.
 */
#include "Features/MainWindow/Views/TavrinMainWindowView.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/GlobalShortcutServiceProtocol.h"
#include "Core/SystemServices/PermissionManager.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/StoreHealthService.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubWindowRules.h"
#include "Features/MainWindow/Views/Connections/HubConnectionsView.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryView.h"
#include "Features/MainWindow/Views/Home/HubHomeView.h"
#include "Features/MainWindow/Views/HubIntroSheet.h"
#include "Features/MainWindow/Views/HubModulePage.h"
#include "Features/MainWindow/Views/HubSlotPage.h"
#include "Features/MainWindow/Views/HubTrayDropZone.h"
#include "Features/MainWindow/Views/WindowAppearanceSetter.h"
#include "Features/MainWindow/Views/WindowBackground.h"
#include "Features/Settings/Views/SettingsDetailView.h"
#include "Features/Tray/Hub/TrayText.h"
#include "Features/Tray/Hub/Views/TrayDropData.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using Section = TavrinWindowState::Section;

namespace {

// Only the three settings sections have a category of their own or by default: general is reached
// through the default, as would be any section passed here by mistake of kind.
SettingsCategory settingsCategory(TavrinWindowState::Section section) {
    switch (section) {
    case TavrinWindowState::Section::appearance:
        return SettingsCategory::appearance;
    case TavrinWindowState::Section::about:
        return SettingsCategory::about;
    default:
        return SettingsCategory::general;
    }
}

// The gap between a notice and the window's lower edge.
constexpr int kNoticeBottom = 22;
// The gap between the title bar's line and the storage warning below it.
constexpr int kStoreProblemMargin = 12;
// The sidebar: one keyboard stop that moves the selection with the arrow
// keys. Its rows take no focus, and it lets Return and Space through, so a
// page's own keys still work while it holds the focus.
class Sidebar final : public QScrollArea {
    Q_OBJECT

public:
    explicit Sidebar(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    std::function<void(HubWindowRules::Move)> onMove;
    // Asked as the focus arrives, so what it says holds the values as they are now.
    std::function<void()> onFocus;

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (onFocus) {
            onFocus();
        }
        QScrollArea::focusInEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The keypad flag is let through because some platforms set it on plain arrow keys. With
        // any other modifier the key is ignored here, so it travels on to the parent and a
        // shortcut such as Ctrl+Up is not taken for a move.
        if (event->modifiers() & ~(Qt::KeypadModifier)) {
            event->ignore();
            return;
        }
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            if (onMove) {
                onMove(event->key() == Qt::Key_Up ? HubWindowRules::Move::up : HubWindowRules::Move::down);
            }
            // Accepted even when no move follows, for example at the end of the list, so that the
            // arrow neither scrolls the area nor reaches the parent.
            event->accept();
            return;
        }
        event->ignore();
    }
};

// Fades an overlay in as it arrives, or out before it goes (then deletes
// it). Lives on the overlay, so a window closed mid-fade takes it along. At
// rest the overlay draws without the effect's extra pass.
class OverlayFade final : public QObject {
    Q_OBJECT

public:
    static void in(QWidget* overlay, const TavrinAnimationCurve& curve) {
        new OverlayFade(overlay, true, curve);
    }
    static void out(QWidget* overlay, const TavrinAnimationCurve& curve) {
        // While it fades, the overlay lets clicks through to what lies beneath. Callers drop or
        // replace their pointer right after this call, because the overlay deletes itself at the
        // end.
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        new OverlayFade(overlay, false, curve);
    }

private:
    OverlayFade(QWidget* overlay, bool in, const TavrinAnimationCurve& curve)
        : QObject(overlay), overlay_(overlay), in_(in), clock_(overlay), value_(clock_, in ? 0 : 1) {
        // A newer fade takes over from one still running on the same overlay. This object is
        // already a child of the overlay by now, so it has to skip itself in the search.
        for (auto* other : overlay->findChildren<OverlayFade*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this) {
                other->deleteLater();
            }
        }
        effect_ = new QGraphicsOpacityEffect(overlay);
        overlay->setGraphicsEffect(effect_);
        value_.animate(in ? 0 : 1, in ? 1 : 0, curve);
        effect_->setOpacity(value_.value());
        frames_ = clock_.subscribe([this](double) { frame(); });
        // With a curve that does not animate, such as one without duration, the value is at its
        // end already. The closing work is done at once instead of waiting for a tick.
        if (!value_.isAnimating()) {
            frame();
        }
    }
    void frame() {
        effect_->setOpacity(value_.value());
        if (value_.isAnimating()) {
            return;
        }
        // Stops the ticks first, since the deletions below are deferred and another frame could
        // otherwise arrive in between.
        frames_.cancel();
        if (in_) {
            // Removing the effect also deletes it, as the widget owns its graphics effect. effect_
            // must not be used after this line.
            overlay_->setGraphicsEffect(nullptr);
            deleteLater();
        } else {
            overlay_->hide();
            // Takes this object along, as a child of the overlay. The deletion is deferred because
            // the call may come from this object's own clock.
            overlay_->deleteLater();
        }
    }

    QWidget* overlay_;
    bool in_;
    FrameClock clock_;
    ControlAnimator value_;
    QGraphicsOpacityEffect* effect_ = nullptr;
    platform::Subscription frames_;
};

} // namespace

class TavrinMainWindowView::Impl {
public:
    Impl(TavrinMainWindowView& view, Dependencies deps)
        : view(view), deps(std::move(deps)), appearance(&view) {}

    TavrinMainWindowView& view;
    Dependencies deps;
    WindowAppearanceSetter appearance;
    QWidget* titleBar = nullptr;
    PlainTextBlock* appName = nullptr;
    Sidebar* sidebar = nullptr;
    QWidget* page = nullptr;
    std::optional<Section> pageSection;
    // In the order shown from top to bottom. The row widgets belong to the sidebar's content, so
    // these pointers last until the next rebuild.
    std::vector<std::pair<Section, TavrinSidebarRow*>> rows;
    // The modules the present rows were built for. Empty means never built, which differs from an
    // empty list: the first refresh builds rows even when no module is active.
    std::optional<std::vector<TavrinModuleID>> rowsFor;
    HubTrayDropZone* dropZone = nullptr;
    bool isFileOver = false;
    std::optional<HubToast> notice;
    TavrinWindowToast* noticeView = nullptr;
    // Held as a member because the job's callback uses this object.
    platform::BootTimeJob noticeJob;
    TavrinWindowToast* storeProblemView = nullptr;
    std::string storeProblemText;
    HubIntroSheet* introSheet = nullptr;
    SymbolImage* shortcutMark = nullptr;
    platform::SubscriptionSet subscriptions;
    platform::Subscription theme;
    // Goes with the view: a drop answered after the window closed finds it empty.
    std::shared_ptr<TavrinMainWindowView*> alive = std::make_shared<TavrinMainWindowView*>(&view);

    std::vector<TavrinModuleID> active() const { return HubWindowRules::activeModules(deps.registry); }
    // The section to show for the stored one, given the modules active now. Selection, page and
    // arrow moves all go through this rather than the stored value, so they agree with each other.
    Section displayed() const {
        return HubWindowRules::displayedSection(deps.state.section().get(), active());
    }

    void buildTitleBar() {
        titleBar = new QWidget(&view);
        titleBar->setObjectName(QStringLiteral("hubTitleBar"));
        auto* layout = new QHBoxLayout(titleBar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // This stretch and the one at the end keep logo, name and version together in the middle.
        layout->addStretch();
        layout->addWidget(new TavrinLogoIconView(16, titleBar), 0, Qt::AlignVCenter);
        auto* name = new PlainTextBlock(QString::fromStdString(deps.appName), TavrinTextStyle::bodyStrong, {},
                                        titleBar);
        name->setObjectName(QStringLiteral("appName"));
        name->setLineLimit(1);
        // Keeps the single line from being given less than its natural width, with one pixel to
        // spare.
        name->setMinimumWidth(name->naturalWidth() + 1);
        name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        appName = name;
        layout->addWidget(name);
        layout->addWidget(new TavrinBadge(QString::fromStdString("v" + deps.appVersion),
                                          TavrinBadge::Kind::neutral, std::nullopt, titleBar));
        layout->addStretch();
    }

    void buildSidebar() {
        sidebar = new Sidebar(&view);
        sidebar->setObjectName(QStringLiteral("hubSidebar"));
        sidebar->setAccessibleName(QString::fromStdString(loc("hub.sidebar.a11y")));
        sidebar->onFocus = [this] { describeSidebar(); };
        sidebar->onMove = [this](HubWindowRules::Move move) {
            // arrowTarget may have no answer, and then the section stays as it is. The move starts
            // from the displayed section, which can differ from the stored one.
            if (auto target = HubWindowRules::arrowTarget(displayed(), move, active())) {
                deps.state.section().set(*target);
            }
        };
    }

    // Rows only when the set of active modules changed: a row keeps its live
    // value and hover while anything else moves.
    void rebuildRowsIfNeeded() {
        const auto modules = active();
        if (rowsFor && *rowsFor == modules) {
            return;
        }
        rowsFor = modules;
        // The pointers go before setWidget deletes the widgets behind them; addRow then fills the
        // list with the new rows.
        rows.clear();
        // Built inside the sidebar, so rows take the window's theme from their first frame.
        auto* content = new QWidget(sidebar->viewport());
        content->setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(10, 14, 10, 14);
        layout->setSpacing(4);
        addRow(layout, content, Section::home);
        if (!modules.empty()) {
            addEyebrow(layout, content, "hub.group.modules");
            for (auto section : HubWindowRules::activeModuleSections(modules)) {
                addRow(layout, content, section);
            }
        }
        addEyebrow(layout, content, "hub.group.manage");
        addRow(layout, content, Section::connections);
        addRow(layout, content, Section::gallery);
        addEyebrow(layout, content, "mainWindow.group.settings");
        addRow(layout, content, Section::general);
        addRow(layout, content, Section::appearance);
        addRow(layout, content, Section::about);
        layout->addStretch();
        sidebar->setWidget(content); // deletes the old rows
        // The scroll area fills its page with the palette; the window's ground shows here.
        content->setAutoFillBackground(false);
    }

    void addEyebrow(QVBoxLayout* layout, QWidget* parent, const char* key) {
        auto* holder = new QWidget(parent);
        auto* inner = new QVBoxLayout(holder);
        // 16 above and 4 below, the column's own spacing of 4 included.
        inner->setContentsMargins(10, 12, 10, 0);
        inner->addWidget(new TavrinEyebrow(QString::fromStdString(loc(key)), std::nullopt, holder));
        layout->addWidget(holder);
    }

    // Adds one row and records it. A module's live value is placed at the row's end if the tiles
    // offer one that carries a widget; otherwise that place stays empty. The general row carries
    // the shortcut mark instead.
    void addRow(QVBoxLayout* layout, QWidget* parent, Section section) {
        QWidget* trailing = nullptr;
        if (auto module = TavrinWindowState::module(section); module && deps.tiles != nullptr) {
            if (auto value = deps.tiles->sidebarValue(*module)) {
                if (auto* carried = value->as<TavrinWidgetView>()) {
                    trailing = carried->take().release();
                }
            }
        }
        if (section == Section::general) {
            trailing = makeShortcutMark();
        }
        auto* row = new TavrinSidebarRow(
            QString::fromStdString(TavrinWindowState::title(section)),
            QString::fromStdString(TavrinWindowState::icon(section)), section == displayed(),
            [this, section] {
                // Rows take no focus themselves, so a click hands it to the sidebar and the arrow
                // keys work from there on.
                sidebar->setFocus(Qt::MouseFocusReason);
                deps.state.section().set(section);
            },
            trailing, parent);
        row->setFocusPolicy(Qt::NoFocus);
        // The length is passed along because a raw value is not relied on to end in a null
        // character.
        row->setObjectName(QString::fromUtf8(TavrinWindowState::rawValue(section).data(),
                                             static_cast<int>(TavrinWindowState::rawValue(section).size())));
        layout->addWidget(row);
        rows.emplace_back(section, row);
    }

    // A refused shortcut is found out here, before anyone opens the page
    // that explains it.
    QWidget* makeShortcutMark() {
        // Cleared first: the earlier mark goes with the old rows, and the early return below must
        // not leave a pointer to it.
        shortcutMark = nullptr;
        if (deps.shortcut == nullptr || deps.settings == nullptr) {
            return nullptr;
        }
        shortcutMark = new SymbolImage(QStringLiteral("exclamationmark.triangle.fill"));
        shortcutMark->setObjectName(QStringLiteral("shortcutConflictMark"));
        shortcutMark->setPointSize(11);
        shortcutMark->setToolTip(QString::fromStdString(loc("settings.general.shortcut.conflict")));
        showShortcutMark();
        return shortcutMark;
    }
    // Shows the mark only when the shortcut is switched on in the settings and yet not registered.
    // Switched off, it stays hidden whatever the registration says. The colour is set here too, so
    // a theme change comes through this method as well.
    void showShortcutMark() {
        if (shortcutMark == nullptr) {
            return;
        }
        shortcutMark->setColor(toQColor(ViewEnvironment::theme(&view).warningText()));
        shortcutMark->setVisible(deps.settings->settings().enableGlobalShortcut &&
                                 !deps.shortcut->isRegistered().get());
    }

    void showSelection() {
        const auto shown = displayed();
        for (auto& [section, row] : rows) {
            row->setSelected(section == shown);
        }
        describeSidebar();
    }

    // The sidebar is one keyboard stop: what it says is the row it has
    // selected, its value included.
    void describeSidebar() {
        if (sidebar == nullptr) {
            return;
        }
        QString spoken;
        for (auto& [section, row] : rows) {
            if (row->isSelected()) {
                spoken = row->spokenLabel();
            }
        }
        // An unchanged text is not set again: this runs on every refresh and each time the focus
        // arrives.
        if (sidebar->accessibleDescription() != spoken) {
            sidebar->setAccessibleDescription(spoken);
        }
    }

    // Falls back to an empty page description when the section has no module, no provider was
    // given, or the provider has nothing for that module.
    TavrinHubPage modulePage(Section section) const {
        const auto module = TavrinWindowState::module(section);
        if (!module || !deps.modulePages) {
            return {};
        }
        return deps.modulePages(*module).value_or(TavrinHubPage{});
    }

    // Returns a page without a parent; showPage gives it one. The override is asked first and may
    // decline by returning null. Module sections come next, so the switch has to deal only with
    // the fixed ones.
    QWidget* buildPage(Section section) {
        if (deps.pageOverride) {
            if (auto page = deps.pageOverride(section)) {
                return page.release();
            }
        }
        if (TavrinWindowState::module(section)) {
            return new HubModulePage(HubModulePage::Dependencies{.state = deps.state,
                                                                 .registry = deps.registry,
                                                                 .themeResolver = deps.themeResolver,
                                                                 .intro = deps.intro,
                                                                 .page = modulePage(section)},
                                     section);
        }
        switch (section) {
        case Section::home:
            return new HubHomeView(deps.state, deps.registry, deps.monitor, deps.bootTimers);
        case Section::connections:
            return new HubConnectionsView();
        case Section::gallery:
            return new HubGalleryView(deps.state, deps.registry);
        case Section::general:
        case Section::appearance:
        case Section::about:
            // The settings page takes these services by reference, so all five must be there. If
            // one is missing, a page with just the section's title stands in.
            if (deps.settings != nullptr && deps.displays != nullptr && deps.branding != nullptr &&
                deps.pasteboard != nullptr && deps.localization != nullptr) {
                return new SettingsDetailView(settingsCategory(section), *deps.settings, *deps.displays,
                                              *deps.branding, {*deps.pasteboard, *deps.localization});
            }
            return new HubSlotPage(QString::fromStdString(TavrinWindowState::title(section)));
        default:
            break;
        }
        // Never null, so showPage can parent and show the result for a section without a case of
        // its own.
        return new QWidget();
    }

    void showPage() {
        const auto section = displayed();
        // A refresh that leaves the section alone, say after a layout change, keeps the page with
        // its scroll position and input.
        if (pageSection == section && page != nullptr) {
            return;
        }
        pageSection = section;
        if (page != nullptr) {
            page->hide();
            // Deferred because the change of section may have come from a handler inside this very
            // page, which still has to return.
            page->deleteLater();
        }
        page = buildPage(section);
        TavrinLog::ui().info("Sección del centro mostrada (%{public}s)",
                             TavrinWindowState::rawValue(section));
        // setParent leaves a widget hidden and on top of its siblings. That is why show has to
        // follow, why the geometry is set before it, and why the overlays are raised again at the
        // end.
        page->setParent(&view);
        page->setObjectName(QStringLiteral("hubPage"));
        place();
        page->show();
        raiseOverlays();
    }

    // Rows come first, as the selection is marked on them. The drop zone comes last and depends on
    // the same modules and section.
    void refresh() {
        rebuildRowsIfNeeded();
        showSelection();
        showPage();
        showDropZone();
    }

    // Works out from scratch whether the zone belongs on screen, from the file being dragged, the
    // active modules, the displayed section and an open introduction. It has to be called after a
    // change to any of them; calling it without one does nothing.
    void showDropZone() {
        const bool shows = HubWindowRules::showsTrayDropZone(isFileOver, active(), displayed(),
                                                             deps.intro.currentModule().has_value());
        if (shows && dropZone == nullptr) {
            dropZone = new HubTrayDropZone(&view);
            place();
            dropZone->show();
            OverlayFade::in(dropZone, TavrinMotion::hover());
            raiseOverlays();
        } else if (!shows && dropZone != nullptr) {
            OverlayFade::out(dropZone, TavrinMotion::hover());
            // Forgotten as the fade begins, not when it ends. A file dragged back in meanwhile
            // gets a new zone while the old one finishes fading.
            dropZone = nullptr;
        }
    }

    void showNotice(HubToast toast) {
        notice = toast;
        if (noticeView != nullptr) {
            // The old toast fades on its own after this, while noticeView moves on to the new one,
            // so both can be visible for a moment.
            OverlayFade::out(noticeView, TavrinMotion::standard(ViewTiming::reducesMotion()));
        }
        noticeView = new TavrinWindowToast(QString::fromStdString(toast.text), TavrinToast::Kind::success,
                                           std::nullopt, {}, &view);
        noticeView->setObjectName(QStringLiteral("trayNotice"));
        place();
        noticeView->show();
        OverlayFade::in(noticeView, TavrinMotion::standard(ViewTiming::reducesMotion()));
        raiseOverlays();
        // A newer notice replaces this job; the old one never runs, and a
        // late run would find another id and leave the newer one alone.
        noticeJob = platform::BootTimeJob::after(deps.bootTimers, kNoticeSeconds, [this, id = toast.id] {
            if (notice && notice->id == id) {
                notice.reset();
                if (noticeView != nullptr) {
                    OverlayFade::out(noticeView, TavrinMotion::standard(ViewTiming::reducesMotion()));
                    noticeView = nullptr;
                }
            }
        });
    }

    // A folder that takes saves again gets a passing notice, and the lasting warning is worked out
    // anew for every kind of change. With two folders failing and one recovered, the notice and
    // the warning about the other can stand together.
    void storeHealthChanged(const StoreHealthChange& change) {
        if (change.kind == StoreHealthChange::Kind::writesAgain) {
            showNotice(HubToast::make(deps.storeHealth->text(change)));
        }
        showStoreProblem();
    }

    // Stays while any folder takes no saves: what changes meanwhile is lost
    // at quit, which a notice that goes by itself would let the user forget.
    void showStoreProblem() {
        // Only the first problem is spelled out, however many there are. When it is solved, the
        // next one takes its place. The service is not checked for null because this runs only
        // from its own subscription.
        const auto& problems = deps.storeHealth->problems().get();
        const std::string text =
            problems.empty() ? std::string() : deps.storeHealth->detailText(problems.front());
        // Nothing to do if the text is the same and a toast exists exactly when there is text.
        // With no problem at the start, both texts are empty and there is no toast, so false
        // equals false and it returns.
        if (text == storeProblemText && (storeProblemView != nullptr) == !text.empty()) {
            return;
        }
        storeProblemText = text;
        if (storeProblemView != nullptr) {
            storeProblemView->hide();
            storeProblemView->deleteLater();
            storeProblemView = nullptr;
        }
        if (text.empty()) {
            // Lets the page move back up into the band the warning has left.
            place();
            return;
        }
        storeProblemView = new TavrinWindowToast(QString::fromStdString(text), TavrinToast::Kind::warning,
                                                 std::nullopt, {}, &view);
        storeProblemView->setObjectName(QStringLiteral("storeProblem"));
        storeProblemView->setAccessibleName(QString::fromStdString(text).toHtmlEscaped());
        place();
        storeProblemView->show();
        raiseOverlays();
    }

    void showIntro() {
        const auto module = deps.intro.currentModule();
        if (module && introSheet != nullptr) {
            // A replay for another module takes the same sheet to its first
            // step; one for the module shown leaves it where it is.
            introSheet->setModule(*module);
            return;
        }
        // A sheet still present here means there is no current module: the introduction was
        // closed.
        if (introSheet != nullptr) {
            introSheet->hide();
            introSheet->deleteLater();
            introSheet = nullptr;
        }
        if (module) {
            auto& intro = deps.intro;
            auto& registry = deps.registry;
            // May be null; the sheet is then built without a permission manager.
            auto* permissions = PermissionManager::hasShared() ? &PermissionManager::shared() : nullptr;
            introSheet = new HubIntroSheet(
                *module, intro.startStep(), [&intro, &registry] { intro.dismiss(registry); }, permissions,
                &view);
            TavrinLog::ui().info("Introducción del módulo mostrada (%{public}s)",
                                 std::string(rawValue(*module)).c_str());
            place();
            introSheet->show();
            introSheet->setFocus(Qt::OtherFocusReason);
            raiseOverlays();
        } else if (sidebar != nullptr && view.isVisible()) {
            sidebar->setFocus(Qt::OtherFocusReason);
        }
        // An open introduction counts in the drop zone's rule, so opening or closing one asks
        // again.
        showDropZone();
    }

    // Each raise puts its widget above all siblings, so the last one ends on top: drop zone,
    // notice, storage warning, then introduction. It must run after any new child is shown, as new
    // children start on top.
    void raiseOverlays() {
        if (dropZone != nullptr) {
            dropZone->raise();
        }
        if (noticeView != nullptr) {
            noticeView->raise();
        }
        if (storeProblemView != nullptr) {
            storeProblemView->raise();
        }
        if (introSheet != nullptr) {
            introSheet->raise();
        }
    }

    // Sets the geometry of every part from the view's present size. It must run after a resize and
    // after a part comes or goes; parts that do not exist are skipped.
    void place() {
        const int w = view.width();
        const int h = view.height();
        // The extra pixel here, and the one beside the sidebar, leave room for the lines
        // paintEvent draws.
        const int top = kTitleBarHeight + 1;
        if (titleBar != nullptr) {
            titleBar->setGeometry(0, 0, w, kTitleBarHeight);
        }
        if (sidebar != nullptr) {
            sidebar->setGeometry(0, top, kSidebarWidth, std::max(0, h - top));
        }
        // The warning about stored files takes a band of its own above the
        // page, which moves down rather than hide beneath it.
        int pageTop = top;
        if (storeProblemView != nullptr) {
            const int pageWidth = std::max(1, w - kSidebarWidth - 1);
            // At least 20 pixels stay free on each side. In a page 700 wide, a toast that would
            // like 900 gets 660 and starts 20 in; the height then follows from the wrapped text.
            const int width = std::min(storeProblemView->sizeHint().width(), std::max(1, pageWidth - 40));
            const int height = storeProblemView->heightForWidth(width);
            storeProblemView->setGeometry(kSidebarWidth + 1 + (pageWidth - width) / 2,
                                          top + kStoreProblemMargin, width, height);
            // With a toast 40 high, it covers top + 12 to top + 52, and the page begins at top +
            // 52.
            pageTop = top + height + kStoreProblemMargin;
        }
        if (page != nullptr) {
            page->setGeometry(kSidebarWidth + 1, pageTop, std::max(0, w - kSidebarWidth - 1),
                              std::max(0, h - pageTop));
        }
        if (dropZone != nullptr) {
            dropZone->setGeometry(0, 0, w, h);
        }
        if (noticeView != nullptr) {
            // Centred on the whole window, sidebar included: in a window of 960 by 620, a toast of
            // 300 by 40 sits at x 330 and y 558.
            const int width = std::min(noticeView->sizeHint().width(), std::max(1, w - 40));
            const int height = noticeView->heightForWidth(width);
            noticeView->setGeometry((w - width) / 2, h - kNoticeBottom - height, width, height);
        }
        if (introSheet != nullptr) {
            introSheet->setGeometry(0, 0, w, h);
        }
    }
};

TavrinMainWindowView::TavrinMainWindowView(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this, std::move(dependencies))) {
    setObjectName(QStringLiteral("TavrinMainWindowView"));
    setAcceptDrops(true);
    setMinimumSize(960, 620);
    setMaximumSize(1440, 940);
    ViewEnvironment::setIsWindow(this, true);
    auto& deps = impl_->deps;
    // Comes before any part is built, because the rows and the shortcut mark read the theme from
    // this view while they are being made.
    impl_->theme =
        ViewEnvironment::followTheme(this, deps.themeResolver.themePublisher(), TavrinAccentRole::brand);
    impl_->buildTitleBar();
    impl_->buildSidebar();
    // Fills the window once by hand; the subscriptions below then keep it current. They come after
    // the parts are built because their callbacks use them, appName among others.
    impl_->refresh();
    impl_->subscriptions.add(
        deps.state.section().subscribeChanges([this](const Section&) { impl_->refresh(); }));
    impl_->subscriptions.add(deps.registry.layoutPublisher().subscribeChanges(
        [this](const TavrinModuleLayout&) { impl_->refresh(); }));
    impl_->subscriptions.add(
        deps.intro.module().subscribe([this](const std::optional<TavrinModuleID>&) { impl_->showIntro(); }));
    impl_->subscriptions.add(deps.themeResolver.themePublisher().subscribe([this](const TavrinTheme& theme) {
        impl_->appearance.update(theme.appearance);
        impl_->appName->setColor(theme.textPrimary());
        impl_->showShortcutMark();
        update();
    }));
    // The mark depends on both the registration and the setting, so a change in either one updates
    // it.
    if (deps.shortcut != nullptr && deps.settings != nullptr) {
        impl_->subscriptions.add(deps.shortcut->isRegistered().subscribeChanges(
            [this](const bool&) { impl_->showShortcutMark(); }));
        impl_->subscriptions.add(deps.settings->settingsPublisher().subscribeChanges(
            [this](const TavrinSettings&) { impl_->showShortcutMark(); }));
    }
    if (deps.storeHealth != nullptr) {
        impl_->subscriptions.add(deps.storeHealth->tell(
            [this](const StoreHealthChange& change) { impl_->storeHealthChanged(change); }));
    }
    // Focus given to the window as a whole lands on the sidebar.
    setFocusProxy(impl_->sidebar);
}

// Empties the shared cell before Impl goes. A drop callback that holds a lock on the cell keeps
// the cell alive, not the view, and learns from the null that the view is gone.
TavrinMainWindowView::~TavrinMainWindowView() {
    *impl_->alive = nullptr;
}

TavrinWindowState::Section TavrinMainWindowView::displayedSection() const {
    return impl_->displayed();
}
QWidget* TavrinMainWindowView::titleBar() const {
    return impl_->titleBar;
}
QWidget* TavrinMainWindowView::sidebar() const {
    return impl_->sidebar;
}
QWidget* TavrinMainWindowView::page() const {
    return impl_->page;
}
QWidget* TavrinMainWindowView::dropZone() const {
    return impl_->dropZone;
}
// Empty again once the notice's time is up.
const std::optional<HubToast>& TavrinMainWindowView::trayNotice() const {
    return impl_->notice;
}
// Null from the moment the toast starts to fade out, even though it is still on screen.
QWidget* TavrinMainWindowView::noticeView() const {
    return impl_->noticeView;
}
QWidget* TavrinMainWindowView::storeProblemView() const {
    return impl_->storeProblemView;
}
QWidget* TavrinMainWindowView::introSheet() const {
    return impl_->introSheet;
}
bool TavrinMainWindowView::isFileOver() const {
    return impl_->isFileOver;
}

// A copy of the list, but the widgets stay the sidebar's own: the pointers last until the set of
// active modules changes.
std::vector<std::pair<TavrinWindowState::Section, QWidget*>> TavrinMainWindowView::sidebarRows() const {
    std::vector<std::pair<Section, QWidget*>> rows;
    for (auto& [section, row] : impl_->rows) {
        rows.emplace_back(section, row);
    }
    return rows;
}

// True means the files were handed over, not that any were added; that number arrives in the
// callback. False means the active modules take no drop, and nothing has been started.
bool TavrinMainWindowView::dropFiles(const QMimeData& data) {
    auto& deps = impl_->deps;
    if (!HubWindowRules::acceptsDrop(impl_->active())) {
        return false;
    }
    // The steps that open the tray run whatever became of this view; only
    // the notice needs the view, and is skipped once it has gone.
    TrayDrop::add(TrayDropData::providers(data), deps.shelf, deps.runLoop,
                  [alive = std::weak_ptr(impl_->alive), &state = deps.state, open = deps.open,
                   activate = deps.activate](std::int64_t added) {
                      if (activate) {
                          activate();
                      }
                      // Set before the section is opened, so the tray comes up on its files tab.
                      state.trayTab().set(TavrinWindowState::TrayTab::files);
                      if (open) {
                          open(Section::tray);
                      }
                      auto owner = alive.lock();
                      // With nothing added the tray still opens, only without a notice.
                      if (added >= 1 && owner && *owner != nullptr) {
                          (*owner)->impl_->showNotice(HubToast::make(TrayText::added(added)));
                      }
                  });
    return true;
}

// The file counts as over the window only if the drag offers file URLs and the active modules
// accept a drop. Any other drag is ignored and leaves the drop zone alone.
void TavrinMainWindowView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && TrayDropData::offersFileURL(*event->mimeData()) &&
        HubWindowRules::acceptsDrop(impl_->active())) {
        event->acceptProposedAction();
        impl_->isFileOver = true;
        impl_->showDropZone();
        return;
    }
    event->ignore();
}

void TavrinMainWindowView::dragMoveEvent(QDragMoveEvent* event) {
    // The data was checked on entry; Qt sends moves here only after that was accepted.
    event->acceptProposedAction();
}

void TavrinMainWindowView::dragLeaveEvent(QDragLeaveEvent* event) {
    impl_->isFileOver = false;
    impl_->showDropZone();
    event->accept();
}

void TavrinMainWindowView::dropEvent(QDropEvent* event) {
    // Qt sends no leave event when a drag ends in a drop, so the state is cleared here as well.
    // That comes before the drop is handled, and the zone goes even if the files are refused.
    impl_->isFileOver = false;
    impl_->showDropZone();
    if (event->mimeData() != nullptr && dropFiles(*event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void TavrinMainWindowView::paintEvent(QPaintEvent* event) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    const int top = kTitleBarHeight + 1;
    const QRect content(kSidebarWidth + 1, top, width() - kSidebarWidth - 1, height() - top);
    // An opaque content colour hides the window's own beneath it: a repaint
    // in a page (a chart's frame) fills it once, not twice.
    const QColor contentColor = toQColor(theme.windowContent());
    const bool hidesBackdrop = contentColor.alpha() == 255;
    // The backdrop is skipped only when the content colour is opaque and the whole damaged area
    // lies inside the content. An alpha of 254, or damage that touches the sidebar, brings it
    // back.
    if (!hidesBackdrop || !content.contains(event->region().boundingRect())) {
        QPainterPath all;
        all.addRect(QRectF(rect()));
        const bool seeThrough = window() != nullptr && window()->testAttribute(Qt::WA_TranslucentBackground);
        WindowBackground::paint(painter, all, theme, theme.appearance, seeThrough);
    }
    // Order matters from here: the content covers the backdrop, and the two lines are drawn last,
    // in the one-pixel gaps place leaves between the parts.
    painter.fillRect(content, contentColor);
    const QColor line = toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline());
    painter.fillRect(QRect(0, kTitleBarHeight, width(), 1), line);
    painter.fillRect(QRect(kSidebarWidth, top, 1, height() - top), line);
}

void TavrinMainWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    impl_->place();
}

// An introduction opened while the window was hidden gets the keyboard now; otherwise it goes to
// the sidebar, so the arrow keys work straight away.
void TavrinMainWindowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (impl_->introSheet != nullptr) {
        impl_->introSheet->setFocus(Qt::OtherFocusReason);
    } else {
        impl_->sidebar->setFocus(Qt::OtherFocusReason);
    }
}

void TavrinMainWindowView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The window closing (or the program quitting) with an introduction up
    // closes it like any other way: it counts as seen, and the layout goes
    // to its store now, so a quit still writes it.
    if (!event->spontaneous() && impl_->introSheet != nullptr) {
        TavrinLog::ui().info("Ventana del centro cerrada con una introducción abierta");
        impl_->deps.intro.dismiss(impl_->deps.registry);
    }
}

#include "TavrinMainWindowView.moc"
