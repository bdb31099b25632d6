/*
 * Checks how scroll events over the notch panel turn into page changes, volume or brightness
 * steps, and haptic bumps. Events go through the panel's monitor to the coordinator, which gathers
 * travel, locks an axis once one direction dominates and keeps that choice until the gesture ends
 * by phase, by timeout or by wandering onto a list. The results are read from stub models, the
 * haptics counter and the loop's timers. Time is simulated, so a test must pause long enough
 * between gestures, or the next event still belongs to the previous one.
 */
#include "Core/SystemServices/ZodizGestureCoordinator.h"

#include "Core/SystemServices/ScreensTestDoubles.h"
#include "Platform/Testing/FakeHaptics.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using platform::HapticPattern;
using platform::ScrollEvent;
using platform::ScrollPhase;

namespace {

using Mode = ZodizGestureCoordinator::VerticalGestureMode;

// A 288 x 76 panel around a closed 200 x 32 notch; 608 x 264 around the open one.
constexpr platform::Rect kClosedPanel{612, 906, 288, 76};
// Both panels share the centre x = 756 and the top edge y = 982, with y growing upwards, so
// opening extends the panel sideways and down. Each leaves 44 points beside the notch on either
// side and 44 below it.
constexpr platform::Rect kOpenPanel{452, 718, 608, 264};

// Wires one coordinator to stubs for the panel, the view model, volume and brightness. The
// coordinator is declared last, so it is destroyed before the objects it was given.
class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        hud_.linkedBrightness = &brightness_.currentBrightness();
        coordinator_.attach(panel_, viewModel_);
    }

    // Sets state, size, page and frame together, since the tests for the open notch rely on them
    // agreeing. It may be called again within a test to change the page.
    void open(ZodizPage page) {
        viewModel_.state().set(ZodizState::expanded);
        viewModel_.currentSize().set({520, 220});
        viewModel_.activePage().set(page);
        panel_->setFrame(kOpenPanel);
    }

    // A touchpad event inside the panel, below its top strip.
    ScrollEvent scroll(double dx, double dy, platform::Point at = {100, 100}) const {
        ScrollEvent e;
        e.scrollingDeltaX = dx;
        e.scrollingDeltaY = dy;
        e.hasPreciseScrollingDeltas = true;
        e.phase = ScrollPhase::changed;
        // Taking the identifier from the panel makes the event count as its own; location is then
        // relative to that window.
        e.windowID = panel_->scrollWheelMonitor().windowID();
        e.location = at;
        return e;
    }
    // Answers whether the event was swallowed.
    bool send(const ScrollEvent& e) { return panel_->monitor().send(e); }
    // Gestures stay alive across pauses of 0.1 s and have ended after 0.2 s, so the tests use 0.2
    // s or more to separate them.
    void pause(double seconds) { loop_.advance(seconds); }

    platform::testing::FakeClock clock_;
    platform::testing::ManualRunLoop loop_{&clock_};
    platform::testing::FakeHaptics haptics_;
    screens_testing::StubViewModel viewModel_;
    screens_testing::StubHUD hud_;
    screens_testing::StubBrightness brightness_;
    std::shared_ptr<screens_testing::StubPanel> panel_ =
        std::make_shared<screens_testing::StubPanel>(kClosedPanel);
    ZodizGestureCoordinator coordinator_{nullptr, hud_, brightness_, haptics_, loop_, clock_};
};

