/*
 * Drives the hub's home page as a real widget tree against fakes and checks what it shows, where
 * it sends the user and what it stores. One fixture owns the module registry, core, tile builders,
 * user defaults, clock and timers; a test fills in the registry, builders and first sample, then
 * calls `make`, and afterwards changes that state to see the open page react. Navigation shows up
 * in two places: `opened` collects the sections passed to the opener, while `state.section()`
 * holds the gallery when the page switches there itself. Several tests also save a rendered
 * picture of the page.
 */
#include "Features/MainWindow/Views/Home/HubHomeView.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/CaffeineHardwareService.h"
#include "Features/MainWindow/Models/HubHomeText.h"
#include "Features/MainWindow/Views/Home/HubAddModulesCard.h"
#include "Features/MainWindow/Views/Home/HubHomeHeader.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/FakePowerAssertions.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSuggestionBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using M = TavrinModuleID;
using Section = TavrinWindowState::Section;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// Fixed so that geometry can be checked in exact pixels: with 28 at each side the grid is 1000 -
// 56 = 944 wide.
constexpr QSize kPageSize{1000, 900};

// Both events go straight to `widget`, without Qt's search for the child under the pointer, so the
// given widget handles the click even where a child covers that point. The release reports no
// buttons held, because Qt describes the state after the event. Both are delivered before the
// function returns, so effects the widget applies directly can be checked at once.
void click(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The page draws no ground of its own: the window does, so the pictures show it over the window's colour.
QImage onWindow(const QImage& page, const TavrinTheme& theme) {
    // The fill has to come before the page is drawn: a new QImage holds uninitialised pixels, and
    // the page's transparent parts let whatever lies below show through.
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(toQColor(theme.window()));
    QPainter painter(&image);
    painter.drawImage(0, 0, page);
    return image;
}

std::string objectName(const QWidget* widget) {
    return widget->objectName().toStdString();
}

// The application's five registered modules (the cleaner is not, unless a
// test says so), a core with keep-awake and lock handlers, in-memory
// defaults and a boot-time timer the test moves.
class HubHomeViewTest : public ::testing::Test {
protected:
    // The handlers capture `this` and stay registered with `core`, a member of the same fixture,
    // so they cannot be left pointing at a finished test's counters. Lock requests are only
    // counted; keep-awake requests reach the real service, which runs on fake power assertions.
    HubHomeViewTest() {
        core.actions().registerHandler(TavrinAction::Kind::toggleCaffeine, TavrinParticipant::core(),
                                       [this](const TavrinAction&) { caffeine.toggleKeepAwake(); });
        core.actions().registerHandler(TavrinAction::Kind::lockMac, TavrinParticipant::core(),
                                       [this](const TavrinAction&) { ++locks; });
        // 2026-01-15 10:00 UTC.
        clock.setNow(789'127'200);
    }

    // Registering only makes a module known; none is switched on until `setActive`. All the
    // modules write to the one `journal`.
    void registerModules(bool withCleaner = false) {
        for (const M id : TavrinModuleIDs::allCases) {
            if (id != M::cleaner || withCleaner) {
                registry.registerModule(std::make_shared<tavrin::testing::RecordingModule>(id, journal));
            }
        }
    }

    // Sets the whole selection and does not add to it: each module missing from `on` is switched
    // off. A test that turned one on beforehand must therefore list it again here, as the first
    // test does with the cleaner.
    void setActive(std::initializer_list<M> on) {
        for (const M id : TavrinModuleIDs::allCases) {
            registry.setActive(id, std::find(on.begin(), on.end(), id) != on.end());
        }
    }

    // Starts from the placeholder so that only the two disk figures differ, then publishes them in
    // a single `set`, so a page already open never sees the new total paired with the old free
    // space. A total of 0 stands for no sample yet, whatever `available` says.
    void sample(double total, double available) {
        SystemMetricsData metrics = SystemMetricsData::placeholder();
        metrics.diskTotalGB = total;
        metrics.diskAvailableGB = available;
        monitor.monitor.metrics().set(metrics);
    }

    // Apart from the opener, these are pointers to things the fixture owns, so a page must be gone
    // before the fixture is. Pages held in a test's local variables meet that, as locals end
    // before the fixture is torn down.
    HubHomeView::Services services() {
        HubHomeView::Services s;
        s.tiles = &tiles;
        s.actions = &core.actions();
        s.context = &core.context();
        s.caffeine = &caffeine;
        s.defaults = environment.environment().userDefaults();
        s.clock = &clock;
        s.timers = &timers;
        s.opener = [this](Section section) { opened.push_back(section); };
        return s;
    }

    // Tiles that name their module and expose its context through two buttons.
    void registerTiles(std::initializer_list<M> ids) {
        for (const M id : ids) {
            // The builder runs later, when a page asks for the tile, so it keeps its own copy of
            // `id`; a reference to the loop variable would dangle by then. The click handlers
            // below copy `context` for the same reason: they fire long after the builder has
            // returned.
            tiles.registerTile(id, [id](const TavrinHubTileContext& context) {
                auto tile = std::make_unique<QWidget>();
                // Passing the length along means the raw value need not end in a null character.
                tile->setObjectName(QString::fromUtf8(rawValue(id).data(), rawValue(id).size()));
                auto* open = new QPushButton(QStringLiteral("open"), tile.get());
                open->setObjectName(QStringLiteral("open"));
                QObject::connect(open, &QPushButton::clicked, open, [context] { context.open(); });
                auto* notify = new QPushButton(QStringLiteral("notify"), tile.get());
                notify->setObjectName(QStringLiteral("notify"));
                // The tile has no layout, so without this move both buttons would lie on top of
                // each other at the origin.
                notify->move(0, 40);
                QObject::connect(notify, &QPushButton::clicked, notify,
                                 [context, id] { context.notify(std::string(rawValue(id)) + " done"); });
                return TavrinWidgetView::make(std::move(tile));
            });
        }
    }

    // Theme and window state are set before the page is shown, so its first painting already uses
    // them. The event pass at the end delivers what showing has queued, so callers can read
    // geometry and texts straight away.
    std::unique_ptr<HubHomeView> make(const TavrinTheme& theme = TavrinTheme::dark()) {
        auto page = std::make_unique<HubHomeView>(state, registry, monitor.monitor, services());
        ViewEnvironment::setTheme(page.get(), theme);
        ViewEnvironment::setIsWindow(page.get(), true);
        page->resize(kPageSize);
        page->show();
        QApplication::processEvents();
        return page;
    }

    // The module each slot shows ("" for a blank, "+" for the add-modules card).
    static std::vector<std::string> slotNames(const HubHomeView& page) {
        std::vector<std::string> names;
        for (QWidget* slot : page.slotWidgets()) {
            // The card is recognised by its type before names are looked at, so it gives "+"
            // whatever object name it carries.
            if (qobject_cast<HubAddModulesCard*>(slot) != nullptr) {
                names.emplace_back("+");
            } else if (objectName(slot) == "hubHomeBlank") {
                names.emplace_back("");
            } else {
                names.push_back(objectName(slot));
            }
        }
        return names;
    }

    // "(none)" tells a key that was never written from one that holds an empty list.
    std::string stored() {
        return environment.environment()
            .userDefaults()
            ->stringForKey(HubDismissedSuggestions::kDefaultsKey)
            .value_or("(none)");
    }

    // Declaration order matters from here down: members are built top to bottom and destroyed in
    // reverse. The application comes first because no widget may exist without one, `clock` refers
    // into `monitor`, and `caffeine`, `core` and `timing` take references to members above them.
    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::MonitorPageServices monitor;
    platform::testing::FakeClock& clock = monitor.clock;
    Installation timing = ViewTiming::install(monitor.loop, clock);
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TestEnvironment environment;
    platform::testing::FakePowerAssertions assertions;
    platform::testing::FakeScreenLock screenLock;
    platform::testing::FakePermissions permissions;
    CaffeineHardwareService caffeine{assertions, screenLock, permissions, monitor.loop, clock};
    tavrin::testing::Journal journal;
    // Both the stored layout and the one supplied by the function have no active module, so each
    // test starts with everything off.
    ModuleRegistry registry{
        std::make_shared<InMemoryModuleLayoutStore>(tavrin::testing::layoutWithActive({})),
        [] { return tavrin::testing::layoutWithActive({}); }};
    TavrinCore core{registry};
    TavrinHubTiles tiles;
    // Separate from `monitor.loop`: the page's notices run on this scheduler, so a test moves it
    // by hand to make them expire.
    platform::testing::FakeBootTimeScheduler timers;
    TavrinWindowState state;
    std::vector<Section> opened;
    int locks = 0;
};

} // namespace

