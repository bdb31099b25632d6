/*
 * Drives a real clipboard page, built on the stage's service, pasteboard and hand-run loop, and
 * checks what the page then shows. A test usually fills the service, builds the page with make(),
 * acts on it through clicks, pointer moves, setters or the service itself, and reads back rows,
 * header, toast or empty state. Posted work waits in two places, the stage's loop and Qt's event
 * queue, so the draining calls between an action and its check are part of the test. Entries go in
 * before make() where the first layout matters. Several tests also save a rendered picture of the
 * state they reached.
 */
#include "Features/Clipboard/Views/ZodizClipboardView.h"

#include "ClipboardViewStage.h"
#include "Features/Clipboard/Views/ClipboardUndoToast.h"
#include "Features/Clipboard/Views/ZodizClipboardImagesView.h"
#include "Features/Clipboard/Views/ZodizClipboardRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"
#include "Features/Clipboard/Views/ClipboardImageCell.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// The page is built on a reference to the stage's service, and its link handler points back into
// the fixture. Tests therefore keep the page in a local variable, which is destroyed before the
// fixture and everything it inherits.
class ZodizClipboardViewTest : public ::testing::Test, protected clipboardviewtest::ClipboardViewStage {
protected:
    // Returns a page that is shown and laid out, with both queues drained once. The fixed size
    // matters to callers: it decides how many rows fit on screen, and so how many are built at
    // first and which of them lie beside the toast.
    std::unique_ptr<ZodizClipboardView> make() {
        auto view = std::make_unique<ZodizClipboardView>(*service);
        // Links end up in a list, so a test can press the open button without starting a browser.
        view->setOpenLink([this](const std::string& url) { opened.push_back(url); });
        view->resize(488, 240);
        view->show();
        loop.runPending();
        QApplication::processEvents();
        return view;
    }
    // Keeps the order of the page's own rows, so comparing the result checks sorting as well as
    // membership. For a long history it covers the rows built so far, not every entry in the
    // service.
    std::vector<std::string> rowIDs(const ZodizClipboardView& view) const {
        std::vector<std::string> ids;
        for (auto* row : view.rows()) {
            ids.push_back(row->item().id);
        }
        return ids;
    }
    // A missing block becomes "(none)", so a test fails with a readable difference where it would
    // otherwise dereference null.
    static std::string shown(const PlainTextBlock* block) {
        return block ? block->text().toStdString() : "(none)";
    }

    // The pointer goes off every view afterwards: the next test's page opens
    // where this one's was, and would open hovered.
    void TearDown() override { QCursor::setPos(QPoint(-2000, -2000)); }

