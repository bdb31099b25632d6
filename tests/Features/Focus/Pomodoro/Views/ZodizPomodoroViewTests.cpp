/*
 * Runs the Pomodoro page against a real timer service, task list and settings whose time the tests
 * move by hand. Most tests build the page at one or more widths, drive the timer or click a
 * control, then compare texts, colours and visibility with what that state calls for. The timer
 * belongs to the fixture and outlives each page, so a loop over widths must reset it before the
 * next pass. Tests about typing also show the host and wait until it is active, since keyboard
 * focus depends on that.
 */
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroView.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/FocusServiceStage.h"
#include "Features/Focus/Pomodoro/Views/ZodizFittingRow.h"
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroPresetButton.h"
#include "Features/Focus/Views/ZodizFocusField.h"
#include "Features/Focus/Views/ZodizFocusTasksColumn.h"
#include "Features/Focus/Views/ZodizFocusTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Support/ViewRendering.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// Shared by the host, the page and the click near the page's bottom edge, so the three stay in
// step.
constexpr int kPageHeight = 160;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class ZodizPomodoroViewTest : public ::testing::Test, protected focusviewtest::ServiceStage {
protected:
    // Replaces the page of the previous call, so a reference from an earlier call dangles
    // afterwards. The first call deletes a null pointer, which does nothing. The page receives its
    // width at construction, and host and geometry are set to the same value.
    ZodizPomodoroView& page(double width) {
        delete page_;
        page_ = new ZodizPomodoroView(timer(), tasks, settings, width, now(), &host);
        host.resize(static_cast<int>(width), kPageHeight);
        page_->setGeometry(0, 0, static_cast<int>(width), kPageHeight);
        return *page_;
    }

    // The width goes into the image name, as in "idle-488", so that passes of one loop do not
    // overwrite each other's picture.
    QImage render(const QString& state) {
        QImage image = renderWidget(host, host.size());
        saveViewImage(image, QStringLiteral("ZodizPomodoroView"),
                      state + QLatin1Char('-') + QString::number(host.width()));
        return image;
    }

    // With one-minute blocks and a goal of one, 61 seconds carry the timer just past the end of
    // its first block. The reset then makes it idle, the only state in which the reached goal is
    // celebrated. The settings keep these short values afterwards.
    void goalReached() {
        settings.edit([](TavrinSettings& s) {
            s.pomodoroWorkMinutes = 1;
            s.pomodoroDailyGoal = 1;
        });
        timer().start();
        runFor(61);
        timer().reset();
    }

    const TavrinTheme theme = TavrinTheme::dark();
    ZodizPomodoroView* page_ = nullptr;
};

// 488 gives the layout without a tasks column; the other widths have one, with 520 the narrowest
// of them.
const double kWidths[] = {488, 520, 554, 600};

TEST_F(ZodizPomodoroViewTest, CardWidthsFollowTheAvailableWidth) {
    // A column of 0 stands for no tasks card. The rest of each width is gaps: 124 + 356 leaves 8
    // of 488, and 150 + 222 + 132 leaves 16 of 520.
    const struct {
        double width;
        int ring;
        int session;
        int column;
    } cases[] = {{488, 124, 356, 0}, {520, 150, 222, 132}, {554, 150, 247, 141}, {600, 150, 284, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto& view = page(c.width);
        render(QStringLiteral("idle"));
        EXPECT_EQ(view.ringCard()->width(), c.ring);
        EXPECT_EQ(view.sessionCard()->width(), c.session);
        if (c.column == 0) {
            // Without room for the column the card is not created at all, so callers must expect
            // null and not a hidden widget.
            EXPECT_EQ(view.tasksCard(), nullptr);
        } else {
            ASSERT_NE(view.tasksCard(), nullptr);
            EXPECT_EQ(view.tasksCard()->width(), c.column);
        }
        // The ring card's inner size sets the ring: at most 96 beside a narrow card.
        EXPECT_LE(view.ringDiameter(), c.ring == 124 ? 96 : 118);
        // The diameter may be fractional; the widget gets it cut to whole pixels.
        EXPECT_EQ(view.ring()->width(), static_cast<int>(view.ringDiameter()));
        // The time shrinks rather than lose a digit inside a small ring.
        EXPECT_EQ(view.timeText()->lines(view.timeText()->width()).value(0), view.timeText()->text());
    }
}

TEST_F(ZodizPomodoroViewTest, IdleShowsTheFullBlockThePresetsAndStart) {
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        auto& view = page(width);
        render(QStringLiteral("idle"));
        EXPECT_EQ(view.timeText()->text(), QStringLiteral("25:00"));
        EXPECT_EQ(view.stateCaption()->text(), text(loc("pomodoro.sublabel.ready")));
        EXPECT_EQ(view.stateCaption()->color(), theme.textTertiary());
        EXPECT_EQ(view.ring()->phase(), TavrinRingPhase::idle);
        EXPECT_DOUBLE_EQ(view.ring()->progress(), 0);
        // The block number counts from 1, so with nothing finished it reads as block 1 of 4.
        EXPECT_EQ(view.blockText()->text(), text(loc("pomodoro.block", 1, 4)));
        EXPECT_FALSE(view.presetsRow()->isHidden());
        EXPECT_EQ(view.mainButton()->systemImage(), QStringLiteral("play.fill"));
        EXPECT_EQ(view.mainButton()->accessibleName(), text(loc("pomodoro.btn.start")));
        // The default 25/5 is the active preset.
        EXPECT_TRUE(view.presetButtons().at(0)->isActive());
        EXPECT_FALSE(view.presetButtons().at(1)->isActive());
        EXPECT_EQ(view.presetButtons().at(0)->labelColor(), toQColor(theme.textPrimary()));
        EXPECT_EQ(view.presetButtons().at(0)->toolTip(), text(loc("pomodoro.presetHelpActive")));
    }
}

