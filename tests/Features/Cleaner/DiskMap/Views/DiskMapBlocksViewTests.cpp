/*
 * Drives the treemap widget with mouse, keyboard, accessibility and tooltip events and checks its
 * callbacks, state and rendered pixels. The fixture plays the surrounding page: the view reports a
 * selection or an opening through callbacks, and the fixture answers by setting the shown path or
 * a new folder, which the view then lays out. The callbacks also record paths, so a test can check
 * both what was reported and what the view did next. Transitions run on the stage's loop, which
 * the tests advance by hand.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapBlocksView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapViewStage.h"
#include "Support/PaintCounter.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace diskmapviewtest;
using namespace tavrin::testing;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Mouse events take whole pixels, so the centre is rounded; a block is large enough for the
// rounded point to stay inside it.
QPoint centreOf(const QRectF& rect) {
    return rect.center().toPoint();
}

// The page around the treemap, as the map tab behaves: a click shows the
// node, a click on a folder shown already enters it, and opening a folder
// enters it.
class DiskMapBlocksViewTest : public ::testing::Test, protected DiskMapViewStage {
protected:
    // The sizes add up to 1000 MB: 500 + 300 + 120 + 50 + 0 and 30 not listed. At 600 by 400
    // Library therefore fills the left 300 points. The empty child gets no block, and the 30 MB
    // form the remainder.
    DiskMapBlocksViewTest() {
        home = folderOf({node("Library", 500 * kMB, true, {node("Library/Caches", 400 * kMB)}, 100 * kMB),
                         node("Movies", 300 * kMB), node("Caches", 120 * kMB),
                         node("notes.txt", 50 * kMB, false), node("empty", 0)},
                        30 * kMB);
        // The callbacks capture the fixture and some of them use the view member, which is
        // assigned only when this expression is done. Selecting and opening can therefore only be
        // handled after construction.
        view = new DiskMapBlocksView(
            home, home->bytes, {},
            {.isReviewable = [this](const DiskMapNode& n) { return reviewable.count(n.path) > 0; },
             .reviewableInside =
                 [this](const DiskMapNode& n) {
                     asked.push_back(n.path);
                     return n.name == "Library" ? 80 * kMB : std::int64_t{0};
                 },
             .select =
                 [this](const DiskMapNode& n, const DiskMapNode& in) {
                     selected.push_back(n.path);
                     // Checked before anything is entered, since entering replaces the folder the
                     // view reports. It ties the node to the folder that was on screen when it was
                     // picked.
                     EXPECT_EQ(in.path, view->folder().path);
                     // The comparison must see the old shown path. A first click on a folder
                     // differs from it and only selects; a second one matches and enters. Files
                     // are only ever selected.
                     if (n.isFolder && n.path == view->shownPath()) {
                         enter(n);
                     } else {
                         view->setShownPath(n.path);
                     }
                 },
             .open =
                 [this](const DiskMapNode& n) {
                     opened.push_back(n.path);
                     if (n.isFolder) {
                         enter(n);
                     }
                 },
             .back = [this] { ++backs; }});
    }

    // Copies the node into a shared folder of its own before the view lets go of the current one,
    // to which the node may belong. The total stays that of home, so shares are still measured
    // against the whole home folder. Clearing the shown path afterwards means a folder is entered
    // with nothing selected.
    void enter(const DiskMapNode& folder) {
        view->setFolder(std::make_shared<const DiskMapNode>(folder), home->bytes);
        view->setShownPath({});
    }

    // A missing block is recorded as a failure and yields an empty rectangle, so the test goes on
    // without reading an empty optional. Names are relative to the home path.
    QRectF rectOf(const std::string& name) const {
        const auto rect = view->blockRect("/home/ana/" + name);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect.value_or(QRectF());
    }

    std::shared_ptr<const DiskMapNode> home;
    std::set<std::string> reviewable{"/home/ana/Caches"};
    // Paths for which the view requested the reviewable amount, in order and with repeats, so
    // needless or repeated requests show up.
    std::vector<std::string> asked;
    std::vector<std::string> selected;
    std::vector<std::string> opened;
    int backs = 0;
    DiskMapBlocksView* view;
};

TEST_F(DiskMapBlocksViewTest, AClickSelectsAndADoubleClickOpens) {
    show(view, {600, 400});
    const QPoint movies = centreOf(rectOf("Movies"));
    QTest::mouseClick(view, Qt::LeftButton, {}, movies);
    EXPECT_EQ(selected, std::vector<std::string>{"/home/ana/Movies"});
    EXPECT_EQ(view->shownPath(), "/home/ana/Movies");
    EXPECT_TRUE(opened.empty());

    // A user's double click: the first click selects, the second opens.
    const QPoint library = centreOf(rectOf("Library"));
    QTest::mouseClick(view, Qt::LeftButton, {}, library);
    QTest::mouseDClick(view, Qt::LeftButton, {}, library);
    // Ends the press that the double click began. The lists checked next show that neither the
    // double click nor this release selects anything further.
    QTest::mouseRelease(view, Qt::LeftButton, {}, library);
    EXPECT_EQ(selected, (std::vector<std::string>{"/home/ana/Movies", "/home/ana/Library"}));
    EXPECT_EQ(opened, std::vector<std::string>{"/home/ana/Library"});
    EXPECT_EQ(view->folder().path, "/home/ana/Library");
    EXPECT_TRUE(view->hoveredPath().empty());

    // Pressing on one block and letting go over another picks neither.
    QTest::mousePress(view, Qt::LeftButton, {}, centreOf(rectOf("Library/Caches")));
    // Library holds a block of 400 MB and a remainder of 100 MB, which takes the last fifth of the
    // width. A point 3 from the right edge lies on that remainder, away from the block that was
    // pressed.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 3, view->height() / 2));
    EXPECT_EQ(selected.size(), 2U);
}

TEST_F(DiskMapBlocksViewTest, ADoubleClickWhoseFirstClickEnteredTheFolderOpensNothingInside) {
    show(view, {600, 400});
    const QPoint library = centreOf(rectOf("Library"));
    QTest::mouseClick(view, Qt::LeftButton, {}, library);
    ASSERT_EQ(view->shownPath(), "/home/ana/Library");

    // The first click of the double click enters the selected folder; the
    // second lands on whichever child now lies under the pointer.
    QTest::mouseClick(view, Qt::LeftButton, {}, library);
    ASSERT_EQ(view->folder().path, "/home/ana/Library");
    // Guards the purpose of the test: with no block under the pointer the double click would open
    // nothing anyway, and the checks below would prove little.
    ASSERT_NE(view->plan().blockUnder({static_cast<double>(library.x()), static_cast<double>(library.y())}),
              nullptr);
    QTest::mouseDClick(view, Qt::LeftButton, {}, library);
    QTest::mouseRelease(view, Qt::LeftButton, {}, library);
    EXPECT_TRUE(opened.empty());
    // The child under the pointer is not selected either, so the stray double click leaves the
    // entered folder as it was.
    EXPECT_EQ(view->shownPath(), "");
}

TEST_F(DiskMapBlocksViewTest, KeysMoveTheSelectionOpenItAndGoBack) {
    show(view, {600, 400});
    view->setFocus();
    // From no selection an arrow picks the largest block.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->shownPath(), "/home/ana/Library");
    QTest::keyClick(view, Qt::Key_Right);
    const std::string second = view->shownPath();
    ASSERT_NE(second, "/home/ana/Library");
    // The first 10 characters are "/home/ana/", which rectOf puts back itself. The check confirms
    // that the arrow went to a block lying wholly to the right.
    EXPECT_GT(rectOf(second.substr(10)).left(), rectOf("Library").right());
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(view->shownPath(), "/home/ana/Library");
    // Nothing lies left of the leftmost block: the selection stays.
    QTest::keyClick(view, Qt::Key_Left);
    // Library, its neighbour and Library again make three. A further select for Library would also
    // have entered it, since it is already the shown path.
    EXPECT_EQ(selected.size(), 3U);

    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<std::string>{"/home/ana/Library"});
    EXPECT_EQ(view->folder().path, "/home/ana/Library");
    // In the new folder nothing is selected, so Return opens nothing.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1U);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(backs, 1);

    // A child picked in the list that has no block here still opens.
    view->setFolder(home, home->bytes);
    // The shown path has to be looked up among the folder's children and not in the plan, because
    // a child of zero bytes has no block there.
    view->setShownPath("/home/ana/empty");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened.back(), "/home/ana/empty");
}

// Entering a folder plays the transition; its clock runs only meanwhile.
TEST_F(DiskMapBlocksViewTest, EnteringAFolderFadesItInAndThenRestsWithoutAClock) {
    // The view is shown and rendered at rest first, so there is a settled picture of home to
    // compare the fade with.
    show(view, {600, 400});
    const QImage atHome = renderWidget(*view);
    const QPoint library = centreOf(rectOf("Library"));
    QTest::mouseClick(view, Qt::LeftButton, {}, library);
    QTest::mouseDClick(view, Qt::LeftButton, {}, library);
    ASSERT_EQ(view->folder().path, "/home/ana/Library");
    EXPECT_TRUE(view->isTransitioning());
    EXPECT_TRUE(view->frameClock().isTicking());

    // Stops part of the way through the fade; the later advance of a full second runs past its
    // end. The middle picture has to differ from both ends, which rules out a jump at either one.
    loop.advance(0.05);
    const QImage midway = renderWidget(*view);
    loop.advance(1.0);
    EXPECT_FALSE(view->isTransitioning());
    // No timer may remain once the fade is over, or an idle view would keep waking the loop.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    const QImage inside = renderWidget(*view);
    EXPECT_NE(midway, atHome);
    EXPECT_NE(midway, inside);

    // The same folder again (a rescan) stands at once.
    view->setFolder(std::make_shared<const DiskMapNode>(view->folder()), home->bytes);
    EXPECT_FALSE(view->isTransitioning());

    // Under reduce motion the fade is short; a hidden view plays nothing.
    {
        // The braces keep this setting from reaching the hidden view tested below, where the lack
        // of a fade must come from hiding alone.
        const Installation reduce = ViewTiming::installReducesMotion([] { return true; });
        view->setFolder(home, home->bytes);
        EXPECT_TRUE(view->isTransitioning());
        loop.advance(0.2);
        EXPECT_FALSE(view->isTransitioning());
    }
    host.hide();
    enter(home->children[0]);
    EXPECT_FALSE(view->isTransitioning());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(DiskMapBlocksViewTest, HoverOutlinesTheBlockUnderThePointerAndRepaintsOnlyWhatChanged) {
    show(view, {600, 400});
    const QImage before = renderWidget(*view);
    // Created after the first rendering, so that paint is not counted.
    PaintCounter paints(view);
    const QRectF movies = rectOf("Movies");
    QTest::mouseMove(view, centreOf(movies));
    ASSERT_EQ(view->hoveredPath(), "/home/ana/Movies");
    // Repaints are queued and not done at once, so the events must be processed before the count
    // means anything.
    QCoreApplication::processEvents();
    const int afterEnter = paints.count();
    EXPECT_GE(afterEnter, 1);
    // Allows the block plus one point on each side for its outline. Repainting the whole view
    // would go far beyond it.
    EXPECT_LE(paints.lastArea(), static_cast<long long>((movies.width() + 2) * (movies.height() + 2)));

    // Moving inside the block changes nothing on screen.
    QTest::mouseMove(view, centreOf(movies) + QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count(), afterEnter);

    const QImage hovered = renderWidget(*view);
    saveViewImage(hovered, QStringLiteral("DiskMapBlocks"), QStringLiteral("hover"));
    // Only the hovered block's outline differs, and it is stronger.
    const QRect edge = movies.toAlignedRect();
    // Differences are counted and checked once, giving one failure with a number instead of one
    // for each pixel.
    int outside = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!edge.contains(x, y) && before.pixel(x, y) != hovered.pixel(x, y)) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    const QPoint top(static_cast<int>(movies.center().x()), static_cast<int>(movies.top()));
    EXPECT_GT(colorAt(hovered, top).alpha(), colorAt(before, top).alpha());

    // Into the gap between blocks, then onto the next one.
    QTest::mouseMove(view,
                     QPoint(static_cast<int>(movies.left()) - 2, static_cast<int>(movies.center().y())));
    // Blocks keep 2 points clear on each side, so neighbours are 4 apart and a point 2 left of
    // Movies is in the middle of the gap. Leaving a block has to clear the hover even before
    // another is reached.
    EXPECT_TRUE(view->hoveredPath().empty());
    QTest::mouseMove(view, centreOf(rectOf("Caches")));
    EXPECT_EQ(view->hoveredPath(), "/home/ana/Caches");
}

TEST_F(DiskMapBlocksViewTest, BlocksShowSelectionReviewableSpaceAndTheRemainder) {
    view->setShownPath("/home/ana/Library");
    show(view, {600, 400});
    const QImage image = renderWidget(*view);
    saveViewImage(image, QStringLiteral("DiskMapBlocks"), QStringLiteral("selected"));
    const TavrinTheme theme = ViewEnvironment::theme(view);

    // The selected block is tinted with the accent; a block of the same
    // weight would otherwise be grey.
    const QRectF library = rectOf("Library");
    // Sampled 30 points in from the bottom left corner, clear of the outline. Library has weight
    // 1, and its opacity of 0.2 is the selected value rather than the 0.36 an unselected block of
    // that weight gets.
    const QColor fill = colorAt(image, (library.bottomLeft() + QPointF(30, -30)).toPoint());
    const QColor accent = toQColor(theme.accent());
    EXPECT_NEAR(fill.alphaF(), 0.2, 0.02);
    EXPECT_NEAR(fill.red(), accent.red(), 12);
    EXPECT_NEAR(fill.green(), accent.green(), 12);
    EXPECT_NEAR(fill.blue(), accent.blue(), 12);
    const QColor movies = colorAt(image, (rectOf("Movies").bottomLeft() + QPointF(30, -30)).toPoint());
    EXPECT_FALSE(colorsClose(movies, fill, 20));

    // No block for a child of no bytes; one for the remainder, last.
    EXPECT_EQ(view->blockRect("/home/ana/empty"), std::nullopt);
    ASSERT_TRUE(view->plan().remainder.has_value());
    // Only folders are asked what they hold, and only those with blocks.
    EXPECT_EQ(asked, (std::vector<std::string>{"/home/ana/Library", "/home/ana/Movies"}));
}

TEST_F(DiskMapBlocksViewTest, ScreenReadersMeetOneElementPerBlock) {
    view->setShownPath("/home/ana/Movies");
    show(view, {600, 400});
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->text(QAccessible::Name), qs(loc("diskMap.blocks.label", std::string("ana"))));
    // Four children with bytes and the remainder.
    ASSERT_EQ(map->childCount(), 5);

    QAccessibleInterface* library = map->child(0);
    EXPECT_EQ(library->text(QAccessible::Name), QStringLiteral("Library, 500.0 MB"));
    EXPECT_EQ(library->text(QAccessible::Description), qs(loc("diskMap.enterHint")));
    EXPECT_EQ(library->role(), QAccessible::Button);
    EXPECT_FALSE(library->state().selected);
    // Index and child must agree in both directions, as assistive tools move through the tree both
    // ways.
    EXPECT_EQ(map->indexOfChild(library), 0);
    EXPECT_EQ(map->child(1)->text(QAccessible::Name), QStringLiteral("Movies, 300.0 MB"));
    EXPECT_TRUE(map->child(1)->state().selected);
    EXPECT_EQ(map->child(2)->text(QAccessible::Name),
              QStringLiteral("Caches, 120.0 MB, ") + qs(loc("diskMap.badge.reviewable")));
    // The hint about entering is given for folders only; this child is the text file.
    EXPECT_EQ(map->child(3)->text(QAccessible::Description), QString());
    QAccessibleInterface* others = map->child(4);
    EXPECT_EQ(others->text(QAccessible::Name), qs(loc("diskMap.others")) + QStringLiteral(", 30.0 MB"));
    ASSERT_NE(others->actionInterface(), nullptr);
    // The remainder stands for no single node, so it has a name but offers nothing to select or
    // open.
    EXPECT_TRUE(others->actionInterface()->actionNames().isEmpty());
    const QRect libraryRect = rectOf("Library").toAlignedRect();
    // Accessibility works in screen coordinates, so the block's corner is mapped to the screen
    // while its size stays the same.
    EXPECT_EQ(library->rect(), QRect(view->mapToGlobal(libraryRect.topLeft()), libraryRect.size()));

    auto* actions = library->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), qs(loc("diskMap.select"))}));
    // Runs the same select callback as a click. The selected state read next changes because the
    // fixture answers by setting the shown path.
    actions->doAction(qs(loc("diskMap.select")));
    EXPECT_EQ(selected, std::vector<std::string>{"/home/ana/Library"});
    EXPECT_TRUE(library->state().selected);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, std::vector<std::string>{"/home/ana/Library"});
    // The same elements now read the folder entered.
    EXPECT_EQ(map->childCount(), 2);
    EXPECT_EQ(map->child(0)->text(QAccessible::Name), QStringLiteral("Library/Caches, 400.0 MB"));
}

TEST_F(DiskMapBlocksViewTest, NamesAreShownAsTheyAreWritten) {
    const auto folder = folderOf({node("<b>bold</b>", 10 * kMB, false)});
    view->setFolder(folder, folder->bytes);
    show(view, {400, 300});
    const QPoint block = centreOf(view->blockRect("/home/ana/<b>bold</b>").value());
    // Sent directly, so the test need not wait for the delay before a tooltip appears. Qt treats
    // tooltip text that looks like markup as rich text, so a name with tags must be handed over in
    // a form that still reads literally.
    QHelpEvent help(QEvent::ToolTip, block, view->mapToGlobal(block));
    QCoreApplication::sendEvent(view, &help);
    EXPECT_EQ(toolTipAsShown(QToolTip::text()), QStringLiteral("<b>bold</b> \u00B7 10.0 MB"));
    // The tooltip is shared by the whole application, so it is hidden here to keep it out of later
    // tests.
    QToolTip::hideText();
}

TEST_F(DiskMapBlocksViewTest, AFolderOfEmptyChildrenDrawsOnlyTheCanvas) {
    const auto folder = folderOf({node("a", 0), node("b", 0, false)});
    // The total passed is zero, so any share of it has to be worked out without dividing by zero.
    view->setFolder(folder, folder->bytes);
    show(view, {400, 100});
    // Shown at a height of 100 the view still comes out 180 high, which is its lower limit here.
    EXPECT_EQ(view->height(), 180);
    EXPECT_TRUE(view->plan().blocks.empty());
    const QImage image = renderWidget(*view);
    // Empty bounds mean no pixel was painted, so neither a block nor a remainder leaves a trace.
    EXPECT_EQ(opaqueBounds(image), QRect());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->childCount(), 0);
}

} // namespace
