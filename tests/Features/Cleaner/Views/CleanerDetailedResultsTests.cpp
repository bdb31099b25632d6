/*
 * Places a CleanerDetailedResults view in the stage's host window and checks what its category
 * rows, detail card and item rows show. Data goes both ways: a test writes found items or settings
 * and reads the view, or clicks the view and reads the items, the settings and the recorded
 * callbacks. The view is built by the first call of view(), so a test that wants a category opened
 * from the start sets opened_ before that call. The helpers that scan, set items or fetch the view
 * run settle() themselves, while a click needs one after it before its result is read.
 */
#include "Features/Cleaner/Views/CleanerDetailedResults.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/Views/CleanerBrowserScope.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Features/Cleaner/Views/CleanerWindowRowView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

using C = CleanerCategory;
using Group = CleanerDetailedResults::Group;
using Mark = TavrinCheckboxMark;

// Host, view and rendered image share this size, so a point mapped to the host is also a pixel of
// the image, and clipped() can take the view's own rect as the limit.
constexpr QSize kSize{800, 600};

// Expected texts come from the same lookup by key, so a check holds whatever the wording or the
// language set at that moment.
QString t(std::string_view key) {
    return QString::fromStdString(loc(key));
}

QString title(C category) {
    return QString::fromStdString(CleanerCategories::localizedTitle(category));
}

// ASSERT_NE returns from this helper alone: on null the failure is recorded and the calling test
// goes on. The click goes straight to the given widget at its centre, so the caller picks the
// exact control, such as a row's checkbox and not the row.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The stage supplies the cleaner, settings, environment and host. Protected inheritance is enough,
// because each TEST_F body is a member of a class derived from this one.
class CleanerDetailedResultsTest : public ::testing::Test, protected CleanerPageStage {
protected:
    // Builds the view on the first call and returns the same one afterwards. The host is its
    // parent and deletes it, so view_ is a plain pointer; whoever deletes the view early must also
    // null view_, or the next call returns a dangling reference.
    CleanerDetailedResults& view() {
        if (view_ == nullptr) {
            view_ = new CleanerDetailedResults(
                cleaner, settings, environment, opened_,
                [this](std::optional<C> category) { openedCalls.push_back(category); }, &host);
            host.resize(kSize);
            view_->setGeometry(QRect(QPoint(0, 0), kSize));
            view_->show();
            host.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        }
        // Runs on later calls too, so a test that changed something before asking for the view
        // reads it up to date.
        settle();
        return *view_;
    }
    void scan() {
        cleaner.scanForCleanableItems();
        settle();
    }
    // Replaces the whole found list without a scan, so ids, sizes, selection and risk are just
    // what the test wrote. Anything to be kept from before has to be in the new list.
    void setItems(std::vector<CleanerItem> items) {
        cleaner.foundItems().set(std::move(items));
        settle();
    }
    // Returns copies in the order of the found list, as they stand at the moment of the call. Ask
    // again after a click; an earlier result does not follow the change.
    std::vector<CleanerItem> itemsOf(C category) {
        std::vector<CleanerItem> result;
        for (const auto& found : cleaner.foundItems().get()) {
            if (found.category == category) {
                result.push_back(found);
            }
        }
        return result;
    }
    // Draws the host and not the view alone, so sample points must be mapped to the host.
    QImage render(const QString& state, const QString& appearance = {}) {
        settle();
        QImage image = renderWidget(host, kSize);
        saveViewImage(image, QStringLiteral("CleanerDetailedResults"), state, appearance);
        return image;
    }
    // The order is that of allCases(), not the one on screen. isVisibleTo() looks at the widgets
    // between the row and the view, so a row inside a hidden section counts as hidden, whether or
    // not the window itself is showing.
    std::vector<C> shownCategories() {
        std::vector<C> shown;
        for (const C category : CleanerCategories::allCases()) {
            if (view().categoryRow(category)->isVisibleTo(view_)) {
                shown.push_back(category);
            }
        }
        return shown;
    }
    // Whatever of the view lies outside it or is cut short.
    QStringList clipped() {
        // Four passes fill one list: text blocks, frames of widgets, badges and secondary buttons.
        // An empty list means everything visible fits, and otherwise the entries name what does
        // not, for the failure message.
        QStringList found;
        auto& v = view();
        for (auto* block : v.findChildren<PlainTextBlock*>()) {
            if (!block->isVisibleTo(&v)) {
                continue;
            }
            // A block can fail in two ways: its last line ends in an ellipsis, U+2026, or the text
            // needs more height at this width than the block was given.
            const QStringList lines = block->lines(block->width());
            if ((!lines.isEmpty() && lines.last().endsWith(QChar(0x2026))) ||
                block->heightForWidth(block->width()) > block->height()) {
                found << block->text();
            }
        }
        for (auto* control : v.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&v) || control->parentWidget() == nullptr) {
                continue;
            }
            // The frame is put in the view's coordinates before the comparison. A direct child of
            // a scroll area's viewport may reach outside, since it is the scrolled content;
            // widgets deeper down are still checked.
            const QRect frame(control->mapTo(&v, QPoint(0, 0)), control->size());
            if (!v.rect().contains(frame) &&
                control->parentWidget()->objectName() != QLatin1String("qt_scrollarea_viewport")) {
                found << control->objectName() + QString::fromLatin1(control->metaObject()->className()) +
                             QStringLiteral(" outside");
            }
        }
        // A badge keeps its full text beside the one it draws, so a difference between the two
        // means it was shortened.
        for (auto* badge : v.findChildren<TavrinBadge*>()) {
            if (badge->isVisibleTo(&v) && badge->shownText() != badge->text()) {
                found << badge->text();
            }
        }
        // A button narrower than its size hint has no room for its whole title. The title is
        // optional, so one without it adds an empty entry, which still makes the list non-empty.
        for (auto* button : v.findChildren<TavrinSecondaryButton*>()) {
            if (button->isVisibleTo(&v) && button->width() < button->sizeHint().width()) {
                found << button->title().value_or(QString());
            }
        }
        return found;
    }

    // The category handed to the view when it is built. The callback does not write here; it only
    // appends to openedCalls, so what the test asked for and what the view reported stay apart.
    std::optional<C> opened_;
    std::vector<std::optional<C>> openedCalls;
    CleanerDetailedResults* view_ = nullptr;
};

