/*
 * Runs a ZodizFocusTasksColumn against the task service, timer and clock that the fixture inherits
 * from focusviewtest::ServiceStage. Tests seed tasks, then read back what the column shows, or
 * click and type in it and check the services for the result. The column is built on the first
 * call of column() or render(), so tasks added earlier are there at construction and later ones
 * have to reach a column that already exists. Expected strings come from loc(), so the checks hold
 * in whatever language is loaded.
 */
#include "Features/Focus/Views/ZodizFocusTasksColumn.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/FocusServiceStage.h"
#include "Features/Focus/Views/ZodizFocusField.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class ZodizFocusTasksColumnTest : public ::testing::Test, protected focusviewtest::ServiceStage {
protected:
    // Built once per test and then reused, so references and row pointers taken from it stay
    // comparable. The host is handed over as the last argument and the fixture never deletes the
    // column itself. Both get the same 141 by 136 size, so the column fills the image rendered
    // from the host.
    ZodizFocusTasksColumn& column() {
        if (column_ == nullptr) {
            column_ = new ZodizFocusTasksColumn(tasks, timer(), now(), &host);
            host.resize(141, 136);
            column_->setGeometry(0, 0, 141, 136);
        }
        return *column_;
    }

    QImage render(const QString& state) {
        // Called only for its side effect: without it a test that renders first would capture a
        // host with no column in it.
        column();
        QImage image = renderWidget(host, host.size());
        saveViewImage(image, QStringLiteral("ZodizFocusTasksColumn"), state);
        return image;
    }

    ZodizFocusTasksColumn* column_ = nullptr;
};

TEST_F(ZodizFocusTasksColumnTest, NoOpenTasksShowsTheEmptyText) {
    const std::string done = addTask("Done already");
    // The list is not empty here, it holds one completed task, so the empty text must depend on
    // open tasks and not on the size of the list.
    tasks.setCompleted(done, true, clock.now());
    render(QStringLiteral("0tasks"));
    auto& c = column();
    EXPECT_TRUE(c.rowIDs().empty());
    // isHidden() tells whether the widget itself was hidden, so it works even when no parent
    // window is on screen, where isVisible() would be false for everything.
    EXPECT_FALSE(c.noTasksText()->isHidden());
    EXPECT_EQ(c.noTasksText()->text(), text(loc("focus.zodiz.noTasks")));
    EXPECT_EQ(c.noTasksText()->color(), TavrinTheme::dark().textTertiary());
    EXPECT_TRUE(c.moreButton()->isHidden());
    EXPECT_EQ(c.header()->text(), text(loc("focus.zodiz.next")));
    EXPECT_EQ(c.addField()->height(), 26);
}

TEST_F(ZodizFocusTasksColumnTest, ThreeTasksFitWithoutTheMoreButton) {
    const auto a = addTask("One");
    const auto b = addTask("Two");
    const auto d = addTask("Three");
    render(QStringLiteral("3tasks"));
    auto& c = column();
    // Undated tasks come newest first: added as One, Two, Three, they show as Three, Two, One.
    EXPECT_EQ(c.rowIDs(), (std::vector<std::string>{d, b, a}));
    EXPECT_TRUE(c.moreButton()->isHidden());
    EXPECT_TRUE(c.noTasksText()->isHidden());
    EXPECT_EQ(c.row(a)->height(), 20);
}

TEST_F(ZodizFocusTasksColumnTest, FourTasksShowTodayFirstAndCountTheRest) {
    const auto yesterday = addTask("Yesterday", -1.0);
    const auto today = addTask("Today", 0.0);
    const auto undated = addTask("Undated");
    addTask("Tomorrow", 1.0);
    render(QStringLiteral("4tasks"));
    auto& c = column();
    // Due today beats overdue, overdue beats undated, and tomorrow's task falls off the end. Four
    // open tasks less three rows leaves the 1 that the button counts.
    EXPECT_EQ(c.rowIDs(), (std::vector<std::string>{today, yesterday, undated}));
    ASSERT_FALSE(c.moreButton()->isHidden());
    EXPECT_EQ(c.moreButton()->text(), text(loc("focus.zodiz.more", 1)));
    EXPECT_EQ(toolTipAsShown(c.moreButton()->toolTip()), text(loc("focus.zodiz.openWindow")));
}

