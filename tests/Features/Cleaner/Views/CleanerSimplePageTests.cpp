/*
 * Drives the cleaner's simple page in a shown host window and checks which face it shows, what its
 * rows, buttons, disk card and confirmation dialog say, and what a clean leaves on disk. The
 * fixture builds the page on the first call of page() and wires its actions to counters, with the
 * scan action also starting a scan on the shared cleaner. Tests click or press keys, read the
 * state that holds while work is still queued, then call settle() to let the scan or clean end.
 * Polls for running applications move only with loop.advance(), against a process list that the
 * tests edit themselves.
 */
#include "Features/Cleaner/Views/CleanerSimplePage.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerBrowserScope.h"
#include "Features/Cleaner/Views/CleanerDiskCard.h"
#include "Features/Cleaner/Views/CleanerDiskRing.h"
#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Features/Cleaner/Views/CleanerLegendRow.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Features/Settings/Views/SettingsViewChecks.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

using Face = CleanerSimplePage::Face;
using Group = CleanerSimplePlan::Group;

// Host window and page both get exactly this size, so the saved pictures and the check on the main
// card's right edge share one measure.
constexpr QSize kHub{800, 600};
// Decimal gigabytes in 64 bits: 100 * kGB is 100,000,000,000, which would not fit in 32 bits.
constexpr std::int64_t kGB = 1'000'000'000;
// 100 GB with 40 GB left.
const CleanerDiskSpace kDisk{"Home", 100 * kGB, 40 * kGB};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Expected sizes go through the same formatter the tests use for headline and button texts, so a
// comparison is about which bytes are shown, not how a number is spelled.
QString size(std::int64_t bytes) {
    return q(CleanerItem::format(bytes));
}

// A null button records a fatal failure but returns from this helper only. The calling test runs
// on, so a test that can't go on without the button needs its own ASSERT.
void click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The default pid matters: the polling test ends this process by the literal 4100.
platform::ProcessInfo firefox(std::int32_t pid = 4100) {
    return {.pid = pid, .parentPid = 1, .command = "firefox", .executableName = "firefox", .startTime = 7};
}

// Needs a pid other than Firefox's, since processes are ended by pid; the polling test uses 4200
// for this one.
platform::ProcessInfo chrome(std::int32_t pid = 4200) {
    return {.pid = pid, .parentPid = 1, .command = "chrome", .executableName = "chrome", .startTime = 9};
}

class CleanerSimplePageTest : public ::testing::Test, protected CleanerPageStage {
protected:
    // Runs before the stage base class is destroyed, so the page goes while the cleaner, settings
    // and host it was given still exist. Deleting it also takes it out of the host's children, so
    // the host won't delete it a second time.
    ~CleanerSimplePageTest() override { delete page_; }

    // Builds and shows the page on the first call and returns the same one afterwards, so the disk
    // argument counts only then. A test that wants no disk reading must pass std::nullopt before
    // anything else calls page(), userScans() and freeInDialog() included.
    CleanerSimplePage& page(std::optional<CleanerDiskSpace> disk = kDisk) {
        if (page_ == nullptr) {
            page_ = new CleanerSimplePage(cleaner, settings, environment, std::move(disk), false,
                                          {.scan = [this] { scan(); },
                                           .review = [this](CleanerCategory c) { reviewed.push_back(c); },
                                           .didClean = [this] { ++cleans; }},
                                          &host);
            host.resize(kHub);
            page_->setGeometry(QRect(QPoint(0, 0), kHub));
            page_->show();
            host.show();
            // An EXPECT, because ASSERT macros return without a value and won't compile in a
            // function that returns a reference.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
            // By default a QShortcut fires only while its window is active, which the Ctrl+R test
            // depends on.
            QApplication::setActiveWindow(&host);
            settle();
        }
        return *page_;
    }