// The view is made before the scan, so the same widgets must first show the empty state and then
// follow the finds as they arrive.
TEST_F(CleanerDetailedResultsTest, AScanListsItsCategoriesByGroupAndShowsTheFirst) {
    seedHome();
    auto& v = view();
    // Before any finds only the developer section, with its switch, and an empty detail.
    EXPECT_FALSE(v.section(Group::safe)->isVisibleTo(&v));
    EXPECT_FALSE(v.section(Group::review)->isVisibleTo(&v));
    EXPECT_TRUE(v.section(Group::developer)->isVisibleTo(&v));
    EXPECT_TRUE(v.developerToggle()->isVisibleTo(&v));
    EXPECT_EQ(v.sectionNote(Group::developer)->text(), t("cleaner.detailed.group.developer.off"));
    EXPECT_FALSE(v.detail()->isVisibleTo(&v));
    EXPECT_TRUE(v.detailCard()->isVisibleTo(&v));
    EXPECT_TRUE(shownCategories().empty());

    scan();
    EXPECT_EQ(shownCategories(),
              (std::vector<C>{C::userCaches, C::browserCache, C::diskImages, C::systemTrash}));
    EXPECT_TRUE(v.section(Group::safe)->isVisibleTo(&v));
    EXPECT_TRUE(v.section(Group::review)->isVisibleTo(&v));
    EXPECT_EQ(v.sectionTitle(Group::review)->text(), t("cleaner.detailed.group.review"));
    EXPECT_EQ(v.sectionNote(Group::safe)->text(), t("cleaner.detailed.group.safe.note"));
    // Groups top to bottom in their order.
    EXPECT_LT(v.section(Group::safe)->y(), v.section(Group::review)->y());
    EXPECT_LT(v.section(Group::review)->y(), v.section(Group::developer)->y());

    // Nothing opened: the first visible category is current and shown.
    EXPECT_EQ(v.current(), C::userCaches);
    EXPECT_TRUE(v.categoryRow(C::userCaches)->isCurrent());
    EXPECT_EQ(v.categoryRow(C::userCaches)->titleStyle(), TavrinTextStyle::bodyStrong);
    EXPECT_FALSE(v.categoryRow(C::diskImages)->isCurrent());
    EXPECT_EQ(v.categoryRow(C::diskImages)->titleStyle(), TavrinTextStyle::body);
    EXPECT_EQ(v.detailTitle()->text(), title(C::userCaches));
    // 100 is the large-file figure while the settings are untouched. The last test sets 250 and
    // expects that number in the text instead.
    EXPECT_EQ(v.detailInfo()->text(), QString::fromStdString(localizedInfo(C::userCaches, 100)));
    ASSERT_EQ(v.itemRows().size(), 1U);
    EXPECT_EQ(v.itemRows().front()->item().path, home / ".cache/some-app");

    // The current row is drawn on the selected control colour, the others clear.
    const QImage image = render(QStringLiteral("scanned"));
    const auto* current = v.categoryRow(C::userCaches);
    const auto* other = v.categoryRow(C::diskImages);
    // Both samples lie four pixels in from the right edge at half height, where the row's ground
    // is seen, so the two rows are compared at the same spot.
    const QPoint inCurrent = current->mapTo(&host, QPoint(current->width() - 4, current->height() / 2));
    const QPoint inOther = other->mapTo(&host, QPoint(other->width() - 4, other->height() / 2));
    EXPECT_TRUE(colorsClose(colorAt(image, inCurrent), toQColor(TavrinTheme::light().controlOn()), 4));
    EXPECT_FALSE(colorsClose(colorAt(image, inOther), toQColor(TavrinTheme::light().controlOn()), 4));

    EXPECT_EQ(v.categoryCard()->width(), 340);
    // QRect::right() is the last column inside the rect, so the extra 1 is needed to get the gap.
    // With a card at 0 and 340 wide, right() is 339, and a detail card at 356 gives 356 - 339 - 1
    // = 16.
    EXPECT_EQ(v.detailCard()->x() - v.categoryCard()->geometry().right() - 1, 16);
}

