/*
 * Builds the detail pane of one module: heading, boxes for places and permissions, and a
 * connections list in a scroll area, with the action buttons fixed below. The widgets are made
 * once during construction and later updated in place, except the footer, which is replaced when
 * the module goes on or off. Registry changes run through changed(), permission changes through
 * refreshPermissions() and theme changes through applyTheme(). refresh() only asks the permission
 * manager to check again; the rows follow when it publishes.
 */
#include "Features/MainWindow/Views/Gallery/HubModuleDetail.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"
#include "Features/MainWindow/HubGalleryText.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryPieces.h"
#include "Features/MainWindow/Views/IntroHint.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollArea>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The key is resolved at the moment of the call. Labels set while building therefore keep their
// text, while the badge is looked up again on each changed().
QString qloc(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// A hairline across the connections list.
class Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // The colour is read at each paint and not stored, so applyTheme() has nothing to set here.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

// The content is resized with the viewport, so it takes the pane's width and its text has to wrap;
// there is no horizontal bar to reach anything wider.
QScrollArea* makeScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by wheel and keys; no indicator.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the area nor its viewport fills its background, so the card behind stays visible.
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}

} // namespace

// The state, registry and permission manager are kept by reference and must outlive the pane. The
// presenter may be null and the activate callback empty; both are tested at the click.
HubModuleDetail::HubModuleDetail(TavrinModuleID module, TavrinWindowState& state, ModuleRegistry& registry,
                                 PermissionManagerProtocol& permissions, Activate activate,
                                 HubIntroPresenter* presenter, QWidget* parent)
    : QWidget(parent), module_(module), state_(state), registry_(registry), permissions_(permissions),
      activate_(std::move(activate)), presenter_(presenter) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Comes before the subscriptions because their callbacks use icon_, badge_, places_ and others
    // without a null check.
    build();
    // Both publishers serve as signals only: the published value is dropped and changed() reads
    // the registry afresh.
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges([this](const auto&) { changed(); }));
    subscriptions_.add(registry_.runningPublisher().subscribeChanges([this](const auto&) { changed(); }));
    subscriptions_.add(
        permissions_.isNotificationsGranted().subscribeChanges([this](bool) { refreshPermissions(); }));
    subscriptions_.add(
        permissions_.isAccessibilityGranted().subscribeChanges([this](bool) { refreshPermissions(); }));
    // The changes arrive as a bit mask, so a theme change is noticed even when reported together
    // with others.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // A permission granted in the desktop's settings shows once the user is back.
    applicationState_ = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                [this](Qt::ApplicationState appState) {
                                    // Runs on each return to the application, whether or not the
                                    // pane is showing at that moment.
                                    if (appState == Qt::ApplicationActive) {
                                        refresh();
                                    }
                                });
}

HubModuleDetail::~HubModuleDetail() = default;

// MARK: - Building

void HubModuleDetail::build() {
    auto* inner = new QWidget;
    inner->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* scroll = makeScrollArea(inner);
    auto* scrolled = new QWidget;
    auto* content = new QVBoxLayout(scrolled);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(18);
    content->addWidget(buildHeading());

    // Starts empty; changed() at the end of build() gives it its first text.
    places_ = new PlainTextBlock(QString(), TavrinTextStyle::body, {}, nullptr);
    auto* placesBox = new HubDetailBox(qloc("modules.detail.places"), places_);
    auto* permissionsBox = new HubDetailBox(qloc("modules.detail.permissions"), buildPermissions());
    boxes_ = new HubFitRow({{placesBox, 170.0, true}, {permissionsBox, 210.0, true}}, 12, scrolled);
    content->addWidget(boxes_);
    content->addWidget(buildConnections());
    // Takes up the spare height, so short content stays at the top of the scroll area and is not
    // spread out.
    content->addStretch(1);
    setClearScrollContent(*scroll, scrolled);
    // The scroll area gets all the stretch and the footer below stays outside it, so the buttons
    // remain in view however far the content is scrolled.
    column->addWidget(scroll, 1);

    auto* actionsHost = new QWidget(inner);
    // This host lasts as long as the pane; rebuildActions() swaps the single widget inside it.
    actionsHost_ = new QVBoxLayout(actionsHost);
    actionsHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(actionsHost);

    auto* card = new TavrinPageCard(22, inner, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);

    // changed() fills the empty texts and makes the first footer; applyTheme() then colours
    // everything that exists. Both need the widgets made above.
    changed();
    applyTheme();
}

