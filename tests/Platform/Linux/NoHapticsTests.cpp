/*
 * Performs the same haptic pattern three times on one object and counts the captured log lines,
 * since repeated calls must leave a single notice.
 */
#include "Platform/Linux/NoHaptics.h"

#include "Platform/Testing/LogCapture.h"

#include <gtest/gtest.h>

TEST(NoHaptics, SaysOnceThatThereIsNoFeedback) {
    platform::testing::LogCapture logs;
    platform::NoHaptics haptics(platform::Logger("com.tavrin.zodiz", "App"));
    for (int i = 0; i < 3; ++i) {
        haptics.perform(platform::HapticPattern::levelChange, platform::HapticPerformanceTime::now);
    }
    EXPECT_EQ(logs.count("Respuesta háptica no disponible en este sistema; se omite", "App"), 1U);
}