TEST_F(CleanerDetailedResultsTest, ACategoryCheckboxSelectsOrDeselectsTheWholeCategory) {
    // The three logs add up to 1'000'000 + 500'000 + 250'000 = 1'750'000, the total expected below
    // with none and with one of them selected. The selected cache item is there to show that
    // clicks on the logs leave other categories alone.
    setItems({item("a", C::userLogs, 1'000'000, false), item("b", C::userLogs, 500'000, false),
              item("c", C::userLogs, 250'000, false), item("d", C::userCaches, 10, true)});
    auto& v = view();
    auto* row = v.categoryRow(C::userLogs);
    EXPECT_EQ(row->checkbox()->state(), Mark::off);
    EXPECT_EQ(row->totalText(), QString::fromStdString(CleanerItem::format(1'750'000)));

    click(row->checkbox());
    settle();
    EXPECT_EQ(row->checkbox()->state(), Mark::on);
    for (const auto& found : itemsOf(C::userLogs)) {
        EXPECT_TRUE(found.isSelected) << found.id;
    }
    click(row->checkbox());
    settle();
    EXPECT_EQ(row->checkbox()->state(), Mark::off);
    for (const auto& found : itemsOf(C::userLogs)) {
        EXPECT_FALSE(found.isSelected) << found.id;
    }
    // The other category kept its selection.
    EXPECT_TRUE(itemsOf(C::userCaches).front().isSelected);

    // One of three selected: mixed, and a click selects all three.
    cleaner.toggleSelection("b");
    settle();
    EXPECT_EQ(row->checkbox()->state(), Mark::mixed);
    // The total counts the unselected items too.
    EXPECT_EQ(row->totalText(), QString::fromStdString(CleanerItem::format(1'750'000)));
    click(row->checkbox());
    settle();
    EXPECT_EQ(row->checkbox()->state(), Mark::on);
    // Counted in the cleaner as well as read from the checkbox, so the mark and the real selection
    // have to agree.
    EXPECT_EQ(cleaner.selectedItems(C::userLogs).size(), 3U);
}

TEST_F(CleanerDetailedResultsTest, ClickingANameOpensItAndAnEmptyOpenedCategoryComesBackWithItsItems) {
    setItems({item("a", C::userCaches, 10), item("b", C::largeFiles, 20)});
    auto& v = view();
    click(v.categoryRow(C::largeFiles)->openButton());
    settle();
    // Compares the whole list, so one click has to give exactly one report.
    EXPECT_EQ(openedCalls, (std::vector<std::optional<C>>{C::largeFiles}));
    EXPECT_EQ(v.current(), C::largeFiles);
    EXPECT_EQ(v.detailTitle()->text(), title(C::largeFiles));
    EXPECT_TRUE(v.categoryRow(C::largeFiles)->isCurrent());
    EXPECT_FALSE(v.categoryRow(C::userCaches)->isCurrent());
    EXPECT_TRUE(v.categoryRow(C::largeFiles)->openButton()->isChecked());

    // The page remembers simulators, which have nothing: the first visible one shows.
    v.setOpened(C::simulators);
    // current() falls back while opened() keeps the request. That is why the simulators show as
    // soon as setItems() below gives them an item, with no second setOpened().
    EXPECT_EQ(v.current(), C::userCaches);
    EXPECT_EQ(v.detailTitle()->text(), title(C::userCaches));
    setItems({item("a", C::userCaches, 10), item("s", C::simulators, 30)});
    EXPECT_EQ(v.current(), C::simulators);
    EXPECT_EQ(v.detailTitle()->text(), title(C::simulators));
    EXPECT_EQ(v.opened(), C::simulators);
}

TEST_F(CleanerDetailedResultsTest, TheDetailButtonFlipsWithTheSelectionAndTheTrashHasNone) {
    // Disk images start with one of two items selected. A part selection still offers to select,
    // so the first click has to bring the count to 2 and the second to 0.
    setItems({item("a", C::diskImages, 10, false, CleanupRisk::safe),
              item("b", C::diskImages, 20, true, CleanupRisk::caution), item("t", C::systemTrash, 5, false),
              item("w", C::browserCache, 5, true, CleanupRisk::review)});
    // Has to come before view(), which passes it to the constructor.
    opened_ = C::diskImages;
    auto& v = view();
    auto* button = v.selectButton();
    EXPECT_TRUE(button->isVisibleTo(&v));
    EXPECT_EQ(button->title(), t("cleanerWindow.selectCategory"));
    // Safe and caution items: the caution badge.
    EXPECT_EQ(v.detailRisk()->text(), t("cleaner.detailed.risk.caution"));
    EXPECT_EQ(v.detailRisk()->kind(), TavrinBadge::Kind::danger);
    EXPECT_FALSE(v.detailRisk()->systemImage());
    EXPECT_FALSE(v.browserScope()->isVisibleTo(&v));

    click(button);
    settle();
    EXPECT_EQ(cleaner.selectedItems(C::diskImages).size(), 2U);
    EXPECT_EQ(button->title(), t("cleanerWindow.deselectCategory"));
    click(button);
    settle();
    EXPECT_TRUE(cleaner.selectedItems(C::diskImages).empty());
    EXPECT_EQ(button->title(), t("cleanerWindow.selectCategory"));

    click(v.categoryRow(C::browserCache)->openButton());
    settle();
    EXPECT_TRUE(v.browserScope()->isVisibleTo(&v));
    EXPECT_EQ(v.detailRisk()->text(), t("cleaner.detailed.risk.review"));
    EXPECT_EQ(v.detailRisk()->kind(), TavrinBadge::Kind::neutral);

    // The Trash: no select button, but its items still toggle one by one.
    click(v.categoryRow(C::systemTrash)->openButton());
    settle();
    EXPECT_FALSE(v.selectButton()->isVisibleTo(&v));
    EXPECT_FALSE(v.browserScope()->isVisibleTo(&v));
    ASSERT_EQ(v.itemRows().size(), 1U);
    // With the category button hidden, the row's own checkbox is the way to select here, and it
    // must reach the cleaner's item.
    click(v.itemRows().front()->checkbox());
    settle();
    EXPECT_TRUE(itemsOf(C::systemTrash).front().isSelected);
}

TEST_F(CleanerDetailedResultsTest, ARowCheckboxTogglesOneItemAndRebuildsNoRow) {
    setItems({item("a", C::userLogs, 30, true), item("b", C::userLogs, 20, true),
              item("c", C::userLogs, 10, true)});
    auto& v = view();
    const auto before = v.itemRows();
    ASSERT_EQ(before.size(), 3U);
    // Comparing addresses is not enough, since a new row could be given the address of a deleted
    // one. A QPointer turns null when its row is destroyed, so it shows that the same objects
    // lived on.
    std::vector<QPointer<CleanerWindowRowView>> kept(before.begin(), before.end());

    click(before[1]->checkbox());
    settle();
    EXPECT_FALSE(itemsOf(C::userLogs)[1].isSelected);
    EXPECT_TRUE(itemsOf(C::userLogs)[0].isSelected);
    EXPECT_EQ(v.itemRows(), before);
    EXPECT_EQ(before[1]->checkbox()->state(), Mark::off);
    // One of three is now off, so the category mark is mixed, and the click below turns all three
    // on again, the one just cleared included.
    EXPECT_EQ(v.categoryRow(C::userLogs)->checkbox()->state(), Mark::mixed);

    // A category click changes every row in place too.
    click(v.categoryRow(C::userLogs)->checkbox());
    settle();
    EXPECT_EQ(v.itemRows(), before);
    for (const auto& row : kept) {
        ASSERT_FALSE(row.isNull());
        EXPECT_EQ(row->checkbox()->state(), Mark::on);
    }
}

TEST_F(CleanerDetailedResultsTest, ThousandsOfItemsBuildOnlyTheRowsNearTheView) {
    std::vector<CleanerItem> many;
    // Sizes fall from 3000 to 1 as the index rises, so found order and order by size agree and the
    // item p with number i stands at position i. The positions checked below rest on this.
    for (int i = 0; i < 3000; ++i) {
        many.push_back(item("p" + std::to_string(i), C::projectArtifacts, 3000 - i, false));
    }
    setItems(many);
    auto& v = view();
    const auto first = v.itemRows();
    // The lower limit shows that the visible part is filled, the upper one that the 3000 items did
    // not each get a row.
    EXPECT_GT(first.size(), 5U);
    EXPECT_LT(first.size(), 100U);
    EXPECT_EQ(first.front()->item().id, "p0");

    // Far down the list the rows there are built; the first ones stay as they were.
    auto* bar = v.itemScroll()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_NE(v.itemRow("p2999"), nullptr);
    EXPECT_EQ(v.itemRow("p0"), first.front());
    const auto rows = v.itemRows();
    // Rows built at the top are kept after the jump to the end, so the limit is higher than
    // before, yet still far below the number of items.
    EXPECT_LT(rows.size(), 200U);
    // A row takes its height plus one pixel of gap, and position times pitch is its y. This puts
    // p2999 at 2999 pitches even though the rows in the middle may not exist.
    const int pitch = rows.front()->height() + 1;
    EXPECT_EQ(v.itemRow("p2999")->y(), 2999 * pitch);

    // Ignoring one item moves the rows below it up without building them again.
    QPointer<CleanerWindowRowView> last = v.itemRow("p2999");
    // setItems() took a copy, so many is still whole here. Removing p2998 makes p2999 the item at
    // position 2998, one pitch higher, and the QPointer shows it is the same row, only moved.
    cleaner.ignore(many[2998], settings);
    settle();
    EXPECT_EQ(v.itemRow("p2999"), last.data());
    EXPECT_EQ(last->y(), 2998 * pitch);
}

TEST_F(CleanerDetailedResultsTest, TheItemMenuIgnoresForGoodOrRevealsTheItem) {
    seedHome();
    scan();
    opened_ = C::diskImages;
    auto& v = view();
    ASSERT_EQ(v.itemRows().size(), 1U);
    auto* row = v.itemRows().front();
    // A copy of the path, because it is compared again after the item has been ignored and has
    // left the list.
    const auto path = row->item().path;

    // Sends the context menu event itself to the row. sendEvent() returns once the event is
    // handled, so the menu can be read right away; this needs the view to open it without
    // blocking, as QMenu::exec() would not return until the menu closed.
    const auto openMenu = [&](CleanerWindowRowView* target) -> QMenu* {
        const QPoint at(target->width() / 3, target->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        return v.contextMenu();
    };
    // Waits until the menu is on screen and then clicks inside the action's rectangle, so the
    // choice goes through the menu's own mouse handling. A failed ASSERT leaves this lambda, not
    // the test.
    const auto choose = [](QMenu* menu, int index) {
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* action = menu->actions().at(index);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    };

    QMenu* menu = openMenu(row);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), t("cleanerWindow.ignoreAlways"));
    EXPECT_EQ(menu->actions()[1]->text(), t("cleanerWindow.revealInFinder"));
    choose(menu, 1);
    settle();
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"reveal " + path.string()}));

    choose(openMenu(v.itemRows().front()), 0);
    settle();
    // Ignoring stores the path in the settings, not just in the current list, and this is what
    // lets the scan at the end leave the item out.
    EXPECT_EQ(settings.settings().excludedSearchPaths, (std::vector<std::string>{path.string()}));
    EXPECT_TRUE(itemsOf(C::diskImages).empty());
    // Its category went with its last item; the detail moved to the first visible one.
    EXPECT_FALSE(v.categoryRow(C::diskImages)->isVisibleTo(&v));
    EXPECT_EQ(v.current(), C::userCaches);

    // The next scan skips it.
    scan();
    EXPECT_TRUE(itemsOf(C::diskImages).empty());
    EXPECT_FALSE(itemsOf(C::userCaches).empty());
}

