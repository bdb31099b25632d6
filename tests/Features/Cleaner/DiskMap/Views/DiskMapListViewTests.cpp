/*
 * Drives the disk map's list view with simulated clicks and accessibility actions and checks what
 * its rows then show. The fixture builds one folder of four children plus a remainder, and its
 * callbacks record the paths they get and then change the view as an owner would, so one click can
 * alter what the next one means. In that starting folder a row's bar measures against the folder
 * and its share against a home ten times larger, which keeps the two figures apart. Checks on
 * visibility and pixels need the show call first.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapListView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapListRow.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapViewStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace diskmapviewtest;
using namespace tavrin::testing;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The stage is a base class, so the Qt application it holds exists before the constructor below
// creates its first widget, which Qt requires.
class DiskMapListViewTest : public ::testing::Test, protected DiskMapViewStage {
protected:
    DiskMapListViewTest() {
        // The sizes add up to 500 + 300 + 150 + 0 + 50 = 1000 MB. Library holds a 400 MB child
        // plus 100 MB not kept, so entering it also yields a remainder row.
        folder = folderOf({node("Library", 500 * kMB, true, {node("Library/Caches", 400 * kMB)}, 100 * kMB),
                           node("Caches", 300 * kMB), node("notes.txt", 150 * kMB, false),
                           node("empty", 0, false)},
                          50 * kMB);
        // The folder is a tenth of home.
        list = new DiskMapListView(folder, folder->bytes * 10, {},
                                   {.isReviewable = [](const DiskMapNode& n) { return n.name == "Caches"; },
                                    .select =
                                        [this](const DiskMapNode& n, const DiskMapNode& in) {
                                            // The path is recorded before anything else, because
                                            // enter replaces the folder that n may be part of.
                                            selected.push_back(n.path);
                                            EXPECT_EQ(in.path, list->folder().path);
                                            // The first click on a folder only marks it as shown;
                                            // a click on the one already shown enters it. A file
                                            // clicked twice is merely shown again.
                                            if (n.isFolder && n.path == list->shownPath()) {
                                                enter(n);
                                            } else {
                                                list->setShownPath(n.path);
                                            }
                                        },
                                    .open =
                                        [this](const DiskMapNode& n) {
                                            opened.push_back(n.path);
                                            if (n.isFolder) {
                                                enter(n);
                                            }
                                        }});
    }

    void enter(const DiskMapNode& into) {
        // The node is copied before setFolder runs, since it may live inside the folder being
        // replaced. Home keeps its size at each depth, so shares stay comparable while bars are
        // measured anew.
        list->setFolder(std::make_shared<const DiskMapNode>(into), folder->bytes * 10);
        list->setShownPath({});
    }

    // The starting folder. It keeps pointing at the same node when the view moves on, so tests can
    // return to it and work out the size of home from it.
    std::shared_ptr<const DiskMapNode> folder;
    // Paths in the order the callbacks received them. Comparing the whole vector also catches a
    // call too many.
    std::vector<std::string> selected;
    std::vector<std::string> opened;
    DiskMapListView* list;
};

TEST_F(DiskMapListViewTest, RowsListEveryChildThenTheRemainder) {
    // Set before the view appears, so row 0 is the selected row in the colour checks further down.
    list->setShownPath("/home/ana/Library");
    show(list, {720, 320});
    // Four children and the remainder. This must stop the test on a mismatch, because the loop
    // dereferences each row and row gives null for an index it does not have.
    ASSERT_EQ(list->rowCount(), 5);
    // The bar is a row's part of the folder's 1000 MB, the share its part of home's 10,000 MB:
    // notes.txt gives 150 / 1000 = 0.15 and 150 / 10,000 = 1.5%.
    const struct {
        const char* name;
        const char* size;
        const char* share;
        double bar;
        bool badge;
    } rows[] = {
        {"Library", "500.0 MB", "5%", 0.5, false},
        {"Caches", "300.0 MB", "3%", 0.3, true},
        {"notes.txt", "150.0 MB", "1.5%", 0.15, false},
        // Listed, though it has no block in the treemap.
        {"empty", "0 KB", "0%", 0, false},
        {"Other items", "50.0 MB", "0.5%", 0.05, false},
    };
    for (int i = 0; i < 5; ++i) {
        const DiskMapListRow* row = list->row(i);
        EXPECT_EQ(row->nameLine()->text(), QString::fromUtf8(rows[i].name)) << i;
        EXPECT_EQ(row->sizeLine()->text(), QString::fromUtf8(rows[i].size)) << i;
        EXPECT_EQ(row->shareLine()->text(), QString::fromUtf8(rows[i].share)) << i;
        EXPECT_DOUBLE_EQ(row->bar()->value(), rows[i].bar) << i;
        // isVisible is true only when the parents are on screen too, so this relies on the show
        // call above.
        EXPECT_EQ(row->badge()->isVisible(), rows[i].badge) << i;
        EXPECT_EQ(row->height(), 38);
    }
    EXPECT_EQ(list->row(1)->badge()->text(), qs(loc("diskMap.badge.reviewable")));
    // The badge follows the name, before the flexible space.
    EXPECT_LT(list->row(1)->badge()->x(), list->row(1)->bar()->x() - 8);
    EXPECT_LT(list->row(1)->nameLine()->geometry().right(), list->row(1)->badge()->x());
    const DiskMapListRow* others = list->row(4);
    // The remainder stands for no single path, so the symbol takes the place of a file icon.
    EXPECT_TRUE(others->moreSymbol()->isVisible());
    EXPECT_FALSE(others->icon()->isVisible());
    EXPECT_EQ(others->moreSymbol()->systemName(), QStringLiteral("ellipsis"));
    EXPECT_TRUE(list->row(2)->icon()->isVisible());
    EXPECT_FALSE(list->row(2)->icon()->icon().isNull());

    const TavrinTheme theme = ViewEnvironment::theme(list);
    // The selected row's bar turns to the accent; the others stay grey.
    EXPECT_EQ(list->row(0)->bar()->overrideColor(), toQColor(theme.accent()));
    EXPECT_EQ(list->row(1)->bar()->overrideColor(), toQColor(theme.textTertiary()));
    const QImage image = renderWidget(*list);
    saveViewImage(image, QStringLiteral("DiskMapList"), QStringLiteral("remainder"));
    // Half way along the row and 3 pixels below its top edge, to sample the row's background
    // rather than its contents.
    const QPoint inSelected = list->row(0)->mapTo(list, QPoint(list->row(0)->width() / 2, 3));
    const QPoint inOther = list->row(1)->mapTo(list, QPoint(list->row(1)->width() / 2, 3));
    EXPECT_TRUE(colorsClose(colorAt(image, inSelected), toQColor(theme.accentSoft()), 10));
    // An unselected row paints no background of its own, so the rendered pixel stays fully
    // transparent.
    EXPECT_EQ(colorAt(image, inOther).alpha(), 0);
}

TEST_F(DiskMapListViewTest, AClickSelectsADoubleClickOpensAndTheRemainderTakesNone) {
    show(list, {720, 320});
    QTest::mouseClick(list->row(2), Qt::LeftButton);
    EXPECT_EQ(selected, std::vector<std::string>{"/home/ana/notes.txt"});
    // The row turns selected through the callback: select calls setShownPath, which updates the
    // row's content.
    EXPECT_EQ(list->row(2)->content().isSelected, true);

    QTest::mouseClick(list->row(4), Qt::LeftButton);
    QTest::mouseDClick(list->row(4), Qt::LeftButton);
    // The release that ends the double click is sent separately, to cover a row that acts on
    // release.
    QTest::mouseRelease(list->row(4), Qt::LeftButton);
    // Still the one entry from notes.txt, so neither the click nor the double click on the
    // remainder reached a callback.
    EXPECT_EQ(selected.size(), 1U);
    EXPECT_TRUE(opened.empty());

    // A zero-byte child can still be picked and opened.
    QTest::mouseClick(list->row(3), Qt::LeftButton);
    QTest::mouseDClick(list->row(3), Qt::LeftButton);
    QTest::mouseRelease(list->row(3), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"/home/ana/empty"});

    // Selecting the folder shown already enters it: the rest of that
    // double click opens nothing in the folder entered.
    QTest::mouseClick(list->row(0), Qt::LeftButton);
    QTest::mouseClick(list->row(0), Qt::LeftButton);
    ASSERT_EQ(list->folder().path, "/home/ana/Library");
    // Row 0 is now Library/Caches, under the same pointer position. Without the guard this event
    // would open it and add a second entry to opened.
    QTest::mouseDClick(list->row(0), Qt::LeftButton);
    QTest::mouseRelease(list->row(0), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1U);
}

TEST_F(DiskMapListViewTest, RowsAreKeptAndRefilledForTheNextFolder) {
    show(list, {720, 320});
    std::set<const DiskMapListRow*> before;
    for (int i = 0; i < list->rowCount(); ++i) {
        // Collects the five row widgets by address, to tell reuse from replacement after the
        // folder changes.
        before.insert(list->row(i));
    }
    // The double click goes through the open callback, which enters Library: one child and its 100
    // MB remainder, so two rows.
    QTest::mouseDClick(list->row(0), Qt::LeftButton);
    QTest::mouseRelease(list->row(0), Qt::LeftButton);
    ASSERT_EQ(list->folder().path, "/home/ana/Library");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(before.count(list->row(0)), 1U);
    EXPECT_EQ(before.count(list->row(1)), 1U);
    EXPECT_EQ(list->row(0)->nameLine()->text(), QStringLiteral("Library/Caches"));
    // Its bar measures against this folder, its share against home.
    EXPECT_DOUBLE_EQ(list->row(0)->bar()->value(), 0.8);
    // The child's 400 MB is 0.8 of Library's 500 MB but 4% of home's 10,000 MB.
    EXPECT_EQ(list->row(0)->shareLine()->text(), QStringLiteral("4%"));
    EXPECT_EQ(list->row(1)->nameLine()->text(), qs(loc("diskMap.others")));
    EXPECT_TRUE(list->row(1)->moreSymbol()->isVisible());
    EXPECT_FALSE(list->row(1)->badge()->isVisible());
    for (const DiskMapListRow* row : before) {
        if (row != list->row(0) && row != list->row(1)) {
            // The three rows left over are kept for a later, longer folder. isHidden asks about
            // the row itself, not whether a parent happens to be hidden.
            EXPECT_TRUE(row->isHidden());
        }
    }
}

TEST_F(DiskMapListViewTest, ARowIsOneElementForScreenReaders) {
    show(list, {720, 320});
    QAccessibleInterface* caches = QAccessible::queryAccessibleInterface(list->row(1));
    EXPECT_EQ(caches->text(QAccessible::Name),
              QStringLiteral("Caches, 300.0 MB, ") + qs(loc("diskMap.badge.reviewable")));
    EXPECT_EQ(caches->text(QAccessible::Description), qs(loc("diskMap.enterHint")));
    EXPECT_EQ(caches->role(), QAccessible::Button);
    // The labels, bar and badge are not exposed as elements of their own; the row's name already
    // carries the size and the badge text.
    EXPECT_EQ(caches->childCount(), 0);
    // The hint speaks of entering, so a file has none.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list->row(2))->text(QAccessible::Description), QString());

    auto* actions = caches->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(qs(loc("diskMap.select")));
    EXPECT_EQ(selected, std::vector<std::string>{"/home/ana/Caches"});
    // Pressing opens, as a double click does. Caches is a folder, so the fixture also enters it.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, std::vector<std::string>{"/home/ana/Caches"});

    // Goes back to the starting folder, because the press above left the view inside Caches, where
    // there is no row 4.
    list->setFolder(folder, folder->bytes * 10);
    QAccessibleInterface* others = QAccessible::queryAccessibleInterface(list->row(4));
    EXPECT_EQ(others->text(QAccessible::Name), qs(loc("diskMap.others")) + QStringLiteral(", 50.0 MB"));
    EXPECT_TRUE(others->actionInterface()->actionNames().isEmpty());
}

TEST_F(DiskMapListViewTest, ABarIsEmptyInAFolderOfNoBytesAndFullForALargerChild) {
    DiskMapNode odd;
    odd.name = "odd";
    odd.path = "/home/odd";
    odd.isFolder = true;
    // Rescanned after the folder was sized.
    odd.bytes = 100;
    odd.children = {node("grown", 400)};
    list->setFolder(std::make_shared<const DiskMapNode>(odd), 1000);
    // 400 of 100 bytes would be 4.0, so the bar is capped at full. The share is still the plain
    // 400 / 1000.
    EXPECT_DOUBLE_EQ(list->row(0)->bar()->value(), 1.0);
    EXPECT_EQ(list->row(0)->shareLine()->text(), QStringLiteral("40%"));
    odd.bytes = 0;
    list->setFolder(std::make_shared<const DiskMapNode>(odd), 1000);
    // A folder of zero bytes must not lead to a division by zero; the bar falls back to empty.
    EXPECT_DOUBLE_EQ(list->row(0)->bar()->value(), 0.0);
    // An empty folder with nothing held back lists nothing.
    list->setFolder(folderOf({}), 1000);
    EXPECT_EQ(list->rowCount(), 0);
    // An index past the last row gives null rather than a stale widget.
    EXPECT_EQ(list->row(0), nullptr);
}

} // namespace
