#include "Features/Focus/Services/PomodoroTimerService.h"

#include <gtest/gtest.h>

TEST(ClosedNotchFocus, idleTimerShowsNothing) {
    EXPECT_TRUE(PomodoroState::idle().isIdle());
}
