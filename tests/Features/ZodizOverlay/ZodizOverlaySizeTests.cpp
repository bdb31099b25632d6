/*
 * Checks how large the notch is in each state and what its closed wings hold. Small setup
 * functions put a harness into a screen and an activity, and chaining them lets a table row
 * describe a whole situation with its three expected sizes. The tests after the table look at when
 * sizes are recomputed and announced. A recalculation asked for directly takes effect at once,
 * while a change of activity reaches the closed size on a later run loop turn, so those tests turn
 * the loop before they look.
 */
#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using tavrin::testing::OverlayHarness;
using tavrin::testing::zodizScreen;
using Piece = ZodizWingLayout::Piece;
using platform::Size;

namespace {

// The four flags are the arguments of ZodizWingLayout::make in the same order, so a row reads as a
// call and its result.
struct WingCase {
    bool music;
    bool focus;
    bool cleanup;
    bool musicFirst;
    ZodizWingLayout expected;
};

// Music and focus compete for the leading place. Under music priority the cover leads and the
// focus ring moves to the trailing pieces; under focus priority the ring leads and the cover is
// dropped, not moved. A cleanup ring comes last and leads when nothing else is active. The
// priority flag has no effect unless music and focus are both present.
TEST(TheClosedWings, FollowTheActivitiesAndThePriority) {
    const std::vector<WingCase> cases{
        {true, false, false, false, {true, Piece::cover, {}}},
        {true, false, true, false, {true, Piece::cover, {Piece::cleanupRing}}},
        {true, true, false, true, {true, Piece::cover, {Piece::focusRing}}},
        {true, true, true, true, {true, Piece::cover, {Piece::focusRing, Piece::cleanupRing}}},
        {true, true, false, false, {false, Piece::focusRing, {}}},
        {true, true, true, false, {false, Piece::focusRing, {Piece::cleanupRing}}},
        {false, true, false, true, {false, Piece::focusRing, {}}},
        {false, true, true, false, {false, Piece::focusRing, {Piece::cleanupRing}}},
        {false, false, true, true, {false, Piece::cleanupRing, {}}},
        {false, false, false, false, {false, std::nullopt, {}}},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the inputs go into the trace to identify a failing one.
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " focus " << c.focus << " cleanup "
                                          << c.cleanup << " musicFirst " << c.musicFirst);
        EXPECT_EQ(ZodizWingLayout::make(c.music, c.focus, c.cleanup, c.musicFirst), c.expected);
    }
}

using Setup = std::function<void(OverlayHarness&)>;

// For rows that need no screen or no activity; an empty std::function would throw when called.
const Setup nothing = [](OverlayHarness&) {};
const Setup keepAwake = [](OverlayHarness& h) { h.keepAwake.activateKeepAwake(); };
const Setup cleanup = [](OverlayHarness& h) { h.context.cleanupProgress.set(0.3); };
const Setup pomodoro = [](OverlayHarness& h) { h.pomodoro.currentState().set(PomodoroState::work()); };
const Setup track = [](OverlayHarness& h) { h.audio.play(tavrin::testing::sampleTrack()); };
// Changes the priority setting and starts nothing, so it has to be combined with a track and a
// pomodoro to matter.
const Setup musicFirst = [](OverlayHarness& h) {
    h.settings.edit([](TavrinSettings& s) { s.pomodoroPriorityMode = "music"; });
};
// Runs a before b. The lambda holds copies, as the parameters are gone by the time the returned
// setup is called.
Setup both(Setup a, Setup b) {
    return [a, b](OverlayHarness& h) {
        a(h);
        b(h);
    };
}
// An explicit choice either way overrides what the screen would give; leaving it unset is the
// third case, used by the rows that name neither wingsOff nor wingsOn.
const Setup wingsOff = [](OverlayHarness& h) {
    h.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = false; });
};
const Setup wingsOn = [](OverlayHarness& h) {
    h.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = true; });
};
const Setup notchScreen = [](OverlayHarness& h) { h.useHardwareZodiz(zodizScreen(185, 32)); };
const Setup wideNotchScreen = [](OverlayHarness& h) { h.useHardwareZodiz(zodizScreen(210, 38)); };
// A hardware notch whose screen cannot be measured: the sizes then rest on a notch of 185 by 34.
const Setup notchWithoutScreen = [](OverlayHarness& h) { h.useHardwareZodiz(std::nullopt); };
const Setup plainScreen = [](OverlayHarness& h) { h.usePlainScreen(); };

