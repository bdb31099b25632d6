/*
 * Tests the detail pane by itself, without the list of the gallery around it. DetailStage builds
 * one pane for one module, and the activation callback it passes in records the request and
 * switches the module on in the registry. The tests then read the pane's badge, rows and buttons,
 * press those buttons, and look at the window state, the presenter or the fake permissions for the
 * effect. Registry and permission changes are made while the pane is showing, so they also check
 * that it follows them without being rebuilt.
 */
#include "Features/MainWindow/Views/Gallery/HubModuleDetail.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubGalleryText.h"
#include "Features/MainWindow/Views/Gallery/GalleryViewStage.h"
#include "Features/MainWindow/Views/Gallery/HubGalleryPieces.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

using namespace tavrin::testing;
using namespace galleryviewtest;

namespace {

using ID = TavrinModuleID;
using K = TavrinPermissionKind;

QString q(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// Gives an empty string for a null button, for a button of another class and for one without a
// title, so a comparison with a real caption fails instead of crashing.
QString captionOf(QAbstractButton* button) {
    auto* captioned = dynamic_cast<TavrinCaptionedButton*>(button);
    return captioned != nullptr ? captioned->title().value_or(QString()) : QString();
}

// Composes the whole line as the pane shows it: the permission's name, a full stop and a space,
// then the status text.
QString permissionLine(K kind, std::string_view statusKey) {
    return QString::fromStdString(HubGalleryText::permissionName(kind)) + QStringLiteral(". ") + q(statusKey);
}

// One pane in a window-sized host, over its own registry.
struct DetailStage {
    // The active, unseen and registered sets are separate: a module can be registered and off. To
    // show one that is not in the default registered set, pass a wider set as the last argument.
    DetailStage(ID module, const GalleryRegistry::Set& active, const GalleryRegistry::Set& unseen = {},
                int width = 520, const GalleryRegistry::Set& registered = GalleryRegistry::registeredToday())
        : modules(active, unseen, registered) {
        qtTestApp();
        host = std::make_unique<QWidget>();
        // As the window has it: the theme's palette, on its background.
        ViewEnvironment::setTheme(host.get(), TavrinTheme::dark(), TavrinAccentRole::brand);
        host->setAutoFillBackground(true);
        ViewEnvironment::setIsWindow(host.get(), true);
        host->resize(width, 560);
        pane = new HubModuleDetail(
            module, state, modules.registry, permissions,
            [this](ID id) {
                // Keeps each request in order, so a test can tell one press from two.
                activated.push_back(id);
                // The pane only asks for the activation. Without this call the registry would not
                // change and the pane would go on showing the module as off.
                modules.registry.setActive(id, true);
            },
            &presenter, host.get());
        pane->setGeometry(0, 0, width, 560);
        host->show();
        settle();
    }

    // Ends on an advance of the loop, so Qt events posted by the last round wait for the next
    // call.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            loop.advance(1);
        }
    }

    AppTexts texts{"en"};
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    GalleryRegistry modules;
    TavrinWindowState state;
    HubIntroPresenter presenter;
    FakePermissions permissions;
    std::vector<ID> activated;
    // Declared after everything the pane refers to, so the pane is destroyed first, while the
    // registry, presenter and permissions still exist.
    std::unique_ptr<QWidget> host;
    HubModuleDetail* pane = nullptr;
};

TEST(HubModuleDetailView, EachModuleShowsItsPermissionsAndConnections) {
    struct Case {
        ID module;
        std::vector<QString> permissions; // empty: the no-permissions text
        bool checkmark;
        bool grant;
        std::size_t connections;
    };
    // Serves as both the active and the registered set, so each of the six panes, the cleaner's
    // included, shows a module that is on.
    const GalleryRegistry::Set all = {ID::zodiz,   ID::tray,    ID::clipboard,
                                      ID::monitor, ID::cleaner, ID::focus};
    // The table below looks texts up before any stage exists, so it needs a fixture of its own.
    AppTexts texts{"en"};
    const Case cases[] = {
        {ID::zodiz, {permissionLine(K::automation, "modules.permission.automation")}, false, false, 5},
        {ID::tray, {}, false, false, 0},
        {ID::clipboard, {}, false, false, 0},
        {ID::monitor, {}, false, false, 2},
        // Linux has no gate for the home folder: granted, nothing to press.
        {ID::cleaner, {permissionLine(K::fullDiskAccess, "modules.permission.granted")}, true, false, 2},
        {ID::focus, {permissionLine(K::notifications, "modules.permission.notifications")}, false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.module)));
        DetailStage stage(c.module, all, {}, 520, all);
        const auto rows = stage.pane->permissionRows();
        // Has to stop the test when the sizes differ, since the first row is read by index below.
        ASSERT_EQ(rows.size(), c.permissions.size());
        if (c.permissions.empty()) {
            EXPECT_EQ(stage.pane->noPermissionsText(), q("modules.detail.noPermissions"));
        } else {
            EXPECT_EQ(rows[0].text, c.permissions[0]);
            EXPECT_EQ(rows[0].showsCheckmark, c.checkmark);
            // A grant button appears only where a press can lead somewhere: the notification row
            // has one, while the automation row is neither granted nor offers a button.
            EXPECT_EQ(rows[0].grantButton != nullptr, c.grant);
            if (c.grant) {
                EXPECT_EQ(rows[0].grantButton->height(), 28);
                EXPECT_EQ(captionOf(rows[0].grantButton), q("onboarding.permissions.grant"));
            }
        }
        EXPECT_EQ(stage.pane->connectionRows().size(), c.connections);
        // The button to all connections and the text for having none exclude each other; the count
        // decides which of them is there.
        EXPECT_EQ(stage.pane->allConnectionsButton() != nullptr, c.connections > 0);
        EXPECT_EQ(stage.pane->noConnectionsText(),
                  c.connections == 0 ? q("modules.detail.noConnections") : QString());
        EXPECT_EQ(stage.pane->badge()->text(), q("hub.status.active"));
        EXPECT_EQ(stage.pane->badge()->kind(), TavrinBadge::Kind::success);
        EXPECT_TRUE(stage.pane->iconTile()->isSelected());
        EXPECT_NE(stage.pane->openButton(), nullptr);
        EXPECT_EQ(stage.pane->activateButton(), nullptr);
    }
}

