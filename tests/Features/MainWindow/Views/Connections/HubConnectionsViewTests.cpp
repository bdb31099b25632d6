/*
 * Builds the connections page and its sample previews over a stage with a fake clock and a fake
 * notice centre, drives them with synthetic clicks and keys, and checks what the widgets report
 * and, for the previews, the pixels they draw. A page test picks the modules of its stage, makes a
 * page from the stage's services and hands it to a host, which becomes its parent and shows it;
 * clicks then end in the registry or in the page's own filter and open row. The stage is declared
 * before the host, so the page is destroyed while the registry and clock it was built on still
 * exist. Fades run on the stage's manual loop and move when a test advances it.
 */
#include "Features/MainWindow/Views/Connections/HubConnectionsView.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Views/Connections/HubConnectionPreview.h"
#include "Features/MainWindow/Views/Connections/HubConnectionRow.h"
#include "Features/MainWindow/Views/Connections/HubConnectionsViewTestSupport.h"
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/ViewRendering.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;
using C = TavrinConnectionID;
using M = TavrinModuleID;

namespace {

// The width feeds the layout checks below: 856 less two margins of 28 leaves a list of 800, and
// 800 less two of 22 leaves rows of 756.
constexpr QSize pageSize{856, 900};

// Keeps the order of the rows, so comparing the result with a literal vector checks the order on
// the page as well as which rows show.
std::vector<C> connectionsOf(const std::vector<HubConnectionRow*>& rows) {
    std::vector<C> out;
    for (const auto* row : rows) {
        out.push_back(row->connection());
    }
    return out;
}

// Presses the middle of the widget, then runs the event queue so that work the click has posted is
// done before the caller's next check.
void click(QWidget* widget) {
    // A fatal assertion returns from this helper only: after a null widget the calling test is
    // marked failed but still runs on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QApplication::processEvents();
}

// An empty name from the save means that no picture was written, and that fails the test.
void save(QWidget& host, const QString& name) {
    EXPECT_FALSE(saveViewImage(renderWidget(host), QStringLiteral("HubConnectionsView"), name).isEmpty());
}

} // namespace

TEST(HubConnectionsView, AFreshPageListsAllWithTheResourceAlertOpen) {
    // The cleaner is both active and registered here, unlike in the default stage, so all six
    // connections count as available and none is dimmed.
    ConnectionsStage stage({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus},
                           HubRegistry::all());
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);

    EXPECT_EQ(page->header()->title(), QStringLiteral("Connections"));
    EXPECT_EQ(page->header()->countText(), QStringLiteral("4")) << "the four on by default";
    EXPECT_EQ(page->header()->summary(), QStringLiteral("of 6 available"));
    EXPECT_EQ(page->filter(), std::nullopt);
    EXPECT_TRUE(page->allChip()->isOn());
    EXPECT_EQ(page->allChip()->count(), 6);
    // A connection is counted under both modules it joins, so the chips add up to twice the list:
    // 5 + 2 + 2 + 3 = 12 for 6 connections. The disk suggestion is the one without the notch; it
    // counts for the monitor and the cleaner.
    const std::pair<M, int> chips[] = {{M::zodiz, 5}, {M::monitor, 2}, {M::cleaner, 2}, {M::focus, 3}};
    for (const auto& [module, count] : chips) {
        ASSERT_NE(page->chip(module), nullptr);
        EXPECT_EQ(page->chip(module)->count(), count) << rawValue(module);
        EXPECT_FALSE(page->chip(module)->isOn());
    }
    EXPECT_EQ(page->chipRow()->accessibleName(), QString::fromStdString(loc("connections.filter.label")));

    EXPECT_EQ(page->shownRows().size(), 6U);
    // Dividers stand between rows, not after the last one, so six rows have five.
    EXPECT_EQ(page->shownDividers(), 5);
    // The page's margins (28 each side), then the list's (22 each side).
    EXPECT_EQ(page->list()->width(), pageSize.width() - 2 * 28);
    for (const auto* row : page->shownRows()) {
        EXPECT_EQ(row->width(), page->list()->width() - 2 * 22) << rawValue(row->connection());
        EXPECT_EQ(row->x(), 22);
    }
    auto* alert = page->row(C::resourceAlert);
    EXPECT_TRUE(alert->isOpen());
    // Fatal, because the next line reads through the pointer: a closed row has no details widget
    // at all, rather than a hidden one.
    ASSERT_NE(alert->details(), nullptr);
    EXPECT_FALSE(alert->details()->isHidden());
    EXPECT_TRUE(alert->whenText().contains(
        QString::fromStdString(loc("connection.resourceAlert.when")).toHtmlEscaped()));
    EXPECT_FALSE(alert->showsOffLine()) << "live";
    EXPECT_EQ(alert->preview()->mockOpacity(), 1.0);
    EXPECT_EQ(alert->preview()->mock()->zodizWidth(), 316);
    EXPECT_EQ(alert->descriptionText(), QString::fromStdString(loc("connection.resourceAlert.desc")));
    EXPECT_EQ(alert->titleText(), QStringLiteral("Resource alerts"));
    EXPECT_EQ(alert->stateText(), QStringLiteral("On"));

    // Off by default: its switch and text say so, and its details the same.
    auto* music = page->row(C::breakMusic);
    // Break music is the switch that is off while its modules are present. Off alone does not dim
    // the row: its opacity stays 1.0, and the dimming is left to rows that lack a module.
    EXPECT_EQ(music->stateText(), QStringLiteral("Off"));
    EXPECT_FALSE(music->toggle()->isOn());
    EXPECT_EQ(music->opacity(), 1.0);
    save(*host, QStringLiteral("all-on-dark"));
}