TEST_F(ZodizPomodoroViewTest, WorkCountsDownAndShowsWhatComesNext) {
    // Two tasks let the narrow card name one and count exactly one more.
    addTask("Write the report", 0.0);
    addTask("Call the bank");
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        auto& view = page(width);
        // The page exists before the timer starts, so it has to follow the change of state and
        // each tick rather than read them once at construction.
        timer().start();
        runFor(60);
        render(QStringLiteral("work"));
        EXPECT_EQ(view.timeText()->text(), QStringLiteral("24:00"));
        EXPECT_EQ(view.stateCaption()->text(), text(loc("pomodoro.sublabel.work")));
        // A screen reader hears the time the ring shows, not the one at the start.
        EXPECT_EQ(view.ringCard()->accessibleName().toStdString(),
                  (QStringLiteral("24:00 ") + view.stateCaption()->text() + QLatin1Char(' ') +
                   view.blockText()->text())
                      .toStdString());
        EXPECT_EQ(view.stateCaption()->color(), theme.accentText());
        EXPECT_EQ(view.ring()->phase(), TavrinRingPhase::work);
        // 60 of the 1500 seconds in a 25-minute block have passed, a progress of 0.04.
        EXPECT_NEAR(view.ring()->progress(), 60.0 / 1500, 1e-9);
        EXPECT_EQ(view.mainButton()->systemImage(), QStringLiteral("pause.fill"));
        EXPECT_EQ(view.mainButton()->accessibleName(), text(loc("pomodoro.btn.pause")));
        EXPECT_TRUE(view.presetsRow()->isHidden());
        if (width < 520) {
            // No column beside it: the next task shows in the card, with the rest counted.
            EXPECT_FALSE(view.nextTaskRow()->isHidden());
            EXPECT_EQ(view.nextTaskTitle()->text(), QStringLiteral("Write the report"));
            EXPECT_EQ(view.nextTaskMore()->title(), text(loc("focus.zodiz.more", 1)));
        } else {
            EXPECT_FALSE(view.todayRow()->isHidden());
            // No block is finished yet, hence 0 of the daily goal of 8.
            EXPECT_EQ(view.todayText()->text(), text(loc("focus.zodiz.today", 0, 8)));
        }
        // The dot of the block under way is the accent, dimmed.
        const auto dots = view.cycleDotColors();
        ASSERT_EQ(dots.size(), 4U);
        EXPECT_TRUE(colorsClose(dots[0], [&] {
            QColor c = toQColor(theme.accent());
            // The theme's own alpha is multiplied by 0.55, not replaced. QColor stores its
            // channels as rounded integers, which is why the comparison allows a small difference.
            c.setAlphaF(c.alphaF() * 0.55F);
            return c;
        }()));
        EXPECT_EQ(dots[1], toQColor(theme.track()));
        // The next width uses the same timer, and its page must again count from 25:00.
        timer().reset();
    }
}