    // Rests the pointer on `point` of the view, as a user's hand does.
    static void pointAt(ZodizClipboardView& view, QPoint point) {
        // Layout still pending could slide rows away from the point after the pointer arrived, so
        // it runs first.
        settle();
        // Both the cursor and a move event are needed: the event drives the hover handling, while
        // the cursor position is what QCursor::pos() reports to code that asks later, as the
        // resting pointer test does. The point needs no mapping for the event because the page is
        // itself the window.
        QCursor::setPos(view.mapToGlobal(point));
        QTest::mouseMove(view.windowHandle(), point);
        QApplication::processEvents();
    }
    // Lets every layout pass the last change asked for run.
    static void settle() {
        // A layout pass can post further requests to parents or children, which one round would
        // leave waiting; hence several rounds.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    // One notch of the wheel down over the list.
    static void wheelDown(ZodizClipboardView& view) {
        // Needs a list on screen, since textList() is null while the empty state shows. The event
        // goes to the viewport, which is where a scroll area receives its wheel input.
        QWidget* viewport = view.textList()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // Qt counts wheel angles in eighths of a degree, so 120 is the usual 15 degree notch, and
        // the negative sign scrolls towards later rows. sendEvent delivers before it returns, so
        // the event can live on the stack.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    }
    std::size_t rowWidgets(const ZodizClipboardView& view) const {
        // Rows dropped with deleteLater stay children of the page until their deferred delete is
        // handled, which processEvents alone does not guarantee. Without this flush, discarded
        // rows would be counted as live ones.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChildren<ZodizClipboardRow*>().size();
    }
    // IDs run from t0 to t(count - 1) and every entry is pinned, so the whole list forms one group
    // and its last row is known in advance.
    std::vector<TextItem> many(int count) const {
        std::vector<TextItem> items;
        for (int i = 0; i < count; ++i) {
            items.push_back(text("t" + std::to_string(i), "entrada " + std::to_string(i), 10.0 + i, true));
        }
        return items;
    }

    std::vector<std::string> opened;
};

TEST_F(ZodizClipboardViewTest, ANewCopyUnderTheRestingPointerIsListedAndOnlyRestylesTheRow) {
    service->startMonitoring();
    setTexts({text("a", "uno", 10), text("b", "dos", 20), text("c", "tres", 30)});
    auto view = make();
    // Kept as a raw pointer on purpose: comparing it at the end shows whether the page reused this
    // widget or built another for the same entry.
    ZodizClipboardRow* rested = view->row("a");
    const auto* copyButton = rested->copyButton();
    pointAt(*view, rested->mapTo(view.get(), rested->rect().center()));
    ASSERT_EQ(view->hoveredItemID(), "a");
    EXPECT_NE(rested->deleteButton(), nullptr) << "the hovered row offers its actions";
    EXPECT_EQ(rested->copyButton(), copyButton) << "hover builds nothing";

    // Copies made elsewhere while the pointer rests: each one is listed.
    const auto keptBefore = view->rows();
    // Each text differs from the others, so every round adds an entry: three at the start plus
    // five copies make the eight expected below. checkClipboard is called by hand, so no polling
    // interval has to pass.
    for (int i = 0; i < 5; ++i) {
        pasteboard.setString("copia " + std::to_string(i));
        service->checkClipboard();
        loop.runPending();
        QApplication::processEvents();
    }
    ASSERT_EQ(service->items().get().size(), 8U);
    EXPECT_EQ(view->rows().front()->item().content, "copia 4");
    EXPECT_EQ(rowWidgets(*view), 8U);

    // The hover look is on the row now under the pointer, and only there.
    settle();
    // The new rows went in at the top and pushed "a" down while the pointer stayed where it was.
    // The expected row is therefore worked out from the geometry, not named in advance.
    const QPoint resting = view->mapFromGlobal(QCursor::pos());
    ZodizClipboardRow* under = nullptr;
    for (auto* row : view->rows()) {
        // Compares every row against its own rectangle, so a hover look left behind on the old row
        // fails just as a missing one does.
        const bool isUnder = row->rect().contains(row->mapFrom(view.get(), resting));
        EXPECT_EQ(row->state().isHovered, isUnder) << row->item().content;
        under = isUnder ? row : under;
    }
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(view->hoveredItemID(), under->item().id);

    // The rows already listed were kept, not built again.
    EXPECT_EQ(view->row("a"), rested);
    // The earlier order was a, b, c, so index 2 is the widget that showed "c".
    EXPECT_EQ(view->row("c"), keptBefore[2]);
}

TEST_F(ZodizClipboardViewTest, ALongHistoryBuildsTheRowsOnScreenAndMoreAsTheUserScrolls) {
    setTexts(many(600));
    auto view = make();
    // This local hides the fixture's list of opened links; here it counts the row widgets built
    // for the first screen.
    const std::size_t opened = rowWidgets(*view);
    EXPECT_GE(opened, 4U) << "the list is filled";
    EXPECT_LE(opened, ClipboardLazyRows::batch);
    EXPECT_EQ(view->rows().front()->item().id, "t0");

    // Typing a letter and clearing it again builds no more than a screen.
    auto* field = view->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Goes through the real line edit, so the path from key press to filter is covered too. Many
    // entries contain a 5, among them 5, 15 and 50, and the first in list order is "entrada 5".
    QTest::keyClicks(field, QStringLiteral("5"));
    QApplication::processEvents();
    EXPECT_EQ(view->rows().front()->item().content, "entrada 5");
    EXPECT_LE(rowWidgets(*view), ClipboardLazyRows::batch);
    QTest::keyClick(field, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(view->searchText(), "");
    EXPECT_LE(rowWidgets(*view), ClipboardLazyRows::batch);

    // The wheel brings the later rows, a batch at a time, down to the last.
    std::size_t most = view->rows().size();
    // The limit on turns ends the loop if the list stops growing, so that fault shows up as a
    // failed check for t599 and not as a hanging test.
    for (int turn = 0; turn < 2000 && view->rows().back()->item().id != "t599"; ++turn) {
        wheelDown(*view);
        // Compared with the largest count so far: if 40 rows were built, one notch may bring at
        // most 40 plus one batch. A page that built everything at the first scroll would fail
        // here.
        EXPECT_LE(view->rows().size(), most + ClipboardLazyRows::batch);
        most = std::max(most, view->rows().size());
    }
    EXPECT_EQ(view->rows().back()->item().id, "t599");
}

TEST_F(ZodizClipboardViewTest, TheImageGridFillsItsColumnsWhenFirstShown) {
    setTexts({text("a", "uno", 10)});
    // With saving off and no images the page shows an eyebrow and has no segmented control, so the
    // setting goes on before the page is built.
    service->savesImages().set(true);
    setImages({image("i1", 10), image("i2", 20), image("i3", 30)});
    auto view = make();
    // The user picks the images tab; nothing is resized afterwards.
    view->segmentedControl()->segmentButton(1)->click();
    loop.runPending();
    QApplication::processEvents();
    ASSERT_NE(view->imagesView(), nullptr);
    const auto cells = view->imagesView()->cells();
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_EQ(cells[1]->y(), cells[0]->y()) << "side by side, not one column";
    // Starting beyond the right edge of the first cell, and not merely further right, also rules
    // out overlapping cells.
    EXPECT_GT(cells[1]->x(), cells[0]->x() + cells[0]->width());
}

TEST_F(ZodizClipboardViewTest, AnEmptyHistoryShowsOnlyTheEmptyState) {
    auto view = make();
    // The header still exists on an empty page and is only hidden, whereas the text list checked
    // further down is not there at all.
    EXPECT_FALSE(view->header()->isVisible());
    ASSERT_NE(view->emptyState(), nullptr);
    EXPECT_EQ(shown(view->emptyState()->titleBlock()), "Nothing copied yet");
    EXPECT_EQ(shown(view->emptyState()->messageBlock()), "Copy a text in any app and it shows up here.");
    EXPECT_EQ(view->textList(), nullptr);
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardView"), QStringLiteral("empty"));
}

TEST_F(ZodizClipboardViewTest, ListsPinnedFirstAndCountsTheMatchesInTheEyebrow) {
    // Pinned and unpinned entries alternate, so the expected order can only come from grouping:
    // u1, p1, u2, p2 turns into p1, p2, u1, u2, with each group keeping its own order.
    setTexts({text("u1", "uno más", 10), text("p1", "fijo dos", 3600, true), text("u2", "uno", 20),
              text("p2", "otro fijo uno", 7200, true)});
    auto view = make();
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"p1", "p2", "u1", "u2"}));
    ASSERT_NE(view->eyebrow(), nullptr);
    EXPECT_EQ(view->segmentedControl(), nullptr);
    EXPECT_EQ(view->eyebrow()->text().toStdString(), "4 texts");
    EXPECT_TRUE(view->pinnedBadge()->isVisible());
    EXPECT_EQ(view->pinnedBadge()->text().toStdString(), "2");
    EXPECT_EQ(tavrin::testing::toolTipAsShown(view->pinnedBadge()->toolTip()).toStdString(), "2 pinned");
    EXPECT_EQ(view->clearButton()->title().toStdString(), "Clear the rest");
    EXPECT_EQ(view->header()->height(), 28);
    EXPECT_EQ(view->searchField()->height(), 26);
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardView"), QStringLiteral("list"));

