/*
 * Checks how the notch moves between closed, expanded and HUD, which curve and size go with each
 * move, and the short bump of a closed notch. Setups and events are the same kind of function over
 * a harness, so a table row is a starting situation, one event and the expected result. The
 * transition tests never turn the run loop, which means the state must change inside the call that
 * causes it. Views react to the state, so the curve has to be published before it; the motion
 * tests read the curve from within the state notification to prove that order.
 */
#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using tavrin::testing::OverlayHarness;
using S = ZodizState;

namespace {

using Step = std::function<void(OverlayHarness&)>;

// Ways to bring the notch into a starting situation, as the shell and the
// services would.
const Step closed = [](OverlayHarness&) {};
// Opens without the shortcut mark, which is what separates it from the next setup: a click outside
// leaves this one open and closes the other.
const Step hoverOpened = [](OverlayHarness& h) { h.vm().expand(); };
const Step shortcutOpened = [](OverlayHarness& h) { h.vm().toggleFromShortcut(); };
const Step hudShown = [](OverlayHarness& h) { h.vm().showHUD(); };
// Copies the function above, so it must stay below it: objects in one file are initialised in the
// order they are written.
const Step hudOverClosed = hudShown;
// Leaves expanded as the previous state. That is what dismissHUD() looks at when it decides where
// to return.
const Step hudOverExpanded = [](OverlayHarness& h) {
    h.vm().expand();
    h.vm().showHUD();
};
// Runs first before then, and the order matters: with(hudOverClosed, shortcutOpened) presses the
// shortcut while a HUD is showing.
Step with(Step first, Step then) {
    return [first, then](OverlayHarness& h) {
        first(h);
        then(h);
    };
}
const Step pinned = [](OverlayHarness& h) { h.vm().togglePin(); };
const Step sharing = [](OverlayHarness& h) { h.sharing.isSharingActive().set(true); };
const Step previewing = [](OverlayHarness& h) { h.quickLook.isQuickLookOpen().set(true); };
// A drag in progress holds an open notch open, like the pin, sharing and the preview.
const Step dragging = [](OverlayHarness& h) { h.drags.startDrag(); };
// Set without the run loop turning, so the hover reaction stays out of it.
const Step hovered = [](OverlayHarness& h) { h.hover.isHovered().set(true); };
// Goes through the notice service and not the view model, so it also checks that the model reacts
// to the service.
const Step noticeShown = [](OverlayHarness& h) { h.notices.show("Copiado"); };

// Besides the state, a row fixes the three values that later decisions read: the state before, the
// pin and the shortcut mark. A refused event must leave the state and the previous state as they
// were.
struct TransitionCase {
    std::string name;
    Step setup;
    Step event;
    S state;
    S previous;
    bool pinnedAfter;
    bool shortcutFlagAfter;
};

// Test names instead of raw bytes in the test list.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class TheNotchStateMachine : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TheNotchStateMachine, FollowsItsTransitionTable) {
    const auto& c = GetParam();
    OverlayHarness h;
    c.setup(h);
    c.event(h);
    EXPECT_EQ(h.vm().state().get(), c.state);
    EXPECT_EQ(h.vm().previousState(), c.previous);
    EXPECT_EQ(h.vm().isPinned().get(), c.pinnedAfter);
    EXPECT_EQ(h.vm().isOpenedByShortcut().get(), c.shortcutFlagAfter);
}

