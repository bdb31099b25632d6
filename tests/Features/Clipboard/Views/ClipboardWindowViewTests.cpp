// The clipboard page of the hub window drawn offscreen, both tabs: what it
// lists, what the keys, clicks and chips do, its toasts and its timer.
#include "ClipboardPageTestStage.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/Clipboard/Views/ClipboardPreviewPane.h"
#include "Features/Clipboard/Views/ClipboardTextRow.h"
#include "Features/Clipboard/Views/ClipboardUndoToast.h"
#include "Features/Clipboard/Views/ClipboardWindowImages.h"
#include "Features/Clipboard/Views/ClipboardWindowView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// Pads n to twelve digits so that each small number gives a distinct, well-formed id: 2 becomes
// 00000000-0000-0000-0000-000000000002. That is 36 characters and the terminator, which fit the
// buffer of 40.
std::string uuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012d", n);
    return text;
}

// Holds one page inside a plain parent window, on top of the stage that supplies the clipboard,
// clock, pasteboard and timers. A test usually fills the history with setTexts, calls open, then
// acts on the page and settles before it reads the result. Tests that change the data after open
// check that the live page follows.
class ClipboardWindowViewTests : public ::testing::Test, protected clipboardviewtest::ClipboardPageStage {
protected:
    // The theme and the window flag are set on the parent before open creates a page under it, so
    // the page is built with them in place. The 960 by 640 size is the one open hands to the page.
    void SetUp() override {
        ViewEnvironment::setTheme(&window, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&window, true);
        window.resize(960, 640);
    }
    // The page is deleted here, while the window and the stage's clipboard and timers that it was
    // given still exist.
    void TearDown() override { page.reset(); }

    // No layout sits between the window and the page, so the page is given the window's size by
    // hand, and before it is shown: how many rows or columns get built depends on that size. The
    // flag picks the tab, true for images. The fixture keeps ownership, so the returned reference
    // lasts only until page is reset or replaced.
    ClipboardWindowView& open(bool showsImages) {
        page = std::make_unique<ClipboardWindowView>(clipboard, showsImages, bootTimers, &window);
        page->resize(window.size());
        window.show();
        page->show();
        settle();
        return *page;
    }
    // Replaces the whole history rather than adding to it. It works before open, to prepare a
    // page, and after it, to play a change arriving while the page is up.
    void setTexts(std::vector<TextItem> items) {
        clipboard.items().set(std::move(items));
        settle();
    }
    // The age is in seconds, counted back from the stage's clock at the moment of the call. An
    // entry made before clock.advance therefore grows older with it, while one made afterwards
    // with age 0 is brand new.
    TextItem entry(int n, const std::string& content, double age, bool pinned = false,
                   TextContentType type = TextContentType::plain) {
        return TextItem(uuid(n), content, clock.now() - age, pinned, type);
    }
    // Reads the rows from top to bottom as they are built at this moment. With a long history that
    // is only the first part of it, so back() is the last row built and not always the oldest
    // entry.
    std::vector<QString> rowTexts() const {
        std::vector<QString> out;
        for (auto* row : page->rows()) {
            out.push_back(row->previewText());
        }
        return out;
    }
    // Sends the key straight to the list, then lets the page catch up, so the next line of a test
    // can read the new selection.
    void press(int key) {
        QTest::keyClick(page->list(), static_cast<Qt::Key>(key));
        settle();
    }

    // Counts the row widgets that really exist below the page, not the entries of rows(). Rows
    // given up with deleteLater would still be found as children, so their pending deletions are
    // carried out first.
    std::size_t rowWidgets() const {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page->findChildren<ClipboardTextRow*>().size();
    }

    // Declared before page, so it is destroyed after it. The page is a child of this window and is
    // also owned by the unique_ptr; were the window to go first, it would delete the page and the
    // pointer would delete it again.
    QWidget window;
    std::unique_ptr<ClipboardWindowView> page;
};