TEST_F(HubHomeViewTest, FiveModulesOnShowTheirTilesAndTheCardInTheCleanersPlace) {
    registerModules();
    registry.setActive(M::cleaner, true); // recorded, but not registered: counts as off
    // The list is not in display order. The expected slots below show that the page arranges the
    // tiles itself, with the monitor second and the add-modules card last.
    setActive({M::zodiz, M::tray, M::clipboard, M::monitor, M::focus, M::cleaner});
    registerTiles({M::zodiz, M::tray, M::clipboard, M::monitor, M::focus});
    sample(500, 125);
    auto page = make();

    EXPECT_EQ(slotNames(*page),
              (std::vector<std::string>{"hubHomeTile-zodiz", "hubHomeTile-monitor", "hubHomeTile-clipboard",
                                        "hubHomeTile-tray", "hubHomeTile-focus", "+"}));
    EXPECT_EQ(page->active().size(), 5U);
    EXPECT_EQ(page->header()->statusText().toStdString(), "5 modules on \u00B7 125.0 GB free");
    EXPECT_EQ(page->header()->greetingText().toStdString(),
              HubHomeText::greeting(*HubHomeText::hour(clock.now())));
    EXPECT_NE(page->connectionsStrip(), nullptr) << "monitor and notch make a connection usable";
    EXPECT_EQ(page->suggestionBar(), nullptr) << "focus and clipboard on, plenty of disk";

    // Geometry at the grid's width: a 4 + 2 top row 272 high, then 3 + 3 rows.
    const int gridWidth = kPageSize.width() - 2 * 28;
    const auto slots = page->slotWidgets();
    EXPECT_EQ(slots[0]->geometry(), QRect(0, 0, qRound(HubHomeLayout::slotWidth(gridWidth, 4)), 272));
    EXPECT_EQ(slots[1]->height(), 272);
    // Rows are 12 apart: the second starts at 272 + 12 = 284 and the third at 284 + 236 + 12 =
    // 532. In the third row the card stands 12 to the right of the first three-column slot.
    EXPECT_EQ(slots[2]->geometry().topLeft(), QPoint(0, 284));
    EXPECT_EQ(slots[5]->geometry().topLeft(),
              QPoint(qRound(HubHomeLayout::slotWidth(gridWidth, 3) + 12), 532));
    EXPECT_EQ(slots[5]->height(), 236);

    auto* card = page->addModulesCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleText().toStdString(), "Add modules");
    EXPECT_EQ(card->detailText().toStdString(), "Switch on more modules in the gallery");
    click(card, QPoint(10, 10));
    EXPECT_EQ(state.section().get(), Section::gallery);
    // The card changes the window's section directly, so the opener must have heard nothing.
    EXPECT_TRUE(opened.empty());

    const QImage image = renderWidget(*page);
    saveViewImage(onWindow(image, TavrinTheme::dark()), QStringLiteral("HubHomeView-five"));
    // The card's dashed border in the theme's strong line colour along its top edge.
    const QPoint cardTop = card->mapTo(page.get(), QPoint(card->width() / 2, 0));
    bool dashSeen = false;
    // The middle of the edge may fall in a gap between two dashes, so nine neighbouring pixels are
    // tried and one match is enough. The wide tolerance allows for a line blended with what lies
    // behind it.
    for (int dx = 0; dx < 9 && !dashSeen; ++dx) {
        dashSeen = tavrin::testing::colorsClose(tavrin::testing::colorAt(image, cardTop + QPoint(dx, 0)),
                                                toQColor(TavrinTheme::dark().strongLine()), 40);
    }
    EXPECT_TRUE(dashSeen);
}

