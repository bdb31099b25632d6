/*
 * Checks a settings section in both directions: edits to an in-memory store must show in its rows,
 * and clicks in the rows must write back to that store. The section is built on first use, so a
 * test can prepare the store beforehand, and later edits test how a live section follows it.
 * Steppers and toggles are addressed by their row index.
 */
#include "Features/Focus/Pomodoro/Views/PomodoroSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/FocusViewStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

class PomodoroSettingsSectionTest : public ::testing::Test, protected focusviewtest::ViewStage {
protected:
    PomodoroSettingsSectionTest() { ViewEnvironment::setIsWindow(&host, true); }

    // The host owns the section as its Qt parent, so nothing here deletes it. A test that wants
    // its settings in place at construction must edit them before the first call.
    PomodoroSettingsSection& section() {
        if (section_ == nullptr) {
            section_ = new PomodoroSettingsSection(settings, &host);
        }
        return *section_;
    }

    // Host and section both take the height the section asks for, so the image fits it exactly.
    // This also builds the section if no one has yet.
    QImage render(const QString& state) {
        const int height = section().sizeHint().height();
        host.resize(520, height);
        section().setGeometry(0, 0, 520, height);
        QImage image = renderWidget(host, {520, height});
        saveViewImage(image, QStringLiteral("PomodoroSettingsSection"), state);
        return image;
    }

    InMemorySettings settings;
    PomodoroSettingsSection* section_ = nullptr;
};

// The row must already carry a QGraphicsOpacityEffect, because the cast is unchecked.
double opacityOf(QWidget* row) {
    return static_cast<QGraphicsOpacityEffect*>(row->graphicsEffect())->opacity();
}

TEST_F(PomodoroSettingsSectionTest, AutoStartWorkOffRestsTheStopRowAndShowsTheFootnote) {
    settings.edit([](TavrinSettings& s) {
        s.pomodoroAutoStartWork = false;
        s.pomodoroStopAfterCycle = true;
    });
    render(QStringLiteral("autoStartOff"));
    auto& s = section();
    EXPECT_EQ(s.stepperValue(0)->text(), QStringLiteral("25 min"));
    EXPECT_EQ(s.stepperValue(3)->text(), QStringLiteral("4"));
    EXPECT_EQ(s.stepperTitle(2)->text(), QString::fromStdString(loc("settings.pomodoro.longBreak")));
    // The row is disabled and dimmed, yet its toggle still shows on: the stored choice is kept
    // while it has no effect.
    EXPECT_FALSE(s.toggleRow(2)->isEnabled());
    EXPECT_DOUBLE_EQ(opacityOf(s.toggleRow(2)), 0.45);
    EXPECT_TRUE(s.toggle(2)->isOn());
    // isHidden() reads the widget's own flag, whereas isVisible() would also depend on every
    // ancestor being shown.
    EXPECT_FALSE(s.footnote()->isHidden());
    EXPECT_EQ(s.footnote()->text(),
              QString::fromStdString(loc("settings.pomodoro.stopAfterCycle.needsAutoStart")));
    EXPECT_EQ(s.footnote()->color(), TavrinTheme::dark().textSecondary());
}

TEST_F(PomodoroSettingsSectionTest, AutoStartWorkOnRestoresTheRowAndDropsTheFootnote) {
    settings.edit([](TavrinSettings& s) { s.pomodoroAutoStartWork = true; });
    const QImage on = render(QStringLiteral("autoStartOn"));
    auto& s = section();
    EXPECT_TRUE(s.toggleRow(2)->isEnabled());
    EXPECT_DOUBLE_EQ(opacityOf(s.toggleRow(2)), 1.0);
    EXPECT_TRUE(s.footnote()->isHidden());
    // Switching it off in the section writes that one field and brings the footnote back.
    s.toggle(1)->flipWithoutAnimation();
    EXPECT_FALSE(settings.settings().pomodoroAutoStartWork);
    // This test never sets the field, so the store's starting value must come through the write
    // untouched.
    EXPECT_TRUE(settings.settings().pomodoroStopAfterCycle);
    EXPECT_FALSE(s.footnote()->isHidden());
    EXPECT_FALSE(s.toggleRow(2)->isEnabled());
}

TEST_F(PomodoroSettingsSectionTest, StepsWriteOverTheCurrentRecord) {
    // 23 is no multiple of five, which shows that a step adds to the value and does not snap it:
    // 23 + 5 = 28, then two steps down give 18.
    settings.edit([](TavrinSettings& s) { s.pomodoroWorkMinutes = 23; });
    auto& s = section();
    // A change made elsewhere after the section was drawn is kept.
    settings.edit([](TavrinSettings& s) { s.pomodoroDailyGoal = 10; });
    // The arguments are the row and the direction, 1 for up and -1 for down.
    s.stepperButton(0, 1)->click();
    EXPECT_EQ(settings.settings().pomodoroWorkMinutes, 28);
    EXPECT_EQ(settings.settings().pomodoroDailyGoal, 10);
    EXPECT_EQ(s.stepperValue(0)->text(), QStringLiteral("28 min"));
    s.stepperButton(0, -1)->click();
    s.stepperButton(0, -1)->click();
    EXPECT_EQ(settings.settings().pomodoroWorkMinutes, 18);

    // A value stored beyond the range shows as stored and comes back in on the first step.
    settings.edit([](TavrinSettings& s) { s.pomodoroSessionsPerCycle = 12; });
    EXPECT_EQ(s.stepperValue(3)->text(), QStringLiteral("12"));
    EXPECT_FALSE(s.stepperButton(3, 1)->isEnabled());
    // One step down from 12 lands on 8, the top of the range, because the result is clamped.
    s.stepperButton(3, -1)->click();
    EXPECT_EQ(settings.settings().pomodoroSessionsPerCycle, 8);
}

} // namespace