TEST_F(ZodizPomodoroViewTest, PausedHoldsTheRingAndOffersResume) {
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        auto& view = page(width);
        timer().start();
        // 30 of 1500 seconds is a progress of 0.02: small, but enough to tell a held ring from one
        // that pausing has emptied.
        runFor(30);
        timer().pause();
        render(QStringLiteral("paused"));
        EXPECT_EQ(view.stateCaption()->text(), text(loc("pomodoro.sublabel.paused")));
        EXPECT_EQ(view.stateCaption()->color(), theme.textTertiary());
        EXPECT_EQ(view.ring()->phase(), TavrinRingPhase::paused);
        EXPECT_GT(view.ring()->progress(), 0);
        EXPECT_EQ(view.statusEyebrow()->text(), text(loc("pomodoro.state.paused")));
        EXPECT_EQ(view.mainButton()->accessibleName(), text(loc("pomodoro.btn.resume")));
        // A pause brings the presets back, though they are hidden while the block runs.
        EXPECT_FALSE(view.presetsRow()->isHidden());
        // The paused block's dot is the track, not a dimmed accent.
        EXPECT_EQ(view.cycleDotColors().at(0), toQColor(theme.track()));
        timer().reset();
    }
}

TEST_F(ZodizPomodoroViewTest, TheDaysGoalFillsTheRingInSuccess) {
    // Done once for all widths: the count of finished blocks lives in the timer, so each new page
    // must find the goal already met.
    goalReached();
    for (const double width : kWidths) {
        SCOPED_TRACE(width);
        auto& view = page(width);
        render(QStringLiteral("goal"));
        EXPECT_EQ(view.ring()->phase(), TavrinRingPhase::done);
        EXPECT_DOUBLE_EQ(view.ring()->progress(), 1);
        EXPECT_EQ(view.stateCaption()->text(), text(loc("pomodoro.goalMet")));
        EXPECT_EQ(view.stateCaption()->color(), theme.successText());
        // The eyebrow keeps its idle wording here and only its colour changes to success.
        EXPECT_EQ(view.statusEyebrow()->text(), text(loc("pomodoro.state.idle")));
        EXPECT_EQ(view.statusEyebrow()->color(), theme.successText());
    }
}

TEST_F(ZodizPomodoroViewTest, ThePresetsChangeTheTimerAndComeBackToTheSettings) {
    auto& view = page(488);
    // The second preset sets 50 minutes on the timer's configuration alone.
    view.presetButtons().at(1)->click();
    EXPECT_EQ(timer().configuration().get().workMinutes(), 50);
    EXPECT_EQ(view.timeText()->text(), QStringLiteral("50:00"));
    EXPECT_TRUE(view.presetButtons().at(1)->isActive());
    EXPECT_FALSE(view.presetButtons().at(0)->isActive());
    // Clicked again, it gives way to the settings' lengths; the record never heard of it.
    view.presetButtons().at(1)->click();
    EXPECT_EQ(timer().configuration().get().workMinutes(), 25);
    EXPECT_EQ(settings.settings().pomodoroWorkMinutes, 25);
    EXPECT_EQ(view.timeText()->text(), QStringLiteral("25:00"));

    // Reset after a preset goes back to the settings too.
    view.presetButtons().at(2)->click();
    timer().start();
    // Goes through the page and not the timer, because the page's reset is what also drops the
    // chosen preset.
    view.resetTimer();
    EXPECT_TRUE(timer().currentState().get().isIdle());
    EXPECT_EQ(timer().configuration().get().workMinutes(), 25);
    EXPECT_TRUE(view.presetButtons().at(0)->isActive());
}

TEST_F(ZodizPomodoroViewTest, TypingGoesOnWhileTheTimerTicks) {
    auto& view = page(520);
    // Qt delivers keyboard focus only within an active window, so the steps below depend on both
    // waits.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    timer().start();
    // Kept to compare later: if a tick rebuilt the field, the page would return a different line
    // edit and the typing would be lost.
    QLineEdit* input = view.intentionField()->input();
    QTest::mouseClick(view.intentionField(), Qt::LeftButton, {}, QPoint(40, 15));
    ASSERT_TRUE(input->hasFocus());
    EXPECT_TRUE(view.isInputFocused());
    QTest::keyClicks(input, QStringLiteral("Draft"));
    // Three seconds of ticks fall between the two halves of the text, while the field is being
    // edited.
    runFor(3);
    QTest::keyClicks(input, QStringLiteral(" it"));
    EXPECT_EQ(timer().focusIntention().get(), "Draft it");
    EXPECT_EQ(view.intentionField()->input(), input);
    EXPECT_TRUE(input->hasFocus());
    // "Draft" and " it" make 5 + 3 = 8 characters, so the cursor stands at the very end.
    EXPECT_EQ(input->cursorPosition(), 8);
    // Escape ends the editing and keeps the text.
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(view.isInputFocused());
    EXPECT_EQ(timer().focusIntention().get(), "Draft it");
    // A click on the page that no control takes ends it too.
    QTest::mouseClick(view.intentionField(), Qt::LeftButton, {}, QPoint(40, 15));
    ASSERT_TRUE(input->hasFocus());
    // At a width of 520 this is the point (516, 158), close to the bottom right corner.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(static_cast<int>(view.width()) - 4, kPageHeight - 2));
    EXPECT_FALSE(input->hasFocus());
}