    // The case differs from every entry. "uno más", "otro fijo uno" and "uno" match while "fijo
    // dos" drops out, which leaves three, still with the pinned one first.
    view->setSearchText("UNO");
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"p2", "u1", "u2"}));
    EXPECT_EQ(view->eyebrow()->text().toStdString(), "3 texts");
    view->setSearchText("más");
    EXPECT_EQ(view->eyebrow()->text().toStdString(), "1 text");
    // Pins count the whole history, not the result.
    EXPECT_EQ(view->pinnedBadge()->text().toStdString(), "2");
}

TEST_F(ZodizClipboardViewTest, ASearchWithoutMatchShowsTheQueryLiterallyAndClearsBack) {
    setTexts({text("a", "<b>bold</b> & <img src=x>", 10), text("b", "otro", 20)});
    auto view = make();
    // The copied text shows letter for letter, also to a screen reader.
    EXPECT_EQ(shown(view->row("a")->contentText()), "<b>bold</b> & <img src=x>");
    // The width of 1000 leaves room for the text on a single line. This reads the text as laid
    // out, where tags taken for formatting would have vanished, while the check above reads the
    // stored string.
    EXPECT_EQ(view->row("a")->contentText()->lines(1000),
              QStringList{QStringLiteral("<b>bold</b> & <img src=x>")});
    EXPECT_EQ(view->row("a")->accessibleName().toStdString(), "<b>bold</b> & <img src=x>");

    view->setSearchText("<i>zz</i>");
    ASSERT_NE(view->emptyState(), nullptr);
    // The query is quoted as typed, tags included. The check on lines() after it joins the pieces
    // with spaces, so a wrapped title would still compare equal.
    EXPECT_EQ(shown(view->emptyState()->titleBlock()), "Nothing matches “<i>zz</i>”");
    EXPECT_EQ(view->emptyState()->titleBlock()->lines(1000).join(QLatin1Char(' ')).toStdString(),
              "Nothing matches “<i>zz</i>”");
    EXPECT_EQ(view->textList(), nullptr);
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardView"),
                  QStringLiteral("search-nomatch"));

    auto* clearFilter = qobject_cast<QAbstractButton*>(view->emptyState()->action());
    ASSERT_NE(clearFilter, nullptr);
    EXPECT_EQ(static_cast<TavrinTextButton*>(clearFilter)->title().toStdString(), "Clear search");
    clearFilter->click();
    loop.runPending();
    EXPECT_EQ(view->searchText(), "");
    // The page's filter and the field's own text are two values. If only the first were cleared,
    // the field would go on showing a query that no longer applies.
    EXPECT_EQ(view->searchField()->text().toStdString(), "");
    EXPECT_EQ(rowIDs(*view).size(), 2U);
}