TEST_F(GestureTest, LocksTheAxisThatClearlyDominatesAndIgnoresNoise) {
    struct Case {
        const char* name;
        double dx, dy;
        bool precise;
        std::optional<GestureAxis> axis;
        bool counted; // above the noise threshold: restarts the end-of-gesture timer
    };
    // An axis locks when it is at least 1.5 times the other: 14 against 10 is 1.4 and stays open,
    // 15 against 10 locks. The same 0.3 and 0.4 that are noise from a touchpad become 2.1 and 2.8
    // as wheel lines, which counts as movement, but at a ratio of 1.33 still locks nothing.
    const Case cases[] = {
        {"touchpad noise", 0.3, 0.4, true, std::nullopt, false},
        {"wheel lines count sevenfold", 0.3, 0.4, false, std::nullopt, true},
        {"diagonal", 10, 14, true, std::nullopt, true},
        {"vertical by 1.5", 10, 15, true, GestureAxis::vertical, true},
        {"horizontal by 1.5", 15, 10, true, GestureAxis::horizontal, true},
        {"wheel step", 0, -1, false, GestureAxis::vertical, true},
    };
    open(ZodizPage::music);
    for (const auto& c : cases) {
        auto e = scroll(c.dx, c.dy, {100, 240}); // in the top strip
        e.hasPreciseScrollingDeltas = c.precise;
        send(e);
        EXPECT_EQ(coordinator_.lockedAxis().get(), c.axis) << c.name;
        EXPECT_EQ(*coordinator_.isGestureActive(), c.axis.has_value()) << c.name;
        // Noise must not start the timer, or a resting finger could keep a gesture going.
        EXPECT_EQ(loop_.pendingTimerCount(), c.counted ? 1U : 0U) << c.name;
        pause(0.2); // the gesture times out
        EXPECT_FALSE(coordinator_.lockedAxis().get()) << c.name;
    }
    // Only a vertical lock is felt.
    EXPECT_EQ(haptics_.count(HapticPattern::alignment), 2U);
}

TEST_F(GestureTest, ASwipeChangesThePageOnceOnItsWay) {
    // Four pages with the start on the second leave room to move either way, so no edge pull mixes
    // in.
    viewModel_.pages = {ZodizPage::music, ZodizPage::systemMonitor, ZodizPage::cleaner, ZodizPage::pomodoro};
    open(ZodizPage::systemMonitor);
    EXPECT_TRUE(send(scroll(-20, 0, {100, 240})));
    EXPECT_TRUE(send(scroll(-15, 0, {100, 240})));
    // Travel adds up over events: 20 + 15 = 35 points is not enough, and the next 5 reach 40 and
    // turn the page. Moving left goes forward in the list.
    EXPECT_EQ(viewModel_.pageChanges, 0);
    EXPECT_TRUE(send(scroll(-5, 0, {100, 240})));
    EXPECT_EQ(viewModel_.activePage().get(), ZodizPage::cleaner);
    // Another 800 points in steps of 0.05 s stay one gesture, because each event restarts the
    // timer. They are swallowed but must not turn a second page.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(send(scroll(-40, 0, {100, 240})));
        pause(0.05);
    }
    EXPECT_EQ(viewModel_.pageChanges, 1);

    // The next gesture goes back, to the right.
    send(scroll(0, 0)); // noise changes nothing
    pause(0.2);
    send(scroll(39, 0, {100, 240}));
    EXPECT_EQ(viewModel_.activePage().get(), ZodizPage::systemMonitor);
}

TEST_F(GestureTest, TheLastPagePullsTowardsNineAndBumpsAtMostEveryThreeTenths) {
    open(ZodizPage::pomodoro);
    send(scroll(-20, 0, {100, 240}));
    ASSERT_EQ(viewModel_.pulls.size(), 1U);
    // Expected offsets fit 9 * travel / (|travel| + 20): 20 points give 9 * 20 / 40 = 4.5, and 38
    // points give 9 * 38 / 58 = 5.8966. The pull therefore nears nine without reaching it.
    EXPECT_NEAR(viewModel_.pulls.back(), -4.5, 1e-9);
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 0U);

    // Travel grows from 20 to 120 points in one second. Ten events follow the first, yet the
    // minimum gap between bumps lets only three through.
    for (int i = 0; i < 10; ++i) { // every 0.1 s, 10 points more
        pause(0.1);
        send(scroll(-10, 0, {100, 240}));
    }
    // Beyond 38 points at 0.2 s, then 0.6 s and 1.0 s.
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 3U);
    EXPECT_EQ(viewModel_.pageChanges, 0);
    // Each further event must pull a little more than the one before, while staying short of the
    // limit.
    for (std::size_t i = 1; i < viewModel_.pulls.size(); ++i) {
        EXPECT_LT(viewModel_.pulls[i], viewModel_.pulls[i - 1]);
        EXPECT_GT(viewModel_.pulls[i], -9.0);
    }
    EXPECT_NEAR(ZodizGestureCoordinator::rubberBandOffset(-38), -5.8966, 1e-3);

    // The gesture's end springs the content back.
    auto end = scroll(0, 0);
    end.phase = ScrollPhase::ended;
    // The closing event itself is passed on, although it resets the pull and releases the gesture.
    EXPECT_FALSE(send(end));
    EXPECT_EQ(viewModel_.rubberBandOffset().get(), 0);
    EXPECT_FALSE(*coordinator_.isGestureActive());
}

