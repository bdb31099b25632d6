/*
 * Drives the clipboard's image grid offscreen against a staged service and a hand-moved event
 * loop. A test puts items into the service, with PNG files where copying or dragging needs them,
 * builds the view and then acts on single cells. Changes travel back through the service, and the
 * view answers with other cells, an empty state or a notice. Much of it concerns lifetimes: a cell
 * keeps its identity while its item's id stays, survives the click that removes it, and leaves no
 * timer behind.
 */
#include "Features/Clipboard/Views/ZodizClipboardImagesView.h"

#include "ClipboardViewStage.h"
#include "Features/Clipboard/Views/ClipboardImageCell.h"
#include "Features/Clipboard/Views/ClipboardImageDrag.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

class ZodizClipboardImagesViewTest : public ::testing::Test, protected clipboardviewtest::ClipboardViewStage {
protected:
    // The width of 456 is the one the column checks count on. The queued work is run before
    // returning, so cells and states can be read at once. The caller owns the view and may destroy
    // it early, as the timer test does.
    std::unique_ptr<ZodizClipboardImagesView> make() {
        auto view = std::make_unique<ZodizClipboardImagesView>(*service);
        view->resize(456, 200);
        view->show();
        loop.runPending();
        return view;
    }
    // Gives the ids in the order the view lists its cells, which is what the sorting check
    // compares.
    static std::vector<std::string> order(const ZodizClipboardImagesView& view) {
        std::vector<std::string> ids;
        for (auto* cell : view.cells()) {
            ids.push_back(cell->item().id);
        }
        return ids;
    }
};

TEST_F(ZodizClipboardImagesViewTest, EmptyStatesWithAndWithoutRecording) {
    service->savesImages().set(true);
    auto view = make();
    EXPECT_EQ(view->recordingOffNotice(), nullptr);
    ASSERT_NE(view->emptyState(), nullptr);
    EXPECT_EQ(view->emptyState()->titleBlock()->text().toStdString(), "No images yet");
    EXPECT_EQ(view->emptyState()->messageBlock()->text().toStdString(),
              "Copied images show up here while saving them is on.");
    EXPECT_EQ(view->grid(), nullptr);

    // No queued work is run after this change, so the view has to react within the call. The
    // notice and the empty state stand together, as they answer different questions: whether
    // saving is on, and whether anything is there.
    service->savesImages().set(false);
    ASSERT_NE(view->recordingOffNotice(), nullptr);
    EXPECT_NE(view->emptyState(), nullptr);
    const auto* words = view->recordingOffNotice()->findChild<PlainTextBlock*>();
    EXPECT_EQ(words->text().toStdString(), "Copied images are not being saved");
    saveViewImage(renderWidget(*view), QStringLiteral("ZodizClipboardImagesView"),
                  QStringLiteral("off-empty"));
}

// The second argument of image is its age in seconds. Pinned items come first and each group runs
// from new to old: 100 before 500, then 10 before 300. The two of age 900 keep the order they were
// given in.
TEST_F(ZodizClipboardImagesViewTest, SortsPinnedFirstNewestFirstInAdaptiveColumns) {
    setImages({image("u-old", 300), image("p-old", 500, true), image("u-new", 10), image("p-new", 100, true),
               image("tieA", 900), image("tieB", 900)});
    auto view = make();
    EXPECT_EQ(order(*view), (std::vector<std::string>{"p-new", "p-old", "u-new", "u-old", "tieA", "tieB"}));
    // 456 points, an inset of 1 each side: five columns of at least 84 points, 8 apart.
    EXPECT_EQ(ZodizClipboardImagesView::columns(456).first, 5);
    // The pair is the column count and the cell width. At 100 wide, 98 remain inside the inset:
    // one column, 98 wide. At 150, 148 remain, too few for two columns (84 + 8 + 84 = 176), and
    // the single cell stops at the limit of 120. At 1000, ten columns need 912 of the 998, while
    // eleven would need 1004.
    EXPECT_EQ(ZodizClipboardImagesView::columns(100).first, 1);
    EXPECT_DOUBLE_EQ(ZodizClipboardImagesView::columns(100).second, 98);
    EXPECT_DOUBLE_EQ(ZodizClipboardImagesView::columns(150).second, 120);
    EXPECT_EQ(ZodizClipboardImagesView::columns(1000).first, 10);
    const auto* first = view->cells()[0];
    EXPECT_EQ(first->height(), 64);
    EXPECT_GE(first->width(), 84);
    EXPECT_LE(first->width(), 120);

    // Recording off with images: the notice stands above the grid.
    service->savesImages().set(false);
    EXPECT_NE(view->recordingOffNotice(), nullptr);
    EXPECT_NE(view->grid(), nullptr);
}