TEST_F(ZodizClipboardViewTest, ClearingStagesOneRemovalAndTheToastOffersTheUndo) {
    setTexts({text("a", "uno", 10), text("p", "fijo", 20, true), text("b", "dos", 30)});
    auto view = make();
    // Only "a" and "b" are unpinned, so both leave in a single step and the toast speaks of two
    // items; "p" stays.
    view->clearButton()->click();
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"p"}));
    ASSERT_NE(view->undoToast()->toast(), nullptr);
    EXPECT_EQ(view->undoToast()->toast()->text().toStdString(), "2 items removed");
    EXPECT_TRUE(view->undoToast()->isVisible());
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardView"), QStringLiteral("undo"));

    // Every entry pinned: the button reads "clear the rest" and stages nothing.
    view->undoToast()->toast()->actionButton()->click();
    // Undo brings back both entries of the one staged removal, and the pinned entry still leads
    // the list.
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"p", "a", "b"}));
    setTexts({text("p", "fijo", 20, true)});
    EXPECT_EQ(view->clearButton()->title().toStdString(), "Clear the rest");
    view->clearButton()->click();
    // Checks the service and not just the rows: a staged removal of zero entries would look the
    // same on the page, yet would still be pending.
    EXPECT_EQ(service->pendingRemoval().get(), std::nullopt);
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"p"}));

    // Nothing pinned: it clears everything.
    setTexts({text("a", "uno", 10)});
    EXPECT_EQ(view->clearButton()->title().toStdString(), "Clear all");
    view->clearButton()->click();
    EXPECT_NE(view->emptyState(), nullptr);
    // A single entry gets its own wording in place of a count of one.
    EXPECT_EQ(view->undoToast()->toast()->text().toStdString(), "Text removed");
}

