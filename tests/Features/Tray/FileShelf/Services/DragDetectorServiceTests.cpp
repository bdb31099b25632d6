/*
 * Runs the drag detector service against a fake mouse monitor, a fake drag pasteboard and a run
 * loop that turns when told to. A mouse event is queued on the loop and handled at its next turn,
 * where the service updates its two published flags first and then calls back. The fixture logs
 * every callback with the flags it finds and counts the change announcements, so the tests can
 * check order as well as outcome. Further tests cover the shelf's own drags, the switch in the
 * settings and events still pending when the service goes away.
 */
#include "Features/Tray/FileShelf/Services/DragDetectorService.h"

#include "Platform/Testing/FakeDragPasteboard.h"
#include "Platform/Testing/FakeGlobalMouseEventMonitor.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using MouseEvent = platform::GlobalMouseEventMonitor::Event;

constexpr platform::Rect kPrimary{0, 0, 1920, 1080};
constexpr platform::Rect kSecond{1920, 0, 2560, 1440};
// Inside and outside the primary screen's zone (660...1260 x 830...1080).
constexpr platform::Point kInZone{960, 1000};
constexpr platform::Point kAway{960, 400};

class DragDetectorServiceTest : public ::testing::Test {
protected:
    void SetUp() override { build(nullptr); }

    void build(SettingsManagerProtocol* settings) {
        // The old service goes first. Assigning over it would build the new one while the old one
        // still had its monitors installed, and the monitor counts would include both.
        service.reset();
        service = std::make_unique<DragDetectorService>(
            DragDetectorService::Dependencies{.monitor = monitor,
                                              .dragPasteboard = pasteboard,
                                              .runLoop = runLoop,
                                              .activeScreenFrame = [this] { return screen; },
                                              .settingsManager = settings});
        service->setOnDragEntersZodizRegion([this] { record("enter"); });
        service->setOnDragExitsZodizRegion([this] { record("exit"); });
        service->setOnDragEndedOutside([this] { record("ended"); });
        changes = service->objectWillChange().subscribe([this](const auto&) { ++willChangeCount; });
    }

    // Each callback notes the published flags it finds: they are up to date
    // before it is called.
    void record(const std::string& name) {
        log.push_back(name + (service->isDraggingFile().get() ? " dragging" : " idle") +
                      (service->isCursorInZodizRegion().get() ? " in" : " out"));
    }

    // These three helpers turn the loop after each event, so the event is fully handled on return.
    // Tests that need events to pile up call the monitor directly.
    void press() {
        monitor.press();
        runLoop.runPending();
    }
    void dragTo(platform::Point point) {
        monitor.moveTo(point);
        runLoop.runPending();
    }
    void release() {
        monitor.release();
        runLoop.runPending();
    }

    // The fakes are declared before the service and so outlive it, which matters because the
    // service still takes its monitors off the fake while it is being destroyed.
    platform::testing::FakeGlobalMouseEventMonitor monitor;
    platform::testing::FakeDragPasteboard pasteboard;
    platform::testing::ManualRunLoop runLoop;
    // Read through the callback when the service asks for the frame, so a test can switch screens
    // in the middle of a drag.
    platform::Rect screen = kPrimary;
    std::unique_ptr<DragDetectorService> service;
    std::vector<std::string> log;
    int willChangeCount = 0;
    platform::Subscription changes;
};

TEST_F(DragDetectorServiceTest, PressesThatCarryNoFilesChangeNothing) {
    press();
    release();
    // Moving a window or selecting text puts nothing on the drag pasteboard.
    press();
    dragTo(kAway);
    dragTo(kInZone);
    release();
    // A drag of plain text puts up data without files.
    press();
    // The data is new but holds no files, so the press never turns into a file drag.
    pasteboard.startDrag(false);
    dragTo(kInZone);
    release();

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(willChangeCount, 0);
    EXPECT_FALSE(service->isDraggingFile().get());
}

