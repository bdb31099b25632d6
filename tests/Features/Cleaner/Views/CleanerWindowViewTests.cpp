/*
 * Drives the whole cleaner window by simulated clicks, from the first scan through the
 * confirmation to the result, over a seeded home folder with the stage's mounts, processes and
 * trash. A test seeds the folder, opens the page and clicks; the click only starts the work, which
 * goes on when the loop is run or settled. Checks placed between a click and the next settle
 * therefore see the state in the middle, and moving them changes what they test. Outcomes are read
 * from the page, from the cleaner it shares with the test, and from the files and the trash
 * requests left behind.
 */
#include "Features/Cleaner/Views/CleanerWindowView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerDetailedResults.h"
#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Features/Cleaner/Views/CleanerHeroCard.h"
#include "Features/Cleaner/Views/CleanerMainCard.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Features/Cleaner/Views/CleanerSimplePage.h"
#include "Features/Cleaner/Views/CleanerStageRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace cleanerpagetest;
using Content = CleanerWindowRules::Content;
using Face = CleanerWindowRules::MainFace;

// The localized texts come as std::string, while the widgets hand out QString.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Makes sure the widget could really take the click, so that a hidden or disabled button fails
// here by class name and not later as a missing effect. A failed assertion leaves only this
// helper; the test that called it goes on.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->metaObject()->className();
    ASSERT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Presses the dialog's button with this text.
void answer(QMessageBox* dialog, const QString& title) {
    // Null here means that no dialog is open.
    ASSERT_NE(dialog, nullptr);
    for (auto* button : dialog->buttons()) {
        if (button->text() == title) {
            // The click may end the dialog, so the loop stops here and does not go on to its other
            // buttons.
            button->click();
            return;
        }
    }
    // Without this a changed button title would pass unnoticed and the test would wait on an
    // unanswered dialog.
    ADD_FAILURE() << "no button " << title.toStdString();
}

// The page is both owned here and a child of the host; as a member of the derived class it goes
// first, while the host and the services still exist.
class CleanerWindowViewTest : public ::testing::Test, public CleanerPageStage {
protected:
    CleanerWindowViewTest() {
        // Starts the tests in the detailed view, so a page opens on the overview; a test for the
        // simple page sets this back before opening.
        settings.edit([](TavrinSettings& record) { record.cleanerSimpleView = false; });
        // A single volume at the root, so the home folder lies on it wherever the stage puts that
        // folder, and the page has a disk to read.
        mounts.setMountPoints(
            {{.path = "/", .fileSystemType = "ext4", .source = "/dev/test", .label = "Home"}});
    }

    // Settings, found items and files that should count from the start must be in place before
    // this call. The reference holds until the next call or until the page is reset.
    CleanerWindowView& open() {
        page = std::make_unique<CleanerWindowView>(cleaner, settings, environment, &host);
        host.resize(1000, 680);
        page->setGeometry(host.rect());
        page->show();
        host.show();
        // Lets the page's first work end, the reading of the disk included, before a test looks at
        // it.
        settle();
        return *page;
    }

    void render(const char* state, const char* appearance) {
        // Widgets of a face just left may still wait for their deferred deletion. Sending those
        // events by hand removes them before the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        tavrin::testing::saveViewImage(tavrin::testing::renderWidget(host, {1000, 680}),
                                       QStringLiteral("CleanerWindowView"), QString::fromLatin1(state),
                                       QString::fromLatin1(appearance));
    }

    std::unique_ptr<CleanerWindowView> page;
};

TEST_F(CleanerWindowViewTest, AScanFromTheHeroCardShowsItsStagesThenTheResults) {
    seedHome();
    auto& view = open();
    ASSERT_EQ(view.content(), Content::overview);
    EXPECT_EQ(view.mainCard()->face(), Face::idle);
    EXPECT_EQ(view.mainCard()->stageTitle()->text(), text(loc("cleaner.page.reviews")));
    EXPECT_EQ(view.mainCard()->stageRows().size(), 7u) << "the general categories, before any scan";
    EXPECT_EQ(view.heroCard()->scanButton()->title(), text(loc("cleaner.page.scanNow")));
    EXPECT_TRUE(view.disk().has_value()) << "the home volume was read on the pool";

    click(view.heroCard()->scanButton());
    // Already true before the loop has run: the click marks the scan as started at once.
    EXPECT_TRUE(cleaner.isScanning().get());
    EXPECT_EQ(view.mainCard()->face(), Face::scanning);
    EXPECT_TRUE(view.heroCard()->cancelButton()->isVisible());
    EXPECT_FALSE(view.heroCard()->scanButton()->isVisible());
    // The stage number counts from one, so the first of seven shows as 1 while none is finished
    // yet.
    EXPECT_EQ(view.mainCard()->stageTitle()->text(),
              text(loc("cleaner.page.scanning", std::int64_t{1}, std::int64_t{7})));

    // Runs the scan through to its end.
    settle();
    EXPECT_FALSE(cleaner.isScanning().get());
    EXPECT_TRUE(view.hasScanned());
    EXPECT_EQ(view.content(), Content::results);
    ASSERT_NE(view.detailedResults(), nullptr);
    EXPECT_TRUE(view.detailedResults()->isVisible());
    EXPECT_TRUE(view.rescanButton()->isVisible()) << "the picker holds the disk bar and the rescan button";
    EXPECT_FALSE(view.developerToggle()->isVisible());
}