TEST_F(GestureTest, EdgePagesPullOnlyOutwards) {
    struct Case {
        const char* name;
        std::vector<ZodizPage> pages;
        ZodizPage page;
        double travel;
        bool pulls;
    };
    // Twenty points is enough to pull but too short to turn a page, so the pull can be judged
    // alone. A single page behaves as a first page: it gives way to the right and not to the left.
    const Case cases[] = {
        {"first page, to the right", {ZodizPage::music, ZodizPage::text}, ZodizPage::music, 20, true},
        {"first page, to the left", {ZodizPage::music, ZodizPage::text}, ZodizPage::music, -20, false},
        {"last page, to the right", {ZodizPage::music, ZodizPage::cleaner}, ZodizPage::cleaner, 20, false},
        {"single page, to the right", {ZodizPage::music}, ZodizPage::music, 20, true},
        {"single page, to the left", {ZodizPage::music}, ZodizPage::music, -20, false},
        {"middle page",
         {ZodizPage::music, ZodizPage::cleaner, ZodizPage::pomodoro},
         ZodizPage::cleaner,
         -20,
         false},
    };
    for (const auto& c : cases) {
        viewModel_.pages = c.pages;
        open(c.page);
        // The list of pulls gathers entries over the whole test, so each case starts from an empty
        // one.
        viewModel_.pulls.clear();
        send(scroll(c.travel, 0, {100, 240}));
        EXPECT_EQ(!viewModel_.pulls.empty(), c.pulls) << c.name;
        pause(0.2);
    }
}

TEST_F(GestureTest, ReducedMotionSkipsThePullButKeepsTheBump) {
    open(ZodizPage::pomodoro);
    viewModel_.reduceMotion = true;
    // Fifty points in one event pass the distance at which a bump is due, so the bump arrives
    // without any pull before it.
    send(scroll(-50, 0, {100, 240}));
    EXPECT_EQ(viewModel_.rubberBandOffset().get(), 0);
    EXPECT_TRUE(viewModel_.pulls.empty());
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 1U);
}