// Every second entry is pinned, which makes 150 pinned rows ahead of 150 others. The first screens
// thus lie wholly in the pinned group, and the second header can appear only after scrolling past
// it. The upper limits catch a page that builds all 300 rows at once, the lower one a page that
// leaves the card half empty.
TEST_F(ClipboardWindowViewTests, ALongHistoryBuildsTheRowsOnScreenAndMoreAsTheUserGoesDown) {
    std::vector<TextItem> items;
    for (int i = 0; i < 300; ++i) {
        items.push_back(entry(i + 1, "entrada " + std::to_string(i), 10.0 + i, i % 2 == 0));
    }
    setTexts(items);
    open(false);
    const std::size_t opened = rowWidgets();
    EXPECT_GE(opened, 8U) << "the card is filled";
    EXPECT_LE(opened, ClipboardLazyRows::batch);
    EXPECT_EQ(page->headers().size(), 1U) << "only the groups that show";

    // A typed letter, then the search cleared: each builds what shows.
    QTest::keyClicks(page->searchField(), QStringLiteral("7"));
    settle();
    // Entry 7 is newer but has an odd number and so is not pinned. Of the pinned, even ones, 70 is
    // the first whose text contains a 7.
    EXPECT_EQ(rowTexts().front(), QStringLiteral("entrada 70")) << "pinned first";
    EXPECT_LE(rowWidgets(), ClipboardLazyRows::batch);
    QTest::keyClick(page->searchField(), Qt::Key_Backspace);
    settle();
    EXPECT_LE(rowWidgets(), ClipboardLazyRows::batch);

    // The arrow keys walk past the last row built: the next ones come.
    page->list()->setFocus();
    // The selection starts on row 0, so pressing Down as often as there are rows built lands on
    // index built, the first row that did not exist when the count was taken. The upper limit then
    // allows one further batch, not the whole history.
    const std::size_t built = page->rows().size();
    for (std::size_t i = 0; i < built; ++i) {
        press(Qt::Key_Down);
    }
    ASSERT_TRUE(page->selectedItem());
    EXPECT_EQ(page->selectedItem()->id, page->rows()[built]->item().id);
    EXPECT_TRUE(page->rows()[built]->isSelected());
    EXPECT_LE(page->rows().size(), built + 1 + ClipboardLazyRows::batch);

    // The wheel brings the rest down to the oldest entry.
    QWidget* viewport = page->list()->viewport();
    // Each turn is one wheel notch down, settled so that new rows can be added before the next.
    // The cap of 3000 ends the loop if the last entry never comes, and the check after it then
    // fails instead of the test hanging.
    for (int turn = 0; turn < 3000 && rowTexts().back() != QStringLiteral("entrada 299"); ++turn) {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        settle();
    }
    EXPECT_EQ(rowTexts().back(), QStringLiteral("entrada 299"));
    EXPECT_EQ(page->headers().size(), 2U);
}

// The images are in place before the page opens, so the very first layout has to use the real
// width. A grid laid out before it knows its width would stack the cells in one column: equal y
// values rule that out, and the x check rules out overlapping cells.
TEST_F(ClipboardWindowViewTests, TheImageGridFillsItsColumnsWhenFirstShown) {
    clipboard.savesImages().set(true);
    std::vector<ImageClipItem> images;
    for (const char* id : {"i1", "i2", "i3"}) {
        ImageClipItem item;
        item.id = id;
        item.timestamp = clock.now() - 60;
        item.pixelWidth = 640;
        item.pixelHeight = 480;
        images.push_back(item);
    }
    clipboard.imageItems().set(images);
    open(true);
    ASSERT_NE(page->imagesGrid(), nullptr);
    const auto cells = page->imagesGrid()->cells();
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_EQ(cells[1]->y(), cells[0]->y()) << "side by side, not one column";
    EXPECT_GT(cells[1]->x(), cells[0]->x() + cells[0]->width());
}

TEST_F(ClipboardWindowViewTests, AnEmptyHistoryShowsItsEmptyStateAndNoClearButton) {
    open(false);
    ASSERT_NE(page->emptyState(), nullptr);
    EXPECT_EQ(page->emptyState()->titleBlock()->text(), QString::fromStdString(loc("clipboard.empty")));
    EXPECT_EQ(page->clearButton(), nullptr);
    EXPECT_TRUE(page->rows().empty());
    EXPECT_EQ(page->chips().size(), 1U) << "the all chip stays, with 0";
    EXPECT_EQ(page->searchField()->placeholderText(), QStringLiteral("Search 0 copied texts"));
    saveViewImage(renderWidget(*page), QStringLiteral("ClipboardWindowView"), QStringLiteral("texts-empty"));
}