// The cleaner is not built into this program: its rows are dimmed and say
// so, with no button that could not act.
TEST(HubConnectionsView, TheUnbuiltCleanerDimsItsRowsAndOffersNoButton) {
    // The notch is registered but not active, so it can be turned on from a row. The cleaner is
    // neither, so its two rows have no step to offer once the notch is there.
    ConnectionsStage stage({M::monitor, M::focus});
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize, TavrinTheme::light());

    // The notch is missing too: the button names it, never the cleaner.
    EXPECT_EQ(page->row(C::cleanupSummary)->activateTitle(), QStringLiteral("Turn on Notch"));
    EXPECT_TRUE(page->row(C::cleanupSummary)->unbuiltNote()->isHidden());
    // The summary lacks both the notch and the cleaner. This click supplies the first, which is
    // why the same row is checked again below with the unbuilt note in place of its button.
    click(page->row(C::cleanupSummary)->activateButton());
    EXPECT_TRUE(stage.hub.registry.isActive(M::zodiz));
    EXPECT_FALSE(stage.hub.registry.layout().record(M::cleaner).active);

    // Two of the six need the cleaner, which leaves 4 available. Break music is off by default, so
    // 3 of those 4 are counted as on.
    EXPECT_EQ(page->header()->summary(), QStringLiteral("of 4 available"));
    EXPECT_EQ(page->header()->countText(), QStringLiteral("3"));
    for (const auto connection : {C::cleanupSummary, C::diskLowSuggestion}) {
        auto* row = page->row(connection);
        EXPECT_DOUBLE_EQ(row->opacity(), 0.6) << rawValue(connection);
        EXPECT_TRUE(row->activateButton()->isHidden()) << rawValue(connection);
        EXPECT_EQ(row->activateTitle(), QString());
        // Asks whether the note would show if its row did, so the answer does not depend on the
        // state of the windows above it.
        EXPECT_TRUE(row->unbuiltNote()->isVisibleTo(row));
        EXPECT_EQ(row->unbuiltNote()->text().toStdString(), loc("connections.unbuilt"));
        EXPECT_FALSE(row->toggle()->isVisible());
    }
    // Break music belongs in this list although it is switched off: full opacity and no button
    // follow from having its modules, not from its switch.
    for (const auto connection : {C::resourceAlert, C::focusQuiet, C::celebration, C::breakMusic}) {
        EXPECT_EQ(page->row(connection)->opacity(), 1.0) << rawValue(connection);
        EXPECT_TRUE(page->row(connection)->activateButton()->isHidden());
        EXPECT_TRUE(page->row(connection)->unbuiltNote()->isHidden());
    }
    save(*host, QStringLiteral("cleaner-missing-light"));
    EXPECT_FALSE(stage.hub.registry.layout().record(M::cleaner).active) << "nothing recorded for it";
}