TEST_F(ZodizFocusTasksColumnTest, RowsStayPerTaskAndTitlesStayPlain) {
    const std::string markup = "<img src=x>Plan";
    const auto first = addTask(markup);
    auto& c = column();
    // Kept as a bare address: the later comparison fails if adding a second task rebuilds the
    // first one's row.
    QWidget* row = c.row(first);
    addTask("Another");
    EXPECT_EQ(c.row(first), row) << "an unchanged task keeps its row";
    // The tags must come back literally, both on screen and in the accessible name, and not be
    // read as rich text.
    EXPECT_EQ(c.titleText(first)->text(), text(markup));
    EXPECT_EQ(c.titleButton(first)->accessibleName(), text(markup));
    EXPECT_EQ(toolTipAsShown(c.titleButton(first)->toolTip()), text(loc("focus.row.focus")));
}

TEST_F(ZodizFocusTasksColumnTest, TheTitleLinksTheTaskAndTheRingCompletesIt) {
    const auto a = addTask("Alpha");
    const auto b = addTask("Beta");
    auto& c = column();
    EXPECT_TRUE(c.targetSymbol(a)->isHidden());
    c.titleButton(a)->click();
    EXPECT_EQ(timer().activeTaskID().get(), a);
    EXPECT_EQ(timer().focusIntention().get(), "Alpha");
    // Linking a task only sets the timer's task and intention; it does not start a block.
    EXPECT_TRUE(timer().currentState().get().isIdle());
    EXPECT_EQ(c.titleText(a)->textStyle(), TavrinTextStyle::calloutStrong);
    EXPECT_EQ(c.titleText(a)->color(), TavrinTheme::dark().accentText());
    EXPECT_EQ(toolTipAsShown(c.titleButton(a)->toolTip()), text(loc("focus.row.active")));
    EXPECT_FALSE(c.targetSymbol(a)->isHidden());

    // Completing another task leaves the link alone; completing the linked one unlinks it.
    c.ringButton(b)->click();
    EXPECT_TRUE(tasks.task(b)->isCompleted);
    EXPECT_EQ(timer().activeTaskID().get(), a);
    c.ringButton(a)->click();
    EXPECT_TRUE(tasks.task(a)->isCompleted);
    EXPECT_EQ(timer().activeTaskID().get(), std::nullopt);
    EXPECT_TRUE(c.rowIDs().empty());
}

TEST_F(ZodizFocusTasksColumnTest, ALateExitKeepsTheNextRowHovered) {
    const auto a = addTask("Alpha");
    const auto b = addTask("Beta");
    auto& c = column();
    // The pointer enters the next row before the exit of the previous one is reported. A late exit
    // may clear the hover only if its own row still holds it, otherwise Beta would lose its symbol
    // here.
    c.rowEntered(a);
    c.rowEntered(b);
    c.rowLeft(a);
    EXPECT_EQ(c.hoveredTask(), b);
    EXPECT_FALSE(c.targetSymbol(b)->isHidden());
    EXPECT_TRUE(c.targetSymbol(a)->isHidden());
    c.rowLeft(b);
    EXPECT_EQ(c.hoveredTask(), std::nullopt);
}

TEST_F(ZodizFocusTasksColumnTest, ReturnAddsATrimmedTaskDueToday) {
    auto& c = column();
    c.addField()->input()->setText(QStringLiteral("   "));
    c.add();
    EXPECT_TRUE(tasks.tasks().get().empty());
    // A title of spaces alone adds nothing and leaves the field as typed; only a successful add
    // clears it.
    EXPECT_EQ(c.addField()->text(), QStringLiteral("   "));

    c.addField()->input()->setText(QStringLiteral("  Write it up  "));
    c.add();
    ASSERT_EQ(tasks.tasks().get().size(), 1U);
    const TaskItem& added = tasks.tasks().get().front();
    EXPECT_EQ(added.title, "Write it up");
    EXPECT_EQ(added.priority, TaskPriority::none);
    ASSERT_TRUE(added.dueDate.has_value());
    // Due within the day up to now, exclusive at the far end, so any moment from just under a day
    // ago to this instant passes.
    EXPECT_LE(*added.dueDate, clock.now());
    EXPECT_GT(*added.dueDate, clock.now() - kDay);
    EXPECT_EQ(c.addField()->text(), QString());
    EXPECT_EQ(c.rowIDs().front(), added.id);
}

} // namespace
