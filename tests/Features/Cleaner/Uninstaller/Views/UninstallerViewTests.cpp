/*
 * Drives the whole uninstaller screen with clicks and keys and checks what it shows, what the
 * service did to the files and what the fakes recorded. A test first arranges packages and
 * processes, then opens the view in the stage's host, acts on a widget and calls settle, which
 * runs the background work and its posted results. Leaving settle out keeps the screen in the
 * state between, which is how the loading and progress displays are caught. Removals act on real
 * files in the test's own home, so their effect is read from the file system. Several tests also
 * save images of the screen.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerView.h"

#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerAppList.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerAppRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerDetailPanel.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerItemRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerMessageLine.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanList.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerProgressRow.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/ViewRendering.h"
#include "UninstallerViewStage.h"
#include <QAbstractButton>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

using namespace uninstallerviewtest;
namespace Layout = UninstallerScreenLayout;

// Hidden or disabled widgets fail here, with their class name, rather than as an unexplained
// mismatch further on. A failed ASSERT leaves this helper alone: the calling test runs on.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->metaObject()->className();
    ASSERT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The confirm button pressed with the pointer: Return stays on cancel.
void confirm(QMessageBox* box) {
    ASSERT_NE(box, nullptr);
    // The button is found by its role, so neither its wording nor the order in which the platform
    // lays out the buttons matters.
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::AcceptRole) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    }
    FAIL() << "no confirm button";
}

// Reads the bytes as UTF-8, which the expected texts need for characters such as the ellipsis and
// the middle dot.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// GoogleTest builds a new fixture for each test, so the home, the fakes and the service start
// afresh and no test sees another's removals. The stage is a base class and is therefore ready
// before any member here.
class UninstallerViewTest : public ::testing::Test, public UninstallerViewStage {
protected:
    // Shows the view without settling, so the first scan is still under way on return. Tests that
    // look at the loading state start here, the others with openLoaded.
    UninstallerView& open(QSize size = {1100, 680}) {
        view = std::make_unique<UninstallerView>(service, environment);
        show(view.get(), size);
        return *view;
    }

    UninstallerView& openLoaded() {
        open();
        settle();
        return *view;
    }

    // Renders the host and not just the view, so that the window colour set by setTheme is in the
    // picture. Call setTheme first, as the appearance given here merely labels the image.
    void save(const QString& name, const QString& appearance = {}) {
        saveViewImage(tavrin::testing::renderWidget(host), name, {}, appearance);
    }
    static void saveViewImage(const QImage& image, const QString& name, const QString& style,
                              const QString& appearance) {
        EXPECT_FALSE(tavrin::testing::saveViewImage(image, name, style, appearance).isEmpty())
            << name.toStdString();
    }

    UninstallerAppRow* appRow(const std::string& id) { return view->appList()->row(id); }

    // Settles after the click, so that the detail panel is filled by the time the caller reads it.
    void selectByClick(const std::string& id) {
        click(appRow(id));
        settle();
    }

    // Needs an application selected, because the picker sits in the detail panel and click insists
    // on a visible segment. Segment 0 is cleaning the cache, and any other action presses segment
    // 1.
    void chooseAction(UninstallPlan::Action action) {
        auto* picker = view->detailPanel()->actionPicker();
        click(picker->segmentButton(action == UninstallPlan::Action::cleanCache ? 0 : 1));
        // Lets the thumb's slide end.
        loop.advance(1);
        settle();
    }

    // The detail row whose title is `title`.
    UninstallerItemRow* itemRow(const std::string& title) {
        // Titles are compared as shown, so callers pass the localized title of a leftover kind.
        // The first match wins, and without one the result is null, which callers must check.
        for (int i = 0; i < view->detailPanel()->rowCount(); ++i) {
            if (view->detailPanel()->row(i)->content().title == title) {
                return view->detailPanel()->row(i);
            }
        }
        return nullptr;
    }

    // Returns the open question, or null if none came up. The box has to open without blocking,
    // since click returns before anybody has answered it. The settle in between lets work that
    // precedes the question finish.
    QMessageBox* pressAction() {
        click(view->detailPanel()->actionButton());
        settle();
        return view->confirmation();
    }

    // Declared in the derived class, so it is destroyed before the stage's host, service and
    // environment, which it uses. Its destructor also takes it out of the host's children, so the
    // host does not delete it a second time.
    std::unique_ptr<UninstallerView> view;
};

TEST_F(UninstallerViewTest, LoadsWhenShownThenListsTheApplicationsInRowsOf52) {
    auto& screen = open();
    ASSERT_TRUE(screen.loadingState()->isVisible()) << "the first scan has not ended";
    EXPECT_EQ(screen.loadingState()->titleBlock()->text(), text("Looking for apps…"));
    EXPECT_TRUE(screen.refreshSpinner()->isVisible());
    EXPECT_FALSE(screen.refreshButton()->isVisible());
    EXPECT_EQ(screen.refreshSpinner()->toolTip(), text("Looking for apps…"));
    save(QStringLiteral("UninstallerView-loading"), QStringLiteral("light"));
    setTheme(TavrinTheme::dark());
    save(QStringLiteral("UninstallerView-loading"), QStringLiteral("dark"));
    // Back to light, because the later picture of the loaded list is saved under that name without
    // setting the theme again.
    setTheme(TavrinTheme::light());

    // Up to here the scan was held back, and this lets it run to its end. The checks above must
    // therefore stay above this line.
    settle();
    EXPECT_EQ(packages.listings(), 1) << "shown once, loaded once";
    ASSERT_TRUE(screen.appsPage()->isVisible());
    EXPECT_FALSE(screen.refreshSpinner()->isVisible());
    EXPECT_FALSE(screen.refreshSpinner()->isSpinning()) << "no spinner turns once the scan ended";
    EXPECT_TRUE(screen.refreshButton()->isVisible());
    auto* list = screen.appList();
    ASSERT_EQ(list->rowCount(), 2);
    auto* tool = appRow(kTool);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->height(), 52);
    EXPECT_EQ(tool->nameLine()->text(), text("Tool"));
    EXPECT_EQ(tool->lastUsedLine()->text(), text("Last use not known"));
    EXPECT_FALSE(tool->sizeLine()->text().isEmpty());
    EXPECT_EQ(screen.detailPanel()->parentWidget()->width(), 380);
    EXPECT_TRUE(screen.detailPanel()->placeholder()->isVisible());
    EXPECT_EQ(screen.detailPanel()->pickText()->text(), text("Pick an app to see what it keeps on disk."));
    // The control is handed out as a more general type without the typed segments, so the cast is
    // needed to read their titles. It gives null if the control is built for another value type.
    auto* mode = dynamic_cast<TavrinSegmentedControl<UninstallerScreen::Mode>*>(screen.modeControl());
    ASSERT_NE(mode, nullptr);
    // The two are kGone and kLost, for which the stage writes data but lists no package. The
    // folders of Tool and Maps belong to listed packages and do not count.
    EXPECT_EQ(mode->segments()[1].title, "Leftovers (2)");
    save(QStringLiteral("UninstallerView-apps"), QStringLiteral("light"));
    setTheme(TavrinTheme::dark());
    save(QStringLiteral("UninstallerView-apps"), QStringLiteral("dark"));
}

TEST_F(UninstallerViewTest, SortingByCacheShowsEachRowsCacheInstead) {
    auto& screen = openLoaded();
    const auto* toolRow = [&] {
        for (const auto& row : service.apps().get()) {
            if (row.id() == kTool) {
                return &row;
            }
        }
        // Both returns of the lambda must deduce the same type, so the null is cast to the pointer
        // type that &row has.
        return static_cast<const UninstallableApp*>(nullptr);
    }();
    ASSERT_NE(toolRow, nullptr);
    auto* picker = screen.appList()->sortPicker();
    picker->openMenu();
    ASSERT_NE(picker->menu(), nullptr);
    const auto actions = picker->menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[1]->text(), text("Cache"));
    // Triggering the action directly does not close the menu as a click would, hence the explicit
    // close after it.
    actions[1]->trigger();
    picker->menu()->close();
    settle();
    EXPECT_EQ(screen.screen().sortOrder, UninstallerSortOrder::cache);
    // The expected text is made from the service's own figure with the screen's formatter, so the
    // test depends neither on how many bytes the file system allots nor on a fixed number format.
    const std::string cache = TavrinByteFormat::string(toolRow->cacheBytes, LocalizationManager::appLocale());
    EXPECT_EQ(appRow(kTool)->sizeLine()->text(), text(cache));
}

TEST_F(UninstallerViewTest, ClickAndArrowKeysSelectAndTheListKeepsItsRows) {
    auto& screen = openLoaded();
    auto* list = screen.appList();
    // Taken after loading, as the base for the check further down that selecting and hovering
    // built no new row.
    const int made = list->rowsMade();
    // The order is read from the list instead of assumed, so the key checks hold whichever of the
    // two applications comes first.
    std::vector<std::string> order;
    for (int i = 0; i < list->rowCount(); ++i) {
        order.push_back(list->row(i)->content().id);
    }
    selectByClick(order[0]);
    EXPECT_EQ(screen.screen().selectedID, order[0]);
    EXPECT_TRUE(list->row(0)->content().isSelected);
    EXPECT_TRUE(screen.detailPanel()->detail()->isVisible());
    save(QStringLiteral("UninstallerView-apps-selected"), QStringLiteral("light"));
    setTheme(TavrinTheme::dark());
    save(QStringLiteral("UninstallerView-apps-selected"), QStringLiteral("dark"));

    auto* keys = list->scrollArea();
    ASSERT_TRUE(keys->hasFocus()) << "a click gives the list the keyboard";
    QTest::keyClick(keys, Qt::Key_Down);
    settle();
    EXPECT_EQ(screen.screen().selectedID, order[1]);
    QTest::keyClick(keys, Qt::Key_Down);
    settle();
    EXPECT_EQ(screen.screen().selectedID, order[1]) << "down on the last row keeps it";
    QTest::keyClick(keys, Qt::Key_Up);
    settle();
    EXPECT_EQ(screen.screen().selectedID, order[0]);
    // The upper end behaves like the lower one: on the first row, Up leaves the selection where it
    // is.
    QTest::keyClick(keys, Qt::Key_Up);
    settle();
    EXPECT_EQ(screen.screen().selectedID, order[0]);

    // Moving the pointer over rows and selecting refill, never remake, them.
    const int applies = list->row(1)->applyCount();
    // The pointer goes onto row 1 and then off it to row 0, so both entering and leaving are
    // covered. The count for row 1 was taken after the last selection change, so a refill by
    // either move would show.
    QTest::mouseMove(list->row(1), list->row(1)->rect().center());
    QTest::mouseMove(list->row(0), list->row(0)->rect().center());
    EXPECT_EQ(list->row(1)->applyCount(), applies);
    EXPECT_EQ(list->rowsMade(), made);

    // A search that matches nothing says so; down then clears the selection.
    auto* field = list->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("zzz"));
    settle();
    EXPECT_EQ(list->rowCount(), 0);
    ASSERT_NE(list->emptyState(), nullptr);
    EXPECT_TRUE(list->emptyState()->isVisible());
    EXPECT_EQ(list->emptyState()->titleBlock()->text(), text("No app matches the search"));
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_Down);
    settle();
    EXPECT_FALSE(screen.screen().selectedID);
    EXPECT_TRUE(screen.detailPanel()->placeholder()->isVisible());
}

TEST_F(UninstallerViewTest, SixtyApplicationsKeepTheirRowsThroughSelectionsAndRescans) {
    std::vector<ApplicationPackage> many;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "App" + std::to_string(i);
        const auto file = home / "Applications" / (name + ".AppImage");
        // The files grow by 100 bytes a step, from 1000 for App0 to 6900 for App59.
        writeAppImage(file, 1000 + static_cast<std::size_t>(i) * 100);
        many.push_back({ApplicationPackage::Kind::appImage,
                        "org.many." + name,
                        name,
                        std::nullopt,
                        file,
                        file,
                        std::nullopt,
                        "",
                        {}});
    }
    // Replaces the stage's Tool and Maps, which makes the count exactly 60. It has to come before
    // openLoaded, because the packages are listed when the view is first shown.
    packages.setPackages(many);
    auto& screen = openLoaded();
    auto* list = screen.appList();
    ASSERT_EQ(list->rowCount(), 60);
    // One count per row, taken once loading is over, so that the first filling is not mistaken for
    // a refill.
    std::vector<int> applies;
    for (int i = 0; i < 60; ++i) {
        applies.push_back(list->row(i)->applyCount());
    }
    click(list->row(5));
    settle();
    click(screen.refreshButton());
    settle();
    // The counter covers the list's whole life, so 60 after a selection and a rescan means that
    // the rows of the first load are still in use.
    EXPECT_EQ(list->rowsMade(), 60);
    int refilled = 0;
    // A row adds one however often it was applied again. Rows are compared by position, so this
    // also relies on the rescan leaving the order as it was. Here the one is row 5.
    for (int i = 0; i < 60; ++i) {
        refilled += list->row(i)->applyCount() != applies[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    EXPECT_EQ(refilled, 1) << "only the row that became selected is drawn anew";
}

TEST_F(UninstallerViewTest, CachesOfTheSelectedApplicationTickAsGroups) {
    auto& screen = openLoaded();
    selectByClick(kTool);
    auto* panel = screen.detailPanel();
    EXPECT_EQ(panel->nameText()->text(), text("Tool"));
    EXPECT_EQ(panel->subtitleLine()->text(), text("1.2 \u00B7 org.example.Tool"));
    EXPECT_FALSE(panel->runningWarning()->isVisible());
    ASSERT_GE(panel->rowCount(), 1);
    EXPECT_TRUE(panel->noteText()->isVisible());
    // Kept and clicked again after the loop below, which works because unticking refills a row and
    // does not replace it.
    auto* first = panel->row(0);
    EXPECT_EQ(first->detailLine()->text().left(2), QStringLiteral("~/")) << "home is written ~";
    EXPECT_TRUE(first->content().isTicked);
    EXPECT_TRUE(panel->actionButton()->isEnabled());
    saveViewImage(tavrin::testing::renderWidget(*panel), QStringLiteral("UninstallerDetail-caches"), {}, {});

    // A single click per row is meant to untick it. The size check after the loop confirms this: a
    // row that had started unticked would have been ticked instead and be missing from
    // excludedCaches.
    for (int i = 0; i < panel->rowCount(); ++i) {
        click(panel->row(i)->checkbox());
    }
    EXPECT_FALSE(panel->actionButton()->isEnabled()) << "nothing left to clean";
    EXPECT_EQ(screen.screen().excludedCaches.size(), static_cast<std::size_t>(panel->rowCount()));
    click(first->revealButton());
    ASSERT_FALSE(workspace.actions.empty());
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the last recorded action begins with "reveal ".
    EXPECT_EQ(workspace.actions.back().rfind("reveal ", 0), 0u);
}

TEST_F(UninstallerViewTest, UninstallAnAppImageThenUndoIt) {
    auto& screen = openLoaded();
    selectByClick(kTool);
    chooseAction(UninstallPlan::Action::uninstall);
    auto* panel = screen.detailPanel();
    ASSERT_TRUE(panel->appRow()->isVisible());
    EXPECT_EQ(panel->appRow()->detailLine()->text(), text(toolFile.string())) << "the app's path in full";
    auto* settingsRow = itemRow(AppLeftoverKinds::localizedTitle(AppLeftoverKind::preferences));
    ASSERT_NE(settingsRow, nullptr);
    EXPECT_TRUE(settingsRow->content().isTicked);
    // Leaves the settings folder out of the removal. That it survives while the cache folder goes
    // is checked on disk further down.
    click(settingsRow->checkbox());
    EXPECT_FALSE(settingsRow->content().isTicked);
    saveViewImage(tavrin::testing::renderWidget(*panel), QStringLiteral("UninstallerDetail-uninstall"), {},
                  {});

    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(screen.screen().confirming);
    confirm(box);
    // Delivers the answer but does not run the background work, so the removal has not finished
    // and the progress row can be seen. A settle here would skip past that state.
    QCoreApplication::processEvents();
    // While it runs: the progress row stands in for the button, the rows
    // and the refresh wait, the search and the sort do not.
    ASSERT_TRUE(panel->progressRow()->isVisible());
    EXPECT_EQ(panel->progressRow()->text(), text("Uninstalling Tool…"));
    EXPECT_FALSE(panel->actionButton()->isVisible());
    EXPECT_FALSE(panel->actionPicker()->isEnabled());
    EXPECT_FALSE(screen.appList()->scrollArea()->isEnabled());
    EXPECT_FALSE(screen.refreshButton()->isEnabled());
    EXPECT_TRUE(screen.appList()->searchField()->isEnabled());
    EXPECT_TRUE(screen.appList()->sortPicker()->isEnabled());
    settle();
    EXPECT_EQ(screen.confirmation(), nullptr);
    EXPECT_FALSE(fs::exists(toolFile)) << "Return goes ahead";
    EXPECT_TRUE(fs::exists(places.configHome / kTool)) << "the unticked leftover stays";
    EXPECT_FALSE(fs::exists(places.cacheHome / kTool));
    EXPECT_FALSE(screen.screen().selectedID) << "the application went";
    EXPECT_FALSE(screen.screen().progressText);
    // With the application gone the selection is empty and the panel shows its placeholder, so the
    // result is read from placeholderMessage and not from message.
    auto* message = panel->placeholderMessage();
    ASSERT_TRUE(message->isVisible());
    EXPECT_FALSE(message->isWarning());
    EXPECT_TRUE(message->text().endsWith(QStringLiteral("moved to the Trash.")))
        << message->text().toStdString();
    ASSERT_TRUE(message->undoButton()->isVisible());
    EXPECT_TRUE(panel->placeholder()->isVisible());
    saveViewImage(tavrin::testing::renderWidget(*panel), QStringLiteral("UninstallerDetail-result"), {}, {});

    click(message->undoButton());
    settle();
    EXPECT_TRUE(fs::exists(toolFile)) << "undo puts it back";
    EXPECT_TRUE(fs::exists(places.cacheHome / kTool));
    EXPECT_FALSE(message->isWarning());
    // Undo is offered once: after the files are back, the same message line stays without the
    // button.
    EXPECT_FALSE(message->undoButton()->isVisible());
}

TEST_F(UninstallerViewTest, UntickingTheApplicationMakesAReset) {
    auto& screen = openLoaded();
    selectByClick(kTool);
    chooseAction(UninstallPlan::Action::uninstall);
    auto* panel = screen.detailPanel();
    EXPECT_FALSE(panel->resetNotice()->isVisible());
    click(panel->appRow()->checkbox());
    EXPECT_TRUE(panel->resetNotice()->isVisible());
    // The application's own file is left out through the same set as its leftovers, keyed by path.
    // That is what turns an uninstall into a reset.
    EXPECT_TRUE(screen.screen().excludedLeftovers.contains(toolFile));
    click(panel->appRow()->checkbox());
    EXPECT_FALSE(panel->resetNotice()->isVisible());

    // A confirmed reset keeps the application, selected and measured anew.
    click(panel->appRow()->checkbox());
    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    confirm(box);
    settle();
    // The file stays because it was unticked, while the cache goes because it was still ticked. As
    // the selection survives, the result appears in the detail's own message line.
    EXPECT_TRUE(fs::exists(toolFile));
    EXPECT_FALSE(fs::exists(places.cacheHome / kTool));
    EXPECT_EQ(screen.screen().selectedID, kTool);
    EXPECT_TRUE(panel->detail()->isVisible());
    EXPECT_FALSE(screen.screen().progressText);
    ASSERT_TRUE(panel->message()->isVisible());
    EXPECT_FALSE(panel->message()->isWarning());
}

TEST_F(UninstallerViewTest, CleaningARunningApplicationQuitsItAndStartsItAgain) {
    processes.add({.pid = 4242, .parentPid = 1, .command = "Tool", .executableName = "Tool", .startTime = 1});
    // Ties the process to the AppImage by its path, so that the screen can tell that Tool is
    // running.
    processes.setOrigin(4242, {.flatpakID = std::nullopt, .appImage = toolFile.string()});
    // The fake ends the process as soon as it is asked to quit. Without this handler it would run
    // on, which is the case ARunningApplicationIsWarnedAbout covers.
    processes.setOnTermination([this](std::int32_t pid) { processes.end(pid); });
    auto& screen = openLoaded();
    selectByClick(kTool);
    auto* panel = screen.detailPanel();
    ASSERT_TRUE(panel->runningWarning()->isVisible());
    // Gives the clean an exclusion to forget. Another cache must remain ticked, since the action
    // button is disabled with none and pressAction would fail.
    click(panel->row(0)->checkbox());
    ASSERT_FALSE(screen.screen().excludedCaches.empty());
    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    confirm(box);
    // The service waits for the quit by polling on the test's clock. Each round runs what is due
    // and then moves the clock by one poll interval, so the quit, the clean and the restart can
    // follow one another.
    for (int i = 0; i < 4; ++i) {
        settle();
        loop.advance(AppUninstallerService::kQuitPollSeconds);
    }
    settle();
    // Comparing the whole list also shows that the process was asked to quit exactly once.
    EXPECT_EQ(processes.terminationRequests(), std::vector<std::int32_t>{4242});
    EXPECT_TRUE(screen.screen().excludedCaches.empty()) << "a clean forgets what was left out";
    EXPECT_FALSE(screen.screen().progressText);
    ASSERT_TRUE(panel->message()->isVisible());
    EXPECT_TRUE(panel->message()->text().endsWith(QStringLiteral("of cache cleaned.")))
        << panel->message()->text().toStdString();
    // The restart goes through the desktop entry and not the AppImage file. The whole record is
    // searched, so the place of the restart among the other actions does not matter.
    EXPECT_NE(std::find(workspace.actions.begin(), workspace.actions.end(), "open " + toolEntry.string()),
              workspace.actions.end());
}

TEST_F(UninstallerViewTest, AFlatpaksConfirmationSaysUndoCannotBringItBackAndReturnOrEscapeCancels) {
    auto& screen = openLoaded();
    selectByClick(kMaps);
    chooseAction(UninstallPlan::Action::uninstall);
    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->informativeText().indexOf(QStringLiteral("cannot be brought back with Undo")), -1)
        << box->informativeText().toStdString();
    saveViewImage(tavrin::testing::renderWidget(*box), QStringLiteral("UninstallerConfirm-flatpak"), {}, {});
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(screen.confirmation(), nullptr);
    EXPECT_TRUE(packages.removals().empty()) << "Return stays on cancel";
    // Asking a second time also shows that cancelling left Maps selected and the button ready for
    // use.
    box = pressAction();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    settle();
    EXPECT_EQ(screen.confirmation(), nullptr);
    EXPECT_FALSE(screen.screen().confirming);
    EXPECT_TRUE(packages.removals().empty()) << "Escape removes nothing";
    EXPECT_TRUE(fs::exists(mapsDeploy));
}

TEST_F(UninstallerViewTest, ARefusedFlatpakRemovalIsAWarningNotASuccess) {
    // Set before the removal is asked for, so the package fake answers it with a refusal.
    packages.setRemoval(platform::PackageRemoval::refused);
    auto& screen = openLoaded();
    selectByClick(kMaps);
    chooseAction(UninstallPlan::Action::uninstall);
    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    confirm(box);
    settle();
    // One recorded request shows that the removal was really attempted, so the warning below comes
    // from the refusal and not from a step that was skipped.
    ASSERT_EQ(packages.removals().size(), 1u);
    auto* panel = screen.detailPanel();
    ASSERT_TRUE(panel->detail()->isVisible()) << "the application stays, and stays selected";
    ASSERT_TRUE(panel->message()->isVisible());
    EXPECT_TRUE(panel->message()->isWarning());
    EXPECT_EQ(panel->message()->text(), text("Maps could not be removed"));
    EXPECT_FALSE(screen.screen().progressText);
}

TEST_F(UninstallerViewTest, ARunningApplicationIsWarnedAbout) {
    processes.add({.pid = 4242, .parentPid = 1, .command = "Tool", .executableName = "Tool", .startTime = 1});
    // No termination handler is set in this test, so the process outlives the request to quit.
    processes.setOrigin(4242, {.flatpakID = std::nullopt, .appImage = toolFile.string()});
    auto& screen = openLoaded();
    selectByClick(kTool);
    auto* panel = screen.detailPanel();
    ASSERT_TRUE(panel->runningWarning()->isVisible());
    EXPECT_EQ(panel->runningText()->text(),
              text("The app is running: it is quit, cleaned and started again."));
    // The wording follows the chosen action: cleaning promises to start the application again,
    // removing does not.
    chooseAction(UninstallPlan::Action::uninstall);
    EXPECT_EQ(panel->runningText()->text(), text("The app is running: it is quit before it is removed."));
    saveViewImage(tavrin::testing::renderWidget(*panel), QStringLiteral("UninstallerDetail-running"), {}, {});

    // It will not quit: the screen says so and removes nothing.
    QMessageBox* box = pressAction();
    ASSERT_NE(box, nullptr);
    confirm(box);
    // Two rounds more than the service's number of polls, so that its waiting surely runs out and
    // the failure has time to reach the screen.
    for (int i = 0; i < AppUninstallerService::kQuitPolls + 2; ++i) {
        settle();
        loop.advance(AppUninstallerService::kQuitPollSeconds);
    }
    settle();
    EXPECT_FALSE(screen.screen().progressText);
    ASSERT_TRUE(panel->message()->isVisible());
    EXPECT_TRUE(panel->message()->isWarning());
    EXPECT_EQ(panel->message()->text(), text("Tool is still running. Quit it and try again."));
    EXPECT_TRUE(fs::exists(toolFile));
}

TEST_F(UninstallerViewTest, OrphansAreTickedMeasuredWholeMovedAndIgnored) {
    auto& screen = openLoaded();
    auto* mode = screen.modeControl();
    click(mode->segmentButton(1));
    settle();
    auto* orphans = screen.orphanList();
    ASSERT_TRUE(orphans->isVisible());
    ASSERT_EQ(orphans->rowCount(), 2);
    EXPECT_FALSE(orphans->trashButton()->isEnabled()) << "nothing ticked";
    save(QStringLiteral("UninstallerView-orphans"), QStringLiteral("light"));
    setTheme(TavrinTheme::dark());
    save(QStringLiteral("UninstallerView-orphans"), QStringLiteral("dark"));

    UninstallerOrphanRow* gone = nullptr;
    UninstallerOrphanRow* lost = nullptr;
    // The order of the groups is not assumed. The conditional yields one of the two pointers
    // itself, so the assignment fills the matching one. This relies on the count of 2 checked
    // above, as a third row would overwrite lost.
    for (int i = 0; i < orphans->rowCount(); ++i) {
        auto* row = orphans->row(i);
        (row->content().identifier == kGone ? gone : lost) = row;
    }
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(lost, nullptr);
    click(gone->checkbox());
    click(lost->checkbox());
    EXPECT_TRUE(orphans->trashButton()->isEnabled());
    // The title with both groups ticked, kept so that the later comparison shows the button
    // following the smaller selection.
    const QString both = orphans->trashButton()->title().value_or(QString());
    // Ignoring a ticked group unticks it first, and it leaves the list.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, lost->rect().center(),
                                lost->mapToGlobal(lost->rect().center()));
    // The event goes straight to the row, and the menu must open without blocking for the next
    // lines to run. Once its action is triggered the row leaves the list, so lost is not used
    // after that.
    QCoreApplication::sendEvent(lost, &menuEvent);
    ASSERT_NE(lost->menu(), nullptr);
    ASSERT_EQ(lost->menu()->actions().size(), 1);
    EXPECT_EQ(lost->menu()->actions()[0]->text(), text("Always ignore"));
    lost->menu()->actions()[0]->trigger();
    settle();
    EXPECT_EQ(screen.screen().selectedOrphans, std::set<std::string>{kGone});
    EXPECT_NE(orphans->trashButton()->title().value_or(QString()), both);
    ASSERT_EQ(orphans->rowCount(), 1);
    // The choice is stored in the settings as excluded search paths, not just in the state of the
    // screen.
    EXPECT_FALSE(settings.settings().excludedSearchPaths.empty());

    // The scan counts the sandbox as nothing; the question counts it.
    click(orphans->trashButton());
    settle();
    QMessageBox* box = screen.confirmation();
    ASSERT_NE(box, nullptr);
    // Adds up what the two files occupy on disk, not their written lengths of 600000 and 5000
    // bytes, because the question names the allocated size.
    const std::int64_t measured =
        tavrin::testing::allocatedBytesOf(places.sandboxes() / kGone / "data" / "big") +
        tavrin::testing::allocatedBytesOf(places.cacheHome / kGone / "small");
    const std::string size = TavrinByteFormat::string(measured, LocalizationManager::appLocale());
    EXPECT_NE(box->informativeText().indexOf(text(size)), -1) << box->informativeText().toStdString();
    confirm(box);
    settle();
    EXPECT_FALSE(fs::exists(places.sandboxes() / kGone));
    EXPECT_FALSE(fs::exists(places.cacheHome / kGone));
    EXPECT_TRUE(screen.screen().selectedOrphans.empty());
    ASSERT_TRUE(orphans->message()->isVisible());
    EXPECT_FALSE(orphans->message()->isWarning());
    // Of the two groups one was ignored and the other moved to the Trash, so nothing is left to
    // list.
    EXPECT_EQ(orphans->rowCount(), 0);
    EXPECT_TRUE(orphans->emptyState()->isVisible());
    EXPECT_EQ(orphans->emptyState()->titleBlock()->text(), text("No leftovers of removed apps"));
    ASSERT_TRUE(orphans->message()->undoButton()->isVisible());
    click(orphans->message()->undoButton());
    settle();
    EXPECT_TRUE(fs::exists(places.sandboxes() / kGone / "data" / "big"));
}

TEST_F(UninstallerViewTest, NoApplicationsAtAllSaysWhy) {
    // Must come before the view opens, as the first scan reads this list.
    packages.setPackages({});
    auto& screen = openLoaded();
    auto* list = screen.appList();
    ASSERT_NE(list->emptyState(), nullptr);
    EXPECT_TRUE(list->emptyState()->isVisible());
    // An empty scan has a text of its own, different from the one for a search without matches.
    EXPECT_EQ(list->emptyState()->titleBlock()->text(), text("No apps found"));
    save(QStringLiteral("UninstallerView-empty"), QStringLiteral("light"));
    setTheme(TavrinTheme::dark());
    save(QStringLiteral("UninstallerView-empty"), QStringLiteral("dark"));
}

TEST_F(UninstallerViewTest, AHiddenScreenRunsNoClock) {
    auto& screen = open();
    ASSERT_TRUE(screen.refreshSpinner()->isSpinning());
    // Hidden while the scan is still running, so the spinner has to stop because of the hiding and
    // not because the work ended.
    host.hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen.refreshSpinner()->isSpinning());
    // The scan finishes while the screen is hidden. Shown again, the spinner must therefore stay
    // still and not pick up where it stopped.
    settle();
    host.show();
    QCoreApplication::processEvents();
    settle();
    EXPECT_FALSE(screen.refreshSpinner()->isSpinning());
    EXPECT_EQ(loop.pendingTimerCount(), 0u) << "nothing ticks while nothing changes";
}

} // namespace
