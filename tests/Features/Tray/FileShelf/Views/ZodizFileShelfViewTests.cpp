/*
 * Drives the shelf page and a real shelf service together and checks that they agree on screen, in
 * memory and in the stored file. Tests change the shelf directly or act on the page through its
 * methods, drag events and mouse clicks, then read the cards, toolbar and notices back. Copies,
 * shares and previews end up in the stage's copied, sharing and quickLook. Time moves by hand on
 * two clocks: loop drives the motion, bootTimers the life of the notices. A second service made by
 * makeShelf() shows what has reached the disk.
 */
#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"

#include "Features/Tray/FileShelf/Views/ShelfCardView.h"
#include "Features/Tray/FileShelf/Views/ShelfToolbarHeaderView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "ShelfPageStage.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;
using Layout = ZodizFileShelfView::Layout;
using URLs = std::vector<std::filesystem::path>;

// The headline of the empty drop zone, which changes between rest and a drag above it.
QString shown(const ZodizFileShelfView& view) {
    return view.emptyDropZone()->findChild<TavrinEmptyState*>()->titleBlock()->text();
}

// Builds the list as raw bytes, one percent-encoded URL per line ended by CRLF: a file named "c
// d.txt" ends in c%20d.txt. The extra text is appended as it is, so a test can add lines that are
// not local files.
std::unique_ptr<QMimeData> uriList(const URLs& urls, const std::string& extra = {}) {
    std::string text;
    for (const auto& url : urls) {
        text += QUrl::fromLocalFile(QString::fromStdString(url.string()))
                    .toString(QUrl::FullyEncoded)
                    .toStdString() +
                "\r\n";
    }
    text += extra;
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(text));
    return data;
}

// A drag that enters at `at`, moves there and drops, as Qt delivers it.
bool dragAndDrop(QWidget& target, const QMimeData& data, QPoint at, bool drop = true) {
    // Qt passes later moves and the drop to the widget that accepted the enter, so this event has
    // to come first. The events only point at the data, which the caller must keep alive until
    // this function returns.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &move);
    // Stopping here leaves the drag hovering over the page, so its highlighted state can be
    // examined. The result then tells whether the move was accepted, not a drop.
    if (!drop) {
        return move.isAccepted();
    }
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted();
}

// The stage is a base class, so its folder, clocks and fakes exist before the shelf member is made
// from them and outlast it.
class ZodizFileShelfViewTest : public ::testing::Test, protected shelfpagetest::ShelfPageStage {
protected:
    std::unique_ptr<FileShelfService> owned = makeShelf();
    // A plain reference into owned, so a test must not reset or replace that pointer.
    FileShelfService& shelf = *owned;

    void fill(int count, const std::string& extension = "pdf") { shelf.addItems(files(count, extension)); }
    std::string id(const std::filesystem::path& url) const { return idOf(shelf, url); }
    // What the page shows, in card order; itemURLs() gives what a shelf holds. Comparing both with
    // the same list proves that they agree on order as well as content.
    static URLs cardURLs(const ZodizFileShelfView& view) {
        URLs urls;
        for (auto* card : view.cards()) {
            urls.push_back(card->item().fileURL);
        }
        return urls;
    }
    // Takes the shelf as a parameter so that it also works on a second service read back from the
    // file.
    static URLs itemURLs(const FileShelfService& shelf) {
        URLs urls;
        for (const auto& item : shelf.items().get()) {
            urls.push_back(item.fileURL);
        }
        return urls;
    }
};