// Name and description are set here once from the manifest. The icon's selected state and the
// badge depend on the registry and are left to changed().
QWidget* HubModuleDetail::buildHeading() {
    const auto manifest = TavrinModuleManifest::manifest(module_);
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    icon_ = new TavrinIconTile(qs(manifest.symbol), 48, false, heading);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    name_ = new PlainTextBlock(qs(manifest.localizedName()), TavrinTextStyle::title2, {}, heading);
    name_->setLineLimit(1);
    titleRow->addWidget(name_, 0, Qt::AlignVCenter);
    badge_ = new TavrinBadge(QString(), TavrinBadge::Kind::neutral, std::nullopt, heading);
    titleRow->addWidget(badge_, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    description_ =
        new PlainTextBlock(qs(manifest.localizedDescription()), TavrinTextStyle::body, {}, heading);
    texts->addWidget(description_);
    row->addLayout(texts, 1);
    return heading;
}

// Makes one row per permission in the manifest's order. refreshPermissions() pairs rows and
// statuses by index, so row 0 must stay the first kind of the list, row 1 the second, and so on.
QWidget* HubModuleDetail::buildPermissions() {
    auto* host = new QWidget;
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    const auto kinds = TavrinModuleManifest::manifest(module_).permissions;
    // With nothing to ask for, one sentence replaces the rows. permissionRows_ stays empty, so
    // later refreshes find nothing to update.
    if (kinds.empty()) {
        noPermissions_ =
            new PlainTextBlock(qloc("modules.detail.noPermissions"), TavrinTextStyle::body, {}, host);
        rows->addWidget(noPermissions_);
        return host;
    }
    for (const auto kind : kinds) {
        auto* widget = new QWidget(host);
        auto* stack = new QVBoxLayout(widget);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* check = new SymbolImage(QStringLiteral("checkmark.circle.fill"), widget);
        check->setPointSize(11);
        line->addWidget(check, 0, Qt::AlignTop);
        auto* text = new HubLeadText(QString(), QString(), TavrinTextStyle::body, widget);
        line->addWidget(text, 1);
        stack->addLayout(line);
        // Stays empty for the other kinds. Their button is made all the same, so
        // refreshPermissions() can use each row's button without a null check.
        TavrinSecondaryButton::Action grant;
        if (kind == TavrinPermissionKind::notifications) {
            grant = [this] { permissions_.openNotificationPreferences(); };
        } else if (kind == TavrinPermissionKind::accessibility) {
            grant = [this] { permissions_.openAccessibilityPreferences(); };
        }
        // Reading the home folder needs no grant here, and automation is
        // never known missing: neither ever shows the button.
        auto* button = new TavrinSecondaryButton(qloc("onboarding.permissions.grant"), std::nullopt, false,
                                                 false, 28.0, grant, widget);
        stack->addWidget(button, 0, Qt::AlignLeft);
        rows->addWidget(widget);
        permissionRows_.push_back({widget, text, check, button});
    }
    // The rows were made without text, and changed() does not touch them, so they get their first
    // content here.
    refreshPermissions();
    return host;
}

// The list of connections is read once, while building. Afterwards only the status texts change,
// found again through the id kept in each row.
QWidget* HubModuleDetail::buildConnections() {
    auto* host = new QWidget;
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    const auto list = HubConnectionList::shown(module_);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 6);
    connectionsTitle_ =
        new PlainTextBlock(qloc("hub.section.connections"), TavrinTextStyle::calloutStrong, {}, host);
    header->addWidget(connectionsTitle_, 0, Qt::AlignBottom);
    header->addStretch(1);
    // With no connections the link is left out, and the sentence further down stands in for the
    // rows.
    if (!list.empty()) {
        // The click only sets the section in the shared window state; the pane itself does no
        // switching.
        allConnections_ = new TavrinTextButton(
            qloc("modules.detail.allConnections"), false,
            [this] { state_.section().set(TavrinWindowState::Section::connections); }, host);
        header->addWidget(allConnections_, 0, Qt::AlignBottom);
    }
    stack->addLayout(header);

    if (list.empty()) {
        noConnections_ =
            new PlainTextBlock(qloc("modules.detail.noConnections"), TavrinTextStyle::body, {}, host);
        stack->addWidget(noConnections_);
    }
    for (const auto id : list) {
        // A line goes above each row, the first included, which also sets the header apart: three
        // connections give three lines and none at the bottom.
        auto* divider = new Divider(host);
        dividers_.push_back(divider);
        stack->addWidget(divider);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 9, 0, 9);
        row->setSpacing(12);
        auto* title =
            new PlainTextBlock(qs(TavrinConnectionIDs::localizedTitle(id)), TavrinTextStyle::body, {}, host);
        row->addWidget(title, 1, Qt::AlignTop);
        auto* status = new PlainTextBlock(QString(), TavrinTextStyle::callout, {}, host);
        status->setLineLimit(1);
        // The status keeps the width of its own text, and the title, with all the stretch, gives
        // way when space is short.
        status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(status, 0, Qt::AlignTop);
        stack->addLayout(row);
        connectionRows_.push_back({id, title, status});
    }
    return host;
}

