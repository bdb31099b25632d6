/*
 * Drives the notch's model through its services and checks the states, sizes and pages that
 * result. Hover, the end of a share, settings and screen changes take effect on the next turn of
 * the run loop, while notices and drags act at once, so the place of each runPending call is part
 * of what a test says. The fixture records every state change, and reading the record empties it,
 * so an expectation covers just what happened since the last reading. Later tests cover the
 * mirrored values, the reads made on opening, the forwarding of changes and the end of the model.
 */
#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using tavrin::testing::OverlayHarness;
using tavrin::testing::sampleTrack;
using tavrin::testing::spotifyTrack;
using tavrin::testing::zodizScreen;
using P = ZodizPage;
using S = ZodizState;
using platform::Size;

namespace {

// The model as the services drive it: every change goes through a service,
// and the run loop turns only when the test says so.
class Reactions : public ::testing::Test {
protected:
    Reactions() {
        // Work queued while the model was built is done before the subscription, so the record
        // holds only what the test causes.
        h_.loop.runPending();
        watch_ = h_.vm().state().subscribeChanges([this](const ZodizState& s) { states_.push_back(s); });
    }

    void hover(bool over) {
        // Setting the value alone changes no state yet; the model acts on it in the turn that
        // follows.
        h_.hover.isHovered().set(over);
        h_.loop.runPending();
    }
    void openByHover() {
        hover(true);
        // Drops the expanded entry, so that a test starting from an open notch begins with an
        // empty record.
        states_.clear();
    }
    S state() { return h_.vm().state().get(); }
    // Hands over the record and leaves it empty. Called without using the result, it simply
    // forgets what happened so far.
    std::vector<S> states() { return std::exchange(states_, {}); }