// Switches even when already expanded, so a second call records expanded as its own previous
// state.
const Step expand = [](OverlayHarness& h) { h.vm().expand(); };
// Refused while the notch is pinned, sharing, previewing or taking a file drag. When it does go
// through, it clears the shortcut mark.
const Step close = [](OverlayHarness& h) { h.vm().close(); };
// Closes by force: it drops the pin and ignores sharing and an open preview. Over a HUD it goes by
// the state underneath, so a HUD over an open notch closes and one over a closed notch opens with
// the mark set.
const Step shortcut = [](OverlayHarness& h) { h.vm().toggleFromShortcut(); };
// Removes the pin first and then asks for an ordinary close. A preview or a file drag can still
// refuse that close, and the notch then stays open but unpinned.
const Step menuToggle = [](OverlayHarness& h) { h.vm().toggleState(); };
// Acts on an expanded notch that carries the shortcut mark, and still respects the pin and a file
// drag. A notch opened by hover or one showing a HUD is left alone.
const Step clickOutside = [](OverlayHarness& h) { h.vm().handleClickOutside(); };
// A HUD that arrives during another keeps the earlier previous state. Recording hud there would
// lose where to return to.
const Step showHUD = [](OverlayHarness& h) { h.vm().showHUD(); };
// Does nothing outside a HUD or while a notice shows. Otherwise it returns to expanded if the
// notch was open before and something still holds it: hover, pin, shortcut mark, sharing, preview
// or drag. In the remaining cases it closes. The previous state stays the one from before the HUD.
const Step dismissHUD = [](OverlayHarness& h) { h.vm().dismissHUD(); };
// Changes the pin and nothing else; unpinning does not close the notch.
const Step pin = [](OverlayHarness& h) { h.vm().togglePin(); };
const Step showNotice = noticeShown;
// Ending a notice ends its HUD by the same rules, unless another HUD is still visible.
const Step dismissNotice = [](OverlayHarness& h) { h.notices.dismiss(); };

