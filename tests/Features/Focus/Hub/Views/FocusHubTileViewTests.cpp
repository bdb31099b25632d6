/*
 * Puts the hub tile, the sidebar value and the status line over one real timer and task list, and
 * checks that they follow it through idle, running and paused. The tests act by clicking the
 * tile's controls or by calling the services, then read the widgets. The clock is moved by runFor,
 * so a shown time such as 24:55 is exact. The first call of tile() builds all three views;
 * sidebar_ and status_ are null until then.
 */
#include "Features/Focus/Hub/Views/FocusHubTile.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/FocusServiceStage.h"
#include "Features/Focus/Hub/Views/FocusSidebarValue.h"
#include "Features/Focus/Hub/Views/FocusStatusLine.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Support/ViewRendering.h"

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class FocusHubTileTest : public ::testing::Test, protected focusviewtest::ServiceStage {
protected:
    FocusHubTileTest() { ViewEnvironment::setIsWindow(&host, true); }

    // Built on first use, so a test decides what the services hold before the views exist: the
    // idle test adds its tasks first, while the paused test builds the views and then starts the
    // timer. The views are Qt children of host, which owns them, so nothing here deletes them.
    FocusHubTile& tile() {
        if (tile_ == nullptr) {
            TavrinHubTileContext hub;
            hub.open = [this] { ++opened; };
            tile_ = new FocusHubTile(tasksTimer(), tasks, hub, &host);
            sidebar_ = new FocusSidebarValue(tasksTimer(), &host);
            status_ = new FocusStatusLine(tasksTimer(), &host);
            host.resize(320, 220);
            tile_->setGeometry(0, 0, 320, 220);
        }
        return *tile_;
    }
    // Answers the stage's one timer, made on first use; the task list is the separate object
    // handed to the tile beside it.
    PomodoroTimerService& tasksTimer() { return timer(); }

    QImage render(const QString& state) {
        // A test may render before anything else, when tile_ is still null, so the views are built
        // here before the pointer is followed.
        tile();
        QImage image = renderWidget(*tile_, {320, 220});
        saveViewImage(image, QStringLiteral("FocusHubTile"), state);
        return image;
    }

    int opened = 0;
    FocusHubTile* tile_ = nullptr;
    FocusSidebarValue* sidebar_ = nullptr;
    FocusStatusLine* status_ = nullptr;
};