TEST_F(CleanerWindowViewTest, ACancelledScanReturnsToTheNotScannedState) {
    seedHome();
    auto& view = open();
    click(view.heroCard()->scanButton());
    // Follows the first click with no settle between, so the scan is still under way when the
    // cancel arrives.
    click(view.heroCard()->cancelButton());
    settle();
    // A scan cut short does not count as a scan, which is why the button keeps its first wording
    // below.
    EXPECT_FALSE(view.hasScanned());
    EXPECT_EQ(view.mainCard()->face(), Face::idle);
    EXPECT_EQ(view.heroCard()->scanButton()->title(), text(loc("cleaner.page.scanNow")));
}

TEST_F(CleanerWindowViewTest, ControlRScansOutsideTheSimplePageOnly) {
    seedHome();
    auto& view = open();
    // Qt delivers shortcuts in the active window only, so the key press needs the host activated
    // and the wait for it to succeed.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(cleaner.isScanning().get());
    settle();
    ASSERT_EQ(view.content(), Content::results);
    // The picker's rescan button carries the shortcut now.
    QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(cleaner.isScanning().get());
    // Ends the second scan, so none is under way when the page is taken down.
    settle();
}

// The items to clean are settled when the dialog opens. A selection changed after that must
// neither add to the clean nor alter the amount reported.
TEST_F(CleanerWindowViewTest, WhatIsConfirmedIsWhatIsCleanedWhateverChangesMeanwhile) {
    seedHome();
    auto& view = open();
    click(view.heroCard()->scanButton());
    settle();
    ASSERT_EQ(view.content(), Content::results);
    // The safe caches come selected, the disk image and the Trash do not.
    std::string image;
    for (const auto& found : cleaner.foundItems().get()) {
        if (found.category == CleanerCategory::diskImages) {
            image = found.id;
            EXPECT_FALSE(found.isSelected);
        }
    }
    // Without a disk image among the finds, the toggle further down would change nothing and the
    // test would prove nothing.
    ASSERT_FALSE(image.empty());
    // Taken before the dialog opens, as the measure for both the button's title and the final
    // result.
    const auto confirmedBytes = cleaner.selectedBytes(std::nullopt);
    EXPECT_EQ(view.cleanButton()->title(),
              text(loc("cleanerWindow.moveToTrash", CleanerItem::format(confirmedBytes))));

    // The dialog opens without blocking, so the test can inspect it and change the selection while
    // it is up.
    click(view.cleanButton());
    ASSERT_NE(view.confirmDialog(), nullptr);
    EXPECT_EQ(view.pendingAction(), CleanerWindowView::PendingAction::moveToTrash);
    EXPECT_EQ(view.confirmDialog()->text(), text(loc("cleaner.confirm.title")));
    // Something else is selected while the dialog is up: it is not what was asked.
    cleaner.toggleSelection(image);
    // The title is worked out from the present selection, disk image included, and must still
    // match a button made before the image was ticked.
    answer(view.confirmDialog(),
           text(DiskCleanerService::confirmationAction(cleaner.selectedItems(std::nullopt))));
    settle();

    EXPECT_EQ(view.pendingAction(), std::nullopt);
    ASSERT_TRUE(view.lastResult().has_value());
    // Had the image slipped in, its size would show up here.
    EXPECT_EQ(view.lastResult()->movedBytes, confirmedBytes);
    EXPECT_TRUE(fs::exists(home / "Downloads/installer.iso")) << "selected after the confirmation";
    EXPECT_FALSE(fs::exists(home / ".cache/some-app"));
    EXPECT_FALSE(fs::exists(home / ".cache/mozilla/firefox"));
    // Matches the two cache folders gone above; the image would have made a third.
    EXPECT_EQ(trash.requests().size(), 2u);
    // The result shows beside the hero card until dismissed.
    EXPECT_EQ(view.content(), Content::overview);
    EXPECT_EQ(view.mainCard()->face(), Face::done);
    ASSERT_NE(view.mainCard()->doneView(), nullptr);
}

