#include "Core/SystemServices/HoverDetectorService.h"

#include "Platform/Testing/FakePointerMonitor.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

// Fixed geometry the test changes by hand.
class FixedZones final : public ZodizHotZoneProviding {
public:
    Rect activeScreenFrame() const override { return screen; }
    ZodizState currentZodizState() const override { return state; }
    std::optional<Rect> currentPanelFrame() const override { return panel; }
    Size closedZodizSize() const override { return closed; }

    Rect screen{0, 0, 1512, 982};
    ZodizState state = ZodizState::closed;
    std::optional<Rect> panel;
    Size closed{200, 32};
};

// The closed zone of a 200 x 32 notch on a 1512 x 982 screen is (652, 946, 208, 38).
constexpr Point kInside{756, 970};
constexpr Point kOutside{756, 900};

class HoverDetectorTest : public ::testing::Test {
protected:
    HoverDetectorTest() { completeOnboarding(true); }

    HoverDetectorService& make() {
        service_ = std::make_unique<HoverDetectorService>(zones_, pointer_, loop_, env_.environment());
        return *service_;
    }
    void completeOnboarding(bool done) {
        env_.environment().userDefaults()->set(HoverDetectorService::kOnboardingKey, done);
    }
    void move(Point p) { pointer_.moveTo(p); }
    // What the composition root does as the notch or the screens change.
    void factsChanged() { service_->zoneFactsChanged(); }
    bool hovered() const { return service_->isHovered().get(); }

    tavrin::testing::TestEnvironment env_;
    platform::testing::FakePointerMonitor pointer_;
    platform::testing::ManualRunLoop loop_;
    std::shared_ptr<FixedZones> zones_ = std::make_shared<FixedZones>();
    std::unique_ptr<HoverDetectorService> service_;
};

TEST(HoverZones, ClosedAndOpenZoneRules) {
    EXPECT_EQ(HoverDetectorService::computeClosedHoverZone({0, 0, 1512, 982}, {200, 32}),
              (Rect{652, 946, 208, 38}));
    EXPECT_EQ(HoverDetectorService::computeClosedHoverZone({1512, -200, 1920, 1080}, {185, 32}),
              (Rect{2375.5, 844, 193, 38}));
    EXPECT_EQ(HoverDetectorService::computeExpandedHoverZone({472, 678, 608, 304}),
              (Rect{512, 718, 528, 314}));
    EXPECT_EQ(HoverDetectorService::computeClosedHoverZone({}, {200, 32}), (Rect{}));
    EXPECT_EQ(HoverDetectorService::computeExpandedHoverZone({}), (Rect{}));
}

TEST_F(HoverDetectorTest, TheClosedZoneReachesTheTopEdgeAndStopsAboveItsBottom) {
    make();
    move({756, 982}); // the screen's very top row
    EXPECT_TRUE(hovered());
    move({756, 945}); // 37 points below the top: just under the zone
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
    move({652, 946}); // the zone's bottom-left corner is inside
    EXPECT_TRUE(hovered());
}

TEST_F(HoverDetectorTest, LeavingEndsHoverOnlyAfterTheDelayCountedFromTheFirstMoveOut) {
    make();
    int changes = 0;
    auto sub = service_->isHovered().subscribeChanges([&](bool) { ++changes; });
    move(kInside);
    move({kInside.x + 1, kInside.y});
    EXPECT_TRUE(hovered());
    EXPECT_EQ(changes, 1) << "already hovered is not published again";

    // Out and back within the delay: hover holds throughout.
    move(kOutside);
    loop_.advance(0.15);
    move(kInside);
    loop_.advance(1.0);
    EXPECT_TRUE(hovered());

    // Further moves outside do not push the end back.
    move(kOutside);
    loop_.advance(0.1);
    move({kOutside.x - 50, kOutside.y});
    loop_.advance(0.099);
    EXPECT_TRUE(hovered());
    loop_.advance(0.002);
    EXPECT_FALSE(hovered());
    EXPECT_EQ(changes, 2);

    // Once it ended, the next exit waits the whole delay again.
    move(kInside);
    move(kOutside);
    loop_.advance(0.19);
    EXPECT_TRUE(hovered());
    loop_.advance(0.02);
    EXPECT_FALSE(hovered());
}