TEST_F(FocusHubTileTest, IdleOffersStartAndTheFirstOpenTask) {
    addTask("Second");
    // Added last yet expected as the first open task, so the list puts new tasks at its front. The
    // markup in the title has to come through as the same characters.
    addTask("<b>First</b>");
    render(QStringLiteral("idle"));
    auto& t = tile();
    EXPECT_EQ(t.card()->status(), text(loc("pomodoro.state.idle")));
    EXPECT_FALSE(t.card()->isLive());
    EXPECT_EQ(t.timeText()->text(), QStringLiteral("25:00"));
    EXPECT_EQ(t.ringArea()->size(), QSize(92, 92));
    EXPECT_EQ(t.ringArea()->accessibleName(), text(loc("hub.focus.remaining", std::string("25:00"))));
    EXPECT_EQ(t.ring()->phase(), TavrinRingPhase::idle);
    EXPECT_EQ(t.taskTitle()->text(), QStringLiteral("<b>First</b>"));
    EXPECT_TRUE(t.noTaskText()->isHidden());
    EXPECT_EQ(t.capsuleCount(), 4);
    EXPECT_EQ(t.filledCapsuleCount(), 0);
    EXPECT_EQ(t.blocksText()->text(), text(loc("hub.focus.blocks", 0, 4)));
    // Start and resume are a TavrinPrimaryButton and pause is a TavrinSecondaryButton, so ask
    // button() again after a state change instead of keeping the pointer. ASSERT ends the test
    // before a missing button is followed.
    ASSERT_NE(dynamic_cast<TavrinPrimaryButton*>(t.button()), nullptr);
    EXPECT_EQ(t.button()->title(), text(loc("hub.focus.start")));
    EXPECT_TRUE(sidebar_->value()->isHidden());
    EXPECT_EQ(status_->text(), text(loc("pomodoro.state.idle")));
    t.card()->openButton()->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(FocusHubTileTest, RunningIsLiveWithPause) {
    // The views are built while the timer is idle, so the checks below show that they follow a
    // change and do not just read the state they were made in.
    render(QStringLiteral("running-before"));
    tile().button()->click();
    runFor(5);
    render(QStringLiteral("running"));
    auto& t = tile();
    EXPECT_TRUE(timer().currentState().get().isWork());
    EXPECT_TRUE(t.card()->isLive());
    EXPECT_EQ(t.card()->status(), text(loc("pomodoro.state.work")));
    EXPECT_EQ(t.timeText()->text(), QStringLiteral("24:55"));
    EXPECT_EQ(t.ring()->phase(), TavrinRingPhase::work);
    ASSERT_NE(dynamic_cast<TavrinSecondaryButton*>(t.button()), nullptr);
    EXPECT_EQ(t.button()->title(), text(loc("hub.focus.pause")));
    // No task was added in this test, so the box is hidden and the placeholder text takes its
    // place.
    EXPECT_TRUE(t.taskBox()->isHidden());
    EXPECT_EQ(t.noTaskText()->text(), text(loc("hub.focus.noTask")));
    EXPECT_FALSE(sidebar_->value()->isHidden());
    EXPECT_EQ(sidebar_->value()->text(), QStringLiteral("24:55"));
    EXPECT_TRUE(sidebar_->value()->isLive());
    EXPECT_EQ(status_->text(), text(loc("pomodoro.state.work")) + QStringLiteral(" \u00B7 24:55"));
}

TEST_F(FocusHubTileTest, PausedIsStillWithResumeAndAFrozenTime) {
    tile();
    // Started on the service and not through the button: the tile has to notice a change it did
    // not cause, or the click below would not pause.
    timer().start();
    runFor(10);
    tile().button()->click();
    // These ten seconds pass while paused and must not count: 25:00 less the first ten is 24:50,
    // where a timer still running would show 24:40.
    runFor(10);
    render(QStringLiteral("paused"));
    auto& t = tile();
    EXPECT_TRUE(timer().currentState().get().isPaused());
    EXPECT_FALSE(t.card()->isLive());
    EXPECT_EQ(t.ring()->phase(), TavrinRingPhase::paused);
    ASSERT_NE(dynamic_cast<TavrinPrimaryButton*>(t.button()), nullptr);
    EXPECT_EQ(t.button()->title(), text(loc("hub.focus.resume")));
    EXPECT_EQ(sidebar_->value()->text(), QStringLiteral("24:50"));
    EXPECT_FALSE(sidebar_->value()->isLive());
    EXPECT_EQ(status_->text(), text(loc("pomodoro.state.paused")) + QStringLiteral(" \u00B7 24:50"));
}

TEST_F(FocusHubTileTest, TheBoxCompletesTheShownTaskAndALinkedDoneTaskGivesWay) {
    const auto later = addTask("Later");
    const auto linked = addTask("Linked");
    timer().focus(linked, "Linked");
    auto& t = tile();
    EXPECT_EQ(t.shownTaskID(), linked);
    // No step of the run loop follows the click, so the task has to be completed and the tile has
    // to move on to the next one before click() returns.
    t.taskBox()->click();
    EXPECT_TRUE(tasks.task(linked)->isCompleted);
    // Still linked but done: the first open task stands in.
    EXPECT_EQ(t.shownTaskID(), later);
    EXPECT_EQ(t.taskTitle()->text(), QStringLiteral("Later"));
    // The same box now stands for the other task. With that one done too, no open task is left and
    // the shown id is empty.
    t.taskBox()->click();
    EXPECT_EQ(t.shownTaskID(), std::nullopt);
    EXPECT_FALSE(t.noTaskText()->isHidden());
}

} // namespace