TEST_F(HubHomeViewTest, TileOpenButtonsAndNoticesGoThroughThePage) {
    registerModules();
    setActive({M::zodiz, M::tray, M::focus});
    registerTiles({M::tray, M::focus}); // the notch has no builder here
    // Both values are set to the opposite of what opening a tile should leave, so the checks below
    // prove that the page resets them and does not merely find them in their initial state.
    state.trayTab().set(TavrinWindowState::TrayTab::options);
    state.focusShowsOptions().set(true);
    auto page = make();

    auto* zodiz = page->findChild<QWidget*>(QStringLiteral("hubHomeTile-zodiz"));
    ASSERT_NE(zodiz, nullptr);
    EXPECT_TRUE(zodiz->findChildren<QWidget*>().isEmpty()) << "no builder: an empty place";

    auto* tray = page->findChild<QWidget*>(QStringLiteral("hubHomeTile-tray"));
    ASSERT_NE(tray, nullptr);
    tray->findChild<QPushButton*>(QStringLiteral("open"))->click();
    auto* focus = page->findChild<QWidget*>(QStringLiteral("hubHomeTile-focus"));
    focus->findChild<QPushButton*>(QStringLiteral("open"))->click();
    EXPECT_EQ(opened, (std::vector<Section>{Section::tray, Section::focus}));
    EXPECT_EQ(state.trayTab().get(), TavrinWindowState::TrayTab::files);
    EXPECT_FALSE(state.focusShowsOptions().get());

    tray->findChild<QPushButton*>(QStringLiteral("notify"))->click();
    ASSERT_NE(page->noticeView(), nullptr);
    // QRect's `bottom()` is top + height - 1, so adding 1 gives the real lower edge: 900 - 22 =
    // 878.
    EXPECT_EQ(page->noticeView()->geometry().bottom() + 1, kPageSize.height() - 22);
    // The second notice appears at 1.0 s. At 1.9 s it is 0.9 s old and still there; at 2.8 s it is
    // 1.8 s old and gone. A timer left from the first notice would have cleared the text too
    // early, so a new notice has to replace the pending timer as well as the text.
    timers.advance(1.0);
    focus->findChild<QPushButton*>(QStringLiteral("notify"))->click();
    EXPECT_EQ(page->noticeText(), "focus done");
    saveViewImage(onWindow(renderWidget(*page), TavrinTheme::dark()), QStringLiteral("HubHomeView-notice"));
    timers.advance(0.9);
    EXPECT_EQ(page->noticeText(), "focus done") << "the first notice's time changes nothing";
    timers.advance(0.9);
    EXPECT_EQ(page->noticeText(), std::nullopt);
    EXPECT_EQ(page->noticeView(), nullptr);

    // The page is destroyed while its notice is still waiting to expire. A timer that outlived it
    // would call into freed memory, so the count is checked first and time is then moved on to
    // show that nothing fires.
    page->showNotice("late");
    page.reset();
    EXPECT_EQ(timers.pendingCount(), 0U) << "the page's timer goes with it";
    timers.advance(5);
}