TEST_F(ZodizFileShelfViewTest, AnEmptyShelfInvitesADropAndLightsUpUnderADrag) {
    auto view = page(shelf, Layout::gallery, {488, 150});
    EXPECT_TRUE(view->emptyDropZone()->isVisible());
    EXPECT_FALSE(view->populatedView()->isVisible());
    EXPECT_EQ(shown(*view).toStdString(), "Drop files here");
    EXPECT_EQ(view->emptyDropZone()->findChild<TavrinEyebrow*>()->text().toStdString(), "0 of 30 files");
    const auto theme = ViewEnvironment::theme(view.get());
    // Taken before the drag as the picture to compare with: a transparent pixel here proves that
    // the colour found later comes from the drag.
    const QImage rest = renderWidget(*view);
    saveViewImage(rest, QStringLiteral("ZodizFileShelfView"), QStringLiteral("gallery-empty"));
    // Just inside the dashed block's edge, away from its text: clear at rest.
    const QPoint inside(30, 75);
    EXPECT_EQ(colorAt(rest, inside).alpha(), 0);

    const auto data = uriList({file("a.pdf")});
    EXPECT_TRUE(dragAndDrop(*view, *data, {240, 75}, /*drop=*/false));
    EXPECT_TRUE(view->isDropTargeted());
    EXPECT_EQ(shown(*view).toStdString(), "Release to keep them on the shelf");
    // The fill eases in over the hover motion.
    EXPECT_EQ(colorAt(renderWidget(*view), inside).alpha(), 0);
    // The motion stands still until the loop is advanced. The extra 0.05 goes past the settling
    // time, so the picture isn't taken right at its end.
    loop.advance(TavrinMotion::hover().settleTime() + 0.05);
    const QImage targeted = renderWidget(*view);
    saveViewImage(targeted, QStringLiteral("ZodizFileShelfView"), QStringLiteral("gallery-droptarget"));
    EXPECT_TRUE(colorsClose(colorAt(targeted, inside), toQColor(theme.accentSoft()), 12))
        << colorAt(targeted, inside).name(QColor::HexArgb).toStdString();

    QDragLeaveEvent leave;
    QApplication::sendEvent(view.get(), &leave);
    // The flag and the headline return at once, without advancing the loop; the fading of the fill
    // is not checked here.
    EXPECT_FALSE(view->isDropTargeted());
    EXPECT_EQ(shown(*view).toStdString(), "Drop files here");
}

TEST_F(ZodizFileShelfViewTest, ADropAddsItsFilesInOneBatchInDropOrder) {
    auto view = page(shelf, Layout::gallery, {488, 150});
    const auto a = file("a.pdf");
    const auto c = file("c d.txt");
    // The second item names no file on this machine and is skipped.
    const auto data = uriList({a}, "https://example.com/b.pdf\r\n" +
                                       QUrl::fromLocalFile(QString::fromStdString(c.string()))
                                           .toString(QUrl::FullyEncoded)
                                           .toStdString() +
                                       "\r\n");
    EXPECT_TRUE(dragAndDrop(*view, *data, {240, 75}));
    EXPECT_FALSE(view->isDropTargeted());
    // The web address stood between the two files in the list, so this also shows that a skipped
    // entry doesn't end the reading of the rest.
    EXPECT_EQ(itemURLs(shelf), (URLs{a, c}));
    EXPECT_TRUE(view->populatedView()->isVisible());
    // Nothing runs between the drop and this check, so the page has to rebuild its cards as part
    // of the shelf's change.
    EXPECT_EQ(cardURLs(*view), (URLs{a, c}));
    EXPECT_EQ(view->cards()[0]->size(), QSize(116, 110));
    // Written at once: a shelf read back from the file holds them.
    EXPECT_EQ(itemURLs(*makeShelf()), (URLs{a, c}));

    // Nothing that names a file: accepted, and nothing changes.
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    // Acceptance goes by place, not content: these words are accepted over the cards, while a real
    // file is refused at (10, 10) on the toolbar.
    EXPECT_TRUE(dragAndDrop(*view, text, view->cardArea()->geometry().center()));
    EXPECT_EQ(itemURLs(shelf), (URLs{a, c}));
    // With cards, the toolbar takes no drop.
    EXPECT_FALSE(dragAndDrop(*view, *uriList({file("e.pdf")}), {10, 10}));
    EXPECT_EQ(itemURLs(shelf), (URLs{a, c}));
}