    OverlayHarness h_;
    std::vector<S> states_;
    // Destroyed before the list its callback fills and before the harness with the model.
    platform::Subscription watch_;
};

TEST_F(Reactions, HoverOpensOnTheNextTurnAndLeavingCloses) {
    h_.hover.isHovered().set(true);
    // No turn has run since the value was set, so the notch is still closed.
    EXPECT_EQ(state(), S::closed);
    h_.loop.runPending();
    EXPECT_EQ(state(), S::expanded);
    hover(false);
    EXPECT_EQ(states(), (std::vector<S>{S::expanded, S::closed}));
    // A closed notch left again stays as it is.
    hover(false);
    EXPECT_TRUE(states().empty());
}

struct HoverOutCase {
    std::string name;
    std::function<void(OverlayHarness&)> keepsOpen;
};

void PrintTo(const HoverOutCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheNotch : public ::testing::TestWithParam<HoverOutCase> {};

TEST_P(LeavingTheNotch, LeavesItOpenWhileSomethingHoldsIt) {
    OverlayHarness h;
    h.hover.isHovered().set(true);
    h.loop.runPending();
    // The hold has to start while the notch is open and before the pointer leaves, because the
    // turn below decides whether to close.
    GetParam().keepsOpen(h);
    h.hover.isHovered().set(false);
    h.loop.runPending();
    EXPECT_EQ(h.vm().state().get(), S::expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, LeavingTheNotch,
    ::testing::Values(
        HoverOutCase{"pinned", [](OverlayHarness& h) { h.vm().togglePin(); }},
        HoverOutCase{"sharing", [](OverlayHarness& h) { h.sharing.isSharingActive().set(true); }},
        HoverOutCase{"previewing", [](OverlayHarness& h) { h.quickLook.isQuickLookOpen().set(true); }},
        HoverOutCase{"draggingAFile", [](OverlayHarness& h) { h.drags.startDrag(); }}),
    [](const ::testing::TestParamInfo<HoverOutCase>& info) { return info.param.name; });

TEST_F(Reactions, HoverDoesNotOpenAHud) {
    h_.vm().showHUD();
    // Forgets the hud entry from the line above, so the empty checks speak of hovering alone.
    states();
    hover(true);
    EXPECT_TRUE(states().empty());
    hover(false);
    EXPECT_TRUE(states().empty());
}

TEST_F(Reactions, AShortcutOpenedNotchClosesOnceThePointerHasBeenOverIt) {
    h_.vm().toggleFromShortcut();
    // Leaving without having entered: the shortcut keeps it open.
    hover(false);
    EXPECT_EQ(state(), S::expanded);
    EXPECT_TRUE(h_.vm().isOpenedByShortcut().get());

    // Entering clears the shortcut's mark, and from then on leaving closes the notch as it would
    // after a hover.
    hover(true);
    EXPECT_FALSE(h_.vm().isOpenedByShortcut().get());
    hover(false);
    EXPECT_EQ(state(), S::closed);
}

TEST_F(Reactions, AShortcutUnderAPointerAlreadyThereStaysOpen) {
    openByHover();
    // The first toggle closes the notch the hover had opened; the second opens it again, this time
    // with the shortcut's mark.
    h_.vm().toggleFromShortcut();
    h_.vm().toggleFromShortcut();
    EXPECT_TRUE(h_.vm().isOpenedByShortcut().get());
    // No new hover value arrives, so the mark stays until one does.
    h_.loop.runPending();
    EXPECT_TRUE(h_.vm().isOpenedByShortcut().get());
    // The mark is still set because the pointer never entered anew, so leaving does not close the
    // notch.
    hover(false);
    EXPECT_EQ(state(), S::expanded);
}

// Notices act at once, without a turn of the loop. previousState holds the state to go back to
// when the notice ends.
TEST_F(Reactions, ANoticeOnAClosedNotchIsAHudUntilItEnds) {
    h_.notices.show("Copiado");
    EXPECT_EQ(state(), S::hud);
    EXPECT_EQ(h_.vm().previousState(), S::closed);
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{300, 42}));
    h_.notices.dismiss();
    EXPECT_EQ(states(), (std::vector<S>{S::hud, S::closed}));
}

TEST_F(Reactions, ANoticeLeavesAnOpenNotchOnItsPage) {
    openByHover();
    h_.notices.show("Copiado");
    h_.notices.dismiss();
    EXPECT_TRUE(states().empty());
    EXPECT_EQ(state(), S::expanded);
}

TEST_F(Reactions, ANoticeDuringAVolumeHudWaitsForTheHudToEnd) {
    openByHover();
    hover(false);
    // The service's flag and the model's state are separate, so the test raises both by hand.
    h_.hud.isHUDVisible().set(true);
    h_.vm().showHUD();
    h_.notices.show("Copiado");
    // Not hud, although a HUD was showing when the notice came. Had hud been stored as the state
    // to return to, ending both would leave the notch stuck there.
    EXPECT_EQ(h_.vm().previousState(), S::closed);

    // The HUD's own end restores nothing while the notice shows...
    h_.vm().dismissHUD();
    EXPECT_EQ(state(), S::hud);
    // ...nor the notice's end while the HUD still shows.
    h_.notices.dismiss();
    EXPECT_EQ(state(), S::hud);
    h_.hud.isHUDVisible().set(false);
    // Lowering the flag changes no state by itself. This call does, now that the notice is gone
    // and the flag is down.
    h_.vm().dismissHUD();
    EXPECT_EQ(state(), S::closed);
    // The first closed comes from leaving the notch. The volume HUD and the notice then each
    // publish hud, so it appears twice in a row.
    EXPECT_EQ(states(), (std::vector<S>{S::closed, S::hud, S::hud, S::closed}));
}

TEST_F(Reactions, AReplacedNoticeCausesNoTransitionAndAWaitingOneAFreshHud) {
    h_.notices.show("Vaciar la papelera", TavrinNoticeAction::openTrash);
    // Has an action like the first notice and takes its place on the spot, so no second hud is
    // published.
    h_.notices.show("Otro aviso", TavrinNoticeAction::openTrash);
    EXPECT_EQ(states(), (std::vector<S>{S::hud}));

    // Without an action it waits behind the one with an action.
    h_.notices.show("Copiado");
    EXPECT_TRUE(states().empty());
    h_.notices.dismiss();
    ASSERT_TRUE(h_.notices.current().get().has_value());
    EXPECT_EQ(h_.notices.current().get()->text, "Copiado");
    // The notch passes through closed between the two notices. That is why the fresh HUD again has
    // closed to return to.
    EXPECT_EQ(states(), (std::vector<S>{S::closed, S::hud}));
    EXPECT_EQ(h_.vm().previousState(), S::closed);
}

TEST(ReactionsAtStart, ANoticeOrAShareAlreadyRunningCausesNothing) {
    OverlayHarness h;
    std::vector<S> states;
    auto watch = h.vm().state().subscribeChanges([&states](const ZodizState& s) { states.push_back(s); });
    h.loop.runPending();
    EXPECT_TRUE(states.empty());

    // A model that joins a notice already on screen leaves it alone too.
    h.notices.show("Copiado");
    h.sharing.isSharingActive().set(true);
    // The old model goes before the new one is built, while the notice and the share go on in the
    // services.
    h.model.reset();
    states.clear();
    h.model = std::make_unique<ZodizOverlayViewModel>(h.services(), h.loop, h.haptics, nullptr);
    // The first subscription was made on the old model's state, so the new model needs one of its
    // own.
    auto rewatch = h.vm().state().subscribeChanges([&states](const ZodizState& s) { states.push_back(s); });
    h.loop.runPending();
    EXPECT_EQ(h.vm().state().get(), S::closed);
    // The running share is taken over as a value, though it is not treated as an event.
    EXPECT_TRUE(h.vm().isSharingActive().get());
    EXPECT_TRUE(states.empty());
}

TEST_F(Reactions, AFileDragOpensAClosedNotchOnTheTrayEvenWhenHidden) {
    h_.registry.setPageVisible("fileShelf", false);
    h_.drags.startDrag();
    h_.drags.enterZone();
    EXPECT_EQ(state(), S::expanded);
    // Over a closed notch even a hidden tray is chosen. Over an open one the hidden page is left
    // alone, as the next test shows.
    EXPECT_EQ(h_.vm().activePage().get(), P::fileShelf);
    EXPECT_TRUE(h_.vm().isDraggingFile());
}

TEST_F(Reactions, AFileDragOverAnOpenNotchSwitchesToAVisibleTrayOnly) {
    openByHover();
    h_.vm().selectPage(P::text);
    // Three drags, each ended before the next begins. The first starts in the shelf and leaves the
    // page as it is, the second meets a hidden tray, and the third meets a visible one and
    // switches to it.
    h_.drags.startDrag(/*fromShelf=*/true);
    h_.drags.enterZone();
    EXPECT_EQ(h_.vm().activePage().get(), P::text);
    h_.drags.endDrag();

    h_.registry.setPageVisible("fileShelf", false);
    h_.drags.startDrag();
    h_.drags.enterZone();
    EXPECT_EQ(h_.vm().activePage().get(), P::text);
    h_.drags.endDrag();

    h_.registry.setPageVisible("fileShelf", true);
    h_.vm().showHUD();
    h_.drags.startDrag();
    h_.drags.enterZone();
    EXPECT_EQ(h_.vm().activePage().get(), P::fileShelf);
    // The tray is chosen, but a HUD is not opened by a drag.
    EXPECT_EQ(state(), S::hud);
}

TEST_F(Reactions, ADragLeavingTheZoneClosesWhileTheDragStillRuns) {
    h_.drags.startDrag();
    h_.drags.enterZone();
    h_.drags.exitZone();
    // A running drag keeps the notch open when the pointer's hover ends, but not when the drag
    // itself leaves the zone.
    EXPECT_EQ(state(), S::closed);
    EXPECT_TRUE(h_.drags.isDraggingFile().get());
}

TEST_F(Reactions, ADragFromTheShelfNeverClosesTheNotch) {
    openByHover();
    h_.drags.startDrag(/*fromShelf=*/true);
    h_.drags.exitZone();
    EXPECT_EQ(state(), S::expanded);
}

TEST_F(Reactions, ACardDraggedOutOfTheShelfKeepsTheNotchOpenUntilTheDragEnds) {
    openByHover();
    h_.drags.startShelfDragOut();
    hover(false);
    EXPECT_EQ(state(), S::expanded) << "the pointer left under the drag";
    // The end of the drag looks at the hover value again. The pointer is away, so the close that
    // was held back happens now, without another turn of the loop.
    h_.drags.endShelfDragOut();
    EXPECT_EQ(state(), S::closed) << "ended with the pointer away";

    // Ended back over the notch: it stays.
    openByHover();
    h_.drags.startShelfDragOut();
    hover(false);
    hover(true);
    h_.drags.endShelfDragOut();
    EXPECT_EQ(state(), S::expanded);
}

TEST_F(Reactions, ADragLeavingKeepsAPinnedOrShortcutOpenedNotch) {
    h_.vm().toggleFromShortcut();
    h_.drags.startDrag();
    h_.drags.exitZone();
    EXPECT_EQ(state(), S::expanded);
    // The pin goes on first, then entering clears the shortcut's mark, so at the second exit the
    // pin alone keeps the notch open.
    h_.vm().togglePin();
    hover(true);
    ASSERT_FALSE(h_.vm().isOpenedByShortcut().get());
    h_.drags.exitZone();
    EXPECT_EQ(state(), S::expanded);
}

TEST_F(Reactions, ADragReleasedOutsideClosesOnlyWhenThePointerIsAway) {
    h_.hover.isHovered().set(true);
    h_.loop.runPending();
    h_.drags.startDrag();
    // The pointer is still over the notch, so a drag that ends outside does not close it.
    h_.drags.endOutside();
    EXPECT_EQ(state(), S::expanded);

    h_.drags.startDrag();
    h_.hover.isHovered().set(false);
    h_.loop.runPending();
    // The drag held it open as the pointer left; its end outside closes it.
    EXPECT_EQ(state(), S::expanded);
    h_.drags.endOutside();
    EXPECT_EQ(state(), S::closed);
}

TEST_F(Reactions, TheEndOfAShareClosesAnOpenNotchThePointerLeft) {
    openByHover();
    h_.sharing.isSharingActive().set(true);
    EXPECT_TRUE(h_.vm().isSharingActive().get());
    hover(false);
    EXPECT_EQ(state(), S::expanded);

    h_.sharing.isSharingActive().set(false);
    EXPECT_FALSE(h_.vm().isSharingActive().get());
    // The mirrored flag follows at once, but the close waits for the next turn.
    EXPECT_EQ(state(), S::expanded);
    h_.loop.runPending();
    EXPECT_EQ(state(), S::closed);
}

TEST_F(Reactions, TheEndOfAShareLeavesANotchThePointerIsOver) {
    openByHover();
    h_.sharing.isSharingActive().set(true);
    h_.sharing.isSharingActive().set(false);
    h_.loop.runPending();
    EXPECT_EQ(state(), S::expanded);
    // The start of a share does nothing either.
    EXPECT_TRUE(states().empty());
}

TEST_F(Reactions, TheEndOfAPreviewClosesNothing) {
    openByHover();
    h_.quickLook.isQuickLookOpen().set(true);
    hover(false);
    h_.quickLook.isQuickLookOpen().set(false);
    h_.loop.runPending();
    // Unlike the end of a share, the end of a preview does not check the pointer. The notch stays
    // open until the pointer has come back and left again.
    EXPECT_EQ(state(), S::expanded);
    EXPECT_FALSE(h_.vm().isQuickLookActive().get());
    hover(true);
    hover(false);
    EXPECT_EQ(state(), S::closed);
}

TEST_F(Reactions, AnySettingRecalculatesTheSizeOnTheNextTurn) {
    h_.useHardwareZodiz(zodizScreen(185, 32));
    h_.loop.runPending();
    // Nothing is going on, so the closed size is that of the screen's notch, without wings.
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{185, 32}));
    int sizes = 0;
    auto watch = h_.vm().currentSize().subscribeChanges([&sizes](const Size&) { ++sizes; });
    h_.settings.edit([](TavrinSettings& s) { s.marqueeHoldDelay = 3; });
    EXPECT_EQ(sizes, 0);
    h_.loop.runPending();
    // A lower bound, as the number of publications is left open; what counts is that none came
    // before the turn.
    EXPECT_GE(sizes, 1);

    h_.settings.edit([](TavrinSettings& s) { s.zodizWingsChoice = false; });
    // Would widen the notch, but the wings are switched off by choice, so the width stays at 185.
    h_.keepAwake.activateKeepAwake();
    h_.loop.runPending();
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{185, 32}));
    h_.settings.edit([](TavrinSettings& s) {
        // Empty goes back to the default, which allows wings. Keep-awake is still on, so the width
        // becomes 185 + 88 = 273.
        s.zodizWingsChoice = std::nullopt;
        s.expandedWidth = 600;
    });
    h_.loop.runPending();
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{273, 32}));
    EXPECT_EQ(h_.vm().expandedSize().get(), (Size{600, 220}));
}