TEST_F(ZodizClipboardViewTest, OffersTheImagesTabWithTotalsAndReturnsToTextsWhenHidden) {
    setTexts({text("a", "uno", 10)});
    service->savesImages().set(true);
    auto view = make();
    ASSERT_NE(view->segmentedControl(), nullptr);
    EXPECT_EQ(view->eyebrow(), nullptr);
    ASSERT_EQ(view->segmentedControl()->segmentCount(), 2U);
    // rfind with position 0 can only match at the very start, so this is a prefix test; whatever
    // follows "Texts" in the label is left open.
    EXPECT_EQ(view->segmentedControl()->segmentButton(0)->accessibleName().toStdString().rfind("Texts", 0),
              0U);

    view->setActiveSubTab(ZodizClipboardView::SubTab::images);
    ASSERT_NE(view->imagesView(), nullptr);
    EXPECT_FALSE(view->searchField()->isVisible());
    ASSERT_NE(view->imagesView()->emptyState(), nullptr);
    EXPECT_EQ(shown(view->imagesView()->emptyState()->titleBlock()), "No images yet");

    view->hide();
    // Read before the page is shown again, so it is the hiding that resets the tab and not the
    // next show.
    EXPECT_EQ(view->activeSubTab(), ZodizClipboardView::SubTab::text);
    view->show();
    EXPECT_EQ(view->imagesView(), nullptr);
    EXPECT_FALSE(view->rows().empty());

    // Recording switched off with no image left: the texts show, the tab value stays.
    view->setActiveSubTab(ZodizClipboardView::SubTab::images);
    // Nothing is called on the page here: it has to follow the service's setting by itself. The
    // tab value and what is on screen then differ, as the next checks show.
    service->savesImages().set(false);
    EXPECT_EQ(view->activeSubTab(), ZodizClipboardView::SubTab::images);
    EXPECT_EQ(view->imagesView(), nullptr);
    EXPECT_NE(view->eyebrow(), nullptr);
}

TEST_F(ZodizClipboardViewTest, RowsShowTheirActionsOnHoverAndPinnedOnesAlways) {
    // One character over what a row shows: 71 x's are cut to 70 plus dots, while the 70 y's below
    // fit whole. The parentheses matter, since braces would make a string of two characters, the
    // one with code 71 and an x.
    const std::string seventyOne(71, 'x');
    setTexts({text("long", seventyOne, 10), text("short", std::string(70, 'y'), 20),
              text("pin", "fijo", 30, true), text("web", "https://example.org/a", 40),
              text("js", "javascript:alert(1)", 50)});
    auto view = make();
    auto* longRow = view->row("long");
    EXPECT_EQ(shown(longRow->contentText()), std::string(70, 'x') + "...");
    // Without hover an unpinned row offers only its copy button, so a null pointer here means the
    // action is not offered. The pinned row shows its pin button even at rest.
    EXPECT_EQ(longRow->pinButton(), nullptr);
    EXPECT_EQ(longRow->expandButton(), nullptr);
    EXPECT_NE(longRow->copyButton(), nullptr);
    EXPECT_EQ(view->row("pin")->pinButton()->label().toStdString(), "Unpin");
    EXPECT_EQ(view->row("pin")->pinButton()->tint(), toQColor(ViewEnvironment::theme(view.get()).restText()));

    // Sets the hover directly and leaves the real pointer out of it, so the checks do not depend
    // on where rows lie. One ID is held at a time, so naming the next row also ends the hover of
    // this one.
    view->setHoveredItemID("long");
    ASSERT_NE(longRow->expandButton(), nullptr);
    EXPECT_EQ(longRow->expandButton()->label().toStdString(), "Show all");
    EXPECT_EQ(longRow->pinButton()->label().toStdString(), "Pin");
    EXPECT_EQ(longRow->deleteButton()->label().toStdString(), "Delete");
    EXPECT_EQ(longRow->openButton(), nullptr);
    QApplication::processEvents();
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardView"), QStringLiteral("hovered"));

    view->setHoveredItemID("short");
    EXPECT_EQ(view->row("short")->expandButton(), nullptr);
    // The menu lists "Show all" even for a text that is not cut, although the button is left out
    // for it.
    EXPECT_TRUE(view->row("short")->contextMenuTitles().contains(QStringLiteral("Show all")));
    view->setHoveredItemID("web");
    ASSERT_NE(view->row("web")->openButton(), nullptr);
    view->row("web")->openButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a"}));
    view->setHoveredItemID("js");
    // This text also has the form of a scheme and a colon, yet neither the button nor the menu
    // offers to open it.
    EXPECT_EQ(view->row("js")->openButton(), nullptr);
    EXPECT_FALSE(view->row("js")->contextMenuTitles().contains(QStringLiteral("Open in the browser")));

    // Expanded: the whole text and the collapse button, kept after the pointer leaves.
    view->setHoveredItemID("long");
    longRow->expandButton()->click();
    // No row is hovered now. The expand button would normally go as well, but an expanded row
    // keeps it, or nothing on the row would be left to fold the text again.
    view->setHoveredItemID(std::nullopt);
    EXPECT_EQ(shown(longRow->contentText()), seventyOne);
    ASSERT_NE(longRow->expandButton(), nullptr);
    EXPECT_EQ(longRow->expandButton()->label().toStdString(), "Show less");
    // Comparing the full list fixes the order too, and shows that plain text gets no entry for the
    // browser.
    EXPECT_EQ(longRow->contextMenuTitles(),
              (QStringList{QStringLiteral("Copy"), QStringLiteral("Pin"), QStringLiteral("-"),
                           QStringLiteral("Show less"), QStringLiteral("-"), QStringLiteral("Delete")}));
}