TEST_F(ZodizFileShelfViewTest, TheGridEndsWithTheDropMoreTileUntilTheShelfIsFull) {
    // One below the limit of 30, so there is still room for the tile.
    fill(29);
    auto view = page(shelf, Layout::grid, {560, 400});
    ASSERT_EQ(view->cards().size(), 29U);
    EXPECT_EQ(view->cards()[0]->size(), QSize(168, 150));
    ASSERT_NE(view->dropMoreTile(), nullptr);
    EXPECT_EQ(view->dropMoreTile()->size(), QSize(168, 150));
    EXPECT_EQ(view->dropMoreTile()->findChild<QLabel*>()->text().toStdString(), "Drop more files");
    // Three columns of 168 with 12 between them: the tile is the 30th cell.
    EXPECT_EQ(view->cards()[3]->geometry().topLeft(), QPoint(1, 163));
    // The tile has index 29, so column 29 % 3 = 2 and row 29 / 3 = 9. That gives x = 1 + 2 * (168
    // + 12) = 361 and y = 1 + 9 * (150 + 12) = 1459. The page is 400 high, so this is a place in
    // the tile's parent, not on the screen.
    EXPECT_EQ(view->dropMoreTile()->geometry().topLeft(), QPoint(361, 1 + 9 * 162));
    EXPECT_EQ(view->toolbar()->height(), 26);
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizFileShelfView"), QStringLiteral("grid-29"));

    shelf.addItems({file("last.pdf")});
    EXPECT_EQ(view->cards().size(), 30U);
    // A test on a full shelf must expect null here: the tile is removed, not hidden.
    EXPECT_EQ(view->dropMoreTile(), nullptr);
    // The gallery never shows it.
    shelf.removeItem(id(dir / "last.pdf"));
    // The shelf is back at 29, so the missing tile is due to the layout and not to a full shelf.
    auto gallery = page(shelf, Layout::gallery, {488, 150});
    EXPECT_EQ(gallery->dropMoreTile(), nullptr);
}

TEST_F(ZodizFileShelfViewTest, TheSelectionDrivesTheToolbarAndEveryActionWorksOnIt) {
    const auto made = files(3);
    const auto script = file("run.sh");
    // The script sits second and can't be previewed. Its place tells shelf order from click order
    // further down, and its type tells the selected count from the previewable one.
    shelf.addItems({made[0], script, made[1], made[2]});
    auto view = page(shelf, Layout::gallery, {488, 150});
    auto* toolbar = view->toolbar();
    EXPECT_EQ(toolbar->inputs().selectedCount, 0);
    EXPECT_EQ(toolbar->inputs().totalCount, 4);

    // Nothing selected: copy leaves the clipboard alone, space previews every previewable file.
    view->copySelected();
    EXPECT_TRUE(copied.empty());
    view->triggerQuickLookForSelection();
    EXPECT_EQ(quickLook.urls().get(), (URLs{made[0], made[1], made[2]}));

    // Selected in the reverse of shelf order, on purpose for the list below: the actions hand out
    // script first and then made[2], as they stand on the shelf.
    view->toggleSelection(id(made[2]));
    view->toggleSelection(id(script));
    EXPECT_EQ(toolbar->inputs().selectedCount, 2);
    EXPECT_EQ(toolbar->inputs().previewableCount, 1);
    EXPECT_TRUE(view->cards()[3]->isSelected());
    view->copySelected();
    view->airDropSelected();
    const URLs selected{script, made[2]};
    // One inner list means one call with both files. The earlier copy with nothing selected must
    // not have added an empty list.
    EXPECT_EQ(copied, std::vector<URLs>{selected});
    EXPECT_EQ(sharing.shared, std::vector<URLs>{selected});
    // A selected card drags the selection, another card only itself.
    EXPECT_EQ(view->selectedURLsForDrag(id(script)), selected);
    EXPECT_EQ(view->selectedURLsForDrag(id(made[0])), URLs{made[0]});
    // Its own preview starts at the card, within the previewable selection.
    view->quickLookCard(id(made[2]));
    // Two files are selected but the script is left out, so the preview holds a single file.
    EXPECT_EQ(quickLook.urls().get(), URLs{made[2]});
    EXPECT_EQ(quickLook.selectedURL().get(), made[2]);

    // Removing a selected card takes it out of the selection too.
    view->removeItem(id(script));
    EXPECT_EQ(toolbar->inputs().selectedCount, 1);
    EXPECT_EQ(toolbar->inputs().totalCount, 3);
    // Another way off the shelf (the hub, a cleanup) leaves nothing selected behind.
    shelf.removeItem(id(made[2]));
    // The removal went straight to the shelf, so the page must drop ids that are no longer there
    // when the shelf changes. A leftover id would keep the count at 1.
    EXPECT_EQ(toolbar->inputs().selectedCount, 0);
    EXPECT_TRUE(view->selectedItemIDs().empty());

    // Two files are left. The three calls select both, clear the selection and select both again,
    // which leaves the toolbar with its action buttons for the click below.
    view->toggleSelectAll();
    EXPECT_TRUE(toolbar->inputs().areAllSelected);
    view->toggleSelectAll();
    EXPECT_EQ(toolbar->inputs().selectedCount, 0);
    view->toggleSelectAll();
    // The toolbar's own remove button, which the removal takes away while it is being clicked.
    auto* remove = toolbar->quickActionButtons().back();
    EXPECT_EQ(remove->accessibleName().toStdString(), "Remove from shelf");
    remove->click();
    // Carries out deletions queued with deleteLater while the test still runs, so a button
    // destroyed too early or used too late would show here. The remove pointer must not be used
    // after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shelf.items().get().empty());
    EXPECT_TRUE(view->selectedItemIDs().empty());
    EXPECT_TRUE(view->emptyDropZone()->isVisible());
}

