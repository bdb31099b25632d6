/*
 * A zone watch turns pointer moves into calls that say where the pointer is and whether it is
 * inside the zone. With no zone it tells each move; with one, it tells crossings and the first
 * move after the zone changes. The watch handle keeps the monitoring alive, so the tests hold on
 * to it.
 */
#include "Platform/PointerMonitor.h"

#include "Platform/Testing/FakePointerMonitor.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using platform::Point;
using platform::Rect;

// Equality is defined so that whole vectors of calls can be compared, which also catches a call
// made twice.
struct Told {
    Point location;
    bool inside;
    friend bool operator==(const Told&, const Told&) = default;
};

// The stand-in's own zone watch, on the moves of monitorMoves, as the fakes
// and the polling backend use it.
TEST(PointerZoneWatch, TellsCrossingsAndTheFirstMoveAfterEachChange) {
    platform::testing::FakePointerMonitor pointer;
    std::vector<Told> told;
    auto watch = pointer.watchZone([&](Point p, bool inside) { told.push_back({p, inside}); });
    const Rect zone{100, 100, 50, 50};

    struct Step {
        const char* what;
        // The outer optional says whether the step calls setZone at all, the inner one which zone
        // it passes. An empty inner value removes the zone.
        std::optional<std::optional<Rect>> setZone;
        Point move;
        std::optional<Told> expected;
    };
    // The zone runs from 100 up to but not including 150 on both axes, so (100, 100) is inside and
    // (150, 120) outside. Setting the zone it already has does not count as a change, so the next
    // move stays silent.
    const Step steps[] = {
        {"without a zone, every move", std::nullopt, {10, 10}, Told{{10, 10}, false}},
        {"and the next", std::nullopt, {11, 10}, Told{{11, 10}, false}},
        {"the first move after a zone is set, outside", zone, {12, 10}, Told{{12, 10}, false}},
        {"outside again", std::nullopt, {13, 10}, std::nullopt},
        {"into it: the low edges are inside", std::nullopt, {100, 100}, Told{{100, 100}, true}},
        {"within it", std::nullopt, {120, 120}, std::nullopt},
        {"out across the high edge", std::nullopt, {150, 120}, Told{{150, 120}, false}},
        {"the zone it has already", zone, {151, 120}, std::nullopt},
        {"another zone, the pointer still outside", Rect{0, 0, 10, 10}, {152, 120}, Told{{152, 120}, false}},
        {"the empty zone has no inside", Rect{}, {0, 0}, Told{{0, 0}, false}},
        {"nor after", std::nullopt, {5, 5}, std::nullopt},
        {"none again: every move", std::optional<Rect>{}, {6, 5}, Told{{6, 5}, false}},
    };
    for (const auto& step : steps) {
        if (step.setZone) {
            watch.setZone(*step.setZone);
        }
        // Each step judges only its own move; the zone and the last known side carry over from the
        // steps before.
        told.clear();
        pointer.moveTo(step.move);
        if (step.expected) {
            EXPECT_EQ(told, std::vector<Told>{*step.expected}) << step.what;
        } else {
            EXPECT_TRUE(told.empty()) << step.what;
        }
    }
}

TEST(PointerZoneWatch, WatchesOnlyWhileItLivesAndMayEndItselfWhenTold) {
    platform::testing::FakePointerMonitor pointer;
    int told = 0;
    // Declared before it is assigned so that the callback can refer to it and cancel the watch
    // from within its own call.
    platform::PointerZoneWatch watch;
    watch = pointer.watchZone([&](Point, bool) {
        ++told;
        watch.cancel();
    });
    EXPECT_TRUE(pointer.isMonitoring());
    pointer.moveTo({1, 1});
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(watch.isActive());
    EXPECT_FALSE(pointer.isMonitoring());
    // The monitor still moves the pointer, but the count must stay at 1.
    pointer.moveTo({2, 2});
    EXPECT_EQ(told, 1);
}

} // namespace