// One cell goes through plain, hovered and pinned, and its border is read at each stage. The pin
// outranks the hover: the cell is still hovered when the pinned colour and the thicker line
// appear.
TEST_F(ZodizClipboardImagesViewTest, CellBordersAndHoverButtonsFollowPinAndPointer) {
    const auto pinned = image("p", 10, true);
    const auto plain = image("u", 20);
    storePNG(pinned, Qt::blue);
    setImages({pinned, plain});
    auto view = make();
    const TavrinTheme theme = ViewEnvironment::theme(view.get());
    auto* cellU = view->cell("u");
    EXPECT_EQ(cellU->border(), std::make_pair(toQColor(theme.hairline()), 1.0));
    cellU->setHovered(true);
    EXPECT_EQ(cellU->border(), std::make_pair(toQColor(theme.strongLine()), 1.0));
    ASSERT_NE(cellU->pinButton(), nullptr);
    EXPECT_EQ(tavrin::testing::toolTipAsShown(cellU->pinButton()->toolTip()).toStdString(), "Pin");

    // Pinning from the hover button: the border turns, the cell moves into the pinned group.
    qobject_cast<QAbstractButton*>(cellU->pinButton())->click();
    auto pinnedU = plain;
    pinnedU.isPinned = true;
    setImages({pinned, pinnedU});
    loop.runPending();
    // The same cell object is expected although its item changed and it moved to another group,
    // because cells are matched by id. The pointer taken at the start therefore stays usable.
    EXPECT_EQ(view->cell("u"), cellU);
    EXPECT_TRUE(cellU->item().isPinned);
    EXPECT_EQ(cellU->border(), std::make_pair(toQColor(theme.rest()), 1.5));
    EXPECT_EQ(tavrin::testing::toolTipAsShown(cellU->pinButton()->toolTip()).toStdString(), "Unpin");
    EXPECT_EQ(cellU->accessibleName().toStdString(), "Image 640 \u00D7 480, 20 seconds ago");
    EXPECT_EQ(cellU->accessibleDescription().toStdString(), "Click to copy, drag to drop it elsewhere");

    auto* cellP = view->cell("p");
    cellP->setHovered(true);
    cellP->resize(120, 64);
    saveViewImage(renderWidget(*cellP), QStringLiteral("ClipboardImageCell"),
                  QStringLiteral("pinned-hovered"));
    // No thumbnail without an image codec: the placeholder on the control colour.
    const QImage shown = renderWidget(*cellP);
    EXPECT_TRUE(
        tavrin::testing::colorsClose(tavrin::testing::colorAt(shown, {30, 50}), toQColor(theme.control())));

    // Deleting the last images shows the empty state again.
    EXPECT_EQ(cellP->contextMenuTitles(), (QStringList{QStringLiteral("Copy"), QStringLiteral("Unpin"),
                                                       QStringLiteral("-"), QStringLiteral("Delete")}));
    cellP->triggerContextMenu(QStringLiteral("Delete"));
    // Makes the first removal final before the second image is removed from its own cell.
    service->commitPendingRemoval();
    view->cell("u")->remove();
    loop.runPending();
    EXPECT_NE(view->emptyState(), nullptr);
}

// A cell that deletes its item is still running its own click or menu code when the view drops it.
// It must therefore be deleted later and not on the spot, or that code would go on in a destroyed
// object.
TEST_F(ZodizClipboardImagesViewTest, TheLastImageDeletedFromItsOwnCellOutlivesTheAction) {
    // Carries out the deletions put off with deleteLater. Calling it by hand lets the test look at
    // the cell both before and after it goes.
    const auto flushDeletes = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    // Its hover button, clicked as the pointer does.
    setImages({image("a", 30)});
    auto view = make();
    QPointer<ClipboardImageCell> cell = view->cell("a");
    cell->setHovered(true);
    QTest::mouseClick(cell->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(service->imageItems().get().empty());
    EXPECT_NE(cell, nullptr) << "the cell went while its button was still handling the click";
    EXPECT_NE(view->emptyState(), nullptr);
    EXPECT_EQ(view->grid(), nullptr);
    flushDeletes();
    EXPECT_EQ(cell, nullptr);
    service->commitPendingRemoval();

    // Its context menu's entry, chosen from the open menu.
    setImages({image("b", 30)});
    cell = view->cell("b");
    ASSERT_NE(cell, nullptr);
    // The menu holds up the sendEvent call below until it closes, so the choice has to be queued
    // beforehand. The timer fires from the menu's own event loop, when the menu is the active
    // popup.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Delete")) {
                menu->setActiveAction(action);
            }
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), cell->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(cell, &event);
    EXPECT_TRUE(service->imageItems().get().empty());
    EXPECT_NE(view->emptyState(), nullptr);
    flushDeletes();
    EXPECT_EQ(cell, nullptr);
}