// The ages are picked to separate the ordering rules. The pinned entry is 40 days old and still
// comes first; the entries of 10 and 60 seconds share one group, newest first; the one of three
// days gets a group of its own. That makes three headers for four rows. The link's row drops the
// scheme from its text.
TEST_F(ClipboardWindowViewTests, TextsAreListedInDayGroupsWithTheFirstSelected) {
    setTexts({entry(1, "newest", 10), entry(2, "older one", 3 * 86'400),
              entry(3, "pinned", 40 * 86'400, true),
              entry(4, "https://example.com/x", 60, false, TextContentType::url)});
    open(false);
    EXPECT_EQ(rowTexts(),
              (std::vector<QString>{QStringLiteral("pinned"), QStringLiteral("newest"),
                                    QStringLiteral("example.com/x"), QStringLiteral("older one")}));
    ASSERT_EQ(page->headers().size(), 3U);
    EXPECT_EQ(page->headers()[0]->title(), QStringLiteral("Pinned"));
    ASSERT_TRUE(page->selectedItem());
    EXPECT_EQ(page->selectedItem()->content, "pinned") << "the first visible row until the user picks one";
    EXPECT_TRUE(page->rows()[0]->isSelected());
    EXPECT_EQ(page->previewPane()->contentTexts(), QStringList{QStringLiteral("pinned")});
    ASSERT_NE(page->clearButton(), nullptr);
    // A pinned entry is present, so the button offers to clear the rest; without one its title is
    // the clear-all text.
    EXPECT_EQ(page->clearButton()->title(), QString::fromStdString(loc("clipboard.clearRest")));
    EXPECT_EQ(page->searchField()->placeholderText(), QStringLiteral("Search 4 copied texts"));
    saveViewImage(renderWidget(*page), QStringLiteral("ClipboardWindowView"), QStringLiteral("texts"));
}

// An age is text worked out from the clock, so a row reused for an unchanged entry would go on
// showing the old one unless it is refreshed. Two hours pass and one entry is added; the second
// entry, 20 seconds old at first, must now read as 7220 seconds old.
TEST_F(ClipboardWindowViewTests, RowsKeptAcrossAChangeShowTheirAgeAfresh) {
    setTexts({entry(1, "first", 10), entry(2, "second", 20)});
    open(false);
    ASSERT_EQ(page->rows().size(), 2U);
    const QString before = page->rows()[1]->ageText();
    clock.advance(2 * 3600);
    // Works on a copy of the list, so the two existing entries keep their ids and timestamps and
    // the page can match them to the rows it has.
    auto items = clipboard.items().get();
    items.insert(items.begin(), entry(3, "third", 0));
    setTexts(items);
    ASSERT_EQ(rowTexts(), (std::vector<QString>{QStringLiteral("third"), QStringLiteral("first"),
                                                QStringLiteral("second")}));
    // The expected text comes from the same formatter and the same clock, so the check does not
    // depend on its wording.
    for (auto* row : page->rows()) {
        EXPECT_EQ(row->ageText(),
                  QString::fromStdString(ClipboardTime::relative(row->item().timestamp, clock.now())))
            << row->previewText().toStdString();
    }
    EXPECT_NE(page->rows()[2]->ageText(), before) << "the untouched row too";
}

// Three entries in three groups, so each step Down also crosses a header. Up on the first row and
// a third Down on the last must leave the selection where it is.
TEST_F(ClipboardWindowViewTests, ArrowKeysMoveAcrossGroupsWithoutWrappingAndReturnCopies) {
    setTexts({entry(1, "today", 10), entry(2, "yesterday", 86'400 + 60), entry(3, "older", 30 * 86'400)});
    open(false);
    page->list()->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(page->selectedItem()->content, "today");
    press(Qt::Key_Down);
    EXPECT_EQ(page->selectedItem()->content, "yesterday") << "from the today group into the next";
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(page->selectedItem()->content, "older");
    press(Qt::Key_Return);
    ASSERT_FALSE(pasteboard.written().empty());
    EXPECT_EQ(pasteboard.string(), std::optional<std::string>("older"));
    EXPECT_EQ(page->noticeText(), QString::fromStdString(loc("clipboard.window.copied")));
    settle();
    // Copying moves the entry to the front of the history. The selection has to follow the entry
    // and not its position, or the row now in third place would be selected instead.
    EXPECT_EQ(page->selectedItem()->content, "older") << "the copy moved to the top, still selected";
    EXPECT_EQ(rowTexts().front(), QStringLiteral("older"));
}

TEST_F(ClipboardWindowViewTests, CtrlFFocusesTheSearchAndReturnHandsTheKeysBack) {
    setTexts({entry(1, "alpha", 10), entry(2, "beta", 20)});
    open(false);
    // Qt gives keyboard focus only within the active window, so without this the focus checks
    // below would fail whatever the page does.
    QApplication::setActiveWindow(&window);
    page->list()->setFocus();
    QTest::keyClick(page->list(), Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(page->isSearchFocused());
    EXPECT_TRUE(page->searchBox()->isActive()) << "the accent border";
    QTest::keyClicks(page->searchField(), QStringLiteral("bet"));
    settle();
    EXPECT_EQ(rowTexts(), std::vector<QString>{QStringLiteral("beta")});
    EXPECT_NE(page->searchBox()->clearButton(), nullptr);
    // The clear button and the shortcut hint take turns: once there is a query to clear, the hint
    // is gone.
    EXPECT_EQ(page->searchBox()->shortcutHint(), nullptr);
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(page->isListFocused());
    EXPECT_EQ(page->query(), QStringLiteral("bet")) << "the query stays";
}

// Filter and query are set apart and then undone apart, to show that they do not reset each other.
// The query is written as markup because a title drawn as rich text would swallow the tags and
// show only zz.
TEST_F(ClipboardWindowViewTests, NoMatchShowsTheQueryAsPlainTextAndClearingKeepsTheFilter) {
    setTexts({entry(1, "alpha", 10), entry(2, "a@b.co", 20, false, TextContentType::email)});
    open(false);
    page->setFilter(ClipboardFilter::emails);
    settle();
    page->setQuery(QStringLiteral("<b>zz</b>"));
    settle();
    ASSERT_NE(page->emptyState(), nullptr);
    // The query shows letter for letter, markup and all.
    EXPECT_NE(
        page->emptyState()->titleBlock()->lines(600).join(QString()).indexOf(QStringLiteral("<b>zz</b>")), -1)
        << page->emptyState()->titleBlock()->text().toStdString();
    // The selected chip stays, with 0.
    std::vector<std::string> chips;
    // The counts follow the query, which is why both read 0 although the history holds one email.
    // A type without matches loses its chip unless it is the selected one; otherwise the user
    // could not see which filter is on.
    for (auto* chip : page->chips()) {
        chips.push_back(chip->objectName().toStdString() + "=" + std::to_string(*chip->chip()->count()));
    }
    EXPECT_EQ(chips, (std::vector<std::string>{"all=0", "emails=0"}));
    saveViewImage(renderWidget(*page), QStringLiteral("ClipboardWindowView"),
                  QStringLiteral("texts-nomatch"));
    // Asks whether the list itself is hidden relative to the page, whether or not the page is on
    // screen.
    EXPECT_EQ(page->list()->isVisibleTo(page.get()), false) << "no focusable list behind an empty state";

    page->searchBox()->clearButton()->click();
    settle();
    EXPECT_EQ(page->query(), QString());
    EXPECT_EQ(page->filter(), ClipboardFilter::emails);
    EXPECT_EQ(rowTexts(), std::vector<QString>{QStringLiteral("a@b.co")});

    // Neither entry is code and neither contains three spaces. A query of spaces counts as a query
    // and is quoted unchanged in the no-match text; only a truly empty one leads to the text about
    // the type having no entries.
    page->setQuery(QStringLiteral("   "));
    page->setFilter(ClipboardFilter::code);
    settle();
    EXPECT_EQ(page->emptyState()->titleBlock()->text(),
              QString::fromStdString(loc("clipboard.noMatches", std::string("   "))));
    page->setQuery(QString());
    settle();
    EXPECT_EQ(page->emptyState()->titleBlock()->text(),
              QString::fromStdString(loc("clipboard.page.noneOfType")));
}

// Three entries of three types give four chips, the one for all and one for each type present.
TEST_F(ClipboardWindowViewTests, ChoosingAChipNarrowsTheListAndKeepsTheQuery) {
    setTexts({entry(1, "a link https://x.io", 10, false, TextContentType::url), entry(2, "a text", 20),
              entry(3, "#fff", 30, false, TextContentType::hexColor)});
    open(false);
    auto chips = page->chips();
    ASSERT_EQ(chips.size(), 4U);
    chips[1]->chip()->click(); // links
    settle();
    EXPECT_EQ(page->filter(), ClipboardFilter::links);
    EXPECT_EQ(page->rows().size(), 1U);
    // The chips are fetched again after the click instead of using the earlier pointers, since the
    // page may have rebuilt them while settling.
    EXPECT_TRUE(page->chips()[1]->chip()->isOn());
}

// Walks through the three places a removal can happen. With a row after it, the follower moves up
// and is selected: second goes, third takes index 1. At the end of the list the selection falls
// back to the new last row, and with nothing left it is empty.
TEST_F(ClipboardWindowViewTests, RemovingARowSelectsTheOneTakingItsPlaceAndOffersUndo) {
    setTexts({entry(1, "first", 10), entry(2, "second", 20), entry(3, "third", 30)});
    open(false);
    page->rows()[1]->setHovered(true);
    page->rows()[1]->actionButtons()[2]->click(); // delete "second"
    settle();
    EXPECT_EQ(page->selectedItem()->content, "third");
    EXPECT_EQ(rowTexts(), (std::vector<QString>{QStringLiteral("first"), QStringLiteral("third")}));
    // The removal is still pending, which is what lets the toast offer to undo it.
    ASSERT_TRUE(clipboard.pendingRemoval().get());
    ASSERT_NE(page->undoToast()->toast(), nullptr);
    EXPECT_EQ(page->undoToast()->toast()->text(), QString::fromStdString(loc("clipboard.removed.text")));
    // Runs the fade to its end; a half-faded toast would not match its own picture below.
    loop.advance(1.0); // the toast's fade
    settle();
    EXPECT_GT(page->undoToast()->height(), 0);
    // QRect::bottom is the last row inside the rectangle, top + height - 1. In a page 640 high it
    // is 617, which leaves rows 618 to 639, that is 22, free below.
    EXPECT_EQ(page->undoToast()->geometry().bottom(), page->height() - 23) << "22 above the bottom edge";
    // The toast shows in the page's picture as it does on its own.
    const QImage shown = renderWidget(*page);
    saveViewImage(shown, QStringLiteral("ClipboardWindowView"), QStringLiteral("undo"));
    const QImage alone = renderWidget(*page->undoToast());
    const QPoint origin = page->undoToast()->geometry().topLeft();
    int opaque = 0;
    int matching = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QColor own = colorAt(alone, QPoint(x, y));
            // Only fully opaque pixels are compared. Translucent ones mix with whatever lies
            // behind them, so they differ between the page's picture and the toast drawn alone.
            if (own.alpha() == 255) {
                ++opaque;
                matching += colorsClose(colorAt(shown, origin + QPoint(x, y)), own, 12) ? 1 : 0;
            }
        }
    }
    // Guards the ratio below: with no opaque pixels at all, 0 of 0 would pass.
    EXPECT_GT(opaque, 1000) << "the pill itself";
    EXPECT_GE(matching, opaque * 95 / 100);

    // Removing the last row selects the new last one.
    page->rows()[1]->setHovered(true);
    page->rows()[1]->actionButtons()[2]->click();
    settle();
    EXPECT_EQ(page->selectedItem()->content, "first");
    // No hover is set for this last removal: the row is the selected one by now.
    page->rows()[0]->actionButtons()[2]->click();
    settle();
    EXPECT_FALSE(page->selectedID());
    EXPECT_NE(page->emptyState(), nullptr);
}

// Rebuilding the pane would throw away the text the user has marked in it. The guarded pointers
// turn null when their widget is destroyed, so they also reveal a pane that was deleted and
// replaced.
TEST_F(ClipboardWindowViewTests, ThePreviewKeepsItsSelectionWhileItsEntryStaysTheSame) {
    setTexts({entry(1, "first", 10), entry(2, "second line", 20), entry(3, "third", 30)});
    open(false);
    QTest::mouseClick(page->rows()[1], Qt::LeftButton);
    settle();
    ASSERT_EQ(page->selectedItem()->content, "second line");
    QPointer<ClipboardPreviewPane> pane = page->previewPane();
    QPointer<QTextEdit> text = pane->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(0);
    // Marks characters 0 to 6, the word second of second line.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);

    // Keystrokes in the search and a copy made elsewhere leave the pane be.
    page->setQuery(QStringLiteral("sec"));
    settle();
    page->setQuery(QString());
    settle();
    clock.advance(2 * 3600);
    auto items = clipboard.items().get();
    items.insert(items.begin(), entry(4, "copied elsewhere", 0));
    setTexts(items);
    EXPECT_EQ(page->previewPane(), pane.data());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("second"));
    ASSERT_FALSE(pane->facts().empty());
    // The entry was 20 seconds old before the clock moved two hours, hence the sum. The age is
    // updated inside the kept pane, without a new one.
    EXPECT_EQ(pane->facts().front().second,
              QString::fromStdString(ClipboardTime::relative(clock.now() - 2 * 3600 - 20, clock.now())))
        << "its age worked out again all the same";

    // A change of the entry itself shows.
    clipboard.togglePin(uuid(2));
    settle();
    EXPECT_NE(page->previewPane(), pane.data());
    EXPECT_TRUE(page->previewPane()->showsPinnedLabel());
}

