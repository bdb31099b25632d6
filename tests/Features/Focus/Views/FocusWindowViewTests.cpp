/*
 * Drives the focus page and its options tab through field edits, clicks, keys and direct calls,
 * then checks both the widgets and the services behind them. The page tests share a fixture that
 * holds the services and a page built on them, and timed behaviour runs on clocks the tests move
 * by hand, so a running block needs no real waiting. Checks of focus, overlap or repainting first
 * show the page and let Qt deliver its queued events, because layout and painting are posted
 * rather than done at once. Two event filters measure how much work a change costs.
 */
#include "Features/Focus/Views/FocusWindowView.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Focus/Views/FocusActivityCard.h"
#include "Features/Focus/Views/FocusDatePopup.h"
#include "Features/Focus/Views/FocusHeroCard.h"
#include "Features/Focus/Views/FocusHeroView.h"
#include "Features/Focus/Views/FocusOptionsView.h"
#include "Features/Focus/Views/FocusPlanCard.h"
#include "Features/Focus/Views/FocusTaskRow.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "FocusPageTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinDatePickerPopover.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinShadowEffect.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Support/InMemorySettings.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace focuspagetest;
using namespace tavrin::testing;

namespace {

// Counts the events of one type that reach a widget.
class EventCounter final : public QObject {
    Q_OBJECT

public:
    // The watched object becomes the parent, so a counter made with `new` is deleted along with
    // it. A counter on the stack must go out of scope before the watched widget does, which holds
    // here because the fixture's page outlives the test body.
    EventCounter(QObject* watched, QEvent::Type type) : QObject(watched), type_(type) {
        watched->installEventFilter(this);
    }
    // Public and writable, so a test can set it back to 0 and count from a later moment.
    int count = 0;

protected:
    // Runs before the widget handles the event. Returning false passes the event on, so counting
    // changes nothing in how the widget lays out or paints.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};

// Hands each paint event's region that reaches a widget to `seen`.
class PaintWatcher final : public QObject {
    Q_OBJECT

public:
    // Takes ownership of the callback, but not of what it captures. The tests capture locals by
    // reference and declare them before the watcher, so they are destroyed after it.
    PaintWatcher(QWidget* watched, std::function<void(const QRegion&)> seen)
        : QObject(watched), seen_(std::move(seen)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type check is what makes the cast below valid. The region is the part of the widget
        // that was asked to be redrawn, which is how a test tells a partial repaint from a full
        // one.
        if (event->type() == QEvent::Paint) {
            seen_(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }

private:
    std::function<void(const QRegion&)> seen_;
};

// Gives each test fresh services and a fresh page. A test that needs the page on screen shows it
// itself.
class FocusWindowViewTest : public ::testing::Test {
protected:
    FocusServices s;
    // Declared after the services and therefore destroyed before them, since the page is built on
    // references to them. A pointer rather than a plain member lets a test close the page midway
    // and build another on the same services.
    std::unique_ptr<FocusWindowView> page =
        std::make_unique<FocusWindowView>(s.tasks, s.pomodoro, s.bootTime);

    // Renders at 1100 by 860, the size the tests that show the page also use, and saves the
    // picture under the state's name. The image is returned as well, though a caller may want just
    // the layout pass and the saved file.
    QImage render(const QString& state) {
        const QImage image = renderWidget(*page, QSize(1100, 860));
        saveViewImage(image, QStringLiteral("FocusWindowView-%1").arg(state));
        return image;
    }
};

TEST_F(FocusWindowViewTest, WithoutTasksOnlyTheAddRowAndTheEmptyState) {
    render(QStringLiteral("empty"));
    // isHidden reads the widget's own flag. isVisible would also need every ancestor to be on
    // screen, and this test never shows the page.
    EXPECT_FALSE(page->emptyState()->isHidden());
    EXPECT_TRUE(page->list()->isHidden());
    EXPECT_EQ(page->emptyState()->titleBlock()->text().toStdString(), "No tasks yet");
    EXPECT_FALSE(page->addButton()->isEnabled());
    EXPECT_EQ(page->sideColumn()->width(), 300);
    EXPECT_EQ(page->heroCard()->hero()->ringFrame()->width(), 196);
}

// Covers both outcomes of adding: a real title is stored trimmed and clears the field, while a
// title of blanks adds nothing and stays in the field. The due choice and the priority survive an
// add, so several tasks can be entered in a row with the same settings.
TEST_F(FocusWindowViewTest, AddingTrimsTheTitleAndKeepsTheDueChoiceAndPriority) {
    page->setNewDue(QuickDue::tomorrow);
    page->setNewPriority(TaskPriority::high);
    page->addField()->setText(QStringLiteral("  Plan the week \n"));
    EXPECT_TRUE(page->addButton()->isEnabled());
    page->addTask();
    ASSERT_EQ(s.tasks.tasks().get().size(), 1U);
    const auto& task = s.tasks.tasks().get().front();
    EXPECT_EQ(task.title, "Plan the week");
    EXPECT_EQ(task.priority, TaskPriority::high);
    // A shortcut stores the start of a day, not the current time of day. kNow is 15:00, so
    // subtracting 15 hours gives today's midnight, and one day more gives tomorrow's.
    EXPECT_EQ(task.dueDate, kNow - 15 * kHour + kDay);
    EXPECT_TRUE(page->addField()->text().isEmpty());
    EXPECT_EQ(page->dueMenuLabel().toStdString(), "Tomorrow");
    EXPECT_EQ(page->newPriority(), TaskPriority::high);
    // Adding a task must not start the timer.
    EXPECT_EQ(s.pomodoro.currentState().get(), PomodoroState::idle());

    page->addField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(page->addButton()->isEnabled());
    page->addTask();
    EXPECT_EQ(s.tasks.tasks().get().size(), 1U);
    EXPECT_EQ(page->addField()->text().toStdString(), "   ");
}

// The custom date and the shortcuts share one menu and one label. While a custom date is set no
// shortcut may look chosen, and choosing a shortcut must clear the date, or the next task would
// still get it.
TEST_F(FocusWindowViewTest, ACustomDateWinsUntilAShortcutIsChosenAgain) {
    const double friday = kNow + 2 * kDay;
    page->setNewCustomDue(friday);
    EXPECT_EQ(page->dueMenuLabel().toStdString(), "Mar 14");
    // Emits the menu's signal directly, so whatever is tied to its opening runs without a popup
    // appearing on screen.
    page->dueMenu()->aboutToShow();
    for (auto* action : page->dueMenu()->actions()) {
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    }
    page->addField()->setText(QStringLiteral("On Saturday"));
    page->addTask();
    // The custom date is stored exactly as given, its 15:00 time of day included, unlike a
    // shortcut's midnight. New tasks go to the front of the list, which is why front() is the task
    // just added here and again after the second add.
    EXPECT_EQ(s.tasks.tasks().get().front().dueDate, friday);
    page->dueMenu()->actions().front()->trigger(); // no date
    EXPECT_EQ(page->newCustomDue(), std::nullopt);
    EXPECT_EQ(page->dueMenuLabel().toStdString(), "No date");
    page->addField()->setText(QStringLiteral("Whenever"));
    page->addTask();
    EXPECT_EQ(s.tasks.tasks().get().front().dueDate, std::nullopt);
}

TEST_F(FocusWindowViewTest, GroupsShowTheirHeadersAndCompletedStartsCollapsed) {
    const auto done = s.add("Done");
    s.tasks.setCompleted(done.id, true, kNow);
    // Today keeps its header even with no open task in it, and the completed header carries the
    // count. A collapsed group has no row widgets, so row() gives null for the finished task.
    EXPECT_EQ(page->sectionTitles().join(QLatin1Char('|')).toStdString(), "Today|Completed (1)");
    EXPECT_EQ(page->row(done.id), nullptr);

    s.add("Later", kNow + 3 * kDay);
    s.add("Loose");
    s.add("Now", kNow);
    // Groups follow a fixed order whatever the order of adding: the task for today came last, yet
    // its group stands first.
    EXPECT_EQ(page->sectionTitles().join(QLatin1Char('|')).toStdString(),
              "Today|Upcoming|No date|Completed (1)");
    page->completedToggle()->click();
    ASSERT_NE(page->row(done.id), nullptr);
    render(QStringLiteral("groups"));
}

// What the user sees on a shown page: every piece of the list stands where
// the list put it, none over another, whichever groups have come and gone.
TEST_F(FocusWindowViewTest, NoPieceOfTheListLiesOverAnother) {
    page->resize(1100, 860);
    page->show();
    // Posted layout requests must run before geometry means anything, hence the processEvents at
    // the start. The count of visible children has to match the page's own item list, so a widget
    // left over from a vanished group is caught even where it overlaps nothing.
    const auto expectApart = [&](const char* when) {
        QApplication::processEvents();
        std::vector<QWidget*> shown;
        for (auto* child : page->list()->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                shown.push_back(child);
            }
        }
        EXPECT_EQ(shown.size(), page->listItems().size()) << when;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a widget with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << when << ": " << shown[i]->metaObject()->className() << " over "
                    << shown[j]->metaObject()->className() << " at y " << shown[i]->y();
            }
        }
    };
    const auto now = s.add("Now", kNow);
    expectApart("one task today");
    const auto later = s.add("Later", kNow + 3 * kDay);
    // One step empties today while the upcoming task stays and the completed group appears, so
    // pieces both leave and arrive in a single update.
    s.tasks.setCompleted(now.id, true, kNow);
    expectApart("today emptied, one upcoming, one completed");
    s.tasks.deleteTask(later.id);
    s.add("Loose");
    expectApart("upcoming gone, one without a date");
}

// A megabyte pasted into a task's title: the field takes one line of 1,000
// characters, so that laying it out costs what a full title costs, and a
// full field takes no more typing.
TEST_F(FocusWindowViewTest, APastedMegabyteGivesTheTitleOneLineOfAThousandCharacters) {
    const auto task = s.add("Short");
    page->resize(1100, 860);
    page->show();
    QApplication::processEvents();
    FocusTaskRow* row = page->row(task.id);
    ASSERT_NE(row, nullptr);
    QPlainTextEdit* field = row->titleField();
    // The click goes to the viewport because that is the child of a QPlainTextEdit that receives
    // mouse events. The keys sent later need the field to hold the focus.
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(field->hasFocus());

    QString pasted;
    pasted.reserve(1'000'010);
    // A line is 23 characters with its newline, so the loop stops at 43,479 lines, or 1,000,017
    // characters. The first 1,000 hold 43 whole lines (989 characters) and 11 more, so the cut
    // contains newlines to replace and falls in the middle of a line.
    for (int line = 0; pasted.size() < 1'000'000; ++line) {
        pasted += QStringLiteral("line %1 of the log\n").arg(line, 6, 10, QLatin1Char('0'));
    }
    QApplication::clipboard()->setText(pasted);
    // Owned by the field, so it needs no delete.
    auto* resizes = new EventCounter(field, QEvent::Resize);
    // Selecting everything first makes the paste replace "Short". Otherwise the draft would not
    // equal the start of the pasted text.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();

    const QString draft = row->draft();
    EXPECT_EQ(draft.size(), 1000);
    EXPECT_FALSE(draft.contains(QLatin1Char('\n')));
    EXPECT_TRUE(draft == QString(pasted.left(1000)).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // QTextDocument counts the closing paragraph separator too, so 1,000 characters of text report
    // 1,001.
    EXPECT_EQ(field->document()->characterCount(), 1001);
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(row->draft(), draft);

    // Resizing the page lays the field out once per resize, not again and again.
    resizes->count = 0;
    for (int width = 1000; width <= 1100; width += 20) {
        page->resize(width, 860);
        QApplication::processEvents();
    }
    // The loop sets six widths, 1000 to 1100 in steps of 20. Two resize events per step are
    // allowed, so 12 in all; a field that kept changing its own height in answer to its layout
    // would go past that.
    EXPECT_LE(resizes->count, 6 * 2);

    // Return commits the draft. Until then the typed text lives in the row, and the stored title
    // is compared with the trimmed draft because committing trims.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(QString::fromStdString(s.tasks.task(task.id)->title) == draft.trimmed());
}

// The plan's verdict wraps at the side column's width: the figures below it
// keep their full height inside the card.
TEST_F(FocusWindowViewTest, AWrappedVerdictLeavesThePlansFiguresWhole) {
    page->resize(1100, 860);
    page->show();
    QApplication::processEvents();
    render(QStringLiteral("planWraps"));
    const FocusPlanCard* plan = page->planCard();
    const PlainTextBlock* verdict = plan->verdictLabel();
    // A height above one and a half line spacings means at least two lines. Without this
    // precondition the checks below could pass with a verdict that never wrapped and so never
    // pressed on the figures.
    ASSERT_GT(verdict->height(), verdict->fontMetrics().lineSpacing() * 3 / 2) << "the verdict should wrap";
    for (const PlainTextBlock* figure : {plan->streakValue(), plan->weekValue()}) {
        EXPECT_GE(figure->height(), figure->sizeHint().height()) << figure->text().toStdString();
        // The figure's position is relative to its own parent, so it is mapped into the card's
        // coordinates before the two rectangles are compared.
        const QRect inCard(figure->mapTo(plan, QPoint(0, 0)), figure->size());
        EXPECT_TRUE(plan->rect().contains(inCard)) << figure->text().toStdString();
    }
}

// Linking a task, changing a priority and adding a task each change what the list shows. The row
// for A must stay the same object through all three, since a rebuilt row would lose the
// uncommitted text in its field.
TEST_F(FocusWindowViewTest, RowsAreKeptPerTaskAndTheLinkedOneIsMarkedActive) {
    const auto a = s.add("A");
    const auto b = s.add("B");
    FocusTaskRow* rowA = page->row(a.id);
    ASSERT_NE(rowA, nullptr);
    rowA->titleField()->setPlainText(QStringLiteral("A, being typed"));
    s.pomodoro.focus(b.id, b.title);
    s.tasks.setTaskPriority(b.id, TaskPriority::low);
    s.add("C");
    EXPECT_EQ(page->row(a.id), rowA);
    EXPECT_EQ(rowA->draft().toStdString(), "A, being typed");
    EXPECT_FALSE(rowA->isActive());
    EXPECT_TRUE(page->row(b.id)->isActive());
}

// A new removal restarts the six seconds. The second deletion comes at 4 s; at 8 s the offer is 4
// s old and still stands, and at 10.1 s it is 6.1 s old and gone. When it ends, the bar goes and
// both tasks stay deleted.
TEST_F(FocusWindowViewTest, TheUndoOfferEndsSixSecondsAfterTheLastRemoval) {
    const auto a = s.add("A");
    const auto b = s.add("B");
    s.tasks.deleteTask(a.id);
    ASSERT_NE(page->undoBar(), nullptr);
    EXPECT_EQ(page->undoBar()->text().toStdString(), "Task deleted");
    s.bootTime.advance(4);
    s.tasks.deleteTask(b.id);
    s.bootTime.advance(4);
    EXPECT_TRUE(s.tasks.lastRemoval().get().has_value());
    s.bootTime.advance(2.1);
    EXPECT_FALSE(s.tasks.lastRemoval().get().has_value());
    EXPECT_EQ(page->undoBar(), nullptr);
    EXPECT_EQ(s.tasks.tasks().get().size(), 0U);
}

TEST_F(FocusWindowViewTest, UndoPutsTheRemovedTaskBackAndAGoneSuspendEndsTheOffer) {
    const auto a = s.add("A");
    s.tasks.deleteTask(a.id);
    page->undoBar()->actionButton()->click();
    EXPECT_EQ(s.tasks.tasks().get().size(), 1U);
    EXPECT_EQ(page->undoBar(), nullptr);

    s.tasks.deleteTask(a.id);
    // Time spent suspended counts towards the six seconds, so an hour asleep ends the offer
    // although no awake time has passed.
    s.bootTime.suspend(3600);
    EXPECT_FALSE(s.tasks.lastRemoval().get().has_value());
}

// The page, not the task service, ends the offer. Once the page is destroyed nothing may expire
// the removal, so it is still there after 60 s, and a new page starts its own full six seconds
// from when it is built.
TEST_F(FocusWindowViewTest, APageThatGoesAwayLeavesTheRemovalUndoable) {
    const auto a = s.add("A");
    s.tasks.deleteTask(a.id);
    page.reset();
    s.bootTime.advance(60);
    EXPECT_TRUE(s.tasks.lastRemoval().get().has_value());
    // A new page offers it for six seconds again.
    page = std::make_unique<FocusWindowView>(s.tasks, s.pomodoro, s.bootTime);
    ASSERT_NE(page->undoBar(), nullptr);
    // Exactly six seconds is enough: the limit itself already counts as expired.
    s.bootTime.advance(6);
    EXPECT_FALSE(s.tasks.lastRemoval().get().has_value());
}

TEST_F(FocusWindowViewTest, TheDatePopoversArePopupsStartingAtTheDraftsDay) {
    page->setNewDue(QuickDue::nextWeek);
    page->openDatePicker();
    ASSERT_NE(page->datePopup(), nullptr);
    EXPECT_EQ(page->datePopup()->windowFlags() & Qt::Popup, Qt::Popup);
    // Next week is today's midnight plus seven days, and the picker opens on that day even though
    // no custom date has been set yet.
    EXPECT_EQ(page->datePopup()->picker()->date(), kNow - 15 * kHour + 7 * kDay);
    page->datePopup()->picker()->save();
    EXPECT_EQ(page->newCustomDue(), kNow - 15 * kHour + 7 * kDay);
    // Saving sets the custom date beside the shortcut and leaves the shortcut's own value as it
    // was.
    EXPECT_EQ(page->newDue(), QuickDue::nextWeek);
    // The popup goes away through the event loop rather than inside save(), so the test waits up
    // to a second for the pointer to clear.
    processEventsUntil([this] { return page->datePopup() == nullptr; }, 1000);
    EXPECT_EQ(page->datePopup(), nullptr);

    const auto task = s.add("Dated", kNow + 2 * kDay);
    FocusTaskRow* row = page->row(task.id);
    ASSERT_NE(row, nullptr);
    row->openDatePicker();
    ASSERT_NE(row->datePopup(), nullptr);
    EXPECT_EQ(row->datePopup()->windowFlags() & Qt::Popup, Qt::Popup);
    EXPECT_EQ(row->datePopup()->picker()->date(), kNow + 2 * kDay);
    // Cancelling must leave the task's date untouched.
    row->datePopup()->picker()->cancel();
    EXPECT_EQ(s.tasks.task(task.id)->dueDate, kNow + 2 * kDay);
}

// The task is due tomorrow when the list is first built and today once midnight has passed. No
// task changes in between, so the running timer has to bring about the regrouping.
TEST_F(FocusWindowViewTest, ARunningTimerRegroupsTheListWhenTheDayTurns) {
    s.add("Tomorrow", kNow + kDay);
    EXPECT_EQ(page->sectionTitles().join(QLatin1Char('|')).toStdString(), "Today|Upcoming");
    // A block started at 23:50 is still running at 00:05.
    s.clock.setNow(kNow + 8 * kHour + 50 * 60);
    s.pomodoro.start();
    // From 15:00, 8 h 50 min gives 23:50 and 9 h 5 min gives 00:05 the next day. The clock moves
    // first, then one second of the loop lets the timer tick and see the new day.
    s.clock.setNow(kNow + 9 * kHour + 5 * 60);
    s.loop.advance(1);
    ASSERT_EQ(s.pomodoro.currentState().get(), PomodoroState::work());
    EXPECT_EQ(page->sectionTitles().join(QLatin1Char('|')).toStdString(), "Today");
}

TEST_F(FocusWindowViewTest, APageClosedWhileATitleIsEditedKeepsWhatWasTyped) {
    const auto a = s.add("A");
    page->resize(1100, 860);
    page->show();
    page->activateWindow();
    // A widget reports hasFocus only inside the active window, so the window is made active before
    // the field is given the focus.
    QApplication::setActiveWindow(page.get());
    FocusTaskRow* row = page->row(a.id);
    row->titleField()->setFocus();
    ASSERT_TRUE(processEventsUntil([row] { return row->titleField()->hasFocus(); }, 1000));
    row->titleField()->setPlainText(QStringLiteral("A typed"));
    // Closing takes the focus from the field, which commits, while every
    // row still stands.
    page.reset();
    EXPECT_EQ(s.tasks.task(a.id)->title, "A typed");
}

// Two writes to one task meet here: the tick marks it completed, and the field losing its focus
// commits the draft. Neither may overwrite the other, and the list update they set off must not
// leave a second row for B.
TEST_F(FocusWindowViewTest, TickingARowWithAHalfTypedTitleKeepsTheTitleAndTheList) {
    const auto a = s.add("A", kNow);
    const auto b = s.add("B", kNow);
    page->resize(1100, 860);
    page->show();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    // The completed group must be collapsed, or the ticked row would move there instead of leaving
    // the list.
    ASSERT_FALSE(page->showsCompleted());
    FocusTaskRow* row = page->row(a.id);
    row->titleField()->setFocus();
    ASSERT_TRUE(processEventsUntil([row] { return row->titleField()->hasFocus(); }, 1000));
    row->titleField()->setPlainText(QStringLiteral("A typed"));
    // The tick takes the row out of the list while its field still holds
    // the focus and the draft (the box itself takes no focus; a pointer
    // click may hand it to an ancestor first, which would hide the fault).
    row->checkbox()->click();
    QApplication::processEvents();
    // processEvents does not reliably carry out deleteLater calls, so they are delivered
    // explicitly. After this a removed row is really destroyed, and the findChildren count at the
    // end can show that none lingers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto stored = s.tasks.task(a.id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isCompleted);
    EXPECT_EQ(stored->title, "A typed");
    EXPECT_EQ(page->row(a.id), nullptr);
    ASSERT_NE(page->row(b.id), nullptr);
    int bRows = 0;
    for (auto* item : page->listItems()) {
        if (auto* shown = qobject_cast<FocusTaskRow*>(item); shown != nullptr) {
            EXPECT_EQ(shown->task().id, b.id);
            ++bRows;
        }
    }
    EXPECT_EQ(bRows, 1);
    EXPECT_EQ(page->findChildren<FocusTaskRow*>().size(), 1);
}

TEST_F(FocusWindowViewTest, SpaceStartsTheTimerAfterAClickOnBlankPartsOfTheColumns) {
    s.add("A", kNow);
    page->resize(1100, 860);
    page->show();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(processEventsUntil([this] { return page->isActiveWindow(); }, 1000));
    for (QScrollArea* column : {page->list(), page->sideColumn()}) {
        SCOPED_TRACE(column == page->list() ? "list" : "side column");
        QWidget* viewport = column->viewport();
        // Centred and 4 pixels above the bottom edge, where a short list leaves empty space. The
        // check that follows proves it: childAt must find the column's content widget and nothing
        // lying on top of it.
        const QPoint blank(viewport->width() / 2, viewport->height() - 4);
        ASSERT_EQ(viewport->childAt(blank), column->widget()) << "not a blank spot";
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, blank);
        // The key goes where a real one would: to the widget the click left focused, or to the
        // page when there is none.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : page.get();
        QTest::keyClick(target, Qt::Key_Space);
        EXPECT_EQ(s.pomodoro.currentState().get(), PomodoroState::work());
        // Back to idle, so that the second column's space press has to start the timer anew rather
        // than find it already running.
        s.pomodoro.reset();
        ASSERT_TRUE(s.pomodoro.currentState().get().isIdle());
    }
}

// Separates what a second may cost from what a start may cost. The blur and the ring's track are
// drawn when the block starts, so their counts are noted after the start has settled and must not
// grow over five ticks.
TEST_F(FocusWindowViewTest, ARunningBlockRedrawsItsCountdownOnceASecondAndBlursItsGlowOnce) {
    page->resize(1100, 860);
    page->show();
    QApplication::processEvents();
    FocusHeroView* hero = page->heroCard()->hero();
    QTest::mouseClick(hero->primaryButton(), Qt::LeftButton);
    ASSERT_EQ(s.pomodoro.currentState().get(), PomodoroState::work());
    QApplication::processEvents();
    ASSERT_TRUE(hero->shadowColor().has_value());
    const int blurs = hero->shadow()->blurCount();
    const int tracks = hero->ring()->trackPaintCount();
    EXPECT_EQ(blurs, 1);

    EventCounter countdown(hero->timeLabel(), QEvent::Paint);
    EventCounter title(hero->titleLabel(), QEvent::Paint);
    const QString start = hero->timeLabel()->text();
    for (int second = 1; second <= 5; ++second) {
        s.loop.advance(1);
        QApplication::processEvents();
    }
    EXPECT_NE(hero->timeLabel()->text(), start);
    EXPECT_EQ(countdown.count, 5) << "one redraw of the countdown each second";
    // The title sits in the same hero but keeps its text, so it must receive no paint event at
    // all.
    EXPECT_EQ(title.count, 0) << "what did not change is not drawn again";
    EXPECT_EQ(hero->shadow()->blurCount(), blurs) << "the glow is blurred once, not every second";
    EXPECT_EQ(hero->ring()->trackPaintCount(), tracks);
}

// What `widget` shows now, as the repaints of its window left it on screen.
QImage onScreen(QWidget& widget) {
    QWidget& window = *widget.window();
    const QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .copy(area)
        .convertToFormat(QImage::Format_ARGB32);
}

// Starts a block with the hero's button and lets its first second pass.
FocusHeroView* startABlock(FocusWindowView& page, FocusServices& s) {
    page.resize(1100, 860);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    FocusHeroView* hero = page.heroCard()->hero();
    QTest::mouseClick(hero->primaryButton(), Qt::LeftButton);
    EXPECT_EQ(s.pomodoro.currentState().get(), PomodoroState::work());
    s.loop.advance(1);
    QApplication::processEvents();
    EXPECT_EQ(hero->timeLabel()->text().toStdString(), "24:59");
    return hero;
}

TEST_F(FocusWindowViewTest, ACountdownSecondRedrawsOnlyItsChangedDigitsAndLaysNothingOut) {
    FocusHeroView* hero = startABlock(*page, s);
    PlainTextBlock* time = hero->timeLabel();
    QRegion drawn;
    int paints = 0;
    PaintWatcher watcher(time, [&](const QRegion& region) {
        // Holds the latest region and not a sum, so each second is judged by its own repaint. The
        // paint count below makes sure that no second was drawn in several pieces.
        drawn = region;
        ++paints;
    });
    EventCounter relayouts(hero->ringFrame(), QEvent::LayoutRequest);
    const QRect placed = time->geometry();
    const int ringDraws = hero->ring()->drawCount();
    for (const char* shown : {"24:58", "24:57", "24:56", "24:55", "24:54"}) {
        SCOPED_TRACE(shown);
        s.loop.advance(1);
        QApplication::processEvents();
        ASSERT_EQ(time->text().toStdString(), shown);
        const QRect span = drawn.boundingRect();
        // From 24:59 to 24:54 just the last digit changes. The redrawn span has to reach the right
        // edge and begin in the right half, clear of the minutes on the left.
        EXPECT_EQ(span.right(), time->width() - 1);
        EXPECT_GT(span.left(), time->width() / 2) << "the minutes were drawn again";
    }
    EXPECT_EQ(paints, 5) << "one redraw each second";
    // The arc's end moves a pixel every few seconds; the ring draws it
    // then, around the time it holds.
    EXPECT_GE(hero->ring()->drawCount(), ringDraws + 1);
    EXPECT_LE(hero->ring()->drawCount(), ringDraws + 3);
    EXPECT_EQ(relayouts.count, 0) << "a time as wide as the last asks nothing of the layout";
    EXPECT_EQ(time->geometry(), placed);

    // What those partial repaints left on screen is what a full one draws,
    // around the ring too once it has drawn its latest arc.
    for (int second = 0; second < 10 && hero->ring()->progress() != hero->ring()->paintedProgress();
         ++second) {
        s.loop.advance(1);
        QApplication::processEvents();
    }
    ASSERT_EQ(hero->ring()->paintedProgress(), hero->ring()->progress());
    const QImage partial = onScreen(*hero->ringFrame());
    // Draws the whole page at once, without waiting for the event loop. Any stale pixel left by
    // the partial repaints would make the two grabs differ.
    page->repaint();
    EXPECT_EQ(onScreen(*hero->ringFrame()), partial);
}

TEST_F(FocusWindowViewTest, AMinuteTurningRedrawsTheMinutesToo) {
    FocusHeroView* hero = startABlock(*page, s);
    PlainTextBlock* time = hero->timeLabel();
    QRegion drawn;
    // Adds up the regions of all repaints since the watcher was installed, unlike the test before
    // it, which keeps the last one.
    PaintWatcher watcher(time, [&](const QRegion& region) { drawn += region; });
    s.loop.advance(59);
    QApplication::processEvents();
    ASSERT_EQ(time->text().toStdString(), "24:00");
    EXPECT_LT(drawn.boundingRect().left(), time->width() / 2);
    const QImage partial = onScreen(*time);
    page->repaint();
    EXPECT_EQ(onScreen(*time), partial);
}

// An estimate of 2 with no session finished leaves 2 pending. The activity card has its 35 records
// even though this test completes no session.
TEST_F(FocusWindowViewTest, ThePlanCountsWhatTodaysEstimatesStillLack) {
    const auto today = s.add("Today", kNow);
    s.tasks.setEstimatedSessions(today.id, 2);
    EXPECT_EQ(page->planCard()->plan().pendingEstimate, 2);
    EXPECT_TRUE(page->planCard()->plan().hasEstimates);
    EXPECT_EQ(page->activityCard()->records().size(), 35U);
}

class FocusOptionsViewTest : public ::testing::Test {
protected:
    // Starts from a layout with the zodiz and focus modules active and registers a recording
    // module for every known id, so the options tab can look up and switch modules without real
    // ones.
    FocusOptionsViewTest()
        : registry(std::make_shared<InMemoryModuleLayoutStore>(
                       layoutWithActive({TavrinModuleID::zodiz, TavrinModuleID::focus})),
                   [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<RecordingModule>(id, journal));
        }
    }