TEST_F(Reactions, AScreenChangeRecalculatesTheSizeOnTheNextTurn) {
    h_.useHardwareZodiz(zodizScreen(210, 38));
    // Still the size from the plain screen, because the new screen is taken up in the next turn.
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{200, 32}));
    h_.loop.runPending();
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{210, 38}));
    h_.usePlainScreen();
    h_.loop.runPending();
    EXPECT_EQ(h_.vm().currentSize().get(), (Size{200, 32}));
}

TEST_F(Reactions, ATrackAppearingGrowsTheWingsButAnotherSongDoesNot) {
    h_.useHardwareZodiz(zodizScreen(185, 32));
    h_.loop.runPending();
    std::vector<double> widths;
    auto watch =
        h_.vm().currentSize().subscribeChanges([&widths](const Size& s) { widths.push_back(s.width); });
    h_.audio.play(sampleTrack("Una"));
    h_.loop.runPending();
    h_.audio.play(sampleTrack("Otra"));
    h_.audio.isPlaying().set(false);
    h_.loop.runPending();
    h_.audio.play(std::nullopt);
    h_.loop.runPending();
    // 273 when the first track appears and 185 when it goes. The other song and the pause in
    // between publish no size, since neither changes whether there is a track.
    EXPECT_EQ(widths, (std::vector<double>{273, 185}));
}