    // What the cleaner page does for its scan action.
    void scan() {
        ++scans;
        // Set before the scan starts and taken back below if it doesn't finish. That is what
        // brings a cancelled scan back to the invitation.
        page_->setHasScanned(true);
        cleaner.scanForCleanableItems([this](bool finished) {
            // The cleaner outlives a page that a test deletes and sets to null, so a late callback
            // must not assume there is one.
            if (!finished && page_ != nullptr) {
                page_->setHasScanned(false);
            }
        });
    }

    // Returns with the scan already over. Tests that want to see the scanning face click the
    // button themselves and hold back settle().
    void userScans() {
        click(page().scanButton());
        settle();
    }

    // As it stands: a scan under way stays under way.
    QImage render(const QString& state, const QString& appearance = {}) {
        // Delivers posted layout requests and no other events, so the geometry is up to date while
        // a queued scan stays where it is. One layout pass can lead to another, hence the repeats.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        QImage image = renderWidget(host, kHub);
        saveViewImage(image, QStringLiteral("CleanerSimplePage"), state, appearance);
        return image;
    }

    // The confirmation's first button.
    QAbstractButton* freeInDialog() {
        // Chosen by role, so neither the label nor the button order matters. Gives null when no
        // dialog is open, which click() then reports as a failure.
        QMessageBox* dialog = page().confirmDialog();
        if (dialog == nullptr) {
            return nullptr;
        }
        for (auto* button : dialog->buttons()) {
            if (dialog->buttonRole(button) == QMessageBox::AcceptRole) {
                return button;
            }
        }
        return nullptr;
    }

    // Returns the first entry of the category as a pointer, not a copy, so use it before the list
    // is replaced. The clean test copies both items it needs before it changes anything.
    const CleanerItem* found(CleanerCategory category) {
        for (const auto& item : cleaner.foundItems().get()) {
            if (item.category == category) {
                return &item;
            }
        }
        return nullptr;
    }

    // Counts only the first entry of the category and gives 0 if there is none. Comparing it with
    // a group's total therefore holds only while the scan yields one item for that category.
    std::int64_t bytesOf(CleanerCategory category) {
        const auto* item = found(category);
        return item != nullptr ? item->sizeBytes : 0;
    }

    // Null until page() is called. The host is its Qt parent, yet the fixture deletes it, and a
    // test that deletes it early must set this back to null.
    CleanerSimplePage* page_ = nullptr;
    // Counts requests to scan, whether or not the scan finishes.
    int scans = 0;
    // Counts didClean calls, including one for a clean that moved nothing.
    int cleans = 0;
    std::vector<CleanerCategory> reviewed;
};

