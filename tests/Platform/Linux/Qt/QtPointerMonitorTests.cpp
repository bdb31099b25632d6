/*
 * Moves the cursor through Qt and checks what the monitor reports on a platform other than xcb.
 * Polling starts with the first subscription or zone watch and stops when that is cancelled, which
 * the active source shows. Reports come from the event loop, so each test has to process events
 * before it looks at them. Positions are reported with y counted from the bottom of the primary
 * screen, whereas QCursor counts from the top.
 */
#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Support/QtTestApp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// Off X11 the pointer is polled, and only while someone watches.
TEST(QtPointerMonitorPolling, FollowsThePointerWhileWatched) {
    tavrin::testing::qtTestApp();
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    platform::QtPointerMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"), 0.01);
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::none);

    std::vector<platform::Point> moves;
    auto sub = monitor.monitorMoves([&](platform::Point p) { moves.push_back(p); });
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::polling);

    QCursor::setPos(QPoint(30, 40));
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    // On a screen 600 high, Qt's y of 40 is reported as 560.
    const platform::Point expected{30, static_cast<double>(height - 40)};
    ASSERT_TRUE(
        tavrin::testing::processEventsUntil([&] { return !moves.empty() && moves.back() == expected; }));
    const auto count = moves.size();
    // The condition is never true, so the loop runs for the whole time and leaves room for a
    // repeated report.
    tavrin::testing::processEventsUntil([] { return false; }, 60);
    EXPECT_EQ(moves.size(), count) << "a pointer that stays put is not reported again";

    sub.cancel();
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::none);
}

// Without XInput 2 a zone watch tests the polled pointer on the main thread.
TEST(QtPointerMonitorPolling, AZoneWatchTellsTheCrossingsOfThePolledPointer) {
    tavrin::testing::qtTestApp();
    platform::QtPointerMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"), 0.01);
    std::vector<std::pair<platform::Point, bool>> told;
    auto watch = monitor.watchZone([&](platform::Point p, bool inside) { told.emplace_back(p, inside); });
    EXPECT_FALSE(monitor.testsZonesOffTheMainThread());
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::polling);
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    // In coordinates from the bottom the zone spans x 20 to 40 and y height - 50 to height - 30,
    // so Qt's (30, 40) falls in its middle.
    watch.setZone(platform::Rect{20, static_cast<double>(height - 50), 20, 20});

    QCursor::setPos(QPoint(200, 200));
    // The first position is told even though it is outside; later ones are told when they cross
    // the edge.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return told.size() == 1; }));
    QCursor::setPos(QPoint(201, 200));
    QCursor::setPos(QPoint(30, 40));
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(told.back(), std::make_pair(platform::Point{30, static_cast<double>(height - 40)}, true));

    watch.cancel();
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::none);
}