TEST_F(DragDetectorServiceTest, FileDragFromOutsideCrossesTheZoneAndEndsOutside) {
    press();
    pasteboard.startDrag(true);
    // The first move must land outside to show that a drag can begin without a callback: the flag
    // goes up and the log stays empty.
    dragTo(kAway);
    EXPECT_TRUE(service->isDraggingFile().get()) << "raised with no callback";
    EXPECT_TRUE(log.empty());

    dragTo(kInZone);
    // Moving on within the zone is no crossing and must add neither a log entry nor a change.
    dragTo({kInZone.x + 5, kInZone.y});
    dragTo(kAway);
    dragTo(kInZone);
    dragTo(kAway);
    release();

    // The last entry reads idle because the release lowers the flags before its callback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"enter dragging in", "exit dragging out", "enter dragging in",
                                             "exit dragging out", "ended idle out"}));
    EXPECT_FALSE(service->isDraggingFile().get());
    // Raised once, then one change per crossing, then both lowered: never a
    // repeat of an unchanged value.
    EXPECT_EQ(willChangeCount, 1 + 4 + 1);
}

TEST_F(DragDetectorServiceTest, FileDragThatStartsInsideAndDropsThere) {
    press();
    pasteboard.startDrag(true);
    dragTo(kInZone);
    EXPECT_EQ(log, (std::vector<std::string>{"enter dragging in"}));
    release();
    EXPECT_EQ(log.size(), 1u) << "a drop inside calls nothing";
    EXPECT_FALSE(service->isDraggingFile().get());
    EXPECT_FALSE(service->isCursorInZodizRegion().get());
}

// The shelf's own drag is not seen by the monitor (it starts over our own
// window); its end, told by the shelf, is the notch's cue to decide on the
// next turn, once, and only an end counts.
TEST_F(DragDetectorServiceTest, TheEndOfAShelfDragIsToldOnTheNextTurn) {
    service->setIsDraggingFromShelf(true);
    runLoop.runPending();
    EXPECT_TRUE(log.empty());
    service->setIsDraggingFromShelf(false);
    EXPECT_TRUE(log.empty()) << "not from inside the drag's own end";
    runLoop.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"ended idle out"}));
    // The flag is already false, so setting it again is no end of a drag and queues nothing.
    service->setIsDraggingFromShelf(false);
    runLoop.runPending();
    EXPECT_EQ(log.size(), 1u);

    service->setIsDraggingFromShelf(true);
    service->setIsDraggingFromShelf(false);
    // The end is already queued when the service is destroyed; the turn that follows must drop it
    // without calling back.
    service.reset();
    runLoop.runPending();
    EXPECT_EQ(log.size(), 1u) << "nothing after the service";
}

TEST_F(DragDetectorServiceTest, ZoneFollowsTheActiveScreenAndTakesItsTopRow) {
    press();
    pasteboard.startDrag(true);
    dragTo(kInZone);
    // The zone is worked out anew for later events: the point that was inside on the first screen
    // now counts as an exit, although the pointer has not moved.
    screen = kSecond;
    // The second screen's zone is 2900...3500 x 1190...1440; its top row's
    // pixel centre lies half a pixel below the top edge.
    dragTo(kInZone);
    dragTo({3200, 1439.5});
    // The top edge itself, 1190 + 250 = 1440, is already outside, hence the final exit.
    dragTo({3200, 1440});
    EXPECT_EQ(log, (std::vector<std::string>{"enter dragging in", "exit dragging out", "enter dragging in",
                                             "exit dragging out"}));
}

TEST_F(DragDetectorServiceTest, PayloadIsExaminedOncePerNewDragData) {
    press();
    pasteboard.startDrag(true);
    // All 50 moves belong to one drag and share one change count, so the files are looked up at
    // the first move and the answer is kept.
    for (int i = 0; i < 50; ++i) {
        dragTo({kAway.x + i, kAway.y});
    }
    release();
    EXPECT_EQ(pasteboard.payloadCheckCount(), 1);
    log.clear();
    // A new press forgets the old answer; unchanged data is not looked at again.
    press();
    dragTo(kInZone);
    EXPECT_EQ(pasteboard.payloadCheckCount(), 1);
    EXPECT_TRUE(log.empty()) << "the earlier drag's data makes no new drag";
}