TEST_F(ZodizClipboardViewTest, DeletingFromTheMenuRemovesTheRowAndUndoPutsItBack) {
    setTexts({text("a", "uno", 10), text("b", "dos", 20)});
    auto view = make();
    EXPECT_TRUE(view->row("b")->triggerContextMenu(QStringLiteral("Delete")));
    loop.runPending();
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"a"}));
    EXPECT_EQ(view->undoToast()->toast()->text().toStdString(), "Text removed");
    view->undoToast()->toast()->actionButton()->click();
    loop.runPending();
    // The entry returns to its old place after "a", not to the top as a new copy would.
    EXPECT_EQ(rowIDs(*view), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view->undoToast()->toast(), nullptr);
}

TEST_F(ZodizClipboardViewTest, TheUndoToastLeavesTheBottomRowBesideItClickable) {
    std::vector<TextItem> items;
    for (int i = 0; i < 9; ++i) {
        items.push_back(text("t" + std::to_string(i), "texto " + std::to_string(i), 10.0 + i));
    }
    setTexts(items);
    auto view = make();
    // Removed through the service and not through a row, which raises the same toast. Taking the
    // last entry leaves the order of the others alone.
    service->removeItem("t8");
    loop.runPending();
    QApplication::processEvents();
    ASSERT_NE(view->undoToast()->toast(), nullptr);
    const QRect band = view->undoToast()->geometry();
    // The copy button of the row beside the toast, where the pointer finds it.
    ZodizClipboardRow* beside = nullptr;
    QPoint target;
    for (auto* row : view->rows()) {
        const QPoint centre = row->copyButton()->mapTo(view.get(), row->copyButton()->rect().center());
        // Picks a row by the height of its copy button, since which row ends up beside the toast
        // depends on layout. The assertion after the loop keeps the test from passing when no row
        // lies there.
        if (centre.y() >= band.top() && centre.y() <= band.bottom()) {
            beside = row;
            target = centre;
        }
    }
    ASSERT_NE(beside, nullptr);
    // childAt returns the deepest widget at the point, which may be a child of the button. If the
    // toast's container covered the row, it would turn up here instead.
    QWidget* under = view->childAt(target);
    EXPECT_TRUE(under == beside->copyButton() || beside->copyButton()->isAncestorOf(under));
    // Sent to the window so that Qt picks the receiver, as it does for a real click. Calling
    // click() on the button would succeed even with something lying on top of it.
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, target);
    loop.runPending();
    EXPECT_EQ(pasteboard.string(), beside->item().content);
    // The pill itself still takes its own clicks.
    auto* undo = view->undoToast()->toast()->actionButton();
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {},
                      undo->mapTo(view.get(), undo->rect().center()));
    loop.runPending();
    EXPECT_EQ(service->items().get().size(), 9U);
}