// Running is true for a work block that is not paused and for nothing else in the table, so a
// short break is active without running. Idle is the one state that is not active.
TEST_F(Reactions, APausedBlockStaysActiveButIsNotRunning) {
    struct Case {
        PomodoroState state;
        bool running;
        bool active;
    };
    for (const auto& c : {Case{PomodoroState::work(), true, true},
                          Case{PomodoroState::paused(PomodoroPhase::work), false, true},
                          Case{PomodoroState::shortBreak(), false, true},
                          Case{PomodoroState::paused(PomodoroPhase::longBreak), false, true},
                          Case{PomodoroState::idle(), false, false}}) {
        SCOPED_TRACE(std::string(c.state.titleKey()));
        h_.pomodoro.currentState().set(c.state);
        EXPECT_EQ(h_.vm().isFocusBlockRunning().get(), c.running);
        EXPECT_EQ(h_.vm().isPomodoroActive().get(), c.active);
    }
}

TEST_F(Reactions, TheMirrorsPublishOnlyRealChanges) {
    int running = 0;
    auto watch = h_.vm().isFocusBlockRunning().subscribeChanges([&running](bool) { ++running; });
    h_.pomodoro.currentState().set(PomodoroState::work());
    // The same state again publishes nothing. The two counted changes are to true here above and
    // back to false with the pause.
    h_.pomodoro.currentState().set(PomodoroState::work());
    h_.pomodoro.currentState().set(PomodoroState::paused(PomodoroPhase::work));
    EXPECT_EQ(running, 2);
}