TEST_F(CleanerSimplePageTest, AUserScansFromTheInvitationAndReadsThePlan) {
    seedHome();
    auto& p = page();
    EXPECT_EQ(p.face(), Face::invitation);
    EXPECT_TRUE(p.faceView(Face::invitation)->isVisible());
    EXPECT_EQ(p.headlineTitle(Face::invitation)->text(), q(loc("cleaner.simple.intro.title")));
    EXPECT_EQ(p.scanButton()->title(), q(loc("cleaner.simple.scan")));
    for (const Group group : CleanerSimplePlan::allGroups()) {
        auto* row = p.invitationRow(group);
        EXPECT_TRUE(row->isVisible());
        EXPECT_FALSE(row->sizeText()->isVisible()) << "no sizes before a scan";
        EXPECT_FALSE(row->waitingLine()->isVisible());
    }
    EXPECT_FALSE(p.reviewCard()->isVisible());
    // What browser cleaning touches can be read before any scan, and stays open.
    auto* browsers = p.invitationRow(Group::browsers);
    EXPECT_EQ(browsers->whatButton()->title(), q(loc("cleaner.simple.what.show")));
    click(browsers->whatButton());
    settle();
    EXPECT_TRUE(browsers->scope()->isVisible());
    EXPECT_EQ(browsers->whatButton()->title(), q(loc("cleaner.simple.what.hide")));
    // The toggle doesn't exist on this row, so the result is a null pointer and not a hidden
    // button.
    EXPECT_EQ(p.invitationRow(Group::appCaches)->whatButton(), nullptr);
    render(QStringLiteral("invitation"));

    click(p.scanButton());
    // There is no settle() between the click and these checks: the scan has begun but its work is
    // still queued, which is when the scanning face can be seen.
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(cleaner.isScanning().get());
    EXPECT_EQ(p.face(), Face::scanning);
    EXPECT_TRUE(p.scanProgressBar()->isVisible());
    EXPECT_EQ(p.cancelScanButton()->title(), q(loc("cleaner.cancelScan")));
    EXPECT_FALSE(p.reviewCard()->isVisible());
    render(QStringLiteral("scanning"));

    settle();
    ASSERT_FALSE(cleaner.isScanning().get());
    EXPECT_EQ(p.face(), Face::ready);
    const std::int64_t caches = bytesOf(CleanerCategory::userCaches);
    const std::int64_t browser = bytesOf(CleanerCategory::browserCache);
    // With sizes of 0 the sums below would match without proving anything.
    ASSERT_GT(caches, 0);
    ASSERT_GT(browser, 0);
    // The same home also yields a disk image and a Trash entry. They belong to the review card and
    // must stay out of this sum.
    EXPECT_EQ(p.plan().nowBytes, caches + browser);
    EXPECT_EQ(p.headlineTitle(Face::ready)->text(),
              q(loc("cleaner.simple.ready.title", CleanerItem::format(caches + browser))));
    EXPECT_EQ(p.freeButton()->title(), q(loc("cleaner.simple.free", CleanerItem::format(caches + browser))));
    EXPECT_TRUE(p.freeButton()->isEnabled());
    EXPECT_EQ(p.readyRow(Group::appCaches)->sizeText()->text(), size(caches));
    EXPECT_EQ(p.readyRow(Group::browsers)->sizeText()->text(), size(browser));
    EXPECT_FALSE(p.readyRow(Group::logs)->isVisible()) << "no logs found";
    EXPECT_TRUE(p.readyRow(Group::browsers)->scope()->isVisible()) << "the note stays open across faces";
    EXPECT_TRUE(p.trashNote()->isVisible());
    render(QStringLiteral("ready"));
}

TEST_F(CleanerSimplePageTest, ReviewRowsPointToTheDetailedViewAndFollowTheSettings) {
    seedHome();
    auto& p = page();
    userScans();
    ASSERT_EQ(p.face(), Face::ready);
    EXPECT_TRUE(p.reviewCard()->isVisible());
    auto* images = p.reviewRow(CleanerCategory::diskImages);
    auto* trash = p.reviewRow(CleanerCategory::systemTrash);
    EXPECT_TRUE(images->isVisible());
    EXPECT_TRUE(trash->isVisible());
    EXPECT_FALSE(p.reviewRow(CleanerCategory::largeFiles)->isVisible());
    EXPECT_EQ(images->sizeText()->text(), size(bytesOf(CleanerCategory::diskImages)));
    EXPECT_EQ(trash->text()->text(), q(loc("cleaner.simple.review.systemTrash")));
    click(trash->button());
    // The row only passes its category to the review action, once per click; opening the detailed
    // view is left to whoever supplied that action.
    EXPECT_EQ(reviewed, std::vector<CleanerCategory>{CleanerCategory::systemTrash});
    EXPECT_EQ(p.face(), Face::ready) << "the page itself changes nothing";

    // Only a large file, which the everyday groups never take.
    cleaner.foundItems().set({item("big", CleanerCategory::largeFiles, 300 * kMB)});
    settle();
    // An item was found, yet the face is "nothing": it follows the everyday groups, while the
    // review rows still offer the large file.
    EXPECT_EQ(p.face(), Face::nothing);
    EXPECT_EQ(p.nothingState()->tile()->systemImage(), QStringLiteral("checkmark.seal"));
    auto* large = p.reviewRow(CleanerCategory::largeFiles);
    ASSERT_TRUE(large->isVisible());
    EXPECT_FALSE(images->isVisible());
    // The number is the threshold from the settings, 100 here, and not the 300 MB size of the
    // file.
    EXPECT_EQ(large->text()->text(), q(loc("cleaner.simple.review.largeFiles", std::int64_t{100})));
    // Read again without settle(), so the text has to follow the edit at once. The 300 MB file is
    // above the new limit of 250 too.
    settings.edit([](TavrinSettings& s) { s.minLargeFileSizeMB = 250; });
    EXPECT_EQ(large->text()->text(), q(loc("cleaner.simple.review.largeFiles", std::int64_t{250})));
}

