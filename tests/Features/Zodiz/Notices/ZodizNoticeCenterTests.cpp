/*
 * Checks which notice the centre shows, which one waits and when each goes, on a fake scheduler
 * whose time moves only when a test moves it. A new notice replaces the one on screen, except that
 * a plain one waits behind one with a button; at most one waits. When a notice goes, none is
 * announced first and the waiting one after it. The fixture records these announcements in `seen`,
 * so a test can check the order as well as the final state.
 */
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr auto trash = TavrinNoticeAction::openTrash;

class NoticeCenterTest : public ::testing::Test {
protected:
    NoticeCenterTest() {
        watch_.add(center->current().subscribe([this](const std::optional<ZodizNotice>& notice) {
            seen.push_back(notice ? notice->text : "-");
        }));
        // Drops whatever the subscription delivered while it was set up, so that `seen` holds only
        // what the test itself causes.
        seen.clear();
    }

    std::string shownText() const {
        const auto& notice = center->current().get();
        return notice ? notice->text : "-";
    }
    std::string waitingText() const { return center->waiting() ? center->waiting()->text : "-"; }

    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    // Held by pointer so that a test can destroy the centre while the scheduler lives on.
    std::unique_ptr<ZodizNoticeCenter> center = std::make_unique<ZodizNoticeCenter>(boot, workspace);
    // Every announced value of `current`, "-" for none.
    std::vector<std::string> seen;
    // Declared after `seen` and `center`, so it is destroyed before them and no late value reaches
    // a vector that is gone.
    platform::SubscriptionSet watch_;
};

// What is on screen and what waits after each combination of the notice on
// screen and the one that arrives.
TEST_F(NoticeCenterTest, QueuesByWhetherTheNoticesCarryAButton) {
    struct Row {
        const char* name;
        std::optional<TavrinNoticeAction> firstAction;
        std::optional<TavrinNoticeAction> secondAction;
        const char* shown;
        const char* waiting;
    };
    const std::vector<Row> rows{
        {"plain then plain", std::nullopt, std::nullopt, "B", "-"},
        {"plain then button", std::nullopt, trash, "B", "-"},
        {"button then button", trash, trash, "B", "-"},
        {"button then plain", trash, std::nullopt, "A", "B"},
    };
    for (const auto& row : rows) {
        // A centre for each row, since a notice left over from the row before would decide where
        // "A" goes.
        ZodizNoticeCenter fresh(boot, workspace);
        fresh.show("A", row.firstAction);
        fresh.show("B", row.secondAction);
        ASSERT_TRUE(fresh.current().get().has_value()) << row.name;
        EXPECT_EQ(fresh.current().get()->text, row.shown) << row.name;
        EXPECT_EQ(fresh.waiting() ? fresh.waiting()->text : "-", row.waiting) << row.name;
    }
}

TEST_F(NoticeCenterTest, APlainNoticeGoesAfterFourSecondsOneWithAButtonAfterSeven) {
    center->show("Hecho");
    // Stops just short of 4 s and then just past it, at 4.001, so the result does not hang on how
    // the exact limit is rounded.
    boot.advance(3.999);
    EXPECT_EQ(shownText(), "Hecho");
    boot.advance(0.002);
    EXPECT_EQ(shownText(), "-");

    center->show("Papelera", trash);
    boot.advance(6.999);
    EXPECT_EQ(shownText(), "Papelera");
    boot.advance(0.002);
    EXPECT_EQ(shownText(), "-");
    EXPECT_FALSE(center->isDismissalPending());
}

TEST_F(NoticeCenterTest, ANewNoticeRunsItsOwnFullTime) {
    center->show("A");
    boot.advance(3);
    center->show("B");
    // Now at 6.5 s: A would have gone at 4, B is due at 3 + 4 = 7. The next step reaches 7.1.
    boot.advance(3.5);
    EXPECT_EQ(shownText(), "B") << "A's dismissal must not remove B";
    boot.advance(0.6);
    EXPECT_EQ(shownText(), "-");

    // The same text twice is two notices, the second timed from its arrival.
    center->show("C");
    const auto firstId = center->current().get()->id;
    boot.advance(2);
    center->show("C");
    EXPECT_NE(center->current().get()->id, firstId);
    // At 5 s from the first "C", which was due at 4; the second is due at 2 + 4 = 6.
    boot.advance(3);
    EXPECT_EQ(shownText(), "C");
    boot.advance(1.1);
    EXPECT_EQ(shownText(), "-");
}

TEST_F(NoticeCenterTest, OnlyTheLastPlainNoticeWaitsAndItGetsItsOwnFourSeconds) {
    center->show("Limpieza", trash);
    center->show("uno");
    center->show("dos");
    boot.advance(7.001);
    EXPECT_EQ(shownText(), "dos");
    boot.advance(3.9);
    EXPECT_EQ(shownText(), "dos");
    boot.advance(0.2);
    EXPECT_EQ(shownText(), "-");
    // The "-" in the middle is the moment between the two: the first is taken away before the
    // waiting one is presented.
    EXPECT_EQ(seen, (std::vector<std::string>{"Limpieza", "-", "dos", "-"})) << "'uno' is never shown";
}

