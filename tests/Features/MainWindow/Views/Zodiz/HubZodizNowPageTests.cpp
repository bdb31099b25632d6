/*
 * Builds the notch page of the main window over fake services and checks what it shows, how it
 * lays itself out and what its controls write. The fixture creates the services first, then the
 * page as a child of a plain window, and its helpers read page order and facts back from the live
 * rows and cards. Tests push a change into the settings, registry, audio or context, or send
 * mouse, key and accessibility input, then compare widgets with stored state. Many checks follow a
 * change directly, so the cards have to update during the call that changed the data. Geometry is
 * read after showing the window and turning the event loop.
 */
#include "Features/MainWindow/Views/Zodiz/HubZodizNowPage.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinContext.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPageRow.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPagesCard.h"
#include "Features/MainWindow/Views/Zodiz/HubZodizPreviewCard.h"
#include "Features/Zodiz/Hub/Views/ZodizNowPlayingHero.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinZodizPreview.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"
#include "Support/ZodizServiceFakes.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavrin::testing;
using M = TavrinModuleID;
using P = ZodizPage;
using Keys = std::vector<std::string>;

// The application comes before any widget of the fixture.
struct WithQtApp {
    // Base classes are constructed before data members, so the application exists by the time the
    // fixture's QWidget member is built. As a member declared after that widget, this would come
    // too late.
    WithQtApp() { qtTestApp(); }
};

// Overwrites the record of every module ID with the same values, so the starting state does not
// depend on what the base layout holds for a module. The cleaner gets a record too, although the
// fixture does not register it.
TavrinModuleLayout shippedLayout() {
    TavrinModuleLayout layout = layoutWithActive({});
    for (const auto id : TavrinModuleIDs::allCases) {
        layout.setRecord(ModuleStateRecord(true, false), id);
    }
    return layout;
}

// The page over fake services: every module on in the layout, all but the
// cleaner registered (as the application ships today), English texts.
class HubZodizNowPageTest : public ::testing::Test, private WithQtApp {
protected:
    // Wires the services together before the page exists, since the page takes references to them
    // and reads the theme through its parent window.
    HubZodizNowPageTest()
        : registry(std::make_shared<InMemoryModuleLayoutStore>(shippedLayout()),
                   [] { return shippedLayout(); }),
          resolver(settings, appearance, loop) {
        // The cleaner is left out on purpose: its layout record is on, yet with no registered
        // module its page belongs among the off rows. Registering it here would change the counts
        // and orders expected throughout the tests.
        for (const auto id : {M::zodiz, M::tray, M::clipboard, M::monitor, M::focus}) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
        // The resolver is connected to the music publishers and the loop drained before the page
        // is built, so the page starts from a settled notch theme.
        resolver.observeMusic(audio.artworkColors(), hasTrack);
        loop.runPending();
        // At 1080 the content is 1080 - 48 = 1032 wide, above the 740 limit, so tests that do not
        // resize the page get two columns.
        window.resize(1080, 680);
        // Set on the window rather than on the page: widgets below look the theme up through their
        // ancestors, so one call reaches the whole tree.
        ViewEnvironment::setTheme(&window, TavrinTheme::builtIn(TavrinAppearance::dark));
        ViewEnvironment::setIsWindow(&window, true);
        page = new HubZodizNowPage(state, resolver, {audio, context, registry, settings, intro}, &window);
        page->resize(window.size());
    }

    HubZodizPagesCard& pages() const { return *page->pagesCard(); }
    HubZodizPreviewCard& preview() const { return *page->previewCard(); }