// The search leaves only the pinned entry in view, and the two to be dropped are hidden by it.
// Clearing still removes both, and the pinned one survives.
TEST_F(ClipboardWindowViewTests, ClearingTakesTheWholeHistoryWhateverTheSearchShows) {
    setTexts({entry(1, "keep me", 10, true), entry(2, "drop", 20), entry(3, "also drop", 30)});
    open(false);
    page->setQuery(QStringLiteral("keep"));
    settle();
    ASSERT_NE(page->clearButton(), nullptr);
    page->clearButton()->click();
    settle();
    ASSERT_EQ(clipboard.items().get().size(), 1U);
    EXPECT_EQ(clipboard.items().get().front().content, "keep me");

    // Nothing in the history is pinned any more, so the button's title changes to the clear-all
    // text.
    clipboard.items().set({entry(4, "solo", 5)});
    settle();
    EXPECT_EQ(page->clearButton()->title(), QString::fromStdString(loc("clipboard.clearAll")));
}

TEST_F(ClipboardWindowViewTests, TheConfirmationToastGoesAfterItsOwnTimeAndANewerReplacesIt) {
    setTexts({entry(1, "one", 10), entry(2, "two", 20)});
    open(false);
    page->previewPane()->copyButton()->click();
    EXPECT_TRUE(page->noticeText());
    ASSERT_NE(page->confirmationToast(), nullptr);
    EXPECT_EQ(page->confirmationToast()->toast()->kind(), TavrinToast::Kind::success);
    bootTimers.advance(1.0);
    settle();
    page->previewPane()->copyButton()->click();
    bootTimers.advance(1.0);
    EXPECT_TRUE(page->noticeText()) << "the first timer no longer ends the second toast";
    bootTimers.advance(0.9);
    EXPECT_FALSE(page->noticeText());
    EXPECT_EQ(bootTimers.pendingCount(), 0U);
}

