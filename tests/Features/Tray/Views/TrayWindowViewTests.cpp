/*
 * Tests the tray's window page as a whole: the shelf grid, the note below it and the accent wash.
 * The page is built over a FileShelfService owned by the fixture, so a test can change the shelf
 * directly or through a drop on the grid and then compare the shelf's items with the cards on
 * show. Layout checks translate child positions into page coordinates. The manual loop and Qt's
 * event queue are separate and are run by hand.
 */
#include "Features/Tray/Views/TrayWindowView.h"

#include "../FileShelf/Views/ShelfPageStage.h"
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"
#include "Features/Tray/Hub/Views/TrayNoteLabel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Support/ViewRendering.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

class TrayWindowViewTest : public ::testing::Test, protected shelfpagetest::ShelfPageStage {
protected:
    std::unique_ptr<TrayWindowView> make(QSize size) {
        auto view = std::make_unique<TrayWindowView>(
            *shelf, ZodizFileShelfView::Services{quickLook, sharing, bootTimers, [](const auto&) {}});
        ViewEnvironment::setTheme(view.get(), TavrinTheme::dark());
        view->resize(size);
        view->show();
        // Finishes work queued while building and showing the page, first on the manual loop and
        // then in Qt, so tests start from a settled layout.
        loop.runPending();
        QApplication::processEvents();
        return view;
    }
    // Where a child lies in the page.
    static QRect placed(const QWidget* child, const QWidget* page) {
        // mapTo() is used because pos() is relative to the direct parent, which need not be the
        // page.
        return {child->mapTo(page, QPoint(0, 0)), child->size()};
    }

    // Owned by the fixture and so outlives the page, a local of each test that works on this shelf
    // by reference.
    std::unique_ptr<FileShelfService> shelf = makeShelf();
};

TEST_F(TrayWindowViewTest, AnEmptyShelfShowsTheShelfPagesInvitationWithTheNoteUnderIt) {
    auto view = make({900, 640});
    ZodizFileShelfView* grid = view->shelfView();
    EXPECT_EQ(grid->layout(), ZodizFileShelfView::Layout::grid);
    EXPECT_TRUE(grid->emptyDropZone()->isVisible());
    EXPECT_EQ(
        view->note()->title()->text().toStdString(),
        "The notch shows these same files. Dragging one out copies it; the original stays where it is.");
    EXPECT_EQ(view->note()->icon()->systemName().toStdString(), "link");
    EXPECT_EQ(view->note()->title()->color(), TavrinTheme::dark().textTertiary());
    ASSERT_NE(view->wash(), nullptr);
    EXPECT_EQ(view->wash()->washHeight(), 360);
    saveViewImage(renderWidget(*view), QStringLiteral("TrayWindowView"), QStringLiteral("empty"));

    const QRect shelfFrame = placed(grid, view.get());
    const QRect noteFrame = placed(view->note(), view.get());
    EXPECT_EQ(shelfFrame.topLeft(), QPoint(24, 22));
    // A margin of 24 on both sides leaves 852 of the 900.
    EXPECT_EQ(shelfFrame.width(), 900 - 48);
    EXPECT_EQ(noteFrame.left(), 24);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge, and 12 is
    // the gap to the note.
    EXPECT_EQ(noteFrame.top(), shelfFrame.bottom() + 1 + 12);
    // The note ends at 616, leaving 24 below it, so the shelf above takes whatever height remains.
    EXPECT_EQ(noteFrame.bottom() + 1, 640 - 24);

    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    // Applied to the page already on show, so the note has to recolour in place.
    ViewEnvironment::setTheme(view.get(), contrast);
    EXPECT_EQ(view->note()->title()->color(), contrast.textSecondary());
}

TEST_F(TrayWindowViewTest, TheGridWorksOnTheOneSharedShelf) {
    // Filled before the page exists, so the cards come from the shelf's present contents and not
    // from a change notice.
    shelf->addItems(files(5));
    auto view = make({900, 640});
    EXPECT_EQ(view->shelfView()->cards().size(), 5U);
    saveViewImage(renderWidget(*view), QStringLiteral("TrayWindowView"), QStringLiteral("grid-5"));

    // A drop on the page lands on the shelf; a removal elsewhere leaves the page at once.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file("new.txt").string()))});
    const QPoint at = view->shelfView()->mapTo(view.get(), QPoint(100, 100));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->shelfView(), &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->shelfView(), &drop);
    // The dropped file is looked for only after the loop has run.
    loop.runPending();
    ASSERT_EQ(shelf->items().get().size(), 6U);
    EXPECT_EQ(shelf->items().get().back().fileName, "new.txt");
    EXPECT_EQ(view->shelfView()->cards().size(), 6U);
    // Removes the oldest file directly on the service, bypassing the page, which must drop from 6
    // cards to 5 by itself.
    shelf->removeItem(shelf->items().get().front().id);
    QApplication::processEvents();
    EXPECT_EQ(view->shelfView()->cards().size(), 5U);

    // However large the window, the page keeps to its top-left corner.
    view->resize(1600, 1200);
    QApplication::processEvents();
    // The same corner as at 900 by 640: extra room must not centre the content or widen its
    // margins.
    EXPECT_EQ(placed(view->shelfView(), view.get()).topLeft(), QPoint(24, 22));
    EXPECT_EQ(placed(view->note(), view.get()).left(), 24);
    // The note stays 12 below the grid's edge at the larger size as well.
    EXPECT_EQ(placed(view->note(), view.get()).top(),
              placed(view->shelfView(), view.get()).bottom() + 1 + 12);
}

} // namespace