    // Reads the rows in the card, not the settings, so it reports what the user would see. Pages
    // hidden by their switch are still included, because hiding does not take a row out of the
    // list.
    std::vector<P> shownOrder() const {
        std::vector<P> order;
        for (auto* row : pages().movableRows()) {
            order.push_back(row->page());
        }
        return order;
    }
    // Pages whose module is switched off or not registered, in the order the card lists them.
    std::vector<P> offOrder() const {
        std::vector<P> order;
        for (auto* row : pages().offRows()) {
            order.push_back(row->page());
        }
        return order;
    }
    QString fact(HubZodizPreviewCard::Fact which) const { return preview().factValue(which)->text(); }
    // Keeps a picture of the page for viewing. The test fails if nothing was saved, but the image
    // is not compared with a reference.
    void save(const QString& name) {
        // Nested layouts settle over two turns of the loop.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(saveViewImage(renderWidget(*page), QStringLiteral("HubZodizNowPage"), name).isEmpty());
    }

    // Declaration order matters from here on. The loop takes the clock's address, and the timing
    // installation uses both, so each must be built before the next and outlive it.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    AppTexts texts;
    InMemorySettings settings;
    platform::testing::FakeSystemAppearance appearance;
    FakeAudioMediaService audio;
    platform::Published<bool> hasTrack{false};
    TavrinContext context;
    ModuleRegistry registry;
    TavrinThemeResolver resolver;
    TavrinWindowState state;
    // Shared with the page, which publishes here the module to introduce. Empty means that no
    // introduction is on screen.
    platform::Published<std::optional<M>> intro{std::nullopt};
    // Declared after the services, so it is destroyed before them. It deletes its child page while
    // everything the page refers to is still alive.
    QWidget window;
    // Owned by the window through Qt's parent link, so the fixture does not delete it.
    HubZodizNowPage* page = nullptr;
};

// --- columns

TEST_F(HubZodizNowPageTest, ColumnsSitSideBySideFromAContentWidthOf740) {
    struct Case {
        const char* name;
        int width;
        bool twoColumns;
    };
    // The side margins take 24 each, so the widths sit on both sides of the limit: 787 - 48 = 739
    // gives one column, 788 - 48 = 740 gives two.
    const Case cases[] = {{"one-column", 787, false}, {"two-columns", 788, true}, {"wide", 1248, true}};
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->resize(c.width, 680);
        QApplication::processEvents();
        // Forces the content's layout to assign geometry now. Without it the rectangles read below
        // could still be those of the previous width.
        page->scrollArea()->widget()->layout()->activate();
        const QRect main = page->mainColumn()->geometry();
        const QRect side = page->sideColumn()->geometry();
        EXPECT_EQ(page->hasTwoColumns(), c.twoColumns);
        EXPECT_EQ(main.left(), 24);
        if (c.twoColumns) {
            EXPECT_EQ(side.width(), 330);
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1. At 788 the
            // main column is 788 - 48 - 16 - 330 = 394 wide and spans 24 to 417, the side column
            // starts at 434, and 434 - 417 - 1 = 16.
            EXPECT_EQ(side.left() - main.right() - 1, 16);
            EXPECT_EQ(main.width(), c.width - 48 - 16 - 330);
            EXPECT_EQ(main.top(), side.top());
        } else {
            // The hero and the pages card above the preview, as wide as the content.
            EXPECT_EQ(side.top() - main.bottom() - 1, 16);
            EXPECT_EQ(side.width(), c.width - 48);
            EXPECT_EQ(main.width(), c.width - 48);
        }
        EXPECT_EQ(main.top(), 22);
        save(QString::fromLatin1(c.name));
    }
    // Changes the theme on the window of a page already built, so the picture also shows whether
    // the existing widgets take up the new colours.
    ViewEnvironment::setTheme(&window, TavrinTheme::builtIn(TavrinAppearance::light));
    page->resize(1080, 680);
    save(QStringLiteral("two-columns-light"));
}