// The page goes while its notice is still up. Its timer must be cancelled with it, since the
// timers belong to the stage and outlive the page; the final advance runs past any due time to
// show that nothing fires.
TEST_F(ClipboardWindowViewTests, ThePagesTimerGoesWithThePage) {
    setTexts({entry(1, "one", 10)});
    open(false);
    page->previewPane()->copyButton()->click();
    ASSERT_TRUE(page->noticeText());
    page.reset();
    EXPECT_EQ(bootTimers.pendingCount(), 0U) << "no timer left to touch the page that is gone";
    bootTimers.advance(5);
}

// Saving is switched off before the page opens, so the notice has to come from the state found at
// the start. Switching it on later must take the notice away on the open page.
TEST_F(ClipboardWindowViewTests, TheImagesTabSaysWhenSavingIsOffAndOpensTheOptions) {
    clipboard.savesImages().set(false);
    open(true);
    ASSERT_NE(page->imagesOffNotice(), nullptr);
    EXPECT_EQ(page->clearButton(), nullptr);
    ASSERT_NE(page->imagesGrid()->emptyState(), nullptr);
    EXPECT_EQ(page->imagesGrid()->footer(), nullptr);
    saveViewImage(renderWidget(*page), QStringLiteral("ClipboardWindowView"), QStringLiteral("images-off"));
    auto* open = page->imagesOffNotice()->findChild<TavrinSecondaryButton*>(QStringLiteral("openOptions"));
    ASSERT_NE(open, nullptr);
    open->click();
    // The button acts by changing the shared window state, so the test reads the chosen tab there
    // and not from the page.
    EXPECT_EQ(windowState.clipboardTab().get(), TavrinWindowState::ClipboardTab::options);

    clipboard.savesImages().set(true);
    settle();
    EXPECT_EQ(page->imagesOffNotice(), nullptr);
}

} // namespace