// The notch never resizes its page: what a selection brings must show and
// take clicks in the page as it is.
TEST_F(ZodizFileShelfViewTest, ACardClickedBringsTheSelectionsButtonsWithinReach) {
    const auto made = files(2);
    shelf.addItems(made);
    auto view = page(shelf, Layout::gallery, {488, 150});
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [&](QWidget& widget) {
        // The click goes to the window at a position, and Qt finds the widget under it. A button
        // that is covered or pushed out of the page would miss it, which a direct click() on the
        // button would hide.
        QTest::mouseClick(window, Qt::LeftButton, {}, widget.mapTo(view.get(), widget.rect().center()));
        QApplication::processEvents();
    };
    // Each of the selection's buttons shows inside the toolbar, and a click
    // at its middle lands on it.
    const auto expectReachable = [&] {
        const auto buttons = view->toolbar()->quickActionButtons();
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a lambda that returns a
        // value. The callers check the size again before they index the list.
        EXPECT_EQ(buttons.size(), 4U);
        for (auto* button : buttons) {
            SCOPED_TRACE(button->accessibleName().toStdString());
            EXPECT_TRUE(button->isVisible());
            // The button's position is mapped to the page, because its own geometry is relative to
            // its parent.
            const QRect shown(button->mapTo(view.get(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(view->toolbar()->geometry().contains(shown)) << shown.x() << "," << shown.width();
            // childAt gives the innermost visible child at that point, so another widget lying on
            // top would be found instead of the button.
            EXPECT_EQ(view->childAt(shown.center()), button);
            // Clear of the capacity badge beyond them.
            const auto* badge = view->toolbar()->capacityBadge();
            EXPECT_LT(shown.right(), badge->mapTo(view.get(), QPoint(0, 0)).x());
        }
        return buttons;
    };
    const QSize before = view->size();

    clickAt(*view->cards()[1]);
    ASSERT_EQ(view->selectedItemIDs().size(), 1U);
    const auto buttons = expectReachable();
    ASSERT_EQ(buttons.size(), 4U);
    // The second button is Copy, after Preview. Card 1 was the one clicked, so made[1] alone is
    // copied.
    clickAt(*buttons[1]);
    EXPECT_EQ(copied, std::vector<URLs>{URLs{made[1]}});

    // A second card changes what Preview says: the buttons are made anew.
    clickAt(*view->cards()[0]);
    EXPECT_EQ(view->toolbar()->inputs().selectedCount, 2);
    // Read afresh, since the pointers in the earlier list may belong to buttons that are gone by
    // now.
    const auto again = expectReachable();
    ASSERT_EQ(again.size(), 4U);
    EXPECT_EQ(view->size(), before);
    clickAt(*again.back());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both files were selected, so one click on Remove, the last button, empties the shelf.
    EXPECT_TRUE(shelf.items().get().empty());
}

TEST_F(ZodizFileShelfViewTest, NoticesShowAtTheFootAndGoFourSecondsAfterTheirLastChange) {
    fill(30);
    auto view = page(shelf, Layout::gallery, {488, 150});
    // The shelf already holds 30, so neither file gets on and the notice counts 2.
    shelf.addItems({file("x.pdf"), file("y.pdf")});
    ASSERT_NE(view->limitNotice(), nullptr);
    EXPECT_EQ(view->limitNotice()->text().toStdString(), "The shelf holds 30 files: 2 not added");
    EXPECT_EQ(view->limitNotice()->kind(), TavrinToast::Kind::warning);
    // The page is 150 high and bottom() names the last row inside, so 149 means flush with the
    // lower edge.
    EXPECT_EQ(view->limitNotice()->geometry().bottom(), 149);

    sharing.airdropUnavailableAlert().set(true);
    ASSERT_NE(view->airDropNotice(), nullptr);
    EXPECT_EQ(view->airDropNotice()->text().toStdString(),
              "Sending to nearby devices isn't available on this system");
    // Drawn over the limit notice, at the same place.
    EXPECT_EQ(view->airDropNotice()->geometry().bottom(), 149);
    // Qt paints siblings in the order of the child list, so a higher index lies on top.
    auto siblings = view->children();
    EXPECT_GT(siblings.indexOf(view->airDropNotice()), siblings.indexOf(view->limitNotice()));

    // Both notices start at 0. The refused file at 3 restarts the limit notice, which now ends at
    // 7, while the other still ends at 4. The steps of 3, 1 and 3 stop at 3, 4 and 7.
    bootTimers.advance(3);
    shelf.addItems({file("z.pdf")});
    // The count is that of the latest addition, 1, and not the sum of 2 and 1.
    EXPECT_EQ(view->limitNotice()->text().toStdString(), "The shelf holds 30 files: 1 not added");
    bootTimers.advance(1);
    EXPECT_EQ(view->airDropNotice(), nullptr);
    // The end of a notice also resets the value it came from, here and for the skipped count, so
    // the same event can raise it again.
    EXPECT_FALSE(sharing.airdropUnavailableAlert().get());
    ASSERT_NE(view->limitNotice(), nullptr);
    bootTimers.advance(3);
    EXPECT_EQ(shelf.skippedByLimit().get(), 0);
    EXPECT_EQ(view->limitNotice(), nullptr);

    // Off screen the value waits; back on screen it shows for four seconds more.
    shelf.addItems({file("w.pdf")});
    view->hide();
    bootTimers.advance(10);
    // Ten seconds off screen would have outlasted the notice, so the wait must not run while the
    // page is hidden.
    EXPECT_EQ(shelf.skippedByLimit().get(), 1);
    view->show();
    bootTimers.advance(4);
    EXPECT_EQ(shelf.skippedByLimit().get(), 0);
}

// One click empties the shelf; the notice at its foot can put it all back.
TEST_F(ZodizFileShelfViewTest, ClearAllCanBeUndoneFromItsNoticeForFiveSeconds) {
    const auto made = files(3);
    shelf.addItems(made);
    // A copy, not a reference, so it still holds the three entries after the shelf is cleared.
    const auto before = shelf.items().get();
    auto view = page(shelf, Layout::gallery, {488, 150});
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto clickAt = [&](QWidget& widget) {
        QTest::mouseClick(window, Qt::LeftButton, {}, widget.mapTo(view.get(), widget.rect().center()));
        QApplication::processEvents();
        // A click may remove the very button it hits, so queued deletions run before the test
        // looks at the page again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Looked up anew at each use, because a notice comes and goes with each clear; null means that
    // there is no offer.
    const auto undoButton = [&]() -> QWidget* {
        return view->undoNotice() != nullptr ? view->undoNotice()->actionButton() : nullptr;
    };

    auto* clear = view->toolbar()->trailingButton();
    ASSERT_EQ(clear->title().toStdString(), "Clear all");
    clickAt(*clear);
    EXPECT_TRUE(shelf.items().get().empty());
    // The stored file is emptied at once and doesn't wait for the offer to end. An undo therefore
    // has to write the entries again, which the read-back after it checks.
    EXPECT_EQ(itemURLs(*makeShelf()), URLs{});
    ASSERT_NE(view->undoNotice(), nullptr);
    EXPECT_EQ(view->undoNotice()->text().toStdString(), "3 files taken off the shelf");
    ASSERT_NE(undoButton(), nullptr);
    EXPECT_TRUE(undoButton()->isVisible());
    EXPECT_EQ(view->undoNotice()->geometry().bottom(), 149);
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizFileShelfView"), QStringLiteral("cleared-undo"));

    // Back as they were, ids and order, on screen and on disk.
    bootTimers.advance(4.5);
    clickAt(*undoButton());
    // Compares whole entries, so an undo that added the files again under new ids would fail.
    EXPECT_EQ(shelf.items().get(), before);
    EXPECT_EQ(itemURLs(*makeShelf()), made);
    EXPECT_EQ(cardURLs(*view), made);
    EXPECT_EQ(view->undoNotice(), nullptr);

    // Left alone, the offer ends after five seconds and the clear stands.
    clickAt(*view->toolbar()->trailingButton());
    ASSERT_NE(view->undoNotice(), nullptr);
    bootTimers.advance(5);
    EXPECT_EQ(view->undoNotice(), nullptr);
    // Called directly because the button has gone with the notice: after the offer ends, the undo
    // itself must do nothing.
    view->undoClearAll();
    EXPECT_TRUE(shelf.items().get().empty());

    // A file dropped meanwhile stays, after the ones put back; leaving the screen ends the offer.
    shelf.addItems({made[0]});
    clickAt(*view->toolbar()->trailingButton());
    const auto dropped = file("dropped.pdf");
    shelf.addItems({dropped, made[1]});
    clickAt(*undoButton());
    // The clear took made[0]; dropped and made[1] arrived while the offer stood. Undo puts made[0]
    // back in front and keeps the two newcomers in their order.
    EXPECT_EQ(itemURLs(shelf), (URLs{made[0], dropped, made[1]}));
    clickAt(*view->toolbar()->trailingButton());
    // Hiding drops the undo offer for good, unlike the limit notice, whose value waits for the
    // page to return.
    view->hide();
    view->show();
    QApplication::processEvents();
    EXPECT_EQ(view->undoNotice(), nullptr);
    EXPECT_TRUE(shelf.items().get().empty());
}

TEST_F(ZodizFileShelfViewTest, ComingOnScreenSettlesFilesDeletedMeanwhile) {
    const auto kept = file("kept.pdf");
    const auto gone = file("gone.pdf");
    shelf.addItems({kept, gone});
    // The file goes before the page exists, so the shelf still lists it until the page is shown.
    std::filesystem::remove(gone);
    auto view = page(shelf, Layout::gallery, {488, 150});
    EXPECT_EQ(cardURLs(*view), URLs{kept});
    // The cleanup reaches the stored file too, not just the cards.
    EXPECT_EQ(itemURLs(*makeShelf()), URLs{kept});

    // The card's own remove button, which goes with its card while being clicked.
    auto* card = view->cards().front();
    card->setHovered(true, false);
    auto* remove = qobject_cast<QAbstractButton*>(card->removeButton());
    ASSERT_NE(remove, nullptr);
    remove->click();
    // The card and its button may be destroyed here, so neither pointer may be used below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shelf.items().get().empty());
    EXPECT_TRUE(view->emptyDropZone()->isVisible());
}

} // namespace