TEST_F(HubZodizNowPageTest, TheWashTakesTheNotchAccentWhileTheCardsKeepTheWindows) {
    const TavrinTheme windowTheme = TavrinTheme::builtIn(TavrinAppearance::dark);
    const ArtworkColors cover{{0.1, 0.8, 0.3, 1}, {0.05, 0.4, 0.9, 1}};
    audio.artworkColors().set(cover);
    hasTrack.set(true);
    // The resolver works through the manual loop, so the new cover and track reach its theme when
    // the pending work is run. Reading the theme before this could give the old accent.
    loop.runPending();
    const TavrinTheme& zodiz = resolver.zodizTheme();
    // Guards the checks below: if the cover happened to give the window's own accent, they could
    // not tell the two themes apart.
    ASSERT_NE(zodiz.accentVivid, windowTheme.accentVivid);
    EXPECT_EQ(ViewEnvironment::theme(page->wash()).accentVivid, zodiz.accentVivid);
    // Compares the whole theme, which shows that the accent pair is the one thing replaced and
    // that the rest still comes from the window.
    EXPECT_EQ(ViewEnvironment::theme(page->wash()),
              windowTheme.withAccent(zodiz.accentVivid, zodiz.accentVividEnd));
    EXPECT_EQ(ViewEnvironment::theme(page->pagesCard()).accentVivid, windowTheme.accentVivid);
    EXPECT_EQ(page->wash()->height(), 380);

    // The wash stays at the top while the content scrolls.
    page->resize(787, 300);
    window.show();
    QApplication::processEvents();
    page->scrollArea()->verticalScrollBar()->setValue(200);
    // Proves that the content really scrolled. A scroll bar clamps to its range, so with content
    // too short to scroll the value would stay 0 and the next check would mean nothing.
    EXPECT_GT(page->scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(page->wash()->geometry().top(), 0);
}

// --- preview card

TEST_F(HubZodizNowPageTest, PreviewFactsFollowTheSettingsAndTheLayoutInPlace) {
    EXPECT_EQ(preview().factTitle(HubZodizPreviewCard::pages)->text(), QStringLiteral("Pages"));
    // Kept to the end of the test, where the same pointer must come back after all the updates.
    PlainTextBlock* pagesValue = preview().factValue(HubZodizPreviewCard::pages);
    struct Case {
        const char* name;
        double width;
        std::string textSize;
        std::string colors;
        std::string widthName;
        std::string textSizeName;
        std::string colorsName;
    };
    // Exact widths have names: 460, 540 and 620 read as Compact, Medium and Wide, while other
    // values such as 500 and 520 read as Custom. A text size that is not known, such as "huge",
    // falls back to Normal.
    const Case cases[] = {
        {"defaults", 520, "normal", "artwork", "Custom", "Normal", "From the cover"},
        {"medium, large, mono", 540, "large", "mono", "Medium", "Large", "Monochrome"},
        {"compact, unknown size, accent", 460, "huge", "accent", "Compact", "Normal", "Accent color"},
        {"wide, empty colours", 620, "compact", "", "Wide", "Compact", "From the cover"},
        {"custom", 500, "normal", "artwork", "Custom", "Normal", "From the cover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No events are processed between the edit and the checks, so the card has to refresh its
        // facts during the edit itself.
        settings.edit([&](TavrinSettings& s) {
            s.expandedWidth = c.width;
            s.zodizTextSize = c.textSize;
            s.playerColorMode = c.colors;
        });
        EXPECT_EQ(fact(HubZodizPreviewCard::width).toStdString(), c.widthName);
        EXPECT_EQ(fact(HubZodizPreviewCard::textSize).toStdString(), c.textSizeName);
        EXPECT_EQ(fact(HubZodizPreviewCard::playerColors).toStdString(), c.colorsName);
    }
    // The cleaner is not registered: five pages show.
    EXPECT_EQ(fact(HubZodizPreviewCard::pages), QStringLiteral("5"));
    EXPECT_TRUE(preview().noPagesNote()->isHidden());

    // Switching one of the five shown modules off leaves 4. When the loop below switches off the
    // other four, the fact reads "None" rather than 0 and the warning appears.
    registry.setActive(M::focus, false);
    EXPECT_EQ(fact(HubZodizPreviewCard::pages), QStringLiteral("4"));
    for (const auto id : {M::zodiz, M::tray, M::clipboard, M::monitor}) {
        registry.setActive(id, false);
    }
    EXPECT_EQ(fact(HubZodizPreviewCard::pages), QStringLiteral("None"));
    EXPECT_FALSE(preview().noPagesNote()->isHidden());
    // Each fact and the warning are read as one element.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(preview().factValue(HubZodizPreviewCard::pages)->parentWidget())
            ->text(QAccessible::Name),
        QStringLiteral("Pages: None"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(preview().noPagesNote())
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("The notch has no page to show")));
    save(QStringLiteral("no-pages"));

    // A single page is enough to bring the number back and hide the warning.
    registry.setActive(M::monitor, true);
    EXPECT_EQ(fact(HubZodizPreviewCard::pages), QStringLiteral("1"));
    EXPECT_TRUE(preview().noPagesNote()->isHidden());
    // Updated in place, never rebuilt.
    EXPECT_EQ(preview().factValue(HubZodizPreviewCard::pages), pagesValue);
}

TEST_F(HubZodizNowPageTest, TheMiniatureShowsTheFocusClockFirstThenTheTrackElseIdle) {
    EXPECT_EQ(preview().preview()->state().kind, TavrinZodizPreview::Kind::idle);
    TrackInfo track;
    track.title = "Song";
    audio.play(track, true);
    EXPECT_EQ(preview().preview()->state().kind, TavrinZodizPreview::Kind::music);
    EXPECT_TRUE(preview().preview()->state().isPlaying);
    // The track is still playing at this point, so the change of kind shows that the focus clock
    // takes precedence over music.
    context.focusClock.set(TavrinFocusClock{0.25, "18:45", false, false});
    EXPECT_EQ(preview().preview()->state().kind, TavrinZodizPreview::Kind::focus);
    EXPECT_EQ(preview().preview()->state().time, QStringLiteral("18:45"));
    // Both sources have to go before the miniature is idle again: with the clock cleared, a
    // current track would still be shown.
    context.focusClock.set(std::nullopt);
    audio.play(std::nullopt);
    EXPECT_EQ(preview().preview()->state().kind, TavrinZodizPreview::Kind::idle);
    EXPECT_EQ(preview().preview()->label(), QStringLiteral("Notch preview"));

    // The miniature hangs centred from the top of a plate as wide as the card.
    window.show();
    QApplication::processEvents();
    const QWidget* stage = preview().stage();
    EXPECT_EQ(stage->height(), 32);
    EXPECT_EQ(stage->width(), preview().eyebrow()->parentWidget()->width());
    // The position is relative to the stage, so 0 means that the miniature touches the plate's top
    // edge.
    EXPECT_EQ(preview().preview()->y(), 0);
    // One pixel of tolerance covers integer rounding, both in QRect::center() and in the halved
    // width.
    EXPECT_NEAR(preview().preview()->geometry().center().x(), stage->width() / 2, 1);
}

TEST_F(HubZodizNowPageTest, TheChangeButtonOpensTheAppearanceTabAndNothingElse) {
    // A copy of all settings taken before the click, so that a write to any field shows up in the
    // comparison at the end.
    const TavrinSettings before = settings.settings();
    // Placed on the notch section first, so the check after the click can show that the button
    // changes the tab and leaves the section alone.
    state.section().set(TavrinWindowState::Section::zodiz);
    window.show();
    QTest::mouseClick(preview().changeButton(), Qt::LeftButton, {},
                      preview().changeButton()->rect().center());
    EXPECT_EQ(state.zodizTab().get(), TavrinWindowState::ZodizTab::appearance);
    EXPECT_EQ(state.section().get(), TavrinWindowState::Section::zodiz);
    EXPECT_EQ(settings.settings(), before);
}

// --- pages card

TEST_F(HubZodizNowPageTest, ListsTheEditablePagesInStoredOrderAndTheOffOnesApart) {
    EXPECT_EQ(pages().title()->text(), QStringLiteral("Notch pages"));
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::music, P::fileShelf, P::text, P::systemMonitor, P::pomodoro}));
    // The cleaner is not registered: its off row, still with its button.
    EXPECT_EQ(offOrder(), std::vector<P>{P::cleaner});
    // Each shown page takes a slot of 44, so five make 220. The cleaner's off row lies outside
    // this list and adds nothing.
    EXPECT_EQ(pages().list()->height(), 5 * 44);
    EXPECT_NE(pages().row(P::cleaner)->activateButton(), nullptr);
    EXPECT_EQ(pages().row(P::cleaner)->accessibleTitle(), QStringLiteral("Cleaner, Its module is off"));

    // The stored names are spelled differently from the keys the page writes itself, yet they
    // resolve to the same pages. Pages missing from the stored order follow the named ones in
    // their default order, here the shelf and then the monitor.
    settings.edit([](TavrinSettings& s) { s.pageOrder = {"Pomodoro", "Texto", "Música"}; });
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::pomodoro, P::text, P::music, P::fileShelf, P::systemMonitor}));

    // Remembered for a pointer comparison further down and not used through afterwards, because a
    // page that moves to the off rows gets a new row object.
    HubZodizPageRow* focusRow = pages().row(P::pomodoro);
    registry.setActive(M::focus, false);
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::text, P::music, P::fileShelf, P::systemMonitor}));
    // Off rows do not follow the stored page order: pomodoro is first in that order, yet it is
    // listed after the cleaner.
    EXPECT_EQ(offOrder(), (std::vector<P>{P::cleaner, P::pomodoro}));
    EXPECT_EQ(pages().list()->height(), 4 * 44);
    EXPECT_NE(pages().row(P::pomodoro), focusRow);

    for (const auto id : {M::zodiz, M::tray, M::clipboard, M::monitor}) {
        registry.setActive(id, false);
    }
    EXPECT_TRUE(shownOrder().empty());
    EXPECT_EQ(pages().list()->height(), 0);
    // The five pages just switched off plus the cleaner.
    EXPECT_EQ(offOrder().size(), 6U);
}