TEST_F(CleanerSimplePageTest, AScanThatFindsNothingSaysSoWithoutAReviewCard) {
    // seedHome() is left out on purpose of an empty result: with no finds there are no review rows
    // either, unlike the large-file case, where the same face keeps one.
    auto& p = page();
    userScans();
    EXPECT_EQ(p.face(), Face::nothing);
    EXPECT_TRUE(p.nothingState()->isVisible());
    EXPECT_EQ(p.nothingState()->titleBlock()->text(), q(loc("cleaner.simple.nothing.title")));
    EXPECT_FALSE(p.reviewCard()->isVisible());
}

TEST_F(CleanerSimplePageTest, CancellingTheScanGoesBackToTheInvitation) {
    seedHome();
    auto& p = page();
    click(p.scanButton());
    ASSERT_EQ(p.face(), Face::scanning);
    click(p.cancelScanButton());
    // Lets the scan report that it did not finish; the callback in scan() then clears hasScanned
    // and the invitation returns.
    settle();
    EXPECT_FALSE(cleaner.isScanning().get());
    EXPECT_EQ(p.face(), Face::invitation);
}

TEST_F(CleanerSimplePageTest, CtrlRScansOnlyFromTheInvitationAndNotWhileCleaning) {
    seedHome();
    auto& p = page();
    QTest::keyClick(&p, Qt::Key_R, Qt::ControlModifier);
    // The shortcut acts while the key event is delivered, so the count is right before settle().
    EXPECT_EQ(scans, 1);
    settle();
    ASSERT_EQ(p.face(), Face::ready);
    QTest::keyClick(&p, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(scans, 1) << "the ready face has no scan shortcut";

    // A clean under way while the cleaner page has forgotten its scan.
    click(p.freeButton());
    click(freeInDialog());
    // Confirming starts the clean, and without settle() it is still under way for the checks that
    // follow.
    ASSERT_TRUE(cleaner.isCleaning().get());
    p.setHasScanned(false);
    ASSERT_EQ(p.face(), Face::invitation);
    // The invitation shows again, but its button is disabled while the cleaner works, and the
    // shortcut below must be held back in the same way.
    EXPECT_FALSE(p.scanButton()->isEnabled());
    QTest::keyClick(&p, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(scans, 1);
    settle();
    // Nothing here sets hasScanned back to true, yet the result shows: a result takes precedence
    // over the invitation.
    ASSERT_EQ(p.face(), Face::result);
    QTest::keyClick(&p, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(scans, 1) << "nor under a result";
}

// Items of the browsers and caches groups, owned by Firefox and Chrome.
std::vector<CleanerItem> ownedFinds() {
    // Browsers hold 3 + 2 = 5 MB and caches 1 MB. With Firefox running, 2 MB and 0 can go; with
    // Chrome running too, 0 and 0. The differing sizes show which owner holds back what.
    auto fox = item("fox", CleanerCategory::browserCache, 3 * kMB);
    fox.ownerAppIDs = {"org.mozilla.firefox"};
    auto chromeCache = item("chrome", CleanerCategory::browserCache, 2 * kMB);
    chromeCache.ownerAppIDs = {"com.google.Chrome"};
    auto shared = item("shared", CleanerCategory::userCaches, 1 * kMB);
    shared.ownerAppIDs = {"org.mozilla.firefox"};
    return {fox, chromeCache, shared};
}

TEST_F(CleanerSimplePageTest, AnOwnerStartingWhileTheReadyFaceShowsHoldsItsBytesBackAtTheNextPoll) {
    auto& p = page();
    // The finds are put in by hand, without a scan, so the page must also be told that one took
    // place or it would stay on the invitation.
    p.setHasScanned(true);
    cleaner.foundItems().set(ownedFinds());
    settle();
    ASSERT_EQ(p.face(), Face::ready);
    auto* browsers = p.readyRow(Group::browsers);
    auto* caches = p.readyRow(Group::appCaches);
    EXPECT_EQ(browsers->sizeText()->text(), size(5 * kMB));
    EXPECT_FALSE(browsers->waitingLine()->isVisible());
    ASSERT_TRUE(p.isPolling());

    // Adding a process tells the page nothing. It learns of it at its next poll, so the time is
    // advanced to just short of the interval first and then by the remaining 0.1.
    processes.add(firefox());
    loop.advance(CleanerSimplePage::kRunningPollInterval - 0.1);
    EXPECT_EQ(browsers->sizeText()->text(), size(5 * kMB)) << "not before the poll";
    loop.advance(0.1);
    // 5 MB less Firefox's 3 MB leaves Chrome's 2 MB.
    EXPECT_EQ(browsers->sizeText()->text(), size(2 * kMB));
    ASSERT_TRUE(browsers->waitingLine()->isVisible());
    EXPECT_EQ(browsers->waitingLabel()->text(),
              q(loc("cleaner.simple.waiting.one", std::string("Firefox"), CleanerItem::format(3 * kMB))));
    // Every row with waiting bytes names the same applications.
    EXPECT_EQ(caches->sizeText()->text(), size(0));
    EXPECT_EQ(caches->waitingLabel()->text(),
              q(loc("cleaner.simple.waiting.one", std::string("Firefox"), CleanerItem::format(1 * kMB))));

    processes.add(chrome());
    loop.advance(CleanerSimplePage::kRunningPollInterval);
    // Chrome's 2 MB now wait as well, so the waiting label below gives the full 5 MB and names
    // both owners.
    EXPECT_EQ(browsers->sizeText()->text(), size(0));
    EXPECT_EQ(p.headlineTitle(Face::ready)->text(),
              q(loc("cleaner.simple.ready.title", CleanerItem::format(0))));
    EXPECT_FALSE(p.freeButton()->isEnabled()) << "nothing can go now";
    EXPECT_EQ(browsers->waitingLabel()->text(),
              q(loc("cleaner.simple.waiting", std::string("Firefox and Google Chrome"),
                    CleanerItem::format(5 * kMB))));

    // Both quit before the next poll: the label has no name left to give.
    processes.end(4100);
    processes.end(4200);
    // Setting the same list again refreshes the rows between polls. The 5 MB still wait because
    // the last poll saw both applications, but neither can be named any more, so the label falls
    // back to the someApp text.
    cleaner.foundItems().set(ownedFinds());
    EXPECT_EQ(browsers->waitingLabel()->text(),
              q(loc("cleaner.simple.waiting.one", loc("cleaner.simple.waiting.someApp"),
                    CleanerItem::format(5 * kMB))));
    loop.advance(CleanerSimplePage::kRunningPollInterval);
    EXPECT_EQ(browsers->sizeText()->text(), size(5 * kMB)) << "back to what can go now";
    EXPECT_FALSE(browsers->waitingLine()->isVisible());
}

TEST_F(CleanerSimplePageTest, TheRunningAppsAreAskedOnlyWhileThePageIsSeen) {
    auto& p = page();
    ASSERT_TRUE(p.isPolling());
    // Taken as a baseline, since showing the page can itself list the processes. Three intervals
    // must then add exactly three listings.
    const std::size_t before = processes.listingCount();
    loop.advance(3 * CleanerSimplePage::kRunningPollInterval);
    EXPECT_EQ(processes.listingCount(), before + 3);

    host.hide();
    settle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.isPolling());
    const std::size_t hidden = processes.listingCount();
    // Ten intervals without a single listing show that the polling itself has stopped, not just
    // its effect on the page.
    loop.advance(10 * CleanerSimplePage::kRunningPollInterval);
    EXPECT_EQ(processes.listingCount(), hidden) << "no one looks";

    // Seen again: asked at once, then every two seconds.
    processes.add(firefox());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.isPolling());
    // The loop has not been advanced since the host was shown, so Firefox can only have been
    // noticed by the question asked on showing. The process named "firefox" appears here under its
    // application ID.
    EXPECT_TRUE(p.running().contains("org.mozilla.firefox"));
}

TEST_F(CleanerSimplePageTest, ACleanMovesWhatTheUserConfirmedLessWhatNowWaits) {
    seedHome();
    auto& p = page();
    userScans();
    ASSERT_EQ(p.face(), Face::ready);
    const CleanerItem appCache = *found(CleanerCategory::userCaches);
    const CleanerItem browserCache = *found(CleanerCategory::browserCache);
    // A premise of the test: if the seeded browser cache didn't belong to Firefox, starting
    // Firefox later would hold nothing back.
    ASSERT_TRUE(std::ranges::count(browserCache.ownerAppIDs, "org.mozilla.firefox") == 1);
    const std::string confirmed = CleanerItem::format(appCache.sizeBytes + browserCache.sizeBytes);
    // Kept before the dialog opens, so the dialog's button is compared with what the user had
    // read.
    const QString onButton = p.freeButton()->title().value_or(QString());

    click(p.freeButton());
    QMessageBox* dialog = p.confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->text(), q(loc("cleaner.simple.confirm.title", confirmed)));
    EXPECT_EQ(dialog->informativeText(), q(loc("cleaner.simple.confirm.message")));
    ASSERT_NE(freeInDialog(), nullptr);
    EXPECT_EQ(freeInDialog()->text(), onButton) << "the size on the ready button";

    // While the dialog is open Firefox starts and a new cache turns up.
    processes.add(firefox());
    auto finds = cleaner.foundItems().get();
    // A file on disk, not just a list entry, so that its survival can be checked after the clean.
    writeBytes(home / ".cache/late-app/late.bin", 1 * kMB);
    finds.push_back(
        item("late", CleanerCategory::userCaches, kMB, true, CleanupRisk::safe, home / ".cache/late-app"));
    cleaner.foundItems().set(finds);
    // Confirmed were the app cache and the browser cache; able to go now are the app cache and the
    // late one. Only the app cache is in both, so only it may move.
    click(freeInDialog());
    EXPECT_EQ(p.confirmDialog(), nullptr);
    settle();

    ASSERT_TRUE(p.result().has_value());
    EXPECT_EQ(p.result()->movedIDs, std::vector<std::string>{appCache.id});
    EXPECT_EQ(p.result()->movedBytes, appCache.sizeBytes);
    EXPECT_FALSE(fs::exists(appCache.path));
    EXPECT_TRUE(fs::exists(browserCache.path)) << "Firefox runs now";
    EXPECT_TRUE(fs::exists(home / ".cache/late-app/late.bin")) << "never confirmed";
    EXPECT_EQ(cleans, 1);
    EXPECT_EQ(p.face(), Face::result);
    ASSERT_NE(p.doneView(), nullptr);
    EXPECT_TRUE(p.doneView()->isVisible());
    EXPECT_GE(p.faceView(Face::result)->height(), 300);
    EXPECT_FALSE(p.reviewCard()->isVisible()) << "hidden under a result";
    render(QStringLiteral("result"));

    EXPECT_EQ(p.doneView()->amount()->text(), size(appCache.sizeBytes));
    // The unconfirmed cache can still go: the card offers the way back to it.
    ASSERT_NE(p.doneView()->reviewButton(), nullptr);
    EXPECT_TRUE(p.doneView()->reviewButton()->isVisible());
    click(p.doneView()->reviewButton());
    EXPECT_EQ(p.face(), Face::ready);
    // Going back to review drops the result, which would otherwise keep covering the ready face.
    EXPECT_FALSE(p.result().has_value());
    // The moved cache has left the list and the browser cache still waits for Firefox, which
    // leaves the late one.
    EXPECT_EQ(p.plan().nowIDs, std::vector<std::string>{"late"});
}