TEST_F(CleanerDetailedResultsTest, TheDeveloperSwitchWritesOnlyChangesAndRestsDuringAScan) {
    int writes = 0;
    // Counts settings changes from any source, the test's own edit() included.
    auto counting = settings.settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++writes; });
    auto& v = view();
    auto* toggle = v.developerToggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->toolTip(), t("cleanerWindow.developerMode.help"));

    click(toggle);
    settle();
    EXPECT_TRUE(settings.settings().cleanerDeveloperMode);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(v.sectionNote(Group::developer)->text(), t("cleaner.detailed.group.developer.note"));

    // A change made elsewhere shows without being written back.
    settings.edit([](TavrinSettings& s) { s.cleanerDeveloperMode = false; });
    settle();
    // One change from the click and one from the edit make 2. A switch that wrote a received value
    // back could push the count higher.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(v.sectionNote(Group::developer)->text(), t("cleaner.detailed.group.developer.off"));

    seedHome();
    cleaner.scanForCleanableItems();
    // Runs what is pending but does not wait for the scan to end, as settle() would. The assertion
    // after it makes sure the scan is really under way, or the checks on the disabled switch would
    // say nothing.
    loop.runPending();
    ASSERT_TRUE(cleaner.isScanning().get());
    EXPECT_FALSE(toggle->isEnabled());
    // A disabled switch must ignore the click, so developer mode stays off as the edit above left
    // it.
    click(toggle);
    EXPECT_FALSE(settings.settings().cleanerDeveloperMode);
    settle();
    EXPECT_FALSE(cleaner.isScanning().get());
    EXPECT_TRUE(toggle->isEnabled());
}