TEST_F(CleanerWindowViewTest, CancellingTheDialogCleansNothing) {
    seedHome();
    auto& view = open();
    click(view.heroCard()->scanButton());
    settle();
    click(view.cleanButton());
    // Cancelling drops the pending action and leaves the results in place, so the user can change
    // the selection and ask again.
    answer(view.confirmDialog(), text(loc("cleaner.confirm.cancel")));
    settle();
    EXPECT_EQ(view.pendingAction(), std::nullopt);
    EXPECT_FALSE(view.lastResult().has_value());
    EXPECT_TRUE(trash.requests().empty());
    EXPECT_EQ(view.content(), Content::results);
}

TEST_F(CleanerWindowViewTest, OwningApplicationsQuitFirstAndTheResultsWaitForThem) {
    seedHome();
    // The browser runs while the scan looks and while the clean is asked for.
    processes.add({.pid = 300, .parentPid = 1, .command = "firefox", .executableName = "firefox"});
    auto& view = open();
    click(view.heroCard()->scanButton());
    settle();
    ASSERT_EQ(view.content(), Content::results);
    // The browser runs, so its cache comes unselected: the user ticks it.
    const bool browserSelected = [&] {
        // One unselected browser item is enough for false, and having no such item gives true.
        for (const auto& found : cleaner.foundItems().get()) {
            if (found.category == CleanerCategory::browserCache && !found.isSelected) {
                return false;
            }
        }
        return true;
    }();
    // Ticks the row only when needed, since a click on a row already selected would clear it.
    if (!browserSelected) {
        click(view.detailedResults()->categoryRow(CleanerCategory::browserCache)->checkbox());
    }
    click(view.cleanButton());
    ASSERT_NE(view.confirmDialog(), nullptr);
    EXPECT_NE(view.confirmDialog()->informativeText().indexOf(QLatin1Char('\n')), -1)
        << "the message ends with the applications to close";
    // The handler does nothing, so the process stays in the table after being asked to quit. That
    // holds the page in its waiting state until the test ends the process itself.
    processes.setOnTermination([this](std::int32_t) {});
    answer(view.confirmDialog(),
           text(DiskCleanerService::confirmationAction(cleaner.selectedItems(std::nullopt))));
    loop.runPending();
    EXPECT_TRUE(view.isWaitingForApplications());
    // One request, to the browser and nobody else.
    EXPECT_EQ(processes.terminationRequests(), (std::vector<std::int32_t>{300}));
    EXPECT_FALSE(view.detailedResults()->isEnabled()) << "nothing can change while they close";
    EXPECT_FALSE(view.cleanButton()->isEnabled());
    // No file moves while the owner still runs, as it could be using its cache.
    EXPECT_TRUE(trash.requests().empty());

    processes.end(300);
    // Process 300 is gone now; moving the clock on gives the waiting page time to notice and carry
    // on with the clean.
    loop.advance(0.2);
    settle();
    EXPECT_FALSE(view.isWaitingForApplications());
    EXPECT_FALSE(fs::exists(home / ".cache/mozilla/firefox"));
    EXPECT_TRUE(view.lastResult().has_value());
}

TEST_F(CleanerWindowViewTest, ChangingTheDeveloperModeForgetsAScanOnlyWhenIdle) {
    seedHome();
    auto& view = open();
    ASSERT_TRUE(view.developerToggle()->isVisible());
    click(view.heroCard()->scanButton());
    EXPECT_FALSE(view.developerToggle()->isEnabled()) << "not while scanning";
    settle();
    // There must be finds first, or forgetting them below could not be told from never having had
    // them.
    ASSERT_FALSE(cleaner.foundItems().get().empty());

    // From the options tab, say: the page forgets what it found.
    settings.edit([](TavrinSettings& record) { record.cleanerDeveloperMode = true; });
    settle();
    // The mode decides which categories are scanned, so finds made under the other mode are
    // dropped and the page returns to its overview.
    EXPECT_TRUE(cleaner.foundItems().get().empty());
    EXPECT_FALSE(view.hasScanned());
    EXPECT_EQ(view.content(), Content::overview);
    // The 7 general categories and 7 developer ones.
    EXPECT_EQ(view.mainCard()->stageRows().size(), 14u) << "the developer categories join the list";

    // The toggle shows again on the overview, and clicking it writes the setting back from true to
    // false.
    click(view.developerToggle());
    EXPECT_FALSE(settings.settings().cleanerDeveloperMode);
}