    FocusServices s;
    InMemorySettings settings;
    // Declared before the registry, so it is built first and destroyed last; the modules
    // registered there are created with it.
    Journal journal;
    ModuleRegistry registry;
};

TEST_F(FocusOptionsViewTest, PriorityFollowsTheRecordAndWritesOnlyItsField) {
    FocusOptionsView tab(settings, registry);
    saveViewImage(renderWidget(tab, QSize(640, tab.sizeHint().height())),
                  QStringLiteral("FocusOptionsView-default"));
    EXPECT_EQ(tab.priorityControl()->selectedIndex(), 0U);
    // A copy of the whole record from before the click. Changing its one field by hand and
    // comparing the records shows that the click wrote nothing else.
    auto before = settings.settings();
    tab.priorityControl()->segmentButton(1)->click();
    EXPECT_EQ(settings.settings().pomodoroPriorityMode, "music");
    before.pomodoroPriorityMode = "music";
    EXPECT_EQ(settings.settings(), before);

    auto odd = settings.settings();
    // A stored value that matches no segment must leave the control with no selection, rather than
    // fall back to the first one.
    odd.pomodoroPriorityMode = "both";
    settings.updateSettings(odd);
    EXPECT_EQ(tab.priorityControl()->selectedIndex(), std::nullopt);
}

TEST_F(FocusOptionsViewTest, TheVisibilityCardSwitchesThePomodoroPage) {
    FocusOptionsView tab(settings, registry);
    auto* card = tab.visibilityCard();
    EXPECT_TRUE(card->toggle()->isOn());
    EXPECT_TRUE(card->toggle()->isEnabled());
    EXPECT_EQ(card->header()->subtitle().toStdString(), "Shows the Focus page in the notch.");
    card->toggle()->click();
    // Turning the toggle off adds the page's id to the layout's hidden list, so the list names the
    // pages that are off, not those that are on.
    EXPECT_EQ(registry.layout().hiddenZodizPages, (std::vector<std::string>{"pomodoro"}));
    EXPECT_FALSE(card->toggle()->isOn());

    // With the notch module itself off, the page choice has no effect, so the toggle is disabled
    // and the subtitle says what to turn on first. The card follows the registry without being
    // rebuilt.
    registry.setActive(TavrinModuleID::zodiz, false);
    EXPECT_FALSE(card->toggle()->isEnabled());
    EXPECT_EQ(card->header()->subtitle().toStdString(), "Turn the notch module on to choose its pages.");
}

} // namespace

#include "FocusWindowViewTests.moc"