TEST_F(Reactions, OpeningPollsAWatchedClipboardAndReadsThePlayerOnce) {
    h_.vm().expand();
    EXPECT_EQ(h_.clipboard.checks, 0);
    EXPECT_EQ(h_.audio.snapshotRequests, 1);
    h_.clipboard.monitoring = true;
    // The notch is already open, yet the call repeats its reads: the player is asked once per
    // call, the clipboard once monitoring is on.
    h_.vm().expand();
    EXPECT_EQ(h_.clipboard.checks, 1);
    EXPECT_EQ(h_.audio.snapshotRequests, 2);
    EXPECT_EQ(h_.audio.spotifyRefreshes, 0);
}

TEST_F(Reactions, SpotifyModesAreReadForTheMusicPageOnly) {
    h_.audio.play(spotifyTrack());
    h_.vm().expand();
    EXPECT_EQ(h_.audio.spotifyRefreshes, 1);
    // Choosing the music page again reads them again.
    h_.vm().selectPage(P::music);
    EXPECT_EQ(h_.audio.spotifyRefreshes, 2);
    h_.vm().selectPage(P::text);
    h_.vm().expand();
    // Neither choosing the text page nor expanding on it reads the modes.
    EXPECT_EQ(h_.audio.spotifyRefreshes, 2);

    // Another player's track, with Spotify the active player all the same.
    h_.audio.play(sampleTrack());
    // Has to follow play, which sets the active player anew: after the next play of the same track
    // the count stays at 3. An active Spotify is enough here, even with another player's track.
    h_.audio.activeBundleIdentifier().set(std::string(TrackInfo::kSpotifyBundleIdentifier));
    h_.vm().selectPage(P::music);
    EXPECT_EQ(h_.audio.spotifyRefreshes, 3);
    h_.audio.play(sampleTrack());
    h_.vm().selectPage(P::music);
    EXPECT_EQ(h_.audio.spotifyRefreshes, 3);
}