TEST_F(NoticeCenterTest, AButtonNoticeReplacingAnotherKeepsTheWaitingOne) {
    center->show("A", trash);
    center->show("plain");
    boot.advance(5);
    center->show("B", trash);
    EXPECT_EQ(shownText(), "B");
    EXPECT_EQ(waitingText(), "plain");
    // B arrived at 5 s and is due at 12, so it still shows at 11.9, well past A's own 7. At 12.1
    // the waiting notice follows.
    boot.advance(6.9);
    EXPECT_EQ(shownText(), "B");
    boot.advance(0.2);
    EXPECT_EQ(shownText(), "plain");
}

TEST_F(NoticeCenterTest, TrimsTheTextAndIgnoresABlankOne) {
    // Unicode spaces and line separators are trimmed at the ends like plain ones; the line break
    // and the two spaces inside the text stay.
    center->show("  \t Se liberaron\n  2 GB \u00A0\u2028\r\n");
    EXPECT_EQ(shownText(), "Se liberaron\n  2 GB");

    center->show("A", trash);
    center->show("espera");
    seen.clear();
    // Each blank is tried both ways, because each could do its own harm: a plain one could push
    // out "espera", one with a button could replace "A".
    for (const char* blank : {"", "   ", " \n\t\u2029\u3000\u0085 "}) {
        center->show(blank);
        center->show(blank, trash);
    }
    EXPECT_TRUE(seen.empty()) << "a blank text publishes nothing";
    EXPECT_EQ(shownText(), "A");
    EXPECT_EQ(waitingText(), "espera");
    EXPECT_TRUE(center->isDismissalPending());
    boot.advance(7.001);
    EXPECT_EQ(shownText(), "espera") << "the pending dismissal was left as it was";
}

TEST_F(NoticeCenterTest, PerformOpensTheTrashAndShowsTheWaitingNoticeForItsOwnTime) {
    center->show("Limpieza", trash);
    center->show("luego");
    boot.advance(2);
    seen.clear();
    center->perform(trash);
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"openTrash"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "luego"}));
    EXPECT_EQ(waitingText(), "-");
    // "luego" was presented at 2 s, so it shows at 5.9 and is gone at 6.1.
    boot.advance(3.9);
    EXPECT_EQ(shownText(), "luego");
    boot.advance(0.2);
    EXPECT_EQ(shownText(), "-");

    // With nothing on screen it still opens the Trash and announces none.
    seen.clear();
    center->perform(trash);
    EXPECT_EQ(workspace.actions.size(), 2U);
    // None is announced even though nothing changed, so a subscriber cannot take each announcement
    // for a change.
    EXPECT_EQ(seen, (std::vector<std::string>{"-"}));
}

TEST_F(NoticeCenterTest, RunTouchesNoCentre) {
    center->show("A", trash);
    ZodizNoticeCenter::run(trash, workspace);
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"openTrash"}));
    EXPECT_EQ(shownText(), "A");
}

TEST_F(NoticeCenterTest, DismissWithNothingShownStillAnnouncesNone) {
    center->dismiss();
    EXPECT_EQ(seen, (std::vector<std::string>{"-"}));
    EXPECT_EQ(boot.pendingCount(), 0U);
}

TEST_F(NoticeCenterTest, ANoticeWhoseTimeRanOutDuringASuspendIsGoneAtResume) {
    center->show("Hecho");
    boot.advance(1);
    boot.suspend(60);
    EXPECT_EQ(shownText(), "-");

    // A waiting notice is presented at resume and runs its own time from then.
    center->show("Papelera", trash);
    center->show("luego");
    // An hour is longer than both display times together, yet only "Papelera" has run out: the
    // waiting notice's time starts at resume and not when the first one fell due.
    boot.suspend(3600);
    EXPECT_EQ(shownText(), "luego");
    boot.advance(3.9);
    EXPECT_EQ(shownText(), "luego");
    boot.advance(0.2);
    EXPECT_EQ(shownText(), "-");
}

TEST_F(NoticeCenterTest, ADismissalOutlivingItsCentreDoesNothing) {
    center->show("Hecho");
    EXPECT_EQ(boot.pendingCount(), 1U);
    // The subscription watches a value inside the centre, so it is ended before the centre is
    // destroyed.
    watch_.cancelAll();
    center.reset();
    EXPECT_EQ(boot.pendingCount(), 0U) << "the centre's job goes with it";
    // Goes past the 4 s at which a job left behind would have called into the destroyed centre.
    boot.advance(10);
}

TEST_F(NoticeCenterTest, TheDelayIsCutToWholeMilliseconds) {
    EXPECT_EQ(ZodizNoticeCenter::displayMilliseconds(4.0, false), 4000);
    EXPECT_EQ(ZodizNoticeCenter::displayMilliseconds(4.0, true), 7000);
    // 1.9 ms becomes 1, not 2: the fraction is dropped, not rounded.
    EXPECT_EQ(ZodizNoticeCenter::displayMilliseconds(0.0019, false), 1);
    // Too large for the integer type, where a bare conversion would be undefined; the result stops
    // at the largest value instead.
    EXPECT_EQ(ZodizNoticeCenter::displayMilliseconds(1e300, false), std::numeric_limits<long long>::max());

    // A centre with a duration of its own uses it, plus the same extra.
    ZodizNoticeCenter quick(boot, workspace, 0.5);
    quick.show("x", trash);
    // 0.5 s of its own plus the 3 s that a button adds. The fixture's centre has nothing
    // scheduled, so the next job due is this one.
    EXPECT_DOUBLE_EQ(*boot.nextDue(), 3.5);
}

} // namespace