TEST_F(CleanerWindowViewTest, TheViewPickerSwitchesPagesAndForgetsTheShownResult) {
    seedHome();
    // Undoes the fixture's choice, and has to come before the page is built so that it opens on
    // the simple page.
    settings.edit([](TavrinSettings& record) { record.cleanerSimpleView = true; });
    auto& view = open();
    ASSERT_EQ(view.content(), Content::simplePage);
    ASSERT_NE(view.simplePage(), nullptr);
    EXPECT_FALSE(view.developerToggle()->isVisible());

    // The second segment is the detailed view.
    click(view.viewControl()->segmentButton(1));
    settle();
    // The picker stores the choice in the settings and does not just switch the page on screen.
    EXPECT_FALSE(settings.settings().cleanerSimpleView);
    EXPECT_EQ(view.content(), Content::overview);
    // The old page is deleted later, not at the switch, so its pointer is checked for null only
    // after the deletion has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.simplePage(), nullptr);
}

TEST_F(CleanerWindowViewTest, APageOpenedAfterAScanShowsItsResultsAtOnce) {
    seedHome();
    // Empty until the callback runs, so a callback that never came differs from a scan that ended
    // with false.
    std::optional<bool> ran;
    cleaner.scanForCleanableItems([&](bool finished) { ran = finished; });
    settle();
    ASSERT_EQ(ran, true);
    // The page did not start this scan; it takes the finds from the shared cleaner as it opens.
    auto& view = open();
    EXPECT_TRUE(view.hasScanned());
    EXPECT_EQ(view.content(), Content::results);
}

TEST_F(CleanerWindowViewTest, AtRestNoClockRuns) {
    seedHome();
    auto& view = open();
    click(view.heroCard()->scanButton());
    settle();
    // Let every animation run out.
    for (int i = 0; i < 100 && loop.pendingTimerCount() > 0; ++i) {
        // At most 100 steps of 0.1, so 10 seconds on the manual clock. A timer that kept setting
        // itself again would end the loop there and fail the check below, not hang the test.
        loop.advance(0.1);
        settle();
    }
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_EQ(view.content(), Content::results);
}

TEST_F(CleanerWindowViewTest, EveryFaceRendersAndFitsTheSmallestWindow) {
    seedHome();
    for (const char* language : {"en", "es"}) {
        texts.localization->setLanguage(language, false);
        // Built after the language is set, and never shown: only its size hints are asked for.
        CleanerWindowView view(cleaner, settings, environment);
        // Texts differ in length between languages, so the smallest size has to stay from 760 to
        // 800 wide and 520 to 600 high in both.
        EXPECT_LE(view.minimumSizeHint().width(), 800) << language;
        EXPECT_LE(view.minimumSizeHint().height(), 600) << language;
        EXPECT_GE(view.minimumSizeHint().width(), 760);
        EXPECT_GE(view.minimumSizeHint().height(), 520);
    }
    texts.localization->setLanguage("en", false);

    for (const auto* theme : {&TavrinTheme::dark(), &TavrinTheme::light()}) {
        const char* appearance = theme == &TavrinTheme::dark() ? "dark" : "light";
        setTheme(*theme);
        // The pass before has cleaned files and left a result. Dropping the results and seeding
        // again brings the second theme back to the same empty overview.
        cleaner.discardResults();
        seedHome();
        auto& view = open();
        ASSERT_EQ(view.content(), Content::overview)
            << cleaner.foundItems().get().size() << " found, cleaning " << cleaner.isCleaning().get();
        render("empty", appearance);
        click(view.heroCard()->scanButton());
        render("scanning", appearance);
        settle();
        render("results", appearance);
        click(view.cleanButton());
        answer(view.confirmDialog(),
               text(DiskCleanerService::confirmationAction(cleaner.selectedItems(std::nullopt))));
        settle();
        ASSERT_EQ(view.mainCard()->face(), Face::done);
        render("done", appearance);
        // Takes the finished page down before the next theme is set; the view reference above is
        // dead from here on.
        page.reset();
    }
}

} // namespace
