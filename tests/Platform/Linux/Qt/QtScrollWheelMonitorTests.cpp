/*
 * Sends wheel events to a real window and checks both what the monitor's handler is told and
 * whether the widgets below still get the event. A handler that returns true swallows the event;
 * one that returns false lets it go on to the list. The panel must be shown before any event is
 * sent, because the events go to its native window. The scroll bar's value tells whether the list
 * was reached.
 */
#include "Platform/Linux/Qt/QtScrollWheelMonitor.h"

#include "Support/QtTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

using platform::ScrollEvent;
using platform::ScrollPhase;

namespace {

// A panel with a plain header above a scrolling list, as the open notch has.
class ScrollPanel : public ::testing::Test {
protected:
    ScrollPanel() {
        panel_.resize(400, 300);
        // The raw pointers own nothing: the panel is the parent of both widgets and deletes them.
        header_ = new QLabel(u"header"_s, &panel_);
        header_->setGeometry(0, 0, 400, 50);
        list_ = new QListWidget(&panel_);
        list_->setGeometry(0, 50, 400, 250);
        // Far more rows than 250 pixels can show, so the list has room to scroll.
        for (int i = 0; i < 200; ++i) {
            list_->addItem(QString::number(i));
        }
        panel_.show();
        tavrin::testing::processEventsUntil([this] { return panel_.isVisible(); });
    }

    // Sends a wheel event to the panel's window the way the windowing system does.
    void wheel(QPointF at, QPoint pixels, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, panel_.mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, phase, false);
        // Sent to the window rather than to a widget, so that the event passes the monitor before
        // Qt picks the widget under the pointer.
        QCoreApplication::sendEvent(panel_.windowHandle(), &event);
    }
    int listScroll() const { return list_->verticalScrollBar()->value(); }

    // The application comes before any widget.
    QApplication& app_ = tavrin::testing::qtTestApp();
    // Must stay below app_, since members are built in the order they are declared and a QWidget
    // needs the application.
    QWidget panel_;
    QLabel* header_ = nullptr;
    QListWidget* list_ = nullptr;
};

TEST_F(ScrollPanel, TranslatesWheelAndTouchpadEvents) {
    platform::QtScrollWheelMonitor monitor(panel_);
    std::vector<ScrollEvent> seen;
    auto sub = monitor.monitorScrollWheel([&](const ScrollEvent& e) {
        seen.push_back(e);
        return true;
    });

    // A plain wheel gives no pixel delta, just an angle, where one notch is 120: 240 makes two
    // lines.
    wheel({20, 10}, {}, {0, 240}, Qt::NoScrollPhase, Qt::AltModifier);
    // With a pixel delta present, that is what gets reported, and the angle of -48 and 24 is left
    // out.
    wheel({20, 200}, {-6, 3}, {-48, 24}, Qt::ScrollUpdate);
    ASSERT_EQ(seen.size(), 2U);

    const auto& mouse = seen[0];
    EXPECT_FALSE(mouse.hasPreciseScrollingDeltas);
    EXPECT_DOUBLE_EQ(mouse.scrollingDeltaY, 2.0); // two notches, as lines
    EXPECT_EQ(mouse.phase, ScrollPhase::none);
    EXPECT_TRUE(platform::hasModifier(mouse.modifierFlags, platform::KeyModifier::option));
    EXPECT_EQ(mouse.windowID, monitor.windowID());
    // The panel is 300 high, so 10 from the top is 290 from the bottom.
    EXPECT_EQ(mouse.location, (platform::Point{20, 290})); // y counted from the bottom
    EXPECT_FALSE(mouse.isOverScrollableView);

    const auto& pad = seen[1];
    EXPECT_TRUE(pad.hasPreciseScrollingDeltas);
    EXPECT_DOUBLE_EQ(pad.scrollingDeltaX, -6);
    EXPECT_DOUBLE_EQ(pad.scrollingDeltaY, 3);
    EXPECT_EQ(pad.phase, ScrollPhase::changed);
    EXPECT_TRUE(pad.isOverScrollableView) << "the list's viewport lies in a scroll area";
}

TEST_F(ScrollPanel, KeepsTheCoastingAfterASwipeApart) {
    platform::QtScrollWheelMonitor monitor(panel_);
    std::vector<std::pair<ScrollPhase, ScrollPhase>> phases;
    auto sub = monitor.monitorScrollWheel([&](const ScrollEvent& e) {
        phases.emplace_back(e.phase, e.momentumPhase);
        return true;
    });
    for (auto phase : {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollMomentum, Qt::ScrollMomentum,
                       Qt::ScrollEnd, Qt::ScrollBegin, Qt::ScrollEnd}) {
        wheel({20, 10}, {0, 2}, {0, 16}, phase);
    }
    using P = ScrollPhase;
    // The first momentum event after the swipe begins the coasting and the next one continues it.
    // ScrollEnd closes whichever is running: the momentum in the first swipe, the plain phase in
    // the second, which never coasted.
    const std::vector<std::pair<P, P>> expected{
        {P::began, P::none}, {P::changed, P::none}, {P::none, P::began}, {P::none, P::changed},
        {P::none, P::ended}, {P::began, P::none},   {P::ended, P::none}};
    EXPECT_EQ(phases, expected);
}

TEST_F(ScrollPanel, ASwallowedEventNeverReachesTheList) {
    // Held in an optional so that the monitor can be destroyed before a subscription made from it.
    std::optional<platform::QtScrollWheelMonitor> monitor(std::in_place, panel_);
    bool swallow = true;
    auto sub = monitor->monitorScrollWheel([&](const ScrollEvent&) { return swallow; });

    wheel({200, 150}, {}, {0, -360});
    EXPECT_EQ(listScroll(), 0);

    // The same event at the same place now gets through, so it was the handler's answer that held
    // the list still.
    swallow = false;
    wheel({200, 150}, {}, {0, -360});
    EXPECT_GT(listScroll(), 0);

    // Once the last monitor ends, the window is not watched at all.
    swallow = true;
    // With swallow true again, the list can move only if the cancelled handler is no longer asked.
    const int before = listScroll();
    sub.cancel();
    wheel({200, 150}, {}, {0, -360});
    EXPECT_GT(listScroll(), before);

    // A subscription outliving its monitor ends harmlessly.
    auto late = monitor->monitorScrollWheel([](const ScrollEvent&) { return true; });
    monitor.reset();
    late.cancel();
}

} // namespace