// One situation and the size expected in each state. PrintTo below is found through the namespace
// of this type, so the two must stay together.
struct SizeCase {
    std::string name;
    Setup screen;
    Setup activity;
    Size closed;
    Size expanded;
    Size hud;
};

// Test names instead of raw bytes in the test list.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries no state of its own; each row builds a fresh harness in the test body.
class TheNotchSize : public ::testing::TestWithParam<SizeCase> {};

// Walks one harness through closed, expanded and HUD, in that order, so the HUD size is taken over
// an open notch.
TEST_P(TheNotchSize, FollowsTheScreenTheStateAndTheClosedActivity) {
    const auto& c = GetParam();
    OverlayHarness h;
    c.screen(h);
    c.activity(h);
    // Setups change the inputs without turning the run loop, so the closed size has to be asked
    // for here. The two transitions below bring their size with them.
    h.vm().recalculateCurrentSize();
    EXPECT_EQ(h.vm().currentSize().get(), c.closed);
    h.vm().expand();
    EXPECT_EQ(h.vm().currentSize().get(), c.expanded);
    h.vm().showHUD();
    EXPECT_EQ(h.vm().currentSize().get(), c.hud);
}

// Open wings add 88 to the closed width, 185 + 88 = 273, and one trailing piece adds 48 more,
// giving 321. On a hardware notch the expanded height is 220 plus the notch height, and the HUD
// height is the notch height plus 46: 32 gives 252 and 78, 38 gives 258 and 84. A plain screen
// keeps 220 and 42. The activity affects the closed size alone. Row names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Examples, TheNotchSize,
    ::testing::Values(
        SizeCase{"hardwareNotchAtRest", notchScreen, nothing, {185, 32}, {520, 252}, {320, 78}},
        SizeCase{"hardwareNotchKeepingAwake", notchScreen, keepAwake, {273, 32}, {520, 252}, {320, 78}},
        SizeCase{"hardwareNotchWithACleanup", notchScreen, cleanup, {273, 32}, {520, 252}, {320, 78}},
        SizeCase{"hardwareNotchWithAPomodoro", notchScreen, pomodoro, {273, 32}, {520, 252}, {320, 78}},
        SizeCase{"hardwareNotchWithATrack", notchScreen, track, {273, 32}, {520, 252}, {320, 78}},
        SizeCase{"aPausedTrackCountsToo",
                 notchScreen,
                 [](OverlayHarness& h) { h.audio.play(tavrin::testing::sampleTrack(), false); },
                 {273, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"trackAndPomodoroUnderMusicPriority",
                 notchScreen,
                 both(musicFirst, both(track, pomodoro)),
                 {321, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"trackAndPomodoroUnderFocusPriority",
                 notchScreen,
                 both(track, pomodoro),
                 {273, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"hiddenMusicPageHidesTheTrack",
                 notchScreen,
                 both(track, [](OverlayHarness& h) { h.registry.setPageVisible("music", false); }),
                 {185, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"pomodoroAndCleanupAddAPiece",
                 notchScreen,
                 both(pomodoro, cleanup),
                 {321, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"wingsTurnedOffKeepThePhysicalNotch",
                 notchScreen,
                 both(wingsOff, both(keepAwake, cleanup)),
                 {185, 32},
                 {520, 252},
                 {320, 78}},
        SizeCase{"theScreenGivesTheNotch", wideNotchScreen, keepAwake, {298, 38}, {520, 258}, {320, 84}},
        SizeCase{
            "hardwareNotchWithoutAScreen", notchWithoutScreen, keepAwake, {273, 34}, {520, 254}, {320, 80}},
        SizeCase{"plainScreenHasNoWingsByDefault",
                 plainScreen,
                 both(keepAwake, pomodoro),
                 {200, 32},
                 {520, 220},
                 {300, 42}},
        SizeCase{"plainScreenWithWingsTurnedOn",
                 plainScreen,
                 both(wingsOn, keepAwake),
                 {288, 32},
                 {520, 220},
                 {300, 42}},
        SizeCase{
            "plainScreenPlayingHasNoWingsByDefault", plainScreen, track, {200, 32}, {520, 220}, {300, 42}},
        SizeCase{"plainScreenPlayingWithWingsForced",
                 plainScreen,
                 both(wingsOn, track),
                 {288, 32},
                 {520, 220},
                 {300, 42}},
        SizeCase{"noScreenAtAll", nothing, keepAwake, {200, 32}, {520, 220}, {300, 42}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// The hardware screen is set, yet the sizes are still the starting ones: 200 wide and not 185, and
// a HUD of 320 by 48 that matches no row of the table above. Setting a screen does not resize the
// notch by itself.
TEST(TheNotchSizeModel, StartsAtTheClosedSizeBeforeAnyScreenIsRead) {
    OverlayHarness h;
    h.useHardwareZodiz(zodizScreen(185, 32));
    EXPECT_EQ(h.vm().currentSize().get(), (Size{200, 32}));
    EXPECT_EQ(h.vm().closedSize().get(), (Size{200, 32}));
    EXPECT_EQ(h.vm().expandedSize().get(), (Size{520, 220}));
    EXPECT_EQ(h.vm().hudSize().get(), (Size{320, 48}));
}

TEST(TheNotchSizeModel, TakesTheExpandedSizeFromTheSettingsAtEveryRecalculation) {
    OverlayHarness h;
    h.useHardwareZodiz(zodizScreen(185, 32));
    h.vm().expand();
    // Edited before the subscriptions exist, so the counters see the two recalculations and
    // nothing else.
    h.settings.edit([](TavrinSettings& s) { s.expandedWidth = 600; });
    int expandedNotes = 0;
    int currentNotes = 0;
    auto a = h.vm().expandedSize().subscribeChanges([&](const Size&) { ++expandedNotes; });
    auto b = h.vm().currentSize().subscribeChanges([&](const Size&) { ++currentNotes; });
    h.vm().recalculateCurrentSize();
    h.vm().recalculateCurrentSize();
    EXPECT_EQ(h.vm().expandedSize().get(), (Size{600, 220}));
    // The expanded size leaves out the notch height and the current size includes it: 220 + 32 =
    // 252.
    EXPECT_EQ(h.vm().currentSize().get(), (Size{600, 252}));
    // Unchanged inputs still notify: the panel reframes on each.
    EXPECT_EQ(expandedNotes, 2);
    EXPECT_EQ(currentNotes, 2);
    // A recalculation of its own is not animated.
    EXPECT_EQ(h.vm().transitionMotion().get(), std::nullopt);
}

// A width no slider can make (a record damaged by hand or by another
// program) opens the notch at a size it can take, never at NaN or infinity.
TEST(TheNotchSizeModel, OpensAtAUsableWidthWhateverTheRecordHolds) {
    struct Case {
        double stored;
        double opened;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite take the default of 520, even minus infinity, which plain
    // clamping would send to the lower end. Finite ones are brought into range: 700 becomes 620,
    // 300 becomes 460, and 545 passes unchanged.
    for (const Case c : {Case{std::nan(""), 520}, Case{inf, 520}, Case{-inf, 520}, Case{700, 620},
                         Case{300, 460}, Case{545, 545}}) {
        OverlayHarness h;
        h.useHardwareZodiz(zodizScreen(185, 32));
        h.settings.edit([&](TavrinSettings& s) { s.expandedWidth = c.stored; });
        // Lets work queued by the settings change finish before the notch opens, and the second
        // turn does the same for the opening.
        h.loop.runPending();
        h.vm().expand();
        h.loop.runPending();
        EXPECT_EQ(h.vm().expandedSize().get(), (Size{c.opened, 220})) << c.stored;
        EXPECT_EQ(h.vm().currentSize().get(), (Size{c.opened, 252})) << c.stored;
    }
}

TEST(TheNotchSizeModel, CountsFocusOnlyWhileTheFocusPageShowsInTheNotch) {
    OverlayHarness h;
    h.useHardwareZodiz(zodizScreen(185, 32));
    // A paused work phase still counts as focus, so pausing does not fold the wings.
    h.pomodoro.currentState().set(PomodoroState::paused(PomodoroPhase::work));
    EXPECT_TRUE(h.vm().hasClosedActivity());
    EXPECT_EQ(h.vm().closedWings().leading, Piece::focusRing);

    h.registry.setPageVisible("pomodoro", false);
    EXPECT_FALSE(h.vm().hasClosedActivity());
    // Restored so that the last check depends on the inactive module and not on the hidden page.
    h.registry.setPageVisible("pomodoro", true);
    h.registry.setActive(TavrinModuleID::zodiz, false);
    EXPECT_FALSE(h.vm().hasClosedActivity());
}

// Activity and pieces are separate answers: the wings can be open with nothing in them. Deriving
// one from the other would lose the 273 wide notch that keep awake gives in the size table.
TEST(TheNotchSizeModel, KeepAwakeOpensTheWingsWithoutAPiece) {
    OverlayHarness h;
    h.keepAwake.activateKeepAwake();
    EXPECT_TRUE(h.vm().hasClosedActivity());
    EXPECT_EQ(h.vm().closedWings(), (ZodizWingLayout{false, std::nullopt, {}}));
}

// The first half has no stored choice, so the screen decides: no wings without a screen, wings on
// a hardware notch. From then on the choice wins against the screen, off on the hardware notch and
// on at the plain one.
TEST(TheNotchSizeModel, WingsFollowTheChoiceElseTheScreen) {
    OverlayHarness h;
    EXPECT_FALSE(h.vm().wingsEnabled());
    h.useHardwareZodiz(zodizScreen(185, 32));
    EXPECT_TRUE(h.vm().wingsEnabled());
    h.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = false; });
    EXPECT_FALSE(h.vm().wingsEnabled());
    h.usePlainScreen();
    h.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = true; });
    EXPECT_TRUE(h.vm().wingsEnabled());
}

// Records every announced width together with the curve published at that moment, so a test can
// check that the curve was already in place when a view would read it.
class TheWingRefresh : public ::testing::Test {
protected:
    TheWingRefresh() {
        h_.useHardwareZodiz(zodizScreen(185, 32));
        // Settles the notch at its hardware width before subscribing, so that the first recorded
        // entry belongs to the test.
        h_.loop.runPending();
        sub_ = h_.vm().currentSize().subscribeChanges([this](const Size& s) {
            widths_.push_back(s.width);
            motions_.push_back(h_.vm().transitionMotion().get());
        });
    }

    OverlayHarness h_;
    std::vector<double> widths_;
    std::vector<std::optional<TavrinAnimationCurve>> motions_;
    // Declared last and so destroyed first, ahead of the vectors its callback writes to and the
    // harness it listens to.
    platform::Subscription sub_;
};

TEST_F(TheWingRefresh, GrowsWithTheOpeningCurveAndShrinksWithTheClosingOne) {
    h_.keepAwake.activateKeepAwake();
    // On the next turn, not inside the change.
    EXPECT_TRUE(widths_.empty());
    // Each change needs a turn of its own; made together, they would both be over before the
    // refresh ran. The steps are 185 to 273 and back to 185.
    h_.loop.runPending();
    h_.keepAwake.deactivateKeepAwake();
    h_.loop.runPending();
    EXPECT_EQ(widths_, (std::vector<double>{273, 185}));
    EXPECT_EQ(motions_, (std::vector<std::optional<TavrinAnimationCurve>>{TavrinMotion::zodizOpen(),
                                                                          TavrinMotion::zodizClose()}));
}

TEST_F(TheWingRefresh, UsesTheReducedCurveWithReducedMotion) {
    h_.reduceMotion = true;
    // A progress of 0 already counts as a cleanup, so the width grows; an empty optional is what
    // means none.
    h_.context.cleanupProgress.set(0);
    h_.loop.runPending();
    EXPECT_EQ(motions_, (std::vector<std::optional<TavrinAnimationCurve>>{TavrinMotion::reduced()}));
}

TEST_F(TheWingRefresh, DoesNothingWhenTheWidthHoldsOrTheNotchIsNotClosed) {
    // A cleanup's progress moving on, or a second song, is no change of activity.
    h_.context.cleanupProgress.set(0.1);
    h_.audio.play(tavrin::testing::sampleTrack("Una"));
    h_.loop.runPending();
    // The first cleanup and track did change the width. Clearing leaves just the updates that keep
    // the same activities.
    widths_.clear();
    h_.context.cleanupProgress.set(0.5);
    h_.audio.play(tavrin::testing::sampleTrack("Otra"));
    h_.loop.runPending();
    EXPECT_TRUE(widths_.empty());
    h_.context.cleanupProgress.set(std::nullopt);
    h_.audio.play(std::nullopt);
    h_.loop.runPending();

    h_.vm().expand();
    widths_.clear();
    h_.keepAwake.activateKeepAwake();
    h_.loop.runPending();
    h_.vm().showHUD();
    widths_.clear();
    // Switching off and on again ends with keep awake active, which the closed width checked below
    // relies on.
    h_.keepAwake.deactivateKeepAwake();
    h_.keepAwake.activateKeepAwake();
    h_.loop.runPending();
    EXPECT_TRUE(widths_.empty());
    // The next transition brings the closed width up to date.
    h_.vm().dismissHUD();
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{273, 32}));
}

TEST_F(TheWingRefresh, WaitsForTheNextRecalculationWithoutWings) {
    h_.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = false; });
    h_.loop.runPending();
    // Drops whatever turning the wings off announced, so the check covers keep awake alone.
    widths_.clear();
    h_.keepAwake.activateKeepAwake();
    h_.loop.runPending();
    EXPECT_TRUE(widths_.empty());
}

} // namespace