TEST_F(HubHomeViewTest, NothingOnOffersModulesOneSuggestionAtATime) {
    registerModules();
    // Disk figures are available here, yet the page reports none: free space counts only while the
    // monitor module is on.
    sample(500, 125);
    auto page = make(TavrinTheme::light());

    EXPECT_EQ(slotNames(*page), (std::vector<std::string>{"+", ""}));
    EXPECT_EQ(page->connectionsStrip(), nullptr);
    EXPECT_EQ(page->freeDiskGB(), std::nullopt) << "the monitor is off";
    EXPECT_EQ(page->header()->statusText().toStdString(), "0 modules on");
    ASSERT_NE(page->suggestionBar(), nullptr);
    EXPECT_EQ(page->suggestion()->id, "meetFocus");
    saveViewImage(onWindow(renderWidget(*page), TavrinTheme::light()), QStringLiteral("HubHomeView-empty"));

    page->suggestionBar()->actionButton()->click();
    EXPECT_EQ(state.section().get(), Section::gallery);
    EXPECT_EQ(page->suggestion()->id, "meetFocus") << "opening does not dismiss";

    // The bar is fetched from the page anew after each dismissal and no pointer is kept, because
    // dismissing can bring up another suggestion or leave no bar at all.
    page->suggestionBar()->dismissButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(stored(), "meetFocus");
    ASSERT_NE(page->suggestionBar(), nullptr);
    EXPECT_EQ(page->suggestion()->id, "meetClipboard");
    EXPECT_EQ(page->suggestionBar()->text().toStdString(), "Keep everything you copy within reach.");
    page->suggestionBar()->dismissButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(stored(), "meetFocus,meetClipboard");
    EXPECT_EQ(page->suggestionBar(), nullptr);

    // A new page reads what was dismissed.
    auto again = make();
    EXPECT_EQ(again->suggestionBar(), nullptr);
}