TEST_F(Reactions, TheModelForwardsTheChangesOfTheTenServicesItHandsOn) {
    int sent = 0;
    auto watch = h_.vm().objectWillChange().subscribe([&sent](const platform::Signal&) { ++sent; });
    const std::vector<std::pair<std::string, std::function<void()>>> forwarded{
        {"audio", [this] { h_.audio.isPlaying().set(true); }},
        {"battery", [this] { h_.battery.batteryInfo().set(BatteryInfo::unknown()); }},
        {"hud", [this] { h_.hud.isHUDVisible().set(false); }},
        {"drags", [this] { h_.drags.startDrag(); }},
        {"shelf", [this] { h_.shelf.change(); }},
        {"clipboard", [this] { h_.clipboard.change(); }},
        {"settings", [this] { h_.settings.edit([](TavrinSettings&) {}); }},
        {"displays", [this] { h_.displays.activeScreenInfo().set(std::nullopt); }},
        {"registry", [this] { h_.registry.setPageVisible("text", false); }},
        {"notices", [this] { h_.notices.show("Copiado"); }},
    };
    for (const auto& [name, change] : forwarded) {
        SCOPED_TRACE(name);
        // The cases share one model and leave their changes in place, so the count starts from
        // zero for each.
        sent = 0;
        change();
        // At least one, since how many signals a single change sends is left open.
        EXPECT_GE(sent, 1);
    }
    const std::vector<std::pair<std::string, std::function<void()>>> followedOnly{
        {"hover", [this] { h_.hover.isHovered().set(true); }},
        {"sharing", [this] { h_.sharing.isSharingActive().set(true); }},
        {"preview", [this] { h_.quickLook.isQuickLookOpen().set(true); }},
        {"pomodoro", [this] { h_.pomodoro.tick(); }},
    };
    for (const auto& [name, change] : followedOnly) {
        SCOPED_TRACE(name);
        sent = 0;
        change();
        // The loop is not turned, so what a hover would set off later stays out of the count. The
        // share flag is mirrored at once and still sends nothing here: a mirror reports its
        // changes through its own subscription.
        EXPECT_EQ(sent, 0);
    }
}

TEST_F(Reactions, TheHudServiceIsFollowedOnlyWhileItIsJoined) {
    int sent = 0;
    auto watch = h_.vm().objectWillChange().subscribe([&sent](const platform::Signal&) { ++sent; });
    h_.vm().setHUDService(nullptr);
    h_.hud.currentVolume().set(0.2F);
    EXPECT_EQ(sent, 0);
    // Without a HUD service a notice's end restores at once.
    h_.hud.isHUDVisible().set(true);
    h_.notices.show("Copiado");
    h_.notices.dismiss();
    EXPECT_EQ(state(), S::closed);

    h_.vm().setHUDService(&h_.hud);
    sent = 0;
    h_.hud.currentVolume().set(0.3F);
    EXPECT_EQ(sent, 1);
    h_.notices.show("Copiado");
    h_.notices.dismiss();
    // The flag is still up from before. With the service joined again it holds the HUD after the
    // notice has ended.
    EXPECT_EQ(state(), S::hud);
}

TEST(ReactionsAfterTheModel, PendingWorkAndDragCallbacksDoNothingOnceItIsGone) {
    OverlayHarness h;
    // These changes leave work waiting for a turn of the loop, and none is run until the model is
    // gone.
    h.hover.isHovered().set(true);
    h.sharing.isSharingActive().set(true);
    h.sharing.isSharingActive().set(false);
    h.keepAwake.activateKeepAwake();
    // Without callbacks in place beforehand, the drag calls below would prove nothing.
    ASSERT_TRUE(h.drags.hasCallbacks());
    h.model.reset();
    h.loop.runPending();
    h.drags.startDrag();
    h.drags.enterZone();
    h.drags.exitZone();
    h.drags.endOutside();
    h.notices.show("Copiado");
    // Opening the notch asks the player for a snapshot, so zero shows that the waiting hover
    // opened nothing. Reaching this line at all shows that no callback ran into the destroyed
    // model.
    EXPECT_EQ(h.audio.snapshotRequests, 0);
}

} // namespace
