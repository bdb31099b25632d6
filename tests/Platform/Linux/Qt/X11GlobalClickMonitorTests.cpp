/*
 * Checks that on Qt's offscreen platform the click monitor turns down two requests in a row and is
 * not left watching.
 */
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

#include "Platform/Testing/LogCapture.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(X11GlobalClickMonitor, WithoutAnXServerThereIsNoMonitorSaidOnce) {
    tavrin::testing::qtTestApp(); // offscreen
    platform::testing::LogCapture log;
    platform::X11GlobalClickMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"));
    EXPECT_FALSE(monitor.monitorMouseDownOutside([] {}));
    // The second refusal must add no log line: the count below stays 1, not 2.
    EXPECT_FALSE(monitor.monitorMouseDownOutside([] {}));
    EXPECT_FALSE(monitor.isWatching());
    EXPECT_EQ(log.count("Sin servidor X: no se vigilan los clics fuera de Tavrin"), 1U);
}

} // namespace
