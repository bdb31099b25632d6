/*
 * Feeds presses, drags and releases to the drag state machine and checks the phase it lands in and
 * the effect it returns. The machine gets everything through its events, including the
 * pasteboard's change count and the drop zone, so no screen or pasteboard is needed. A press
 * records the count, a drag with a different count and files starts a file drag, and a release
 * goes back to idle. The other tests pin the zone's edges and its place on the screen.
 */
#include "Features/Tray/FileShelf/Services/DragDetectionStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Effect = DragTransitionEffect;
using namespace drag_phase;
using namespace drag_event;

// Covers x from 100 to 700 and y from 800 to 1050, with y growing upwards. The two points share
// their x, so height alone tells them apart.
constexpr platform::Rect kZone{100, 800, 600, 250};
constexpr platform::Point kInside{400, 900};
constexpr platform::Point kOutside{400, 500};

MouseDragged drag(long count, bool hasFiles, platform::Point at) {
    return MouseDragged{count, hasFiles, at, kZone};
}

DragDetectionStateMachine machineIn(const DragPhase& phase) {
    // Each phase is reached the way events reach it.
    DragDetectionStateMachine machine;
    if (std::holds_alternative<Idle>(phase)) {
        return machine;
    }
    if (const auto* press = std::get_if<TrackingPress>(&phase)) {
        machine.process(MouseDown{press->recordedChangeCount});
        return machine;
    }
    machine.process(MouseDown{0});
    // The press recorded 0, so a count of 1 is new data and starts the file drag; the point then
    // picks inside or outside.
    machine.process(drag(1, true, std::get<DraggingFile>(phase).isInsideDropZone ? kInside : kOutside));
    return machine;
}

struct Row {
    std::string name;
    DragPhase before;
    DragEvent event;
    DragPhase after;
    Effect effect;
};

TEST(DragDetectionStateMachine, FollowsTheTransitionTable) {
    // The drag rows turn on the count: after TrackingPress{3}, a count of 3 is old data and is
    // ignored, while 4 with files starts a drag. New data without files leaves the recorded 3 in
    // place.
    const std::vector<Row> rows{
        {"press restarts whatever runs", DraggingFile{true}, MouseDown{7}, TrackingPress{7}, Effect::none},
        {"move without a press", Idle{}, drag(3, true, kInside), Idle{}, Effect::none},
        {"same data as at the press", TrackingPress{3}, drag(3, true, kInside), TrackingPress{3},
         Effect::none},
        {"new data without files", TrackingPress{3}, drag(4, false, kInside), TrackingPress{3}, Effect::none},
        {"file drag starting inside", TrackingPress{3}, drag(4, true, kInside), DraggingFile{true},
         Effect::enteredZodizRegion},
        {"file drag starting outside", TrackingPress{3}, drag(4, true, kOutside), DraggingFile{false},
         Effect::startedDraggingFile},
        {"still outside", DraggingFile{false}, drag(1, true, kOutside), DraggingFile{false}, Effect::none},
        {"reaching the zone", DraggingFile{false}, drag(1, true, kInside), DraggingFile{true},
         Effect::enteredZodizRegion},
        {"still inside", DraggingFile{true}, drag(1, true, kInside), DraggingFile{true}, Effect::none},
        {"leaving the zone", DraggingFile{true}, drag(1, true, kOutside), DraggingFile{false},
         Effect::exitedZodizRegion},
        {"release without a press", Idle{}, MouseUp{}, Idle{}, Effect::none},
        {"a click", TrackingPress{3}, MouseUp{}, Idle{}, Effect::none},
        {"drop inside", DraggingFile{true}, MouseUp{}, Idle{}, Effect::droppedInsideZodiz},
        {"release outside", DraggingFile{false}, MouseUp{}, Idle{}, Effect::endedDragging},
    };
    for (const auto& row : rows) {
        auto machine = machineIn(row.before);
        // Stops the test if the setup missed the starting phase, since the checks after it would
        // then mean nothing.
        ASSERT_EQ(machine.phase(), row.before) << row.name;
        EXPECT_EQ(machine.process(row.event), row.effect) << row.name;
        EXPECT_EQ(machine.phase(), row.after) << row.name;
        EXPECT_EQ(machine.isDraggingFile(), std::holds_alternative<DraggingFile>(row.after)) << row.name;
        EXPECT_EQ(machine.isCursorInDropZone(), row.after == DragPhase{DraggingFile{true}}) << row.name;
    }
}

// The low edges belong to the zone and the high ones do not: x = 100 is inside, while x = 100 +
// 600 = 700 is outside.
TEST(DragDetectionStateMachine, ZoneEdgesLowInHighOut) {
    struct Case {
        const char* name;
        platform::Point point;
        bool inside;
    };
    const Case cases[] = {
        {"left edge", {100, 900}, true},
        {"bottom edge", {400, 800}, true},
        {"bottom-left corner", {100, 800}, true},
        {"right edge", {700, 900}, false},
        {"top edge", {400, 1050}, false},
        {"just inside the top", {400, 1049.5}, true},
        {"just left of the zone", {99.5, 900}, false},
    };
    for (const auto& c : cases) {
        DragDetectionStateMachine machine;
        machine.process(MouseDown{0});
        machine.process(drag(1, true, c.point));
        EXPECT_EQ(machine.isCursorInDropZone(), c.inside) << c.name;
    }
}

// The zone is 600 by 250, centred across the screen and flush with its top. For the primary screen
// x is 1920 / 2 - 300 = 660 and y is 1080 - 250 = 830. It is not clipped, so on a narrow screen it
// starts at a negative x. Negative extents count by their size from the stored origin: 1080 + 1080
// - 250 = 1910.
TEST(DragDetectionStateMachine, DropZoneSitsAtTheTopCentreOfTheScreen) {
    struct Case {
        const char* name;
        platform::Rect screen;
        platform::Rect zone;
    };
    const Case cases[] = {
        {"primary", {0, 0, 1920, 1080}, {660, 830, 600, 250}},
        {"right of it, lower", {1920, -200, 1280, 800}, {2260, 350, 600, 250}},
        {"narrower than the zone", {0, 0, 400, 300}, {-100, 50, 600, 250}},
        {"no screen", {0, 0, 0, 0}, {-300, -250, 600, 250}},
        {"extents stored negative", {0, 1080, -1920, -1080}, {660, 1910, 600, 250}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DragDetectionStateMachine::calculateDropZone(c.screen), c.zone) << c.name;
    }
}

} // namespace