// The intention is written half a second after the last key; a quit
// sooner than that still keeps what was typed.
TEST_F(ZodizPomodoroViewTest, AQuitRightAfterTypingKeepsTheIntention) {
    auto& view = page(520);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* input = view.intentionField()->input();
    QTest::mouseClick(view.intentionField(), Qt::LeftButton, {}, QPoint(40, 15));
    ASSERT_TRUE(input->hasFocus());
    QTest::keyClicks(input, QStringLiteral("Write the intro"));
    // 0.2 seconds is short of the half-second delay, so the pending write has not run and the text
    // can only be stored by the termination call.
    boot.advance(0.2);
    timer().applicationWillTerminate();
    // Reads the stored value directly, since the timer's own copy would hold the text even if
    // nothing had been written.
    const auto stored = environment.defaults()
                            .suite("com.tavrin.zodiz.tests")
                            ->stringForKey(PomodoroTimerService::kFocusIntentionKey);
    EXPECT_EQ(stored.value_or("(none)"), "Write the intro");
}

TEST_F(ZodizPomodoroViewTest, LinkingATaskWhileTypingLetsTheKeyboardGo) {
    // Three tasks fill the column's rows, so the fourth one added below has to go behind the
    // "more" button.
    const std::string id = addTask("Plan the week");
    addTask("Call the bank");
    addTask("File the notes");
    auto& view = page(600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* input = view.intentionField()->input();
    QTest::mouseClick(view.intentionField(), Qt::LeftButton, {}, QPoint(40, 15));
    ASSERT_TRUE(input->hasFocus());
    QTest::keyClicks(input, QStringLiteral("Draft"));
    // The title takes no focus: the field row goes while it holds the keyboard.
    view.tasksColumn()->titleButton(id)->click();
    // The field's parent is the row that gets hidden; the field's own hidden flag would not tell.
    EXPECT_TRUE(view.intentionField()->parentWidget()->isHidden());
    EXPECT_FALSE(view.isInputFocused());
    // No other control of the page inherits it (Space would start the timer):
    // the focus leaves, so the notch hands the keyboard back.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // The add field stays while the column fills, and keeps its focus.
    timer().clearActiveTask(id);
    ZodizFocusField* add = view.tasksColumn()->addField();
    QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(40, 13));
    ASSERT_TRUE(add->input()->hasFocus());
    QTest::keyClicks(add->input(), QStringLiteral("Fourth"));
    QTest::keyClick(add->input(), Qt::Key_Return);
    // Four tasks are open now, but the rows stay at three and the button stands for the remaining
    // one.
    EXPECT_EQ(view.tasksColumn()->rowIDs().size(), 3U);
    EXPECT_FALSE(view.tasksColumn()->moreButton()->isHidden());
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->input()->hasFocus());
    // A page built again (another width, another page) takes the focus with it.
    delete page_;
    // Cleared because page() deletes whatever this points to, and the page is already gone.
    page_ = nullptr;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(ZodizPomodoroViewTest, OutsideTextShowsAsWritten) {
    // Qt labels and tool tips can take such text for rich text and render it, so the tags must
    // appear as plain characters.
    const std::string markup = "<img src=x><b>Plan</b>";
    const std::string id = addTask(markup);
    auto& view = page(488);
    timer().setFocusIntention("<i>focus</i>");
    EXPECT_EQ(view.intentionField()->text(), QStringLiteral("<i>focus</i>"));
    // Linking a task swaps the intention row for the linked task's row.
    timer().focus(id, markup);
    EXPECT_TRUE(view.intentionField()->parentWidget()->isHidden());
    EXPECT_FALSE(view.linkedTaskRow()->isHidden());
    EXPECT_EQ(view.linkedTaskTitle()->text(), text(markup));
    // The tool tip is compared as the user would see it, because its raw string may differ from
    // the title.
    EXPECT_EQ(toolTipAsShown(view.linkedTaskTitle()->toolTip()), text(markup));
    // Its check completes the task and unlinks it; the field comes back empty.
    view.linkedTaskCheck()->click();
    EXPECT_TRUE(tasks.task(id)->isCompleted);
    EXPECT_EQ(timer().activeTaskID().get(), std::nullopt);
    EXPECT_TRUE(view.linkedTaskRow()->isHidden());
    // The intention set before the link does not return once the task is done.
    EXPECT_EQ(view.intentionField()->text(), QString());
}

} // namespace