TEST_F(CleanerDetailedResultsTest, FitsTheHubInBothLanguagesAndRendersTheReviewGroup) {
    seedHome();
    // Set before the scan and different from the 100 seen in the first test, so the figure in the
    // detail text must come from the settings.
    settings.edit([](TavrinSettings& s) { s.minLargeFileSizeMB = 250; });
    scan();
    // The lambda copies the scan's finds and adds one large file of 300 MB, above the minimum of
    // 250, because setting the list replaces it whole.
    setItems([&] {
        auto items = cleaner.foundItems().get();
        items.push_back(
            item("large", C::largeFiles, 300 * kMB, false, CleanupRisk::review, home / "Videos/cut.mov"));
        return items;
    }());
    for (const char* language : {"en", "es"}) {
        texts.localization->setLanguage(language, false);
        // Each language gets a newly built view. Nulling the pointer makes view() build again, and
        // opened_ is set before that so both rounds start on the disk images.
        delete view_;
        view_ = nullptr;
        opened_ = C::diskImages;
        auto& v = view();
        click(v.categoryRow(C::diskImages)->checkbox());
        settle();
        EXPECT_EQ(v.categoryRow(C::diskImages)->checkbox()->state(), Mark::on);
        EXPECT_TRUE(v.detailCard()->geometry().right() < kSize.width());
        EXPECT_TRUE(clipped().isEmpty()) << language << ": " << clipped().join(u'|').toStdString();
        render(QStringLiteral("review-selected"),
               language == std::string("en") ? QString() : QStringLiteral("es"));

        click(v.categoryRow(C::largeFiles)->openButton());
        settle();
        EXPECT_EQ(v.detailInfo()->text(), QString::fromStdString(localizedInfo(C::largeFiles, 250)));
        EXPECT_TRUE(v.detailInfo()->text().contains(QStringLiteral("250"))) << language;
        EXPECT_TRUE(clipped().isEmpty()) << language << ": " << clipped().join(u'|').toStdString();
        // Undoes the click at the start of the round. Otherwise the second language would begin
        // with the category selected, and its first click would clear the mark it expects to be
        // on.
        click(v.categoryRow(C::diskImages)->checkbox());
        settle();
    }
}

} // namespace