TEST_F(DragDetectorServiceTest, PressDuringADragRestartsWithoutPublishing) {
    press();
    pasteboard.startDrag(true);
    dragTo(kInZone);
    const int changesBefore = willChangeCount;
    // A second press puts the state machine back to waiting with no effect to report, so the
    // published flags still show the old drag.
    press(); // The release was never seen.
    EXPECT_EQ(willChangeCount, changesBefore);
    EXPECT_TRUE(service->isDraggingFile().get()) << "left until the next event";
    // The data has not changed since that second press, so this move starts no drag. Handling it
    // still brings the flags in line with the machine, which lowers both.
    dragTo(kInZone);
    EXPECT_FALSE(service->isDraggingFile().get());
    EXPECT_FALSE(service->isCursorInZodizRegion().get());
    EXPECT_EQ(log, (std::vector<std::string>{"enter dragging in"})) << "correcting the flags calls nothing";
}

TEST_F(DragDetectorServiceTest, EventsAreHandledLaterInOrderAndNotAfterTheService) {
    monitor.press();
    EXPECT_EQ(service->handledEventCount(), 0u) << "nothing before the run loop turns";
    runLoop.runPending();
    pasteboard.startDrag(true);
    // Both moves wait for the same turn. Handled in order, the first starts the drag outside and
    // the second enters the zone.
    monitor.moveTo(kAway);
    monitor.moveTo(kInZone);
    EXPECT_FALSE(service->isDraggingFile().get());
    runLoop.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"enter dragging in"})) << "it went outside first";
    // The press and the two moves, each counted when it is handled and not when it arrives.
    EXPECT_EQ(service->handledEventCount(), 3u);

    // Leaves a release in the queue on purpose, so that the next turn runs work posted for a
    // service that no longer exists.
    monitor.release();
    service.reset();
    runLoop.runPending(); // Must not touch the destroyed service.
    EXPECT_EQ(monitor.monitorCount(MouseEvent::leftMouseDown), 0u);
    EXPECT_EQ(monitor.monitorCount(MouseEvent::leftMouseUp), 0u);
}

TEST_F(DragDetectorServiceTest, WatchesWhileTheShelfIsSwitchedOn) {
    const auto monitors = [this] {
        return monitor.monitorCount(MouseEvent::leftMouseDown) +
               monitor.monitorCount(MouseEvent::leftMouseDragged) +
               monitor.monitorCount(MouseEvent::leftMouseUp);
    };
    EXPECT_TRUE(service->isMonitoring()) << "without a settings store from the start";
    EXPECT_EQ(monitors(), 3u);

    tavrin::testing::InMemorySettings settings;
    // Set before the service is built, so it has to read the switch at the start and not just wait
    // for a change.
    settings.edit([](TavrinSettings& s) { s.enableFileShelfModule = false; });
    build(&settings);
    EXPECT_FALSE(service->isMonitoring());
    EXPECT_EQ(monitors(), 0u);

    const auto installed = monitor.installCount();
    // The loop is not turned here: the service follows the switch within the edit itself.
    settings.edit([](TavrinSettings& s) { s.enableFileShelfModule = true; });
    EXPECT_TRUE(service->isMonitoring());
    EXPECT_EQ(monitors(), 3u);
    // Changes a setting that has nothing to do with the shelf. The install count stays at the
    // three from switching on, one each for press, drag and release.
    settings.edit([](TavrinSettings& s) { s.marqueeHoldDelay = 4; });
    EXPECT_EQ(monitor.installCount(), installed + 3) << "an unchanged switch installs nothing again";

    // Switched off mid-drag: the flags stay until watching resumes.
    press();
    pasteboard.startDrag(true);
    dragTo(kInZone);
    settings.edit([](TavrinSettings& s) { s.enableFileShelfModule = false; });
    EXPECT_EQ(monitors(), 0u);
    // No monitor is installed, so this release goes unheard and the zone flag stays up.
    release();
    EXPECT_TRUE(service->isCursorInZodizRegion().get());
    settings.edit([](TavrinSettings& s) { s.enableFileShelfModule = true; });
    // With the monitors back, a release is heard again and lowers the flag left over from the
    // interrupted drag.
    release();
    EXPECT_FALSE(service->isCursorInZodizRegion().get());
}

} // namespace