TEST(HubConnectionsView, ChipsFilterAndKeepTheOpenRow) {
    ConnectionsStage stage;
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);

    // The page starts with the resource alert open, and the alert is among the monitor's two
    // connections, so this first filter keeps the open row in view.
    click(page->chip(M::monitor));
    EXPECT_EQ(page->filter(), M::monitor);
    EXPECT_EQ(connectionsOf(page->shownRows()), (std::vector<C>{C::resourceAlert, C::diskLowSuggestion}));
    EXPECT_EQ(page->shownDividers(), 1);
    EXPECT_TRUE(page->chip(M::monitor)->isOn());
    EXPECT_FALSE(page->allChip()->isOn());
    // A second click on a chosen chip does not toggle it off, so a filter cannot be lost by a
    // double click.
    click(page->chip(M::monitor));
    EXPECT_EQ(page->filter(), M::monitor) << "only the all chip clears";

    click(page->chip(M::focus));
    EXPECT_EQ(connectionsOf(page->shownRows()),
              (std::vector<C>{C::focusQuiet, C::celebration, C::breakMusic}));
    EXPECT_EQ(page->shownDividers(), 2);
    // The open alert is not one of the focus rows. Filtering hides it without handing its open
    // state to a row that is shown.
    for (auto* row : page->shownRows()) {
        EXPECT_FALSE(row->isOpen()) << rawValue(row->connection());
    }
    // The page remembers the open connection apart from the rows on show; that is what lets the
    // alert come back open when the filter is cleared.
    EXPECT_EQ(page->opened(), C::resourceAlert);

    click(page->allChip());
    EXPECT_EQ(page->filter(), std::nullopt);
    EXPECT_EQ(page->shownRows().size(), 6U);
    EXPECT_TRUE(page->row(C::resourceAlert)->isOpen());
}

TEST(HubConnectionsView, OneRowOpensAtATime) {
    ConnectionsStage stage;
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);
    auto* alert = page->row(C::resourceAlert);
    auto* disk = page->row(C::diskLowSuggestion);

    EXPECT_EQ(alert->openButton()->accessibleDescription(), QStringLiteral("Open"));
    // Opening a second row closes the first through the page's single opened value, so no click on
    // the alert is needed.
    click(disk->openButton());
    EXPECT_EQ(page->opened(), C::diskLowSuggestion);
    EXPECT_TRUE(disk->isOpen());
    EXPECT_FALSE(alert->isOpen());
    // The details leave the row's accessor at once on closing, even while their fade is still
    // running, so code that holds a row must check for null after any click that may close it.
    EXPECT_EQ(alert->details(), nullptr);
    EXPECT_EQ(alert->openButton()->accessibleDescription(), QStringLiteral("Closed"));
    // The cleaner is missing, so the connection is not live.
    EXPECT_TRUE(disk->showsOffLine());
    EXPECT_DOUBLE_EQ(disk->preview()->mockOpacity(), 0.45);

    // Clicking the open row closes it and opens no other, so having no open row is a valid state
    // of the page.
    click(disk->openButton());
    EXPECT_EQ(page->opened(), std::nullopt);
    EXPECT_FALSE(disk->isOpen());
}