// The last four values are the state, the previous state, the pin and the shortcut mark. Take
// hudOverExpanded with dismissHUD: expand() leaves closed as previous, showHUD() makes that
// expanded, and as nothing holds the notch open the result is closed with expanded before it. With
// the pin set as well, the same event gives expanded with expanded before it. Leaving a HUD by
// shortcut or menu does record hud as the previous state.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TheNotchStateMachine,
    ::testing::Values(
        TransitionCase{"expandOpensAClosedNotch", closed, expand, S::expanded, S::closed, false, false},
        TransitionCase{"expandAgainStillSwitches", hoverOpened, expand, S::expanded, S::expanded, false,
                       false},
        TransitionCase{"closeClosesAndClearsTheShortcutMark", shortcutOpened, close, S::closed, S::expanded,
                       false, false},
        TransitionCase{"closeOnAClosedNotchStillSwitches", closed, close, S::closed, S::closed, false, false},
        TransitionCase{"closeRefusedWhilePinnedKeepsEverything", with(shortcutOpened, pinned), close,
                       S::expanded, S::closed, true, true},
        TransitionCase{"closeRefusedWhileSharing", with(hoverOpened, sharing), close, S::expanded, S::closed,
                       false, false},
        TransitionCase{"closeRefusedWhilePreviewing", with(hoverOpened, previewing), close, S::expanded,
                       S::closed, false, false},
        TransitionCase{"closeWithoutADragCloses", hoverOpened, close, S::closed, S::expanded, false, false},
        TransitionCase{"closeWaitsForAFileDrag", with(hoverOpened, dragging), close, S::expanded, S::closed,
                       false, false},
        TransitionCase{"menuDuringAFileDragOnlyUnpins", with(with(hoverOpened, pinned), dragging), menuToggle,
                       S::expanded, S::closed, false, false},
        TransitionCase{"clickOutsideWaitsForAFileDrag", with(shortcutOpened, dragging), clickOutside,
                       S::expanded, S::closed, false, true},
        TransitionCase{"hudEndsExpandedDuringAFileDrag", with(hudOverExpanded, dragging), dismissHUD,
                       S::expanded, S::expanded, false, false},
        TransitionCase{"noticeTurnsAClosedNotchIntoAHud", closed, showNotice, S::hud, S::closed, false,
                       false},
        TransitionCase{"noticeLeavesAnOpenNotchOpen", hoverOpened, showNotice, S::expanded, S::closed, false,
                       false},
        TransitionCase{"noticeDuringAHudKeepsTheStateBeforeIt", hudOverExpanded, showNotice, S::hud,
                       S::expanded, false, false},
        TransitionCase{"hudEndHeldByANotice", with(hudOverClosed, noticeShown), dismissHUD, S::hud, S::closed,
                       false, false},
        TransitionCase{"noticeEndsBackToClosed", with(closed, noticeShown), dismissNotice, S::closed,
                       S::closed, false, false},
        TransitionCase{"noticeEndsBackToAnOpenNotchStillHovered",
                       with(with(with(hoverOpened, hovered), hudShown), noticeShown), dismissNotice,
                       S::expanded, S::expanded, false, false},
        TransitionCase{"noticeEndsClosedWhenThePointerLeftTheOpenNotch",
                       with(with(hoverOpened, hudShown), noticeShown), dismissNotice, S::closed, S::expanded,
                       false, false},
        TransitionCase{
            "noticeEndWhileAnotherHudShowsHolds",
            with(with(hudOverClosed, [](OverlayHarness& h) { h.hud.isHUDVisible().set(true); }), noticeShown),
            dismissNotice, S::hud, S::closed, false, false},
        TransitionCase{"shortcutOpensAClosedNotch", closed, shortcut, S::expanded, S::closed, false, true},
        TransitionCase{"shortcutForceClosesAPinnedNotch", with(hoverOpened, pinned), shortcut, S::closed,
                       S::expanded, false, false},
        TransitionCase{"shortcutClosesDespiteSharingAndPreview", with(with(hoverOpened, sharing), previewing),
                       shortcut, S::closed, S::expanded, false, false},
        TransitionCase{"shortcutClosesAHudOverAnOpenNotch", hudOverExpanded, shortcut, S::closed, S::hud,
                       false, false},
        TransitionCase{"shortcutOpensAHudOverAClosedNotch", hudOverClosed, shortcut, S::expanded, S::hud,
                       false, true},
        TransitionCase{"menuOpensWithoutTheShortcutMark", closed, menuToggle, S::expanded, S::closed, false,
                       false},
        TransitionCase{"menuUnpinsAndCloses", with(hoverOpened, pinned), menuToggle, S::closed, S::expanded,
                       false, false},
        TransitionCase{"menuUnpinsEvenWhenThePreviewRefusesTheClose",
                       with(with(hoverOpened, pinned), previewing), menuToggle, S::expanded, S::closed, false,
                       false},
        TransitionCase{"menuClosesAHud", hudOverClosed, menuToggle, S::closed, S::hud, false, false},
        TransitionCase{"clickOutsideClosesAShortcutOpenedNotch", shortcutOpened, clickOutside, S::closed,
                       S::expanded, false, false},
        TransitionCase{"clickOutsideLeavesAHoverOpenedNotch", hoverOpened, clickOutside, S::expanded,
                       S::closed, false, false},
        TransitionCase{"clickOutsideRespectsThePin", with(shortcutOpened, pinned), clickOutside, S::expanded,
                       S::closed, true, true},
        TransitionCase{"clickOutsideLeavesAHud", with(shortcutOpened, hudShown), clickOutside, S::hud,
                       S::expanded, false, true},
        TransitionCase{"hudOverClosed", closed, showHUD, S::hud, S::closed, false, false},
        TransitionCase{"hudOverExpanded", hoverOpened, showHUD, S::hud, S::expanded, false, false},
        TransitionCase{"secondHudKeepsTheStateBeforeTheFirst", hudOverExpanded, showHUD, S::hud, S::expanded,
                       false, false},
        TransitionCase{"hudEndsBackToClosed", hudOverClosed, dismissHUD, S::closed, S::closed, false, false},
        TransitionCase{"hudEndsClosedWhenNothingKeepsItOpen", hudOverExpanded, dismissHUD, S::closed,
                       S::expanded, false, false},
        TransitionCase{"hudEndsExpandedWhileHovered", with(hudOverExpanded, hovered), dismissHUD, S::expanded,
                       S::expanded, false, false},
        TransitionCase{"hudEndsExpandedWhilePinned", with(hudOverExpanded, pinned), dismissHUD, S::expanded,
                       S::expanded, true, false},
        TransitionCase{"hudEndsExpandedWhileShortcutOpened", with(shortcutOpened, hudShown), dismissHUD,
                       S::expanded, S::expanded, false, true},
        TransitionCase{"hudEndsExpandedWhileSharing", with(hudOverExpanded, sharing), dismissHUD, S::expanded,
                       S::expanded, false, false},
        TransitionCase{"hudEndsExpandedWhilePreviewing", with(hudOverExpanded, previewing), dismissHUD,
                       S::expanded, S::expanded, false, false},
        TransitionCase{"hudEndAfterTheShortcutOpenedItDoesNothing", with(hudOverClosed, shortcutOpened),
                       dismissHUD, S::expanded, S::hud, false, true},
        TransitionCase{"dismissOutsideAHudDoesNothing", hoverOpened, dismissHUD, S::expanded, S::closed,
                       false, false},
        TransitionCase{"pinKeepsAnOpenNotchOpen", hoverOpened, pin, S::expanded, S::closed, true, false},
        TransitionCase{"unpinDoesNotClose", with(hoverOpened, pinned), pin, S::expanded, S::closed, false,
                       false}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

// The curve each change publishes, as seen by a view at the moment the state
// changes.
struct MotionCase {
    std::string name;
    Step setup;
    Step event;
    // The curve expected with full motion. The reduced one is the same for all rows, so the test
    // supplies it.
    TavrinAnimationCurve full;
};

// Test names instead of raw bytes in the test list.
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row runs twice, with full and with reduced motion, on a new harness each time.
class TheNotchMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(TheNotchMotion, PublishesItsCurveBeforeTheStateAndReducesItOnRequest) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "full");
        OverlayHarness h;
        GetParam().setup(h);
        // Set after the setup, so the event alone runs under the tested motion setting.
        h.reduceMotion = reduce;
        std::vector<std::optional<TavrinAnimationCurve>> seen;
        // Reading the curve inside the notification is the point: a curve published after the
        // state would show up here as the one before it.
        auto watch = h.vm().state().subscribeChanges(
            [&h, &seen](const ZodizState&) { seen.push_back(h.vm().transitionMotion().get()); });
        GetParam().event(h);
        // One event must announce the state exactly once. ASSERT also guards the index below
        // against an empty list.
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0], reduce ? TavrinMotion::reduced() : GetParam().full);
    }
}