// Opened with the pointer elsewhere (the end of onboarding, the shortcut):
// the first move away tells the open notch once, as a leave would; a closed
// notch hears nothing, and the next opening is told again.
TEST_F(HoverDetectorTest, AnOpenNotchThePointerNeverCameOverIsToldOnceThatItIsAway) {
    make();
    int told = 0;
    auto sub = service_->isHovered().subscribeChanges([&](bool hovered) { told += hovered ? 0 : 1; });
    move(kOutside);
    loop_.advance(1.0);
    EXPECT_EQ(told, 0) << "a closed notch is not told";

    zones_->state = ZodizState::expanded;
    zones_->panel = Rect{452, 718, 608, 264};
    factsChanged();
    move({kOutside.x, 100});
    loop_.advance(0.19);
    EXPECT_EQ(told, 0) << "not before the delay";
    loop_.advance(0.02);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(hovered());
    move({kOutside.x, 120});
    loop_.advance(1.0);
    EXPECT_EQ(told, 1) << "each opening is told once";

    zones_->state = ZodizState::closed;
    factsChanged();
    move({kOutside.x, 140});
    zones_->state = ZodizState::expanded;
    factsChanged();
    move({kOutside.x, 160});
    loop_.advance(0.2);
    EXPECT_EQ(told, 2) << "the next opening is told again";
}

TEST_F(HoverDetectorTest, DraggingASliderFreezesHover) {
    make();
    move(kInside);
    move(kOutside);
    service_->isDraggingSlider().set(true);
    loop_.advance(1.0);
    EXPECT_TRUE(hovered()) << "the pending end was cancelled";
    move(kOutside);
    loop_.advance(1.0);
    EXPECT_TRUE(hovered());

    service_->isDraggingSlider().set(false);
    loop_.advance(1.0);
    EXPECT_TRUE(hovered()) << "ending the drag decides nothing by itself";
    move(kOutside);
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
}

TEST_F(HoverDetectorTest, EachSliderReleaseClearsTheFlagOnItsOwnTime) {
    make();
    auto& dragging = service_->isDraggingSlider();
    dragging.set(true);
    service_->releaseDraggingSlider(0.3);
    loop_.advance(0.2);
    // A second drag ends before the first release is due: neither cancels the other.
    dragging.set(true);
    service_->releaseDraggingSlider(0.3);
    loop_.advance(0.11);
    EXPECT_FALSE(dragging.get()) << "the first release still ran";
    dragging.set(true);
    loop_.advance(0.2);
    EXPECT_FALSE(dragging.get()) << "and so did the second";

    service_->releaseDraggingSlider(0.3);
    service_.reset();
    loop_.advance(1.0); // a release of a service that is gone runs nothing
}

TEST_F(HoverDetectorTest, NothingChangesBeforeOnboardingIsCompleted) {
    completeOnboarding(false);
    make();
    move(kInside);
    EXPECT_FALSE(hovered());

    completeOnboarding(true);
    move(kInside);
    EXPECT_FALSE(hovered()) << "the defaults are read again on the main loop";
    loop_.runPending();
    move(kInside);
    EXPECT_TRUE(hovered());
}