TEST(HubConnectionsView, SwitchesWriteThroughTheRegistryAndRedrawInPlace) {
    ConnectionsStage stage;
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);
    auto* music = page->row(C::breakMusic);
    // Building the page may have saved already, so the count is compared with this starting value
    // and not with zero.
    const int saves = stage.hub.store->saveCount();

    click(music->toggle());
    EXPECT_TRUE(stage.hub.registry.layout().isConnectionOn(C::breakMusic));
    // One click makes exactly one save; a switch that wrote its value back while redrawing would
    // raise this further.
    EXPECT_EQ(stage.hub.store->saveCount(), saves + 1);
    // Compares pointers: a page that rebuilt its rows on a registry change would leave the pointer
    // held above dangling, and would lose the focus and fade of the old row.
    EXPECT_EQ(page->row(C::breakMusic), music) << "the same row, changed in place";
    EXPECT_EQ(music->stateText(), QStringLiteral("On"));
    // The cleaner is unregistered in the default stage, so its summary is not counted and the page
    // starts at 3. Break music makes it 4, and switching the alert off below brings it back to 3.
    EXPECT_EQ(page->header()->countText(), QStringLiteral("4"));

    click(page->row(C::resourceAlert)->toggle());
    EXPECT_FALSE(stage.hub.registry.layout().isConnectionOn(C::resourceAlert));
    EXPECT_EQ(page->row(C::resourceAlert)->stateText(), QStringLiteral("Off"));
    EXPECT_TRUE(page->row(C::resourceAlert)->showsOffLine());
    EXPECT_DOUBLE_EQ(page->row(C::resourceAlert)->preview()->mockOpacity(), 0.45);
    EXPECT_EQ(page->header()->countText(), QStringLiteral("3"));

    // A switch moved elsewhere shows here too.
    stage.hub.registry.setConnection(C::resourceAlert, true);
    // No events are processed after the registry call, so the row must follow the change within
    // that call and not on a later turn of the loop.
    EXPECT_TRUE(page->row(C::resourceAlert)->toggle()->isOn());
    EXPECT_FALSE(page->row(C::resourceAlert)->showsOffLine());
}

TEST(HubConnectionsView, ActivationSwitchesTheModuleOnAndPresentsItsIntro) {
    // Without the notch no connection has both its modules: five of them need it, and the disk
    // suggestion needs the cleaner. So the header counts 0 although several switches are on by
    // default.
    ConnectionsStage stage({M::monitor, M::focus});
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);
    EXPECT_EQ(page->header()->countText(), QStringLiteral("0"));
    for (const auto connection : {C::resourceAlert, C::focusQuiet, C::celebration, C::breakMusic}) {
        EXPECT_EQ(page->row(connection)->activateTitle(), QStringLiteral("Turn on Notch"))
            << rawValue(connection);
    }

    // One row's button acts for the whole page, since it turns on a module and not a connection.
    // The other rows get their switches back without a click of their own.
    click(page->row(C::celebration)->activateButton());
    EXPECT_TRUE(stage.hub.registry.isActive(M::zodiz));
    EXPECT_EQ(stage.intro.currentModule(), M::zodiz);
    // Every row that lacked the notch follows.
    EXPECT_TRUE(page->row(C::resourceAlert)->activateButton()->isHidden());
    EXPECT_TRUE(page->row(C::resourceAlert)->toggle()->isVisible());
    EXPECT_EQ(page->row(C::resourceAlert)->opacity(), 1.0);
    // The alert, focus quiet and celebration were switched on all along and now count. Break music
    // has its modules too but stays off, so the total is 3 and not 4.
    EXPECT_EQ(page->header()->countText(), QStringLiteral("3"));
}