TEST_F(HubZodizNowPageTest, APointerDragInsideTheCardReordersTheRows) {
    window.show();
    QApplication::processEvents();
    HubZodizPageRow* music = pages().row(P::music);
    HubZodizPageRow* text = pages().row(P::text);
    // The title serves as the grip, so the drag starts on a child widget and the row has to follow
    // it from there.
    QWidget* grip = music->title();
    // Window coordinates: the grip itself travels with the drag.
    const QPoint start = grip->mapTo(&window, grip->rect().center());
    // Down past the text row's middle: music lands after it.
    const QPoint end = start + QPoint(0, text->y() - music->y() + 10);

    QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    // Moves in five steps, as a real pointer would, instead of one jump. Text lies two slots below
    // music, so the distance is 2 * 44 + 10 = 98, about 20 a step. The target is mapped into the
    // grip again at each step, because the grip has moved since the last one.
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(grip, grip->mapFrom(&window, start + (end - start) * step / 5));
    }
    EXPECT_TRUE(music->isDragged());
    // The rows below make room while the drag lasts; nothing is written yet.
    EXPECT_EQ(settings.settings().pageOrder, TavrinSettings().pageOrder);
    EXPECT_LT(text->y(), music->y());
    save(QStringLiteral("dragging"));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(&window, end));

    EXPECT_FALSE(music->isDragged());
    // The release writes the complete order, including the cleaner, which has no row in the
    // movable list.
    EXPECT_EQ(settings.settings().pageOrder,
              (Keys{"fileShelf", "text", "music", "systemMonitor", "pomodoro", "cleaner"}));
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::fileShelf, P::text, P::music, P::systemMonitor, P::pomodoro}));
    // Reordering moves the existing row instead of making a new one, so the pointers taken before
    // the drag stay usable below.
    EXPECT_EQ(pages().row(P::music), music);
    // Music is now third: two slots of 44 above it, plus an offset of 1 inside its own slot.
    EXPECT_EQ(music->y(), 2 * 44 + 1);

    // Escape in mid-drag puts the row back and writes nothing.
    const QPoint back = grip->mapTo(&window, grip->rect().center());
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    // 60 is more than one slot, far enough to change the order if the drag were not cancelled.
    QTest::mouseMove(grip, grip->mapFrom(&window, back + QPoint(0, 60)));
    ASSERT_TRUE(music->isDragged());
    QTest::keyClick(music, Qt::Key_Escape);
    EXPECT_FALSE(music->isDragged());
    EXPECT_EQ(music->y(), 2 * 44 + 1);
    // The button is still down after Escape. Its release must not finish the cancelled drag, so
    // the order is checked once more afterwards.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(&window, back + QPoint(0, 60)));
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::fileShelf, P::text, P::music, P::systemMonitor, P::pomodoro}));

    // A press that does not travel is no drag, and writes nothing.
    const Keys after = settings.settings().pageOrder;
    int writes = 0;
    // The subscription is held in a variable so that it lasts through the click. It catches
    // settings notifications, whichever field they concern.
    auto counting = settings.settingsPublisher().subscribeChanges([&](const auto&) { ++writes; });
    QTest::mouseClick(pages().row(P::pomodoro)->title(), Qt::LeftButton);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(settings.settings().pageOrder, after);
}

