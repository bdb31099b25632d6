#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Platform/Linux/Qt/ChildProcess.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/X11GlobalMouseEventMonitor.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XdndSource.h"
#include "XvfbServer.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xtest.h>

namespace {

using platform::X11DragPasteboard;
using platform::X11GlobalMouseEventMonitor;
using tavrin::testing::processEventsUntil;
using tavrin::testing::XdndSource;
using tavrin::testing::XvfbServer;
using MouseEvent = platform::GlobalMouseEventMonitor::Event;

platform::Logger testLogger() {
    return platform::Logger("com.tavrin.zodiz", "FileShelf");
}

// The user's hand: button 1 held and let go, moves as a device makes them.
class Hand : public tavrin::testing::XTestClient {
public:
    void press(std::uint8_t button = 1) { fake(XCB_BUTTON_PRESS, button); }
    void release(std::uint8_t button = 1) { fake(XCB_BUTTON_RELEASE, button); }

private:
    void fake(std::uint8_t type, std::uint8_t button) {
        xcb_test_fake_input(connection(), type, button, XCB_CURRENT_TIME, root(), 0, 0, 0);
        sync();
    }
};

// Lets the events of the last steps arrive, or a stray one show up.
void settle() {
    processEventsUntil([] { return false; }, 150);
}

class DragDetectionX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
    }
};

TEST_F(DragDetectionX11Test, DragPasteboardTellsFileDragsFromOthers) {
    X11DragPasteboard pasteboard(XvfbServer::display(), testLogger());
    ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > 0; }))
        << "the drag at start judged";
    struct Row {
        const char* name;
        XdndSource::Offer offer;
        bool holdsFiles;
        // Whether the source is asked for its file list.
        bool asks;
    };
    const std::vector<Row> rows{
        {"file list, types not listed", {{"text/uri-list"}, false, {"text/uri-list"}}, true, true},
        {"file list among listed types",
         {{"text/plain", "text/uri-list", "TEXT", "STRING"}, true, {}},
         true,
         false},
        {"copied files listed", {{"x-special/gnome-copied-files", "a", "b", "c"}, true, {}}, true, false},
        {"web link listed", {{"text/x-moz-url", "text/plain", "TEXT", "STRING"}, true, {}}, true, false},
        {"plain text listed",
         {{"text/plain", "UTF8_STRING", "TEXT", "STRING"}, true, {"text/plain"}},
         false,
         true},
        // An earlier drag's list left on the window.
        {"text listed, file list given", {{"text/plain", "TEXT"}, true, {"text/uri-list"}}, true, true},
        {"plain text, types not listed", {{"text/plain"}, false, {"text/plain"}}, false, true},
        {"a source that never answers", {{"text/uri-list"}, false, {}}, false, true},
    };
    for (const auto& row : rows) {
        long owned = 0;
        {
            const long before = pasteboard.changeCount();
            XdndSource source(row.offer, XvfbServer::display());
            ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > before; }, 3000))
                << row.name << ": an owner is waited for a bounded time";
            EXPECT_EQ(pasteboard.holdsFilePayload(), row.holdsFiles) << row.name;
            EXPECT_EQ(source.requests() > 0, row.asks) << row.name;
            owned = pasteboard.changeCount();
        }
        // The drag's end is a change too: nothing is offered any more.
        ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > owned; })) << row.name;
        EXPECT_FALSE(pasteboard.holdsFilePayload()) << row.name;
    }
}

TEST_F(DragDetectionX11Test, DragPasteboardTellsQtFileDragsFromQtTextDrags) {
    X11DragPasteboard pasteboard(XvfbServer::display(), testLogger());
    ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > 0; }));
    Hand hand;
    struct Row {
        const char* kind;
        const char* value;
        bool holdsFiles;
    };
    for (const Row& row : {Row{"file", "/tmp/dragged.txt", true}, Row{"text", "hola", false}}) {
        hand.moveTo(600, 400);
        hand.press();
        const long before = pasteboard.changeCount();
        tavrin::testing::ChildProcess source({TAVRIN_QT_DRAG_SOURCE, row.kind, row.value},
                                             ::testing::TempDir() + "qt-drag-source.log");
        // Such a source lists no types for so short an offer: only a
        // request for its file list tells.
        ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > before; }, 10000)) << row.kind;
        EXPECT_EQ(pasteboard.holdsFilePayload(), row.holdsFiles) << row.kind;
        hand.moveTo(610, 410);
        hand.release();
    }
}