// Uses a module with three connections to the notch, two of them switched on at the start and one
// off, so both readings show up in a single list. The order of the rows is part of the comparison.
TEST(HubModuleDetailView, ConnectionsReadTheirSwitchOnlyWhileBothEndsAreOn) {
    DetailStage stage(ID::focus, {ID::focus, ID::zodiz});
    const std::vector<std::pair<QString, QString>> on = {
        {QString::fromStdString(TavrinConnectionIDs::localizedTitle(TavrinConnectionID::focusQuiet)),
         q("modules.connection.on")},
        {QString::fromStdString(TavrinConnectionIDs::localizedTitle(TavrinConnectionID::celebration)),
         q("modules.connection.on")},
        {QString::fromStdString(TavrinConnectionIDs::localizedTitle(TavrinConnectionID::breakMusic)),
         q("modules.connection.off")},
    };
    EXPECT_EQ(stage.pane->connectionRows(), on);

    // Redrawn in place as the layout changes.
    stage.modules.registry.setConnection(TavrinConnectionID::breakMusic, true);
    // Read without settling first, so the rows must be right as soon as the registry call returns.
    EXPECT_EQ(stage.pane->connectionRows()[2].second, q("modules.connection.on"));
    // With the notch off, all three rows read as unavailable, even the one just switched on: a
    // missing end outranks the switch.
    stage.modules.registry.setActive(ID::zodiz, false);
    for (const auto& [title, status] : stage.pane->connectionRows()) {
        EXPECT_EQ(status, q("modules.connection.unavailable")) << title.toStdString();
    }
}

// Follows one pane from off to on. The reference taken at the start stays in use after the press,
// so the pane has to swap its badge and buttons in place and not be replaced.
TEST(HubModuleDetailView, AnOffModuleOffersActivationAndThenItsPage) {
    DetailStage stage(ID::focus, {ID::zodiz}, {ID::focus});
    auto& pane = *stage.pane;
    EXPECT_EQ(pane.badge()->text(), q("modules.status.offShort"));
    EXPECT_EQ(pane.badge()->kind(), TavrinBadge::Kind::neutral);
    EXPECT_FALSE(pane.iconTile()->isSelected());
    EXPECT_EQ(pane.openButton(), nullptr);
    // While the module is off, the activate button takes the place of the open button; the two are
    // not offered together.
    ASSERT_NE(pane.activateButton(), nullptr);
    EXPECT_EQ(captionOf(pane.activateButton()),
              QString::fromStdString(loc("hub.gallery.activateModule", std::string("Focus"))));
    EXPECT_EQ(pane.activateNoteText(), q("modules.detail.activateNote"));
    saveViewImage(renderWidget(*stage.host), QStringLiteral("HubGalleryView"), QStringLiteral("detail-off"),
                  QStringLiteral("dark"));

    pane.activateButton()->click();
    stage.settle();
    // Comparing the whole list shows that a press asks exactly once, and for the pane's own
    // module.
    EXPECT_EQ(stage.activated, std::vector<ID>{ID::focus});
    EXPECT_EQ(pane.badge()->text(), q("hub.status.active"));
    ASSERT_NE(pane.openButton(), nullptr);
    EXPECT_EQ(captionOf(pane.openButton()),
              QString::fromStdString(loc("hub.home.openModule", std::string("Focus"))));
    ASSERT_NE(pane.introButton(), nullptr);
    EXPECT_EQ(captionOf(pane.introButton()), q("hub.intro.again"));
}