TEST(HubConnectionPreview, TakesNoFocusAndNoClick) {
    ConnectionsStage stage;
    auto* box = new QWidget;
    auto* before = new QPushButton(QStringLiteral("before"), box);
    // Created between the two buttons, so it also lies between them in the tab order, and a
    // preview that took focus would be met on the way from one to the other.
    auto* preview =
        new HubConnectionPreview(stage.zodizThemes, stage.notices, C::cleanupSummary, true, 336, box);
    auto* after = new QPushButton(QStringLiteral("after"), box);
    before->setGeometry(0, 0, 80, 20);
    preview->setGeometry(0, 30, 336, 66);
    after->setGeometry(0, 110, 80, 20);
    auto host = stage.host(box, {340, 140});
    host->activateWindow();

    auto* trash = preview->findChild<ZodizNoticeButton*>();
    ASSERT_NE(trash, nullptr) << "the cleanup sample offers the Trash";
    EXPECT_EQ(preview->accessibleName(), QStringLiteral("1.3 GB moved to the Trash"));

    // Tab walks past the preview; Space on whatever has focus opens nothing.
    before->setFocus();
    // Six steps are enough to go round the two buttons several times, so a preview that is reached
    // only after wrapping is caught too.
    for (int i = 0; i < 6; ++i) {
        // Without an active window the application may have no focus widget; the key then goes to
        // the host, so a null widget is never passed on.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : host.get(),
                        Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == nullptr || !preview->isAncestorOf(focused)) << "step " << i;
        // Sent straight to the button, whether or not it has the focus, so refusing focus is not
        // enough to pass: the key itself must do nothing.
        QTest::keyClick(trash, Qt::Key_Space);
    }
    // Clicks on the button's spot and straight at it reach nothing either.
    QTest::mouseClick(trash, Qt::LeftButton, {}, trash->rect().center());
    const QPoint spot = trash->mapTo(host.get(), trash->rect().center());
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, spot);
    trash->click();
    QApplication::processEvents();
    // The fake centre records the actions it is asked to perform, so one list covers the keys,
    // both mouse clicks and the direct call.
    EXPECT_TRUE(stage.notices.performed.empty());
}

TEST(HubConnectionPreview, DimsOnlyTheSampleAndSizesItToTheWidth) {
    ConnectionsStage stage;
    struct Case {
        C connection;
        double width;
        double mock;
    };
    // The alert's sample is 316 wide in a box of 336 and still 316 in one of 600, so spare width
    // does not stretch it. In a box of 200 the celebration shrinks to 180, 20 less than the box,
    // and break music to 164, 36 less.
    const Case cases[] = {{C::resourceAlert, 336, 316}, {C::breakMusic, 336, 300},
                          {C::resourceAlert, 600, 316}, {C::celebration, 200, 180},
                          {C::breakMusic, 200, 164},    {C::focusQuiet, 336, 150}};
    for (const auto& c : cases) {
        // Has no parent and is never shown: the sample's width and opacity are settled by the
        // constructor, with no layout pass.
        HubConnectionPreview preview(stage.zodizThemes, stage.notices, c.connection, false, c.width);
        EXPECT_EQ(preview.mock()->zodizWidth(), c.mock) << rawValue(c.connection) << " " << c.width;
        EXPECT_DOUBLE_EQ(preview.mockOpacity(), 0.45);
    }

    // The stage keeps its full colour while the sample is dimmed.
    auto* live = new HubConnectionPreview(stage.zodizThemes, stage.notices, C::resourceAlert, true, 336);
    auto hostLive = stage.host(live, {336, 66});
    auto* dim = new HubConnectionPreview(stage.zodizThemes, stage.notices, C::resourceAlert, false, 336);
    auto hostDim = stage.host(dim, {336, 66});
    const QImage a = renderWidget(*hostLive);
    const QImage b = renderWidget(*hostDim);
    // Four pixels from the left and halfway down the 66-high box lies the stage, not the sample.
    // The live and the dimmed picture must agree there within 2, while the whole frames must
    // differ.
    EXPECT_TRUE(colorsClose(colorAt(a, {4, 33}), colorAt(b, {4, 33}), 2)) << "the stage's edge";
    EXPECT_TRUE(framesDiffer(a, b, 8)) << "the sample is dimmed";
    saveViewImage(b, QStringLiteral("HubConnectionsView"), QStringLiteral("preview-off-dark"));

    // The pills draw their texts too.
    for (const auto connection : {C::focusQuiet, C::breakMusic}) {
        auto* pill = new HubConnectionPreview(stage.zodizThemes, stage.notices, connection, true, 336);
        auto host = stage.host(pill, {336, 52});
        const QImage picture = renderWidget(*host);
        // The notch's rectangle is in the sample's own coordinates; adding the sample's origin in
        // the host turns it into picture coordinates.
        const QRect notch = pill->mock()->notchRect().translated(pill->mock()->mapTo(host.get(), QPoint()));
        // Two pixels in from the notch's corner gives its ground colour. The loop below walks the
        // middle row and counts the pixels that stand out from it by more than 24, so text is
        // detected without knowing its colour.
        const QColor ground = colorAt(picture, notch.topLeft() + QPoint(2, 2));
        int inked = 0;
        for (int x = notch.left(); x < notch.right(); ++x) {
            inked += colorsClose(colorAt(picture, {x, notch.center().y()}), ground, 24) ? 0 : 1;
        }
        EXPECT_GT(inked, 10) << rawValue(connection);
        saveViewImage(picture, QStringLiteral("HubConnectionsView"),
                      QStringLiteral("preview-%1-dark").arg(QString::fromUtf8(rawValue(connection).data())));
    }
}

