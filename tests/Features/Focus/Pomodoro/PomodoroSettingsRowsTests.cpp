/*
 * Checks how the settings rows step, label their values and derive the stop switch, using the
 * steppers of the real table, found by title key.
 */
#include "Features/Focus/Pomodoro/PomodoroSettingsRows.h"

#include <gtest/gtest.h>

namespace {

namespace R = PomodoroSettingsRows;

// Answers a reference into kSteppers. An unknown key throws, so a renamed row fails its test
// instead of being checked against another row.
const R::Stepper& row(std::string_view key) {
    for (const auto& stepper : R::kSteppers) {
        if (stepper.titleKey == key) {
            return stepper;
        }
    }
    throw std::logic_error("no such row");
}

TEST(PomodoroSettingsRows, SteppingKeepsTheOffsetAndComesBackInRange) {
    const auto& work = row("settings.modules.pomodoro.work");
    // The work row moves by 5 between 5 and 120. 23 goes to 28, not to a multiple of 5; 117 stops
    // at 120; a stored 200 can only go down, straight to 120. Where can is false, next is not
    // compared.
    const struct {
        std::int64_t stored;
        int direction;
        bool can;
        std::int64_t next;
    } cases[] = {
        {25, 1, true, 30},    {23, 1, true, 28},    {23, -1, true, 18},
        {5, -1, false, 5},    {120, 1, false, 120}, {200, -1, true, 120},
        {200, 1, false, 120}, {2, 1, true, 7},      {117, 1, true, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " by " << c.direction);
        EXPECT_EQ(R::canStep(work, c.stored, c.direction), c.can);
        if (c.can) {
            EXPECT_EQ(R::stepped(work, c.stored, c.direction), c.next);
        }
    }
}

TEST(PomodoroSettingsRows, LabelsAndTheStopSwitch) {
    EXPECT_EQ(R::valueLabel(row("settings.modules.pomodoro.break"), 5), "5 min");
    EXPECT_EQ(R::valueLabel(row("settings.pomodoro.dailyGoal"), 8), "8");
    TavrinSettings settings;
    // The footnote shows exactly while the switch is off.
    settings.pomodoroAutoStartWork = false;
    EXPECT_FALSE(R::isStopAfterCycleEnabled(settings));
    EXPECT_TRUE(R::showsFootnote(settings));
    settings.pomodoroAutoStartWork = true;
    EXPECT_TRUE(R::isStopAfterCycleEnabled(settings));
    EXPECT_FALSE(R::showsFootnote(settings));
}

} // namespace