// Whatever ends closed uses the closing curve and the rest use the opening one, including a HUD
// that gives way to the expanded notch.
INSTANTIATE_TEST_SUITE_P(
    Curves, TheNotchMotion,
    ::testing::Values(
        MotionCase{"open", closed, expand, TavrinMotion::zodizOpen()},
        MotionCase{"close", hoverOpened, close, TavrinMotion::zodizClose()},
        MotionCase{"notice", closed, showNotice, TavrinMotion::zodizOpen()},
        MotionCase{"noticeEnds", with(closed, noticeShown), dismissNotice, TavrinMotion::zodizClose()},
        MotionCase{"shortcutClose", with(hoverOpened, pinned), shortcut, TavrinMotion::zodizClose()},
        MotionCase{"hud", closed, showHUD, TavrinMotion::zodizOpen()},
        MotionCase{"hudBackToClosed", hudOverClosed, dismissHUD, TavrinMotion::zodizClose()},
        MotionCase{"hudBackToExpanded", with(hudOverExpanded, pinned), dismissHUD,
                   TavrinMotion::zodizOpen()}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

// The setting is switched between changes on one model, so a value read once and kept would fail
// the second or third check.
TEST(TheNotchMotionSetting, IsAskedAfreshAtEachChange) {
    OverlayHarness h;
    h.vm().expand();
    EXPECT_EQ(h.vm().transitionMotion().get(), TavrinMotion::zodizOpen());
    h.reduceMotion = true;
    h.vm().close();
    EXPECT_EQ(h.vm().transitionMotion().get(), TavrinMotion::reduced());
    h.reduceMotion = false;
    h.vm().expand();
    EXPECT_EQ(h.vm().transitionMotion().get(), TavrinMotion::zodizOpen());
}

// With no screen set the sizes are the plain ones. Exactly three entries for three switches means
// no size in between is announced. The last is the closed size, as nothing holds the notch open
// when the HUD ends.
TEST(TheNotchStateSwitch, EndsWithTheSizeOfTheNewState) {
    OverlayHarness h;
    std::vector<platform::Size> sizes;
    auto watch =
        h.vm().currentSize().subscribeChanges([&sizes](const platform::Size& s) { sizes.push_back(s); });
    h.vm().expand();
    h.vm().showHUD();
    h.vm().dismissHUD();
    EXPECT_EQ(sizes, (std::vector<platform::Size>{{520, 220}, {300, 42}, {200, 32}}));
}

// Collects every announcement of the bump flag, repeats included. Tests that need the list call
// watch() first, as nothing is recorded before it.
class TheBump : public ::testing::Test {
protected:
    std::vector<bool> flags() { return flags_; }
    void watch() {
        sub_ = h_.vm().isBumping().subscribeChanges([this](const bool& b) { flags_.push_back(b); });
    }

    OverlayHarness h_;
    std::vector<bool> flags_;
    platform::Subscription sub_;
};

TEST_F(TheBump, RaisesTheFlagForASeventeenthOfASecond) {
    watch();
    h_.vm().bump();
    EXPECT_TRUE(h_.vm().isBumping().get());
    EXPECT_EQ(h_.vm().transitionMotion().get(), TavrinMotion::zodizBump());
    // The loop's clock is moved by hand, so the end can be bracketed: still up at 0.16 seconds,
    // down at 0.17.
    h_.loop.advance(0.16);
    EXPECT_TRUE(h_.vm().isBumping().get());
    h_.loop.advance(0.01);
    EXPECT_FALSE(h_.vm().isBumping().get());
    // The end of a bump lowers the flag and leaves the published curve in place.
    EXPECT_EQ(h_.vm().transitionMotion().get(), TavrinMotion::zodizBump());
    EXPECT_EQ(h_.loop.pendingTimerCount(), 0U);
}

// A second bump does not extend the first. Bumps at 0 and 0.1 reset at 0.17 and 0.27, so the flag
// falls at 0.17 although the second bump is younger than that. The later reset announces false
// once more, hence two of each value in the list.
TEST_F(TheBump, OverlappingBumpsEndWithTheFirstReset) {
    watch();
    h_.vm().bump();
    h_.loop.advance(0.1);
    h_.vm().bump();
    h_.loop.advance(0.07);
    EXPECT_FALSE(h_.vm().isBumping().get());
    h_.loop.advance(0.1);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(h_.loop.pendingTimerCount(), 0U);
}

// Both skips are checked with the other condition out of the way. No pending timer shows that the
// bump was not even started.
TEST_F(TheBump, IsSkippedWhenOpenOrWithReducedMotion) {
    watch();
    h_.reduceMotion = true;
    h_.vm().bump();
    h_.reduceMotion = false;
    h_.vm().expand();
    h_.vm().bump();
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(h_.loop.pendingTimerCount(), 0U);
}

TEST_F(TheBump, PendingResetGoesWithTheModel) {
    h_.vm().bump();
    // Makes sure a reset is really pending; otherwise the zero below would prove nothing.
    ASSERT_EQ(h_.loop.pendingTimerCount(), 1U);
    h_.model.reset();
    EXPECT_EQ(h_.loop.pendingTimerCount(), 0U);
    // Runs well past the reset time: a callback left behind would now reach a model that is gone.
    h_.loop.advance(1);
}

} // namespace