TEST(HubConnectionsView, DetailsFadeWithTheStandardMotionOrTheReducedOne) {
    for (const bool reduce : {false, true}) {
        // A new stage for each pass gives each motion setting its own clock and page, so no fade
        // is carried over from the pass before.
        ConnectionsStage stage;
        // Kept in a named local so that the setting holds to the end of the pass. It is declared
        // after the stage and so is released before the stage's own timing.
        const Installation reduces = ViewTiming::installReducesMotion([reduce] { return reduce; });
        auto* page = new HubConnectionsView(stage.services());
        auto host = stage.host(page, pageSize);
        auto* row = page->row(C::celebration);

        click(row->openButton());
        EXPECT_TRUE(row->isFading()) << reduce;
        // The clock has not moved since the click, so the fade is still near its start whatever
        // the real time taken.
        EXPECT_LT(row->detailsOpacity(), 0.5);
        // At 0.2 s the two settings part: the reduced ease of 0.15 s is over, the spring is not. A
        // step below 0.15 would find both still fading.
        stage.loop.advance(0.2);
        QApplication::processEvents();
        // The reduced ease lasts 0.15 s; the spring is still under way.
        EXPECT_EQ(row->isFading(), !reduce) << reduce;
        stage.loop.advance(2);
        QApplication::processEvents();
        EXPECT_FALSE(row->isFading());
        EXPECT_EQ(row->detailsOpacity(), 1.0);
        EXPECT_EQ(row->details()->graphicsEffect(), nullptr) << "at rest, drawn without an effect";

        click(row->openButton());
        // While closing, the row reports no details but is still fading; the two must not be taken
        // as one state.
        EXPECT_EQ(row->details(), nullptr);
        EXPECT_TRUE(row->isFading());
        stage.loop.advance(2);
        QApplication::processEvents();
        EXPECT_FALSE(row->isFading());
        EXPECT_EQ(row->detailsOpacity(), 0.0);
    }

    // A dimmed row opens at once: its dimming is the one effect it draws with.
    ConnectionsStage stage;
    auto* page = new HubConnectionsView(stage.services());
    auto host = stage.host(page, pageSize);
    // The cleaner is unregistered in this stage, so the summary's row is dimmed. It must skip the
    // fade, because a widget holds one graphics effect at a time.
    click(page->row(C::cleanupSummary)->openButton());
    EXPECT_FALSE(page->row(C::cleanupSummary)->isFading());
    EXPECT_NE(page->row(C::cleanupSummary)->details(), nullptr);
    // The alert's details, closed by the same click, fade out first.
    stage.loop.advance(2);
    QApplication::processEvents();
    save(*host, QStringLiteral("cleanup-open-dark"));
}