TEST_F(GestureTest, OverTheClosedNotchVerticalScrollingSetsVolumeOrBrightness) {
    // Horizontal scrolling has nothing to page while closed.
    EXPECT_FALSE(send(scroll(-30, 0)));
    EXPECT_EQ(viewModel_.pageChanges, 0);
    pause(0.2);

    struct Case {
        const char* name;
        double x;
        std::uint32_t modifiers;
        std::uint32_t keyboard;
        Mode mode;
    };
    const auto option = static_cast<std::uint32_t>(platform::KeyModifier::option);
    // The notch starts 44 points into the panel; 66 % of its 200 points ends at x = 176.
    const Case cases[] = {
        {"left part", 100, 0, 0, Mode::volume},
        {"at the split", 176, 0, 0, Mode::volume},
        {"right part", 177, 0, 0, Mode::brightness},
        {"option on the event", 100, option, 0, Mode::brightness},
        {"option held on the keyboard", 100, 0, option, Mode::brightness},
    };
    for (const auto& c : cases) {
        auto e = scroll(0, 10, {c.x, 40});
        // Option may be reported by the event or by the keyboard state, and either one alone has
        // to select brightness.
        e.modifierFlags = c.modifiers;
        e.keyboardModifierFlags = c.keyboard;
        const float volume = hud_.currentVolume().get();
        const float level = brightness_.currentBrightness().get();
        EXPECT_TRUE(send(e)) << c.name;
        EXPECT_EQ(coordinator_.lockedVerticalMode().get(), c.mode) << c.name;
        if (c.mode == Mode::volume) {
            // Ten points change the level by 0.05, which is 0.005 for each point.
            EXPECT_FLOAT_EQ(hud_.currentVolume().get(), volume + 0.05F) << c.name;
        } else {
            EXPECT_FLOAT_EQ(brightness_.currentBrightness().get(), level + 0.05F) << c.name;
        }
        // Moving right within the gesture does not switch what it adjusts.
        EXPECT_TRUE(send(scroll(0, -10, {250, 40})));
        EXPECT_EQ(coordinator_.lockedVerticalMode().get(), c.mode) << c.name;
        pause(0.2);
    }
}

TEST_F(GestureTest, LevelsStopAtTheirLimitsWithOneBump) {
    hud_.setSystemVolume(0.99F);
    // Four points add 0.02, so 0.99 would become 1.01 and is held at 1.0, which gives the bump.
    send(scroll(0, 4));
    EXPECT_FLOAT_EQ(hud_.currentVolume().get(), 1.0F);
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 1U);
    for (int i = 0; i < 5; ++i) {
        pause(0.1);
        send(scroll(0, 30));
        // This pause ends the gesture, so later rounds begin anew at the limit. Being there
        // already must not bump again; the bump marks arriving.
        pause(0.5);
    }
    EXPECT_FLOAT_EQ(hud_.currentVolume().get(), 1.0F);
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 1U);

    // A step of -2.5 overshoots the lower limit by far. It stops at zero and bumps once, as a
    // different limit was reached.
    send(scroll(0, -500));
    EXPECT_FLOAT_EQ(hud_.currentVolume().get(), 0.0F);
    EXPECT_EQ(haptics_.count(HapticPattern::levelChange), 2U);
}

TEST_F(GestureTest, ListsInsideTheOpenNotchKeepTheirScrolling) {
    struct Case {
        const char* name;
        ZodizPage page;
        double y;
        bool overScrollArea;
        bool handled;
    };
    // The open panel is 264 points high: its top strip starts above y = 212.
    const Case cases[] = {
        {"clipboard list", ZodizPage::text, 150, false, false},
        {"file shelf", ZodizPage::fileShelf, 150, false, false},
        {"clipboard header strip", ZodizPage::text, 230, false, true},
        {"scroll area on another page", ZodizPage::systemMonitor, 150, true, false},
        {"scroll area under the header strip", ZodizPage::systemMonitor, 230, true, true},
        {"plain page", ZodizPage::systemMonitor, 150, false, true},
    };
    // At x = 300 a handled event raises the volume, so a changed level shows that the event was
    // used. The starting level must leave room below 1.0, or a handled event would look ignored.
    for (const auto& c : cases) {
        open(c.page);
        auto e = scroll(0, 10, {300, c.y});
        e.isOverScrollableView = c.overScrollArea;
        const float volume = hud_.currentVolume().get();
        EXPECT_EQ(send(e), c.handled) << c.name;
        EXPECT_EQ(hud_.currentVolume().get() != volume, c.handled) << c.name;
        pause(0.2);
    }

    // A gesture that wanders onto a list lets go of its axis.
    open(ZodizPage::text);
    // Starts in the header strip at y = 230, where the lock is taken, then drops to y = 150 within
    // the same gesture.
    send(scroll(0, 10, {300, 230}));
    EXPECT_TRUE(*coordinator_.isGestureActive());
    EXPECT_FALSE(send(scroll(0, 10, {300, 150})));
    EXPECT_FALSE(*coordinator_.isGestureActive());
}