TEST_F(CleanerSimplePageTest, CancellingTheDialogOrACleanThatMovesNothingLeavesTheReadyFace) {
    seedHome();
    auto& p = page();
    userScans();
    click(p.freeButton());
    ASSERT_NE(p.confirmDialog(), nullptr);
    QTest::keyClick(p.confirmDialog(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(p.confirmDialog(), nullptr);
    EXPECT_EQ(cleans, 0);
    EXPECT_TRUE(fs::exists(found(CleanerCategory::userCaches)->path));

    // Everything it confirmed went elsewhere meanwhile.
    click(p.freeButton());
    // Empties the list while the dialog is open, so the confirmed items match nothing when the
    // clean begins.
    cleaner.foundItems().set({});
    click(freeInDialog());
    settle();
    EXPECT_EQ(cleans, 1) << "told all the same";
    // didClean has run, but no result is kept when nothing moved, so the result face has nothing
    // to show.
    EXPECT_FALSE(p.result().has_value());
    EXPECT_NE(p.face(), Face::result);
}

TEST_F(CleanerSimplePageTest, TheDiskCardShowsTheScanTheReadingOrNeither) {
    seedHome();
    // Must be the first call of page() in the test, or the page would have been built with kDisk.
    auto& p = page(std::nullopt);
    auto* card = p.diskCard();
    EXPECT_EQ(card->width(), 300);
    EXPECT_EQ(card->ring()->size(), QSize(216, 216));
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(card->titleText()->text(), q(loc("cleaner.hero.disk")));
    EXPECT_FALSE(card->sizeText()->isVisible());
    EXPECT_EQ(card->ring()->inputs().value, dash.toStdString());
    EXPECT_EQ(card->ring()->inputs().caption, loc("cleaner.hero.unknown"));
    EXPECT_EQ(card->ring()->inputs().arcs, CleanerDiskSpace::Arcs{});
    EXPECT_EQ(card->legendRow(0)->value()->text(), dash);
    EXPECT_EQ(card->legendRow(1)->value()->text(), q(loc("cleaner.legend.notScanned")));
    EXPECT_EQ(card->legendRow(2)->value()->text(), dash);

    p.setDisk(kDisk);
    EXPECT_EQ(card->titleText()->text(), QStringLiteral("Home"));
    EXPECT_EQ(card->sizeText()->text(), size(100 * kGB));
    click(p.scanButton());
    // The progress is an optional: 0.0 means a scan has just begun, and an empty value, checked
    // after settle(), means none is running.
    EXPECT_EQ(card->ring()->inputs().scanProgress, std::optional<double>(0.0));
    EXPECT_EQ(card->ring()->inputs().caption, loc("cleaner.hero.scanning"));
    EXPECT_EQ(card->legendRow(1)->value()->text(), q(loc("cleaner.legend.notScanned")));
    // 100 - 40 = 60 GB used. Nothing is taken off yet, as the cleanable amount is unknown until
    // the scan ends.
    EXPECT_EQ(card->legendRow(0)->value()->text(), size(60 * kGB));
    settle();

    const std::int64_t now = p.plan().nowBytes;
    ASSERT_GT(now, 0);
    const auto& ring = card->ring()->inputs();
    EXPECT_EQ(ring.scanProgress, std::nullopt);
    EXPECT_EQ(ring.arcs, kDisk.arcs(now, now));
    EXPECT_EQ(ring.value, CleanerItem::format(40 * kGB));
    EXPECT_EQ(ring.caption, loc("cleaner.hero.free", CleanerItem::format(100 * kGB)));
    EXPECT_EQ(ring.accessibilityText,
              loc("cleaner.ring.a11y", CleanerItem::format(60 * kGB), CleanerItem::format(100 * kGB)));
    EXPECT_EQ(ring.lineWidth, 18);
    // What can be cleaned moves out of the used row into its own, so the three rows still add up
    // to the disk: (60 GB - now) + now + 40 GB = 100 GB.
    EXPECT_EQ(card->legendRow(0)->value()->text(), size(60 * kGB - now));
    EXPECT_EQ(card->legendRow(1)->value()->text(), size(now));
    EXPECT_TRUE(card->legendRow(1)->isAccent());
    EXPECT_EQ(card->legendRow(2)->value()->text(), size(40 * kGB));
    EXPECT_EQ(card->legendRow(0)->label(),
              q(loc("cleaner.legend.used")) + QStringLiteral(", ") + size(60 * kGB - now));
}

// Every face, in both languages, within the hub's smallest page.
TEST_F(CleanerSimplePageTest, EveryFaceFitsTheHubInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        texts.localization->setLanguage(language, false);
        QCoreApplication::processEvents();
        // Drops the page of the previous language so that page() builds a new one. Without the
        // null below, page() would return the deleted one.
        delete page_;
        page_ = nullptr;
        // The previous round moved files out of here, so the cache folder is cleared and seeded
        // afresh to give both languages the same finds.
        fs::remove_all(home / ".cache");
        seedHome();
        // The cleaner is shared by both rounds and would otherwise enter the second one with the
        // finds of the first.
        cleaner.discardResults();
        auto& p = page();
        const QString suffix = std::string_view(language) == "en" ? QString() : QStringLiteral("light-es");
        // An ASSERT in a lambda leaves only the lambda: a wrong face skips that face's other
        // checks, and the walk goes on to the next.
        const auto check = [&](Face face, const char* name) {
            ASSERT_EQ(p.face(), face) << name;
            render(QString::fromLatin1(name), suffix);
            EXPECT_EQ(p.diskCard()->width(), 300);
            // The card's right edge in host coordinates must not pass 800, or the card would be
            // cut off by the window.
            EXPECT_LE(p.mainCard()->mapTo(&host, QPoint(p.mainCard()->width(), 0)).x(), kHub.width());
            settingsviewtest::expectNoClippedText(&p, std::string(name) + " " + language);
        };
        check(Face::invitation, "invitation");
        click(p.scanButton());
        // Works without settle() because render() delivers layout requests only, so the scan
        // doesn't finish while the picture is taken.
        check(Face::scanning, "scanning");
        settle();
        check(Face::ready, "ready");
        click(p.freeButton());
        click(freeInDialog());
        settle();
        check(Face::result, "result");
        // Scanning again from the card clears the result for good.
        click(p.doneView()->rescanButton());
        EXPECT_EQ(p.face(), Face::scanning);
        EXPECT_FALSE(p.result().has_value());
        settle();
        // The clean took the everyday finds, so the second scan ends on this face, though with the
        // review card still there.
        check(Face::nothing, "nothing");
        EXPECT_TRUE(p.reviewCard()->isVisible()) << "the disk image and the Trash are left to review";
    }
}

} // namespace
