/*
 * Builds the pieces of the focus page one by one (task row, hero, plan card and activity card) and
 * checks what they show and what their controls do. Row tests act on a widget and then read the
 * task list and timer back, since the effect belongs there and not just in the widget. Hero and
 * card tests mostly pass finished values in and compare texts and colours with the dark theme.
 * Many also save a rendered image, which the assertions don't compare with anything.
 */
#include "Features/Focus/Views/FocusActivityCard.h"
#include "Features/Focus/Views/FocusHeroView.h"
#include "Features/Focus/Views/FocusPlanCard.h"
#include "Features/Focus/Views/FocusTaskRow.h"
#include "FocusPageTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Support/ViewRendering.h"

#include "Shared/UIComponents/Views/SymbolImage.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace focuspagetest;
using namespace tavrin::testing;

namespace {

const TavrinTheme& theme() {
    return TavrinTheme::dark();
}

QColor c(const TavrinRGB& rgb) {
    return toQColor(rgb);
}

class FocusTaskRowViewTest : public ::testing::Test {
protected:
    FocusServices s;

    // The row works on the fixture's own task list and timer, so its actions can be checked there.
    // It must be gone before the fixture is, which holds for rows kept in a test's local
    // variables.
    std::unique_ptr<FocusTaskRow> rowFor(const TaskItem& task, TaskFocusSummary summary = {},
                                         bool active = false) {
        auto row = std::make_unique<FocusTaskRow>(task, summary, active, s.tasks, s.pomodoro);
        row->resize(620, row->sizeHint().height());
        return row;
    }
    // Reads the current state of a task, unlike the snapshot returned by `add`. The id must still
    // be in the list, because the result is dereferenced unchecked.
    TaskItem stored(const std::string& id) { return *s.tasks.task(id); }
};

// The summary holds the blocks done and their minutes. Without an estimate the chip shows the
// count alone, or an invitation to estimate when nothing is done yet. With one it shows done over
// estimated: 3/3 keeps the normal colour and 4/3 warns. Completion takes the overdue wording and
// colour away, and an active task has its title in the accent colour.
TEST_F(FocusTaskRowViewTest, EachStateShowsItsDueChipEstimateAndTitleColours) {
    const auto overdue = s.add("File the report", kNow - kDay);
    const auto today = s.add("Review <b>notes</b>", kNow + kHour);
    const auto done = s.add("Done thing", kNow - kDay);
    // Changes made from here on are missing from the values `add` returned, so the table reads the
    // tasks again with `stored`.
    s.tasks.setCompleted(done.id, true, kNow);
    const auto active = s.add("Write the draft");
    s.tasks.setEstimatedSessions(active.id, 3);
    const auto over = s.add("Over estimate", kNow + 2 * kDay);
    s.tasks.setEstimatedSessions(over.id, 3);

    const struct {
        const char* state;
        TaskItem task;
        TaskFocusSummary summary;
        bool active;
        const char* due;
        QColor dueColor;
        bool dashed;
        const char* estimate;
        QColor estimateColor;
        QColor titleColor;
    } cases[] = {
        {"overdue",
         stored(overdue.id),
         {},
         false,
         "Overdue · Mar 11",
         c(theme().dangerText()),
         false,
         "Estimate",
         c(theme().textSecondary()),
         c(theme().textPrimary())},
        {"today",
         stored(today.id),
         {},
         false,
         "Today",
         c(theme().accentText()),
         false,
         "Estimate",
         c(theme().textSecondary()),
         c(theme().textPrimary())},
        {"completed",
         stored(done.id),
         {2, 50},
         false,
         "Mar 11",
         c(theme().textTertiary()),
         false,
         "2",
         c(theme().textSecondary()),
         c(theme().textTertiary())},
        {"active",
         stored(active.id),
         {3, 75},
         true,
         "Add date",
         c(theme().textTertiary()),
         true,
         "3/3",
         c(theme().textSecondary()),
         c(theme().accentText())},
        {"overEstimate",
         stored(over.id),
         {4, 100},
         false,
         "Mar 14",
         c(theme().textSecondary()),
         false,
         "4/3",
         c(theme().warningText()),
         c(theme().textPrimary())},
    };
    for (const auto& k : cases) {
        auto row = rowFor(k.task, k.summary, k.active);
        const QImage image = renderWidget(*row, QSize(620, row->sizeHint().height()));
        saveViewImage(image, QStringLiteral("FocusTaskRow-%1").arg(QString::fromLatin1(k.state)));
        EXPECT_EQ(row->dueText().toStdString(), k.due) << k.state;
        EXPECT_EQ(row->dueColor(), k.dueColor) << k.state;
        EXPECT_EQ(row->dueHasDashedBorder(), k.dashed) << k.state;
        EXPECT_EQ(row->estimateText().toStdString(), k.estimate) << k.state;
        EXPECT_EQ(row->estimateColor(), k.estimateColor) << k.state;
        EXPECT_EQ(row->titleColor(), k.titleColor) << k.state;
        // Outside text stays plain: markup shows letter for letter.
        EXPECT_EQ(row->draft().toStdString(), k.task.title) << k.state;
        // A completed task can't be focused, so its button is off.
        EXPECT_EQ(row->focusButton()->isEnabled(), !k.task.isCompleted) << k.state;
        EXPECT_GE(row->height(), 26) << k.state;
    }
}

TEST_F(FocusTaskRowViewTest, TheDueMenuOffersRemovalOnlyWithADate) {
    const auto dated = s.add("Dated", kNow);
    const auto undated = s.add("Undated");
    auto withDate = rowFor(stored(dated.id));
    auto withoutDate = rowFor(stored(undated.id));
    // A due date adds two actions to the menu, and the last one clears the date. The first four,
    // with next week at index 2, are there either way.
    EXPECT_EQ(withDate->dueMenu()->actions().size(), 6);
    EXPECT_EQ(withoutDate->dueMenu()->actions().size(), 4);
    withDate->dueMenu()->actions().last()->trigger();
    EXPECT_EQ(stored(dated.id).dueDate, std::nullopt);
    withoutDate->dueMenu()->actions().at(2)->trigger();
    // Next week: 00:00 seven days on, in Madrid.
    EXPECT_EQ(stored(undated.id).dueDate, kNow - 15 * kHour + 7 * kDay);
}

TEST_F(FocusTaskRowViewTest, PriorityCyclesBackToNoneAndNoneIsAnEmptyRing) {
    const auto task = s.add("Cycle", std::nullopt, TaskPriority::medium);
    auto row = rowFor(stored(task.id));
    // The cycle is none, low, medium, high and back to none. Starting at medium, four clicks pass
    // through none and return to medium.
    const TaskPriority expected[] = {TaskPriority::high, TaskPriority::none, TaskPriority::low,
                                     TaskPriority::medium};
    for (const auto priority : expected) {
        row->priorityDot()->click();
        EXPECT_EQ(stored(task.id).priority, priority);
        // The row displays the task it was last given, so it gets the stored one after each click
        // and the next click starts from the new priority.
        row->update(stored(task.id), {}, false);
    }
    // Two more clicks go from medium through high to none, where the dot must have no fill.
    for (int i = 0; i < 2; ++i) {
        row->priorityDot()->click();
        row->update(stored(task.id), {}, false);
    }
    EXPECT_EQ(stored(task.id).priority, TaskPriority::none);
    EXPECT_EQ(row->priorityFill().alpha(), 0);
    EXPECT_EQ(row->priorityDot()->toolTip().toStdString(), "Priority: None \u00B7 Click to change");
}

TEST_F(FocusTaskRowViewTest, TitleCommitsRestoreBlanksAndRenameTheLinkedTaskInTheTimer) {
    const auto linked = s.add("Linked");
    const auto other = s.add("Other");
    s.pomodoro.focus(linked.id, linked.title);
    auto row = rowFor(stored(linked.id), {}, true);

    // A title of spaces counts as blank: the commit brings the old title back into the field
    // instead of storing it.
    row->titleField()->setPlainText(QStringLiteral("   "));
    row->commitTitle();
    EXPECT_EQ(row->draft().toStdString(), "Linked");

    row->titleField()->setPlainText(QStringLiteral("  Linked again "));
    row->commitTitle();
    EXPECT_EQ(stored(linked.id).title, "Linked again");
    // The timer keeps its own copy of the title as the intention, so renaming the linked task has
    // to update both. Spaces at the ends are trimmed first.
    EXPECT_EQ(s.pomodoro.focusIntention().get(), "Linked again");

    auto otherRow = rowFor(stored(other.id));
    otherRow->titleField()->setPlainText(QStringLiteral("Other renamed"));
    otherRow->commitTitle();
    EXPECT_EQ(stored(other.id).title, "Other renamed");
    // Renaming a task that isn't linked must leave the timer's intention alone.
    EXPECT_EQ(s.pomodoro.focusIntention().get(), "Linked again");
}

TEST_F(FocusTaskRowViewTest, CompletingOrDeletingTheLinkedTaskUnlinksIt) {
    const auto a = s.add("A");
    const auto b = s.add("B");
    s.pomodoro.focus(a.id, a.title);
    // B is not the linked task, so completing it keeps the link to A. The temporary row lives
    // until the end of the statement, long enough for the action.
    rowFor(stored(b.id))->toggleCompletion();
    EXPECT_EQ(s.pomodoro.activeTaskID().get(), a.id);
    rowFor(stored(a.id), {}, true)->toggleCompletion();
    EXPECT_EQ(s.pomodoro.activeTaskID().get(), std::nullopt);
    // This toggle reopens A, and reopening doesn't restore the link.
    rowFor(stored(a.id))->toggleCompletion();
    EXPECT_EQ(s.pomodoro.activeTaskID().get(), std::nullopt);

    s.pomodoro.focus(b.id, b.title);
    rowFor(stored(a.id))->deleteTask();
    EXPECT_EQ(s.pomodoro.activeTaskID().get(), b.id);
    rowFor(stored(b.id), {}, true)->deleteTask();
    EXPECT_EQ(s.pomodoro.activeTaskID().get(), std::nullopt);
    // A deleted task is remembered as the last removal.
    EXPECT_TRUE(s.tasks.lastRemoval().get().has_value());
}

TEST_F(FocusTaskRowViewTest, DropsMoveOtherTasksInFrontAndRefuseTheRowsOwn) {
    // New tasks go to the front of the list, so adding C, B, A gives A, B, C.
    const auto c3 = s.add("C");
    const auto b2 = s.add("B");
    const auto a1 = s.add("A"); // list: A B C
    auto row = rowFor(stored(a1.id));
    EXPECT_EQ(row->dragText(), QString::fromStdString(a1.id));
    EXPECT_FALSE(row->dropText(QString::fromStdString(a1.id)));
    EXPECT_FALSE(row->dropText(QStringLiteral("not a task")));
    // The dropped text carries one id per line. C is named before B, yet the result is B, C, A:
    // the moved tasks keep their order in the list, not their order in the text.
    EXPECT_TRUE(row->dropText(QString::fromStdString(c3.id + "\n" + b2.id)));
    std::vector<std::string> order;
    for (const auto& t : s.tasks.tasks().get()) {
        order.push_back(t.title);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
}

class FocusHeroViewTest : public ::testing::Test {
protected:
    FocusServices s;
};

// A goal of 12 still draws eight bars, and the bars aren't scaled to it: three blocks done fill
// indexes 0 to 2. The block being worked on gets the soft accent at index 3, and the label carries
// the true total.
TEST_F(FocusHeroViewTest, ThreeOfTwelveBlocksWhileWorking) {
    FocusHeroModel::Values values;
    values.state = PomodoroState::work();
    values.progress = 0.4;
    values.time = "15:00";
    values.taskTitle = "Write the chapter";
    values.blocks = FocusHeroModel::Blocks{3, 12};
    values.cycleIndex = 2;
    values.cycleLength = 4;
    FocusHeroView hero(values);
    const QImage image = renderWidget(hero, QSize(760, hero.sizeHint().height()));
    saveViewImage(image, QStringLiteral("FocusHeroView-threeOfTwelve"));
    EXPECT_EQ(hero.ringFrame()->size(), QSize(196, 196));
    EXPECT_EQ(hero.ring()->phase(), TavrinRingPhase::work);
    EXPECT_EQ(hero.timeLabel()->text().toStdString(), "15:00");
    EXPECT_EQ(hero.stateEyebrow()->text().toStdString(), "Focus");
    EXPECT_EQ(hero.detailEyebrow()->text().toStdString(), "Task");
    EXPECT_EQ(hero.titleLabel()->text().toStdString(), "Write the chapter");
    const std::vector<QColor> bars = hero.barColors();
    // Stops the test here on a wrong count, as the next lines index up to 7.
    ASSERT_EQ(bars.size(), 8U);
    EXPECT_EQ(bars[2], c(theme().accent()));
    EXPECT_EQ(bars[3], c(theme().accentSoft()));
    EXPECT_EQ(bars[7], c(theme().track()));
    EXPECT_EQ(hero.blocksLabel()->text().toStdString(), "3 of 12 blocks");
    EXPECT_EQ(hero.primaryButton()->title().value_or(QString()).toStdString(), "Pause");
    EXPECT_EQ(hero.cycleLabel()->text().toStdString(), "Block 2 of 4 in the cycle");
    EXPECT_TRUE(hero.shadowColor().has_value());
    // `isHidden` reads the label's own flag. `isVisible` would be no use here, since it is false
    // for any child of a window that isn't on screen.
    EXPECT_TRUE(hero.hintLabel()->isHidden());
}

// Default values mean an idle timer with nothing linked: there is nothing to skip or reset, so
// both buttons are off, and the glow behind the ring is absent.
TEST_F(FocusHeroViewTest, IdleWithoutTaskOrIntentionInvitesToLinkOne) {
    FocusHeroView hero({});
    saveViewImage(renderWidget(hero, QSize(760, hero.sizeHint().height())),
                  QStringLiteral("FocusHeroView-idle"));
    EXPECT_EQ(hero.titleLabel()->text().toStdString(), "No task linked");
    EXPECT_EQ(hero.titleLabel()->color(), theme().textSecondary());
    EXPECT_FALSE(hero.hintLabel()->isHidden());
    EXPECT_EQ(hero.primaryButton()->title().value_or(QString()).toStdString(), "Start");
    EXPECT_FALSE(hero.skipButton()->isEnabled());
    EXPECT_FALSE(hero.resetButton()->isEnabled());
    EXPECT_FALSE(hero.shadowColor().has_value());
}

// The title is the user's text: a tooltip must not take it for markup.
TEST_F(FocusHeroViewTest, TheTitlesTooltipShowsMarkupAsWritten) {
    FocusHeroModel::Values values;
    // With no task title set, the intention takes its place as the title.
    values.intention = "<b>ship</b> it";
    FocusHeroView hero(values);
    EXPECT_EQ(hero.titleLabel()->text().toStdString(), "<b>ship</b> it");
    // Qt guesses whether a tooltip is rich text, so the test compares what would be displayed and
    // not the raw string, which may hold escapes.
    EXPECT_EQ(toolTipAsShown(hero.titleLabel()->toolTip()).toStdString(), "<b>ship</b> it");
}

// A window with the hero and beside it a text field and a check box, as on
// the page: Space belongs to whichever of them has the focus.
class FocusHeroSpaceTest : public FocusHeroViewTest {
protected:
    // The children belong to the window, which deletes them. Keyboard focus needs an active
    // window, and activation arrives through events, so the constructor waits up to a second for
    // it. That wait isn't asserted here; the tests assert the focus they need.
    FocusHeroSpaceTest() {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        layout->addWidget(field);
        box = new QCheckBox(QStringLiteral("box"), &window);
        layout->addWidget(box);
        // The first callback counts toggles, standing in for the timer.
        hero = new FocusHeroView(
            {}, [this] { ++toggles; }, {}, {}, true, &window);
        layout->addWidget(hero);
        window.resize(800, 400);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        processEventsUntil([this] { return window.isActiveWindow(); }, 1000);
    }
    QWidget window;
    QLineEdit* field = nullptr;
    QCheckBox* box = nullptr;
    FocusHeroView* hero = nullptr;
    int toggles = 0;
};

// The counter runs on through the whole test: typing and the check box leave it at 0, the button's
// own press makes it 1, and Space with no focus makes it 2.
TEST_F(FocusHeroSpaceTest, SpaceTypesIntoAFocusedFieldAndTogglesOnlyWithNothingFocused) {
    field->setFocus();
    ASSERT_TRUE(processEventsUntil([this] { return field->hasFocus(); }, 1000));
    QTest::keyClicks(field, QStringLiteral("a b"));
    EXPECT_EQ(field->text().toStdString(), "a b");
    EXPECT_EQ(toggles, 0);

    // A focused control takes Space as its own press.
    box->setFocus();
    ASSERT_TRUE(processEventsUntil([this] { return box->hasFocus(); }, 1000));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(toggles, 0);
    // The primary button's own press toggles once.
    hero->primaryButton()->setFocus();
    ASSERT_TRUE(processEventsUntil([this] { return hero->primaryButton()->hasFocus(); }, 1000));
    QTest::keyClick(hero->primaryButton(), Qt::Key_Space);
    EXPECT_EQ(toggles, 1);

    hero->primaryButton()->clearFocus();
    // If anything still had the focus, the next key press would test the wrong case.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(toggles, 2);
    // Space with Shift held is not the shortcut, so the count stays at 2.
    QTest::keyClick(&window, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(toggles, 2);
}

TEST_F(FocusHeroSpaceTest, AFocusedScrollAreaLeavesSpaceToTheTimer) {
    // Qt lets every scroll area take the focus from a click.
    auto* scroll = new QScrollArea(&window);
    // The scroll area takes ownership of the widget it is given.
    scroll->setWidget(new QWidget);
    window.layout()->addWidget(scroll);
    scroll->setFocus();
    // The area joins a window already on screen, so it may get the focus only once events have
    // run.
    ASSERT_TRUE(processEventsUntil([scroll] { return scroll->hasFocus(); }, 1000));
    QTest::keyClick(scroll, Qt::Key_Space);
    // A scroll area can hold the focus without having a use for Space, so the key still toggles
    // the timer, unlike with the field or the check box.
    EXPECT_EQ(toggles, 1);
}

class FocusPlanCardViewTest : public ::testing::Test {
protected:
    FocusServices s;
};

// The plan is passed in directly, so the card's verdict doesn't depend on the timer's history. The
// verdict's colour follows the warning, while the count's colour follows the goal: it turns to
// success at 8 of 8 and stays there at 9 of 8.
TEST_F(FocusPlanCardViewTest, SixVerdictsWithTheirColours) {
    const struct {
        const char* name;
        FocusDayPlan plan;
        const char* verdict;
        bool warns;
        QColor countColor;
    } cases[] = {
        {"noTasks",
         {0, 8, 0, false, false},
         "Nothing is due today. Date a task to plan the day.",
         false,
         c(theme().textPrimary())},
        {"noEstimate",
         {3, 8, 0, true, false},
         "Estimate today's tasks to see whether they fit.",
         false,
         c(theme().textPrimary())},
        {"estimateDone",
         {8, 8, 0, true, true},
         "Today's estimates are done.",
         false,
         c(theme().successText())},
        {"afterGoal",
         {9, 8, 2, true, true},
         "Goal reached; 2 blocks still estimated.",
         false,
         c(theme().successText())},
        {"exceeds",
         {3, 8, 6, true, true},
         "6 blocks estimated, 1 beyond the goal.",
         true,
         c(theme().textPrimary())},
        {"fits",
         {3, 8, 4, true, true},
         "4 blocks estimated: they fit in the goal.",
         false,
         c(theme().textPrimary())},
    };
    for (const auto& k : cases) {
        FocusPlanCard card(s.pomodoro, k.plan);
        saveViewImage(renderWidget(card, QSize(300, card.heightForWidth(300))),
                      QStringLiteral("FocusPlanCard-%1").arg(QString::fromLatin1(k.name)));
        EXPECT_EQ(card.verdictLabel()->text().toStdString(), k.verdict) << k.name;
        EXPECT_EQ(card.verdictLabel()->color(), k.warns ? theme().warningText() : theme().textSecondary())
            << k.name;
        EXPECT_EQ(c(card.countLabel()->color()), k.countColor) << k.name;
        // The count isn't capped at the goal, so 9 of 8 shows 9, while the number of bars stays at
        // eight.
        EXPECT_EQ(card.countLabel()->text(), QString::number(k.plan.completedToday)) << k.name;
        EXPECT_EQ(card.goalLabel()->text().toStdString(), "of 8 blocks") << k.name;
        ASSERT_EQ(card.barColors().size(), 8U) << k.name;
    }
    FocusPlanCard reached(s.pomodoro, {9, 8, 2, true, true});
    for (const auto& bar : reached.barColors()) {
        EXPECT_EQ(bar, c(theme().success()));
    }
    FocusPlanCard early(s.pomodoro, {3, 8, 4, true, true});
    EXPECT_EQ(early.barColors()[2], c(theme().accent()));
    // The card has no colour for a block in progress, so with three done the fourth bar is plain
    // track, unlike in the hero.
    EXPECT_EQ(early.barColors()[3], c(theme().track()));
    // The streak and the week come from the timer, which has no history here, so both read zero.
    EXPECT_EQ(early.streakValue()->text().toStdString(), "0");
    EXPECT_EQ(early.streakSymbol()->color(), c(theme().textTertiary()));
    EXPECT_EQ(early.weekValue()->text().toStdString(), "0 min");
}

class FocusActivityCardViewTest : public ::testing::Test {
protected:
    FocusServices s;
};

TEST_F(FocusActivityCardViewTest, FiveWeeksMondayFirstEndOnTodaysOutlinedSquare) {
    // 35 days ending on Thursday 2026-03-12: they start on Friday 2026-02-06.
    std::vector<FocusDayRecord> records;
    for (int i = 0; i < 35; ++i) {
        const int dayOfYear = 37 + i; // 2026-02-06 is day 37
        // January has 31 days and February 28 in 2026, so day 59 is 28 February and day 60 is 1
        // March. The last record, day 71, gives 12 March.
        const int month = dayOfYear <= 59 ? 2 : 3;
        const int day = month == 2 ? dayOfYear - 31 : dayOfYear - 59;
        char text[32];
        std::snprintf(text, sizeof text, "2026-%02d-%02d", month, day);
        records.push_back({text, i % 5 == 0 ? 0 : i % 10, 25 * (i % 10), 8});
    }
    // Squares of 26 with gaps of 6 make a step of 32, and seven of them with six gaps are 218
    // wide.
    FocusActivityCard card(records, 26, 6);
    // The British locale starts its weeks on Monday, which sets both the weekday labels and the
    // blanks before the first square.
    card.setCalendar(TavrinCalendarModel::Calendar(platform::Locale("en_GB"), "Europe/Madrid"));
    saveViewImage(renderWidget(card, QSize(300, card.sizeHint().height())),
                  QStringLiteral("FocusActivityCard-mondayFirst"));
    EXPECT_EQ(card.gridSize().width(), 218);
    EXPECT_EQ(card.weekdayLabels().join(QLatin1Char(',')).toStdString(), "M,T,W,T,F,S,S");
    // The first record is a Friday, so Monday to Thursday stay blank. Today's cell is then 4 + 34
    // = 38, which is row 5 and column 3, both counted from zero.
    EXPECT_EQ(card.leadingBlanks(), 4);
    ASSERT_EQ(card.todayIndex(), 34U);
    // Today sits in the Thursday column of the sixth week row.
    const QRect today = card.squareRect(34);
    EXPECT_EQ(today.x(), 3 * 32);
    EXPECT_EQ(card.squareRect(0).x(), 4 * 32);
    EXPECT_EQ(today.y() - card.squareRect(0).y(), 5 * 32);
    // A day without blocks gets the neutral colour. Below the goal the accent is made partly
    // transparent, and at or beyond it the accent is full.
    EXPECT_EQ(card.squareColor(0), c(theme().control()));
    QColor half = c(theme().accent());
    half.setAlphaF(static_cast<float>(half.alphaF() * 0.55));
    EXPECT_TRUE(near(card.squareColor(4), half));        // 4 of 8
    EXPECT_EQ(card.squareColor(9), c(theme().accent())); // 9 of 8
    // One block is worded in the singular, two in the plural.
    EXPECT_EQ(card.squareHelp(1).toStdString(), "2026-02-07: 1 block, 25 min");
    EXPECT_EQ(card.squareHelp(2).toStdString(), "2026-02-08: 2 blocks, 50 min");
    EXPECT_EQ(card.legendColors().size(), 5U);

    // Without records there is no first day to align and no today to outline, so the card must
    // cope with an empty grid.
    FocusActivityCard empty({}, 26, 6);
    EXPECT_EQ(empty.leadingBlanks(), 0);
    EXPECT_EQ(empty.todayIndex(), std::nullopt);
    EXPECT_EQ(empty.grid()->accessibleDescription().toStdString(), "0 active days");
}

} // namespace