// Keeps the footer in step with the module: open and introduction buttons while it is on, an
// activate button with a note while it is off.
void HubModuleDetail::rebuildActions() {
    const bool active = registry_.isActive(module_);
    // While the state is the same the widgets are kept, so a layout change does not replace a
    // button that is focused or being pressed. Two layout changes on an active module leave open_
    // and intro_ the same objects; only the introduction hint is brought up to date.
    if (actionsForActive_ == active) {
        if (intro_ != nullptr) {
            introHint(intro_, registry_.needsIntro(module_), 0);
        }
        return;
    }
    actionsForActive_ = active;
    if (actions_ != nullptr) {
        // Hidden at once because deleteLater() leaves the widget alive until control returns to
        // the event loop, and both footers would show until then. It is not deleted directly
        // because this may run inside the activate button's own click, if the callback switches
        // the module on before returning.
        actions_->hide();
        actions_->deleteLater();
    }
    actions_ = new QWidget;
    actions_->setAttribute(Qt::WA_TranslucentBackground);
    // These pointed into the old footer. Each branch below sets only its own, so a null pointer
    // tells applyTheme() and the accessors which parts are absent.
    actionsRow_ = nullptr;
    open_ = nullptr;
    intro_ = nullptr;
    activateButton_ = nullptr;
    activateNote_ = nullptr;
    auto* layout = new QVBoxLayout(actions_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QString name = qs(TavrinModuleManifest::manifest(module_).localizedName());
    if (active) {
        open_ = new TavrinPrimaryButton(qs(loc("hub.home.openModule", name.toStdString())), std::nullopt,
                                        false, true, 38.0, [this] {
                                            // Straight to the section: the page keeps the tab it had.
                                            state_.section().set(TavrinWindowState::section(module_));
                                        });
        // The presenter is looked at on the click, not here; without one the button shows but the
        // click does nothing.
        intro_ = new TavrinSecondaryButton(qloc("hub.intro.again"), std::nullopt, false, true, 38.0, [this] {
            if (presenter_ != nullptr) {
                HubModuleDetailRules::replayIntro(module_, *presenter_);
            }
        });
        introHint(intro_, registry_.needsIntro(module_), 0);
        // Both buttons were made without a parent and are handed to this row, which belongs to the
        // footer.
        actionsRow_ =
            new HubFitRow({{open_, std::nullopt, true}, {intro_, std::nullopt, false}}, 8, actions_);
        layout->addWidget(actionsRow_);
    } else {
        // Hands the module to the owner's callback and changes nothing here. The footer turns over
        // only when the registry reports the module active.
        activateButton_ = new TavrinPrimaryButton(
            qs(loc("hub.gallery.activateModule", name.toStdString())), std::nullopt, false, true, 38.0,
            [this] {
                if (activate_) {
                    activate_(module_);
                }
            },
            actions_);
        layout->addWidget(activateButton_);
        // The colour is given at once because a footer made after construction does not pass
        // through applyTheme() until the next theme change.
        activateNote_ = new PlainTextBlock(qloc("modules.detail.activateNote"), TavrinTextStyle::callout,
                                           ViewEnvironment::theme(this).textTertiary(), actions_);
        activateNote_->setAlignment(Qt::AlignHCenter);
        layout->addWidget(activateNote_);
    }
    // The new footer had no parent until now; adding it to the layout makes it a child of the
    // host.
    actionsHost_->addWidget(actions_);
}

// MARK: - Refreshing

void HubModuleDetail::changed() {
    // Everything that depends on the registry is worked out again from its current state, so
    // repeated or overlapping notifications do no harm.
    const bool active = registry_.isActive(module_);
    icon_->setSelected(active);
    badge_->setText(qloc(active ? "hub.status.active" : "modules.status.offShort"));
    badge_->setKind(active ? TavrinBadge::Kind::success : TavrinBadge::Kind::neutral);
    places_->setText(qs(HubModuleDetailRules::places(module_, registry_, LocalizationManager::appLocale())));
    for (const auto& row : connectionRows_) {
        row.status->setText(qs(HubModuleDetailRules::connectionStatus(row.id, registry_)));
    }
    rebuildActions();
}

// Rewrites the texts, check marks and buttons of the existing rows; it never adds or removes one.
void HubModuleDetail::refreshPermissions() {
    const auto statuses =
        HubModuleDetailRules::permissions(module_, permissions_.isNotificationsGranted().get());
    // Bounded by the shorter of the two lists, so a difference in length leaves the extra entries
    // untouched instead of reading past the end.
    for (std::size_t i = 0; i < statuses.size() && i < permissionRows_.size(); ++i) {
        const auto& [kind, status] = statuses[i];
        auto& row = permissionRows_[i];
        row.text->setTexts(qs(HubGalleryText::permissionName(kind)) + QStringLiteral(". "), qs(status.text));
        // Check mark and button are decided separately: a missing check mark does not by itself
        // bring up the button.
        row.checkmark->setVisible(status.isGranted == true);
        row.grant->setVisible(status.offersGrant());
    }
}

// Colours the parts that store their colour. The null checks cover those that exist only for some
// modules, or only in one of the two footers.
void HubModuleDetail::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(theme.textPrimary());
    description_->setColor(theme.textSecondary());
    places_->setColor(theme.textPrimary());
    if (noPermissions_ != nullptr) {
        noPermissions_->setColor(theme.textPrimary());
    }
    for (auto& row : permissionRows_) {
        row.checkmark->setColor(toQColor(theme.success()));
    }
    connectionsTitle_->setColor(theme.textSecondary());
    if (noConnections_ != nullptr) {
        noConnections_->setColor(theme.textTertiary());
    }
    for (const auto& row : connectionRows_) {
        row.title->setColor(theme.textPrimary());
        row.status->setColor(theme.textTertiary());
    }
    if (activateNote_ != nullptr) {
        activateNote_->setColor(theme.textTertiary());
    }
    update();
}