TEST_F(HubZodizNowPageTest, AltUpAndDownMoveTheFocusedRowAndKeepItFocused) {
    window.show();
    QApplication::processEvents();
    HubZodizPageRow* text = pages().row(P::text);
    text->setFocus(Qt::TabFocusReason);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Keys order;
    };
    // The cases build on each other. Text starts third, after music and the shelf, and each
    // expected order is the result of all the keys so far, so they cannot be rearranged or run
    // alone.
    const Case cases[] = {
        {Qt::Key_Up, Qt::AltModifier, {"music", "text", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
        {Qt::Key_Up, Qt::AltModifier, {"text", "music", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
        // Already first: unchanged, still written.
        {Qt::Key_Up, Qt::AltModifier, {"text", "music", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
        {Qt::Key_Down,
         Qt::AltModifier,
         {"music", "text", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
        // Without Alt the arrows do not move the page.
        {Qt::Key_Down,
         Qt::NoModifier,
         {"music", "text", "fileShelf", "systemMonitor", "pomodoro", "cleaner"}},
    };
    for (const auto& c : cases) {
        // The key goes to whichever widget has the focus, as typing would. If a move dropped the
        // focus, the next key would miss the row.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(settings.settings().pageOrder, c.order);
        EXPECT_EQ(QApplication::focusWidget(), text);
    }
    // Text ends second, so one slot lies above it: 44 + 1 = 45.
    EXPECT_EQ(text->y(), 1 * 44 + 1);
    save(QStringLiteral("keyboard-move"));
}

TEST_F(HubZodizNowPageTest, AccessibleActionsMoveEarlierAndLater) {
    HubZodizPageRow* monitor = pages().row(P::systemMonitor);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(monitor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Performance"));
    ASSERT_NE(item->actionInterface(), nullptr);
    // The names carry the page's title, so a screen reader user hears which page will move. The
    // same strings select the action in the calls below.
    EXPECT_EQ(
        item->actionInterface()->actionNames(),
        (QStringList{QStringLiteral("Move Performance earlier"), QStringLiteral("Move Performance later")}));
    // Performance is fourth and pomodoro fifth, so the move swaps them. The opposite action then
    // restores the starting order.
    item->actionInterface()->doAction(QStringLiteral("Move Performance later"));
    EXPECT_EQ(settings.settings().pageOrder,
              (Keys{"music", "fileShelf", "text", "pomodoro", "systemMonitor", "cleaner"}));
    item->actionInterface()->doAction(QStringLiteral("Move Performance earlier"));
    EXPECT_EQ(settings.settings().pageOrder,
              (Keys{"music", "fileShelf", "text", "systemMonitor", "pomodoro", "cleaner"}));
    // Off rows offer no move.
    QAccessibleInterface* off = QAccessible::queryAccessibleInterface(pages().row(P::cleaner));
    // Either form is accepted: no action interface at all, or one that lists no actions.
    EXPECT_TRUE(off->actionInterface() == nullptr || off->actionInterface()->actionNames().isEmpty());
}

TEST_F(HubZodizNowPageTest, TheSwitchHidesThePageWhichStaysInTheList) {
    window.show();
    HubZodizPageRow* shelf = pages().row(P::fileShelf);
    const TavrinTheme theme = ViewEnvironment::theme(shelf);
    EXPECT_TRUE(shelf->toggle()->isOn());
    EXPECT_EQ(shelf->title()->color(), theme.textPrimary());
    EXPECT_EQ(shelf->toggle()->label(), "Show Tray in the notch");

    QTest::mouseClick(shelf->toggle(), Qt::LeftButton, {}, shelf->toggle()->rect().center());
    EXPECT_FALSE(registry.isPageVisible("fileShelf"));
    // Hiding keeps the row object. It is dimmed and its switch turned off, unlike switching the
    // module off, which replaces the row.
    EXPECT_EQ(pages().row(P::fileShelf), shelf);
    EXPECT_FALSE(shelf->toggle()->isOn());
    EXPECT_EQ(shelf->title()->color(), theme.textTertiary());
    EXPECT_EQ(shownOrder().size(), 5U);
    // The card counts the pages the notch will show, so it drops to 4 while the list still holds
    // five rows.
    EXPECT_EQ(fact(HubZodizPreviewCard::pages), QStringLiteral("4"));

    // Hidden pages move like the others.
    shelf->runMoveAction(shelf->moveActionNames().at(0));
    EXPECT_EQ(settings.settings().pageOrder,
              (Keys{"fileShelf", "music", "text", "systemMonitor", "pomodoro", "cleaner"}));
}

TEST_F(HubZodizNowPageTest, ActivatingFromAnOffRowSwitchesTheModuleOnAndIntroducesIt) {
    window.show();
    // Hidden before its module goes off, so that the test can see whether the choice survives
    // switching the module off and on again.
    registry.setPageVisible("systemMonitor", false);
    registry.setActive(M::monitor, false);
    registry.setActive(M::tray, false);
    ASSERT_EQ(offOrder(), (std::vector<P>{P::fileShelf, P::systemMonitor, P::cleaner}));

    TavrinSecondaryButton* button = pages().row(P::systemMonitor)->activateButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents(); // the retired row goes
    EXPECT_TRUE(registry.isActive(M::monitor));
    EXPECT_EQ(intro.get(), M::monitor);
    // The monitor returns between text and pomodoro, its stored place. The shelf is missing
    // because the tray module is still off.
    EXPECT_EQ(shownOrder(), (std::vector<P>{P::music, P::text, P::systemMonitor, P::pomodoro}));
    // Back in its place, still hidden.
    EXPECT_FALSE(pages().row(P::systemMonitor)->isShownInZodiz());

    // Another introduction on screen: the module goes on without one.
    button = pages().row(P::fileShelf)->activateButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(registry.isActive(M::tray));
    // The introduction already published is not replaced, so the first one stays until something
    // clears it.
    EXPECT_EQ(intro.get(), M::monitor);

    // The cleaner's button records it on; with nothing registered its row stays.
    button = pages().row(P::cleaner)->activateButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(registry.layout().record(M::cleaner).active);
    // Turning the record on is not enough to show the page; the module also has to be registered.
    EXPECT_EQ(offOrder(), std::vector<P>{P::cleaner});
    save(QStringLiteral("activated"));
}

} // namespace
