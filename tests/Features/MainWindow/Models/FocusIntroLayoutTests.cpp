/*
 * Checks the sample frames that FocusIntroLayout::frame builds from a step and a tick. Step 0 is
 * the timer, step 1 the task, and other steps give the history. A frame is a list of named pieces,
 * looked up by name or by position, whose rectangles, numbers and texts are compared with fixed
 * figures. The first two steps share one countdown, while the history turns the tick into a number
 * of revealed days.
 */
#include "Features/MainWindow/Models/FocusIntroLayout.h"

#include <gtest/gtest.h>

namespace {

// The null check ends only this helper, not the calling test, so a missing piece is reported once
// and never dereferenced here. Each message carries the piece's name, to tell failures apart
// within a frame.
void expectFrame(const HubIntroPiece* piece, double x, double y, double width, double height) {
    ASSERT_NE(piece, nullptr);
    EXPECT_DOUBLE_EQ(piece->x, x) << piece->name;
    EXPECT_DOUBLE_EQ(piece->y, y) << piece->name;
    EXPECT_DOUBLE_EQ(piece->width, width) << piece->name;
    EXPECT_DOUBLE_EQ(piece->height, height) << piece->name;
}

} // namespace

TEST(FocusIntroLayout, CountdownRunsDownOneSecondATick) {
    struct Case {
        int tick;
        int remaining;
        const char* time;
    };
    // The countdown is 1452 minus the tick modulo 1400. Tick 13 leaves 1439 s, shown as 23:59;
    // tick 1399 leaves 53 s, and tick 1400 starts again at 1452, so zero is never reached. Minutes
    // are not padded, hence "0:53".
    const Case cases[] = {{0, 1452, "24:12"},   {1, 1451, "24:11"}, {6, 1446, "24:06"},   {13, 1439, "23:59"},
                          {400, 1052, "17:32"}, {1399, 53, "0:53"}, {1400, 1452, "24:12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        const HubIntroFrame timer = FocusIntroLayout::frame(0, c.tick, {});
        const HubIntroFrame task = FocusIntroLayout::frame(1, c.tick, {});
        // The notch and both heroes show the same second.
        for (const auto* piece : {timer.piece("zodiz"), timer.piece("hero"), task.piece("hero")}) {
            // Leaves the whole test on a missing piece, which lets the hero loop below dereference
            // the same pointers without its own check.
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->value("remaining"), c.remaining) << piece->name;
            EXPECT_EQ(piece->text("time"), c.time) << piece->name;
        }
        for (const auto* hero : {timer.piece("hero"), task.piece("hero")}) {
            // Progress is the elapsed share of a 1500 s block: at tick 0 it is 1 - 1452 / 1500 =
            // 0.032, so the sample starts partly done.
            EXPECT_DOUBLE_EQ(hero->value("progress"), 1 - c.remaining / 1500.0);
            EXPECT_EQ(hero->value("cycleIndex"), 2);
            EXPECT_EQ(hero->value("cycleLength"), 4);
            EXPECT_EQ(hero->text("state"), "work");
        }
    }
}

TEST(FocusIntroLayout, TimerAndTaskDifferOnlyInWhatTheHeroFollows) {
    for (int tick : {0, 1, 6, 13, 400}) {
        SCOPED_TRACE(tick);
        const HubIntroFrame timer = FocusIntroLayout::frame(0, tick, {});
        ASSERT_EQ(timer.pieces.size(), 4U);
        EXPECT_EQ(timer.pieces[0].name, "zodiz");
        expectFrame(&timer.pieces[0], 268, 0, 200, 30);
        EXPECT_EQ(timer.pieces[0].value("radius"), 14);
        EXPECT_EQ(timer.pieces[1].name, "callout");
        EXPECT_EQ(timer.pieces[1].text("key"), "hub.intro.focus.call.zodiz");
        EXPECT_EQ(timer.pieces[1].x, 478);
        EXPECT_EQ(timer.pieces[1].y, 34);
        EXPECT_EQ(timer.pieces[1].value("centred"), 0);
        // The 23 stands outside the 0.72 factor: only the 290 below it is scaled, for a total
        // height of 231.8. A change of scale must leave the 23 alone.
        expectFrame(&timer.pieces[2], 116, 76, 504, 23 + 290 * 0.72);
        EXPECT_EQ(timer.pieces[2].text("title"), "module.focus");
        const auto& hero = timer.pieces[3];
        // The hero sits 22 units inside the window's content on every side before scaling: 290 - 2
        // * 22 = 246 high, and 504 - 2 * 15.84 = 472.32 = 656 * 0.72 wide.
        expectFrame(&hero, 116 + 22 * 0.72, 76 + 23 + 22 * 0.72, 656 * 0.72, 246 * 0.72);
        EXPECT_EQ(hero.text("intention"), "hub.intro.sample.intention");
        EXPECT_EQ(hero.text("taskTitle"), "");
        EXPECT_EQ(hero.value("blocksEstimated"), 0);

        const HubIntroFrame task = FocusIntroLayout::frame(1, tick, {});
        ASSERT_EQ(task.pieces.size(), 3U);
        expectFrame(&task.pieces[0], 116, 30, 504, 23 + 290 * 0.72);
        const auto& taskHero = task.pieces[1];
        EXPECT_EQ(taskHero.text("taskTitle"), "hub.intro.sample.task");
        EXPECT_EQ(taskHero.text("intention"), "");
        EXPECT_EQ(taskHero.value("blocksDone"), 1);
        EXPECT_EQ(taskHero.value("blocksEstimated"), 3);
        EXPECT_EQ(task.pieces[2].name, "callout");
        EXPECT_EQ(task.pieces[2].text("key"), "hub.intro.focus.call.task");
        // The height is compared with itself, so the test fixes the callout's position and its
        // full 736 width but leaves the height open.
        expectFrame(&task.pieces[2], 0, 276, 736, task.pieces[2].height);
        EXPECT_EQ(task.pieces[2].value("centred"), 1);
    }
}

TEST(FocusIntroLayout, HistoryFillsThreeDaysATickThenRests) {
    struct Case {
        int tick;
        int revealed;
    };
    // Three more days appear per tick in a loop of 14, capped at 35. Tick 11 would give 36 and
    // stops at 35, ticks 11 to 13 hold the full grid, and tick 400 is 8 into its loop: 9 * 3 = 27.
    const Case cases[] = {{0, 3}, {1, 6}, {6, 21}, {10, 33}, {11, 35}, {13, 35}, {14, 3}, {400, 27}};
    const HubIntroContext context{.now = 788'918'400};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        // Any step past the second is the history.
        for (int step : {2, 9, -1}) {
            const HubIntroFrame frame = FocusIntroLayout::frame(step, c.tick, context);
            ASSERT_EQ(frame.pieces.size(), 3U);
            expectFrame(&frame.pieces[0], 232, 22, 252, 23 + 330 * 0.84);
            const auto& activity = frame.pieces[1];
            EXPECT_EQ(activity.name, "activity");
            EXPECT_EQ(activity.value("revealed"), c.revealed);
            EXPECT_EQ(activity.value("cell"), 26);
            EXPECT_EQ(activity.value("spacing"), 6);
            EXPECT_EQ(activity.value("now"), context.now);
            const auto& callout = frame.pieces[2];
            EXPECT_EQ(callout.text("key"), "hub.intro.focus.call.history");
            EXPECT_EQ(callout.x, 516);
            EXPECT_EQ(callout.y, 140);
            EXPECT_EQ(callout.width, 150);
            EXPECT_EQ(callout.value("wraps"), 1);
        }
    }
}