TEST_F(HubHomeViewTest, LowDiskOffersTheCleanerAndSamplesRedrawInPlace) {
    registerModules(/*withCleaner=*/true);
    setActive({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus});
    registerTiles({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus});
    // Must be written before `make`, since the page picks up earlier dismissals when it is
    // created. The empty entries between the commas have to be skipped, leaving just `meetFocus`.
    environment.environment().userDefaults()->set(HubDismissedSuggestions::kDefaultsKey, ",,meetFocus,");
    sample(0, 8);
    auto page = make();
    EXPECT_EQ(page->addModulesCard(), nullptr) << "all six on";
    EXPECT_EQ(page->suggestionBar(), nullptr) << "no sample yet: disk total 0";

    // Holding the widget pointers lets the later comparison prove that the very same tiles are in
    // place, not equal-looking new ones.
    const std::vector<QWidget*> before = page->slotWidgets();
    const int builds = page->gridBuilds();
    // 8 GB free of 500 brings up the disk suggestion, and 30 GB free of 500, further down, takes
    // it away again, both without reopening the page.
    sample(500, 8);
    ASSERT_NE(page->suggestionBar(), nullptr);
    EXPECT_EQ(page->suggestion()->id, "diskReview");
    EXPECT_EQ(page->header()->statusText().toStdString(), "6 modules on \u00B7 8.0 GB free");
    // Starts on the other tab so that the change to `clean` is visible. With the cleaner on, the
    // suggestion goes through the opener and not to the gallery.
    state.cleanerTab().set(TavrinWindowState::CleanerTab::map);
    page->suggestionBar()->actionButton()->click();
    EXPECT_EQ(opened, (std::vector<Section>{Section::cleaner}));
    EXPECT_EQ(state.cleanerTab().get(), TavrinWindowState::CleanerTab::clean);
    saveViewImage(onWindow(renderWidget(*page), TavrinTheme::dark()), QStringLiteral("HubHomeView-lowDisk"));

    sample(500, 30);
    EXPECT_EQ(page->suggestionBar(), nullptr);
    EXPECT_EQ(page->slotWidgets(), before) << "a sample never rebuilds the tiles";
    EXPECT_EQ(page->gridBuilds(), builds);

    // A change of modules rebuilds the grid exactly once. Focus being off would normally bring
    // `meetFocus` back, but it was dismissed, the clipboard is on and 30 GB is enough, so no
    // suggestion is left.
    registry.setActive(M::focus, false);
    EXPECT_EQ(page->gridBuilds(), builds + 1);
    EXPECT_EQ(page->header()->statusText().toStdString(), "5 modules on \u00B7 30.0 GB free");
    EXPECT_EQ(page->suggestion(), std::nullopt) << "meetFocus stays dismissed, read past stray commas";
}