TEST_F(DragDetectionX11Test, MouseMonitorFollowsTheLeftButtonOfOthersOnly) {
    X11GlobalMouseEventMonitor monitor(testLogger());
    std::vector<MouseEvent> seen;
    std::vector<platform::Subscription> subscriptions;
    for (const auto event :
         {MouseEvent::leftMouseDown, MouseEvent::leftMouseDragged, MouseEvent::leftMouseUp}) {
        auto subscription = monitor.addGlobalMonitor(event, [&seen, event] { seen.push_back(event); });
        ASSERT_TRUE(subscription.has_value());
        subscriptions.push_back(std::move(*subscription));
    }
    ASSERT_TRUE(monitor.isWatching());
    Hand hand;

    // Plain moves and other buttons wake nothing.
    for (int i = 0; i < 50; ++i) {
        hand.moveTo(300 + i, 400);
    }
    hand.press(3);
    hand.moveTo(360, 400);
    hand.release(3);
    settle();
    EXPECT_EQ(seen, std::vector<MouseEvent>{});
    EXPECT_FALSE(monitor.isFollowingMotion());

    hand.press();
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(monitor.isFollowingMotion());
    hand.moveTo(400, 300);
    ASSERT_TRUE(processEventsUntil([&] { return seen.size() >= 2; }));
    hand.moveTo(640, 0);
    ASSERT_TRUE(processEventsUntil([&] {
        return monitor.mouseLocation() == platform::Point{640.5, 799.5};
    })) << "the top row's pixel centre";
    hand.release();
    ASSERT_TRUE(processEventsUntil([&] { return !seen.empty() && seen.back() == MouseEvent::leftMouseUp; }));
    EXPECT_EQ(seen.front(), MouseEvent::leftMouseDown);
    EXPECT_TRUE(std::all_of(seen.begin() + 1, seen.end() - 1,
                            [](MouseEvent e) { return e == MouseEvent::leftMouseDragged; }));
    EXPECT_FALSE(monitor.isFollowingMotion());

    // A press on one of our windows (a drag out of the shelf) is not another
    // application's: neither it nor what follows is reported.
    seen.clear();
    QWidget own;
    own.setGeometry(0, 0, 200, 200);
    own.show();
    ASSERT_TRUE(processEventsUntil([&] { return hand.viewable(static_cast<xcb_window_t>(own.winId())); }));
    hand.moveTo(100, 100);
    hand.press();
    // A raw press tells no place: the pointer is looked up as it is read.
    settle();
    hand.moveTo(500, 500);
    hand.release();
    settle();
    EXPECT_TRUE(seen.empty());

    subscriptions.clear();
    EXPECT_FALSE(monitor.isWatching());
}

TEST_F(DragDetectionX11Test, FileDragOfAnotherClientCrossesTheNotchZone) {
    X11GlobalMouseEventMonitor monitor(testLogger());
    X11DragPasteboard pasteboard(XvfbServer::display(), testLogger());
    ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > 0; }));
    platform::QtRunLoop runLoop;
    DragDetectorService detector(
        {.monitor = monitor,
         .dragPasteboard = pasteboard,
         .runLoop = runLoop,
         .activeScreenFrame =
             [] {
                 return platform::Rect{0, 0, XvfbServer::kWidth, XvfbServer::kHeight};
             },
         .settingsManager = nullptr});
    std::vector<std::string> calls;
    detector.setOnDragEntersZodizRegion([&] { calls.push_back("enter"); });
    detector.setOnDragExitsZodizRegion([&] { calls.push_back("exit"); });
    detector.setOnDragEndedOutside([&] { calls.push_back("ended"); });
    Hand hand;

    // Moves with no button held are not even handled.
    for (int i = 0; i < 100; ++i) {
        hand.moveTo(100 + i, 500);
    }
    settle();
    EXPECT_EQ(detector.handledEventCount(), 0u);

    // A Qt program's drag, which holds the pointer while it runs.
    const auto drag = [&](const char* kind, const char* value) {
        hand.moveTo(100, 500);
        const auto handled = detector.handledEventCount();
        hand.press();
        // The drag's data comes after the press, as a source puts it up once
        // the pointer has moved a little.
        ASSERT_TRUE(processEventsUntil([&] { return detector.handledEventCount() > handled; }));
        const long before = pasteboard.changeCount();
        tavrin::testing::ChildProcess source({TAVRIN_QT_DRAG_SOURCE, kind, value},
                                             ::testing::TempDir() + "qt-drag-source.log");
        ASSERT_TRUE(processEventsUntil([&] { return pasteboard.changeCount() > before; }, 10000));
        hand.moveTo(110, 500);
        settle();
        // Into the zone by its top row, then away from it, then let go.
        for (const auto y : {300, 100, 0}) {
            hand.moveTo(640, y);
            settle();
        }
        hand.moveTo(640, 500);
        settle();
        hand.release();
        settle();
    };

    drag("text", "hola");
    EXPECT_TRUE(calls.empty()) << "a text drag is no file drag";
    EXPECT_FALSE(detector.isDraggingFile().get());

    drag("file", "/tmp/dragged.txt");
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit", "ended"}));
    EXPECT_FALSE(detector.isDraggingFile().get());
}

} // namespace