TEST(HubModuleDetailView, TheButtonsLeadToThePageTheConnectionsAndTheIntroduction) {
    DetailStage stage(ID::focus, {ID::focus, ID::zodiz});
    auto& pane = *stage.pane;
    // Set away from its starting value beforehand; otherwise the check below could not tell a tab
    // that was kept from one that was reset.
    stage.state.focusShowsOptions().set(true);

    pane.openButton()->click();
    EXPECT_EQ(stage.state.section().get(), TavrinWindowState::Section::focus);
    EXPECT_TRUE(stage.state.focusShowsOptions().get()) << "the page keeps the tab it had";

    pane.allConnectionsButton()->click();
    EXPECT_EQ(stage.state.section().get(), TavrinWindowState::Section::connections);

    // Leaves a later step behind, as if an introduction had been started part of the way in. The
    // button must begin again at 0 and not pick up this 2.
    stage.presenter.setStartStep(2);
    pane.introButton()->click();
    EXPECT_EQ(stage.presenter.currentModule(), ID::focus);
    EXPECT_EQ(stage.presenter.startStep(), 0);
}

TEST(HubModuleDetailView, NotificationsFollowThePermissionManagerLive) {
    DetailStage stage(ID::focus, {ID::focus});
    auto& pane = *stage.pane;
    // Showing the first window may also make the application active, which
    // checks once more; either way the pane has checked by now.
    const int checksAtFirstShow = stage.permissions.checks;
    EXPECT_GE(checksAtFirstShow, 1);

    pane.permissionRows()[0].grantButton->click();
    EXPECT_EQ(stage.permissions.notificationsOpened, 1);

    // Back from the desktop's settings: checked again, and the row turns.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Going inactive must not trigger a check; only the return does, which adds exactly one to the
    // baseline.
    EXPECT_EQ(stage.permissions.checks, checksAtFirstShow);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(stage.permissions.checks, checksAtFirstShow + 1);
    // The fake's check only counts and never changes the value, so the grant is published by hand,
    // as if it had been given in the settings.
    stage.permissions.notifications.set(true);
    stage.settle();
    // Fetched again after the change, because rows read earlier describe the old state and may
    // hold a button that is gone.
    const auto rows = pane.permissionRows();
    EXPECT_EQ(rows[0].text, permissionLine(K::notifications, "modules.permission.granted"));
    EXPECT_TRUE(rows[0].showsCheckmark);
    EXPECT_EQ(rows[0].grantButton, nullptr);
}

// The boxes must be at least 170 and 210 wide side by side, together 380. That fits in 520 with
// 140 to spare for margins and the gap, but not in 320, where they have to stack.
TEST(HubModuleDetailView, BoxesAndButtonsSitSideBySideOnlyWhenTheyFit) {
    for (const int width : {520, 320}) {
        SCOPED_TRACE(width);
        DetailStage stage(ID::monitor, {ID::zodiz, ID::monitor}, {}, width);
        const bool wide = width == 520;
        saveViewImage(renderWidget(*stage.host), QStringLiteral("HubGalleryView"),
                      wide ? QStringLiteral("detail-wide") : QStringLiteral("detail-narrow"),
                      QStringLiteral("dark"));
        auto* boxes = stage.pane->boxesRow();
        auto* actions = stage.pane->actionsRow();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(boxes->isSideBySide(), wide);
        EXPECT_EQ(actions->isSideBySide(), wide);
        // Looks at direct children only, so a box nested deeper would not shift the indexes. Qt
        // lists children in the order they were added, which puts the box for places first.
        auto* places = boxes->findChildren<HubDetailBox*>(QString(), Qt::FindDirectChildrenOnly)[0];
        auto* needs = boxes->findChildren<HubDetailBox*>(QString(), Qt::FindDirectChildrenOnly)[1];
        if (wide) {
            EXPECT_EQ(places->geometry().top(), needs->geometry().top());
            // Side by side the boxes share one height, whichever of them has more to show.
            EXPECT_EQ(places->height(), needs->height());
            EXPECT_GE(places->width(), 170);
            EXPECT_GE(needs->width(), 210);
            EXPECT_EQ(stage.pane->openButton()->y(), stage.pane->introButton()->y());
            EXPECT_GT(stage.pane->openButton()->width(), stage.pane->introButton()->width());
        } else {
            // QRect's bottom() is the last row inside: a box at top 0 with height 100 has bottom
            // 99. Being greater than it therefore means starting below the box without overlap.
            EXPECT_GT(needs->geometry().top(), places->geometry().bottom());
            EXPECT_GT(stage.pane->introButton()->y(), stage.pane->openButton()->y());
        }
        // Checked at both widths, as stacking may change a button's place but not its height.
        EXPECT_EQ(stage.pane->openButton()->height(), 38);
        // The hub, the notch, the menu bar: one phrase.
        EXPECT_TRUE(stage.pane->placesText().contains(QStringLiteral(", and ")))
            << stage.pane->placesText().toStdString();
    }
}

} // namespace