TEST_F(GestureTest, EventsWithoutAWindowAreLocatedFromTheDesktop) {
    auto e = scroll(0, 10);
    e.windowID = 0;
    // Less the panel's origin this is the point (200, 40), to the right of the split at 176, hence
    // brightness. Without that conversion the desktop coordinates would not fit the panel.
    e.location = {kClosedPanel.x + 200, kClosedPanel.y + 40}; // right part of the closed notch
    EXPECT_EQ(coordinator_.handleScrollWheel(e, nullptr), ScrollEventDisposition::swallow);
    EXPECT_EQ(coordinator_.lockedVerticalMode().get(), Mode::brightness);
}

TEST_F(GestureTest, MomentumAfterTheEndPassesAndAVolumeScrollCoastsOn) {
    open(ZodizPage::pomodoro);
    // This first gesture is horizontal and gets an explicit end, after which its momentum belongs
    // to nothing: it must not lock an axis or pull the page again.
    send(scroll(-50, 0, {100, 240}));
    auto end = scroll(0, 0);
    end.phase = ScrollPhase::ended;
    send(end);
    auto coast = scroll(-30, 0, {100, 240});
    coast.phase = ScrollPhase::none;
    coast.momentumPhase = ScrollPhase::changed;
    EXPECT_FALSE(send(coast));
    EXPECT_FALSE(coordinator_.lockedAxis().get());
    EXPECT_EQ(viewModel_.rubberBandOffset().get(), 0);

    pause(0.2);
    // No end is sent this time, so the momentum that follows continues the vertical gesture and
    // keeps changing the level until its own end, which is passed on and releases the axis.
    send(scroll(0, 10, {100, 240}));
    const float volume = hud_.currentVolume().get();
    coast = scroll(0, 10, {100, 240});
    coast.phase = ScrollPhase::none;
    coast.momentumPhase = ScrollPhase::changed;
    EXPECT_TRUE(send(coast));
    EXPECT_GT(hud_.currentVolume().get(), volume);
    coast.momentumPhase = ScrollPhase::ended;
    EXPECT_FALSE(send(coast));
    EXPECT_FALSE(coordinator_.lockedAxis().get());
}

TEST_F(GestureTest, OtherWindowsAndADetachedCoordinatorAreLeftAlone) {
    auto foreign = scroll(0, 10);
    foreign.windowID = 99;
    // An event carrying another window's number is passed on without writing any volume.
    EXPECT_FALSE(send(foreign));
    EXPECT_EQ(hud_.volumeWrites.size(), 0U);

    send(scroll(0, 10));
    EXPECT_TRUE(*coordinator_.isGestureActive());
    // Detaching in the middle of a gesture has to release the lock, the monitor and the pending
    // timer together; a timer left behind would fire for a panel no longer in use.
    coordinator_.detach();
    EXPECT_FALSE(*coordinator_.isGestureActive());
    EXPECT_EQ(panel_->monitor().monitorCount(), 0U);
    EXPECT_EQ(loop_.pendingTimerCount(), 0U);
    EXPECT_FALSE(send(scroll(0, 10)));

    // Attaching again without a view model keeps the one in use.
    coordinator_.attach(panel_, nullptr);
    open(ZodizPage::systemMonitor);
    // The page change arrives at the original view model, although null was passed on attaching.
    send(scroll(-40, 0, {100, 240}));
    EXPECT_EQ(viewModel_.pageChanges, 1);

    // A panel that went away sees nothing more handled.
    auto other = std::make_shared<screens_testing::StubPanel>(kClosedPanel, 8);
    coordinator_.attach(other, nullptr);
    // Attaching to another panel removes the monitor from the previous one, so at most one panel
    // feeds the coordinator.
    EXPECT_EQ(panel_->monitor().monitorCount(), 0U);
    other.reset();
    EXPECT_EQ(coordinator_.handleScrollWheel(scroll(0, 10), nullptr), ScrollEventDisposition::passThrough);
}

} // namespace