TEST_F(HoverDetectorTest, TheOpenZoneFollowsThePanelInTheExpandedAndHUDStates) {
    make();
    zones_->panel = Rect{472, 678, 608, 304};
    const Point insideOpenOnly{520, 730}; // far from the closed notch, inside (512, 718, 528, 314)
    for (ZodizState state : {ZodizState::expanded, ZodizState::hud}) {
        zones_->state = state;
        factsChanged();
        move(insideOpenOnly);
        EXPECT_TRUE(hovered());
        move({505, 730});
        loop_.advance(0.2);
        EXPECT_FALSE(hovered());
    }

    // The panel moved (a bigger notch): the zone is derived afresh.
    zones_->panel = Rect{372, 578, 808, 404};
    move({420, 630});
    EXPECT_TRUE(hovered());

    // No panel while open: the pointer counts as outside.
    zones_->panel.reset();
    move(insideOpenOnly);
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
}

// The watch tells only the moves that cross the zone's edge, so a zone that
// changes under a resting pointer (wings that show as music starts) is heard
// of from the notch, not from the pointer.
TEST_F(HoverDetectorTest, AWiderClosedNotchWidensTheZone) {
    make();
    const Point overTheWing{560, 970}; // left of the 208-wide zone
    move(overTheWing);
    EXPECT_FALSE(hovered());
    zones_->closed = {400, 32}; // wings shown: zone (552, 946, 408, 38)
    move({overTheWing.x + 1, overTheWing.y});
    EXPECT_FALSE(hovered()) << "not a crossing of the zone the watch has";
    factsChanged();
    move(overTheWing);
    EXPECT_TRUE(hovered());

    // Narrower again with the pointer over the wing: the move out is told.
    zones_->closed = {200, 32};
    factsChanged();
    move({overTheWing.x + 1, overTheWing.y});
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
}

// Open (or showing the HUD) the notch hears every move; closed, the moves
// across the closed zone's edge and the first one after each change.
TEST_F(HoverDetectorTest, TheWatchedZoneFollowsTheNotchsState) {
    make();
    const Point openOnly{520, 800}; // in the open zone (492, 758, 528, 274), not the closed one
    const Point belowBoth{756, 700};
    zones_->panel = Rect{452, 718, 608, 264};
    zones_->state = ZodizState::expanded;
    factsChanged();
    move(openOnly);
    EXPECT_TRUE(hovered());

    // Closed with the pointer beside it: its next move, on the same side, ends the hover.
    zones_->state = ZodizState::closed;
    factsChanged();
    move({openOnly.x + 1, openOnly.y});
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());

    // Opened with no word yet: the next move told finds out and is judged
    // against the open zone, and every one after it is told.
    move(kInside);
    zones_->state = ZodizState::expanded;
    move(kOutside);
    loop_.advance(0.2);
    EXPECT_TRUE(hovered()) << "still over the open notch";
    move(belowBoth);
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
}

TEST_F(HoverDetectorTest, WithoutGeometryThePointerIsOutside) {
    make();
    move(kInside);
    zones_->screen = Rect{};
    factsChanged();
    move(kInside);
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());

    zones_->screen = {0, 0, 1512, 982};
    factsChanged();
    move(kInside);
    EXPECT_TRUE(hovered());
    zones_.reset(); // the provider went away; the service held it only weakly
    factsChanged();
    move(kInside);
    loop_.advance(0.2);
    EXPECT_FALSE(hovered());
}

TEST_F(HoverDetectorTest, MonitorsFromCreationUntilStoppedOrGone) {
    make();
    EXPECT_TRUE(pointer_.isMonitoring());
    service_->startMonitoring();
    EXPECT_EQ(pointer_.monitorCount(), 1U);
    move(kInside);
    move(kOutside);

    service_->stopMonitoring();
    EXPECT_FALSE(pointer_.isMonitoring());
    loop_.advance(0.2);
    EXPECT_FALSE(hovered()) << "stopping leaves the pending end in place";

    service_->startMonitoring();
    EXPECT_TRUE(pointer_.isMonitoring());
    service_.reset();
    EXPECT_FALSE(pointer_.isMonitoring());
    EXPECT_EQ(loop_.pendingTimerCount(), 0U);
}

} // namespace