TEST_F(HubHomeViewTest, HeaderKeepAwakeAndLock) {
    registerModules();
    setActive({M::tray});
    auto page = make();
    HubHomeHeader* header = page->header();
    EXPECT_FALSE(header->showsAwakeChip());
    EXPECT_FALSE(header->keepAwakeToggle()->isOn());
    EXPECT_EQ(header->statusText().toStdString(), "1 module on");

    // A click on the switch inside the box is a click on the box: one toggle.
    auto* toggle = header->keepAwakeToggle();
    // The switch's centre is converted to the box's coordinates because `click` expects a point
    // local to the widget that receives the event.
    const QPoint onToggle = toggle->mapTo(header->keepAwakeButton(), toggle->rect().center());
    click(header->keepAwakeButton(), onToggle);
    EXPECT_TRUE(caffeine.isKeepAwakeActive().get());
    EXPECT_TRUE(header->showsAwakeChip());
    EXPECT_TRUE(header->keepAwakeToggle()->isOn());
    EXPECT_EQ(header->awakeChip()->text().toStdString(), "Awake");
    EXPECT_EQ(header->keepAwakeSymbol()->color(), toQColor(TavrinTheme::dark().accentText()));
    // Qt keeps one accessibility interface per object and owns it, so the pointer is not deleted
    // here and can be asked again after the second click. Each `state()` call reads the current
    // state.
    auto* accessible = QAccessible::queryAccessibleInterface(header->keepAwakeButton());
    EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "On until you turn it off");
    EXPECT_TRUE(accessible->state().selected);
    saveViewImage(onWindow(renderWidget(*page), TavrinTheme::dark()), QStringLiteral("HubHomeView-awake"));

    click(header->keepAwakeButton(), QPoint(4, 4));
    EXPECT_FALSE(caffeine.isKeepAwakeActive().get());
    EXPECT_FALSE(header->showsAwakeChip());
    EXPECT_EQ(header->keepAwakeSymbol()->color(), toQColor(TavrinTheme::dark().textSecondary()));
    EXPECT_FALSE(accessible->state().selected);

    header->lockButton()->click();
    EXPECT_EQ(locks, 1) << "locking needs no permission here";
    EXPECT_EQ(header->lockButton()->toolTip().toStdString(), "Locks the screen right away");

    // The greeting follows the clock when the application comes back.
    const int hour = *HubHomeText::hour(clock.now());
    // Moving the clock alone does not touch the greeting; `refresh` makes the page read it again.
    // The modulo keeps the expected hour in range: a start at 20 would give 28, which becomes 4.
    clock.setNow(clock.now() + 8 * 3600);
    page->refresh();
    EXPECT_EQ(header->greetingText().toStdString(), HubHomeText::greeting((hour + 8) % 24));
}

TEST_F(HubHomeViewTest, TheApplicationsPageUsesTheSharedServices) {
    registerModules();
    setActive({M::tray});
    registerTiles({M::tray});
    // This constructor is given only the timers, so tiles, core and keep-awake service must be
    // installed as the shared ones before the page is built. Being declared after the array, the
    // page is also destroyed before the installations end.
    const Installation installed[] = {TavrinHubTiles::install(tiles), TavrinCore::install(core),
                                      CaffeineHardwareService::install(caffeine)};
    HubHomeView page(state, registry, monitor.monitor, timers);
    page.resize(kPageSize);
    // With a single module on, the card takes the first slot and the tile the second.
    EXPECT_EQ(slotNames(page), (std::vector<std::string>{"+", "hubHomeTile-tray"}));
    page.header()->lockButton()->click();
    EXPECT_EQ(locks, 1) << "through the shared core's actions";
    page.suggestionBar()->dismissButton()->click();
    EXPECT_EQ(stored(), "meetFocus") << "in the environment's user defaults";
}