// The second click, at 0.5 seconds, does not prolong the mark. It ends 1.2 seconds after the first
// one, so it is gone at 0.5 + 0.71 = 1.21, and the second click's own reset, due at 1.7, must find
// it off and leave it off.
TEST_F(ZodizClipboardImagesViewTest, ACopyMarksTheCellFor1point2SecondsAfterTheFirstClick) {
    const auto item = image("a", 30);
    storePNG(item);
    setImages({image("b", 10), item});
    auto view = make();
    auto* cell = view->cell("a");
    cell->copy(cell->item());
    ASSERT_TRUE(cell->isCopied());
    EXPECT_EQ(cell->copiedToast()->text().toStdString(), "Copied");
    EXPECT_EQ(cell->copiedToast()->kind(), TavrinToast::Kind::success);
    // Moved to the front with its mark: its identity is its id.
    loop.runPending();
    EXPECT_EQ(view->cells().front(), cell);
    loop.advance(0.5);
    cell->copy(cell->item());
    loop.advance(0.71); // 1.21 s after the first click
    EXPECT_FALSE(cell->isCopied());
    loop.advance(1.0);
    EXPECT_FALSE(cell->isCopied());

    // An unreadable PNG: no mark, nothing changes.
    auto* other = view->cell("b");
    other->copy(other->item());
    EXPECT_FALSE(other->isCopied());
}

TEST_F(ZodizClipboardImagesViewTest, ACellGoneBeforeItsMarkEndsLeavesNoTimerBehind) {
    const auto item = image("a", 30);
    storePNG(item);
    setImages({item});
    auto view = make();
    // Copies once through the service before counting, so that any timer the service itself keeps
    // is already part of the number compared at the end.
    ASSERT_TRUE(service->copyToClipboard(item));
    loop.runPending();
    const auto before = loop.pendingTimerCount();
    view->cell("a")->copy(item);
    view->cell("a")->copy(item);
    // Each copy adds a reset of its own, so there are two to cancel when the view goes. The last
    // advance passes the time of both.
    EXPECT_EQ(view->cell("a")->pendingResets(), 2);
    view.reset();
    loop.runPending();
    EXPECT_EQ(loop.pendingTimerCount(), before);
    loop.advance(2.0);
}

// A drop target may move, change or empty the file it is given, so the cell must hand over a copy
// and not the stored image.
TEST_F(ZodizClipboardImagesViewTest, ADragHandsOverAPrivateCopyUnderItsDatedName) {
    const auto item = image("a", 30);
    storePNG(item);
    setImages({item});
    auto view = make();
    auto* cell = view->cell("a");
    // The caller takes ownership of the drag data, here through the unique_ptr.
    std::unique_ptr<QMimeData> data(cell->makeDragData());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->urls().size(), 1);
    const std::filesystem::path handed = data->urls().front().toLocalFile().toStdString();
    const auto stored = service->imageFileURL(item);
    EXPECT_NE(handed, stored);
    EXPECT_EQ(handed.parent_path(), cell->dragFolder());
    // Made by the drag helper the hub's grid shares.
    EXPECT_EQ(cell->drag().folder(), cell->dragFolder());
    EXPECT_EQ(handed.filename().string().rfind("Image ", 0), 0U);
    EXPECT_EQ(handed.extension(), ".png");
    struct stat folder {};
    ASSERT_EQ(stat(cell->dragFolder().c_str(), &folder), 0);
    // The mask strips the file type bits and keeps the permissions: the folder is open to its
    // owner alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700U);
    // What the receiver does with its copy leaves the history's file alone.
    const auto storedSize = std::filesystem::file_size(stored);
    EXPECT_EQ(std::filesystem::file_size(handed), storedSize);
    // Emptying the handed file would also empty the stored one if the two were links to the same
    // data, which a mere comparison of paths would not show.
    std::filesystem::resize_file(handed, 0);
    std::filesystem::rename(handed, dir.path() / "moved.png");
    EXPECT_EQ(std::filesystem::file_size(stored), storedSize);

    // Without a stored file nothing is handed over.
    std::filesystem::remove(stored);
    EXPECT_EQ(cell->makeDragData(), nullptr);
}

} // namespace