// The first permission check waits until the pane is really shown, so one that is built but never
// displayed does not ask for it here. Later shows skip it.
void HubModuleDetail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        refresh();
    }
}

void HubModuleDetail::refresh() {
    // Counts the checks asked for, whether or not any of them changes a permission.
    ++refreshCount_;
    // What the check publishes comes back through the subscriptions.
    permissions_.checkPermissions();
}

// MARK: - Parts for tests

QString HubModuleDetail::nameText() const {
    return name_->text();
}

QString HubModuleDetail::descriptionText() const {
    return description_->text();
}

QString HubModuleDetail::placesText() const {
    return places_->text();
}

// Reports a hidden grant button as null. It asks isHidden() because isVisible() is also false when
// a parent is not showing, which would make each row look bare in a pane not yet on screen.
std::vector<HubModuleDetail::PermissionRowView> HubModuleDetail::permissionRows() const {
    std::vector<PermissionRowView> rows;
    for (const auto& row : permissionRows_) {
        rows.push_back(
            {row.text->text(), !row.checkmark->isHidden(), row.grant->isHidden() ? nullptr : row.grant});
    }
    return rows;
}

// The block exists only for a module whose manifest lists no permissions.
QString HubModuleDetail::noPermissionsText() const {
    return noPermissions_ != nullptr ? noPermissions_->text() : QString();
}

QAbstractButton* HubModuleDetail::allConnectionsButton() const {
    return allConnections_;
}

QString HubModuleDetail::noConnectionsText() const {
    return noConnections_ != nullptr ? noConnections_->text() : QString();
}

std::vector<std::pair<QString, QString>> HubModuleDetail::connectionRows() const {
    std::vector<std::pair<QString, QString>> rows;
    for (const auto& row : connectionRows_) {
        rows.emplace_back(row.title->text(), row.status->text());
    }
    return rows;
}

// Null while the module is off. The pointer must not be kept across a switch, since the footer
// that owns the button is then deleted.
QAbstractButton* HubModuleDetail::openButton() const {
    return open_;
}

QAbstractButton* HubModuleDetail::introButton() const {
    return intro_;
}

// The counterpart of openButton(): null while the module is on, and just as short-lived.
QAbstractButton* HubModuleDetail::activateButton() const {
    return activateButton_;
}

QString HubModuleDetail::activateNoteText() const {
    return activateNote_ != nullptr ? activateNote_->text() : QString();
}

#include "HubModuleDetail.moc"