TEST_F(ZodizClipboardViewTest, TheRowsFillsStayInsideTheCardsRoundedCorners) {
    std::vector<TextItem> items;
    for (int i = 0; i < 9; ++i) {
        items.push_back(text("t" + std::to_string(i), "fijo " + std::to_string(i), 10.0 + i, true));
    }
    setTexts(items);
    auto view = make();
    // Hover gives the first row a fill and the pins give each row a bar, so there is something to
    // paint near the rounded corners.
    view->setHoveredItemID("t0");
    QApplication::processEvents();
    QWidget* card = view->textList()->parentWidget();
    const QImage shown = renderWidget(*card);
    saveViewImage(shown, QStringLiteral("ZodizClipboardView"), QStringLiteral("card-corners"));
    const int w = card->width();
    const int h = card->height();
    // The hovered first row's fill and every row's pinned bar reach the corners only inside the curve.
    for (const QPoint corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2)}) {
        // Alpha runs to 255, so 64 allows about a quarter of coverage for the smoothed edge of the
        // curve but not a fill drawn square into the corner.
        EXPECT_LT(shown.pixelColor(corner).alpha(), 64) << corner.x() << "," << corner.y();
    }
    const TavrinTheme theme = ViewEnvironment::theme(view.get());
    // The two colour checks show that the fills are really painted: the raised colour in the
    // hovered top row and the pin bar at the left edge halfway down. Without them, a card that
    // drew nothing would pass the corner checks.
    EXPECT_TRUE(tavrin::testing::colorsClose(tavrin::testing::colorAt(shown, {w / 2, 4}),
                                             toQColor(theme.cardRaised())));
    EXPECT_TRUE(
        tavrin::testing::colorsClose(tavrin::testing::colorAt(shown, {1, h / 2}), toQColor(theme.rest())));
}

TEST_F(ZodizClipboardViewTest, TheCopiedMarkMovesToTheNewestCopyAndEachClearsOnlyItsOwn) {
    setTexts({text("a", "uno", 10), text("b", "dos", 20)});
    auto view = make();
    view->row("a")->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), "uno");
    // The page holds one copied ID, not one per row. The timer started for "a" must therefore find
    // out whether its own row is still the marked one before it clears anything.
    EXPECT_EQ(view->copiedItemID(), "a");
    EXPECT_NE(view->row("a")->copiedMark(), nullptr);
    EXPECT_EQ(view->row("a")->copyButton(), nullptr);

    // Counted from the copy of "a": "b" is copied at 1.0 s, the first check falls at 1.6 s, just
    // after the mark of "a" would have ended at 1.5 s, and the last at 2.6 s, just after the end
    // of "b" at 2.5 s.
    loop.advance(1.0);
    view->row("b")->copyButton()->click();
    EXPECT_EQ(view->copiedItemID(), "b");
    loop.advance(0.6); // A's 1.5 s have passed: B keeps its mark.
    EXPECT_EQ(view->copiedItemID(), "b");
    EXPECT_NE(view->row("b")->copiedMark(), nullptr);
    loop.advance(1.0); // 1.6 s after B.
    EXPECT_EQ(view->copiedItemID(), std::nullopt);
    EXPECT_NE(view->row("b")->copyButton(), nullptr);
}

TEST_F(ZodizClipboardViewTest, APageClosedBeforeItsCopiedMarkEndsLeavesNoTimerBehind) {
    setTexts({text("a", "uno", 10)});
    auto view = make();
    // Taken as a baseline because other timers may already be waiting; the test only asks that the
    // count returns to this number.
    const auto before = loop.pendingTimerCount();
    view->row("a")->copyButton()->click();
    EXPECT_GT(loop.pendingTimerCount(), before);
    view.reset();
    loop.runPending();
    EXPECT_EQ(loop.pendingTimerCount(), before);
    loop.advance(2.0); // Nothing left to touch the page that went.
}

} // namespace
