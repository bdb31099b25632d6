/*
 * Runs ZodizModule inside a real TavrinCore and ModuleRegistry, with the music side replaced by
 * FakeMusic and notices collected in a vector. Tests push in core actions, music values and
 * registry switches, then read the result from the recorded calls, the context's playing flag and
 * the MusicChanged events on the bus. The stored layout already has the module on, so start() is
 * what activates it, and a value set before start() is the state found at activation. The last two
 * tests put a real ZodizNoticeCenter at the end of the notice path.
 */
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Features/Zodiz/ZodizModule.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using M = TavrinModuleID;
using tavrin::testing::layoutWithActive;

namespace {

// The album and app type stay the same unless a test passes another album, so two tracks differ
// only in what the test spells out.
TrackInfo track(std::string title, std::string artist, std::string album = "Disco") {
    TrackInfo info;
    info.title = std::move(title);
    info.artist = std::move(artist);
    info.album = std::move(album);
    info.appType = MusicAppType::spotify();
    return info;
}

// A now-playing facade over two published values that records its calls.
struct FakeMusic {
    // Starts as not playing and with no track; a test that needs another state at activation sets
    // it before start().
    platform::Published<bool> playing{false};
    platform::Published<std::optional<TrackInfo>> current;
    // Holds commands in the order they came. Subscribing is not recorded, so the size counts only
    // play, pause and duck.
    std::vector<std::string> calls;

    // The closures point back into this object, so it must stay in place and outlive any module
    // built on the facade.
    ZodizModule::Music facade() {
        return ZodizModule::Music{
            .isPlaying = [this](auto handler) { return playing.subscribe(std::move(handler)); },
            .track = [this](auto handler) { return current.subscribe(std::move(handler)); },
            .play = [this] { calls.push_back("play"); },
            .pause = [this] { calls.push_back("pause"); },
            .duck = [this] { calls.push_back("duck"); },
        };
    }
};

// Holds one core with one module under test. Members are destroyed from the bottom up, so the bus
// subscription ends before the core, and the music fake outlives both the core and the module that
// call into it.
class ZodizModuleTest : public ::testing::Test {
protected:
    ZodizModuleTest()
        : registry_(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({M::zodiz, M::focus})),
                    [] { return layoutWithActive({}); }),
          core_(registry_) {
        // Subscribed before start(), so an event published during activation would be counted too;
        // that is what lets a test assert zero right after starting.
        events_ = core_.bus().subscribe(TavrinParticipant::core(), [this](const TavrinEvent& event) {
            if (event.is<TavrinEvent::MusicChanged>()) {
                ++musicChanges;
            }
        });
    }

    // Builds the module and lets the core start it (the notch is active).
    void start() {
        // The sink stores text and action as the module hands them over, before a notice centre
        // could filter or trim them.
        module_ = std::make_shared<ZodizModule>(
            core_, music.facade(), [this](const std::string& text, std::optional<TavrinNoticeAction> action) {
                notices.emplace_back(text, action);
            });
        core_.start({module_}, CoreQuickActions{});
    }
    // Reads the flag in the core's context, not the fake's own value, so it shows what the module
    // has written there.
    bool contextPlays() { return core_.context().isMusicPlaying.get(); }

    FakeMusic music;
    std::vector<std::pair<std::string, std::optional<TavrinNoticeAction>>> notices;
    int musicChanges = 0;
    ModuleRegistry registry_;
    TavrinCore core_;
    std::shared_ptr<ZodizModule> module_;
    platform::Subscription events_;
};

TEST_F(ZodizModuleTest, ServesItsFourActionsAsTheNotchModule) {
    start();
    using Kind = TavrinAction::Kind;
    // Asks only for availability, so no command reaches the facade yet and the recorded calls
    // below start from empty.
    for (const auto kind : {Kind::pauseMusic, Kind::resumeMusic, Kind::duckMusic, Kind::showZodizNotice}) {
        EXPECT_TRUE(core_.actions().isAvailable(kind)) << rawValue(kind);
    }
    // Nothing is checked first: a pause while nothing plays still pauses.
    EXPECT_TRUE(core_.actions().perform(TavrinAction::pauseMusic()));
    EXPECT_TRUE(core_.actions().perform(TavrinAction::resumeMusic()));
    EXPECT_TRUE(core_.actions().perform(TavrinAction::duckMusic()));
    // The comparison fixes the order as well as the set: resuming music arrives as "play".
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "play", "duck"}));

    // The text travels unchanged, blanks included: the centre filters.
    EXPECT_TRUE(
        core_.actions().perform(TavrinAction::showZodizNotice("  2 GB ", TavrinNoticeAction::openTrash)));
    EXPECT_TRUE(core_.actions().perform(TavrinAction::showZodizNotice("   ")));
    // Stops the test here if a notice is missing, since the next lines index into the vector.
    ASSERT_EQ(notices.size(), 2U);
    EXPECT_EQ(notices[0].first, "  2 GB ");
    EXPECT_EQ(notices[0].second, TavrinNoticeAction::openTrash);
    EXPECT_EQ(notices[1].first, "   ");
    EXPECT_EQ(notices[1].second, std::nullopt);

    // Off, its handlers are refused and the facade is not called.
    registry_.setActive(M::zodiz, false);
    // With the module off, perform() reports false instead of quietly accepting the action.
    EXPECT_FALSE(core_.actions().perform(TavrinAction::pauseMusic()));
    EXPECT_FALSE(core_.actions().perform(TavrinAction::showZodizNotice("x")));
    // Still the three calls from the first part: pause, play and duck.
    EXPECT_EQ(music.calls.size(), 3U);
    EXPECT_EQ(notices.size(), 2U);

    // Back on, they are registered afresh and work again.
    registry_.setActive(M::zodiz, true);
    EXPECT_TRUE(core_.actions().perform(TavrinAction::pauseMusic()));
    // The last call before switching off was "duck", so finding "pause" at the back proves that
    // the new action reached the facade.
    EXPECT_EQ(music.calls.back(), "pause");
}

TEST_F(ZodizModuleTest, MirrorsPlayingIntoTheContextWhileItRuns) {
    // Set before the start, so the context can only become true if activation takes the current
    // value and does not wait for the next change.
    music.playing.set(true);
    start();
    EXPECT_TRUE(contextPlays()) << "taken at once on activation";

    int writes = 0;
    auto counting = core_.context().isMusicPlaying.subscribe([&](const bool&) { ++writes; });
    // Discards whatever the subscription itself delivered, so that only later writes count.
    writes = 0;
    music.playing.set(true);
    EXPECT_EQ(writes, 0) << "a repeated value is not written again";
    music.playing.set(false);
    EXPECT_FALSE(contextPlays());
    EXPECT_EQ(writes, 1);

    // Music plays again before the switch-off, so the false that follows must come from
    // deactivation and not from the music.
    music.playing.set(true);
    registry_.setActive(M::zodiz, false);
    EXPECT_FALSE(contextPlays()) << "cleared on deactivation although music plays";
    // Ends on true on purpose: a module still listening would leave the context true.
    music.playing.set(false);
    music.playing.set(true);
    EXPECT_FALSE(contextPlays()) << "no longer followed";

    // The fake is not touched here; activation alone brings the playing value back.
    registry_.setActive(M::zodiz, true);
    EXPECT_TRUE(contextPlays());
}

TEST_F(ZodizModuleTest, AnnouncesChangesOfTitleOrArtistButNotTheTrackAtActivation) {
    // This track's key is the starting point for the comparisons, and the first row of the table
    // repeats it.
    music.current.set(track("Uno", "A"));
    start();
    EXPECT_EQ(musicChanges, 0);

    // The expected number counts the events of that one step, not a running total.
    struct Step {
        const char* name;
        std::optional<TrackInfo> value;
        int expected;
    };
    // The rows build on each other: each value is compared with the one before it, so moving or
    // inserting a row changes what its neighbours should expect. "artist changes", for example,
    // gives 1 because the row above left "Dos" by "A".
    const std::vector<Step> steps{
        {"same track again", track("Uno", "A"), 0},
        {"album changes", track("Uno", "A", "Otro disco"), 0},
        {"title changes", track("Dos", "A"), 1},
        {"artist changes", track("Dos", "B"), 1},
        {"track goes away", std::nullopt, 1},
        {"still none", std::nullopt, 0},
        {"a track after none", track("Dos", "B"), 1},
        // "ab" + "c" and "a" + "bc" read the same without the separator.
        {"split moves", track("ab", "c"), 1},
        {"split moves back", track("a", "bc"), 1},
        {"empty title", track("", "bc"), 1},
    };
    for (const auto& step : steps) {
        // Cleared for each row, so a wrong count in one step does not spill into the next.
        musicChanges = 0;
        music.current.set(step.value);
        EXPECT_EQ(musicChanges, step.expected) << step.name;
    }

    musicChanges = 0;
    music.playing.set(true);
    EXPECT_EQ(musicChanges, 0) << "play and pause are no track change";
}

TEST_F(ZodizModuleTest, EachActivationStartsFreshAndDropsItsFirstKeyAgain) {
    // There is no track yet, so the key dropped at activation is the empty one and the first real
    // track counts as a change.
    start();
    music.current.set(track("Uno", "A"));
    EXPECT_EQ(musicChanges, 1) << "a track after none at activation";

    registry_.setActive(M::zodiz, false);
    // Changes the track while the module is off, so the track at reactivation differs from the
    // last one announced.
    music.current.set(track("Dos", "A"));
    EXPECT_EQ(musicChanges, 1) << "not followed while off";

    // The new run takes "Dos" as its starting key. Had it kept "Uno" from the run before, it would
    // announce a change here and the count would be 2.
    registry_.setActive(M::zodiz, true);
    EXPECT_EQ(musicChanges, 1) << "the state at reactivation is no change";
    music.current.set(track("Tres", "A"));
    EXPECT_EQ(musicChanges, 2);
}

TEST_F(ZodizModuleTest, SubscriptionsEndWithTheModule) {
    start();
    // The fixture does not subscribe to the fake itself, so this count is the module's own.
    EXPECT_EQ(music.playing.subscriberCount(), 1U);
    registry_.setActive(M::zodiz, false);
    EXPECT_EQ(music.playing.subscriberCount(), 0U);
    EXPECT_EQ(music.current.subscriberCount(), 0U);
}

TEST_F(ZodizModuleTest, TheTrackKeyJoinsTitleAndArtistWithTheUnitSeparator) {
    // No track gives no key at all, which differs from a track with empty texts: that one still
    // yields the bare separator.
    EXPECT_EQ(ZodizModule::trackKey(std::nullopt), std::nullopt);
    // The literal is split because a hex escape swallows every hex digit after it: written in one
    // piece, "\x1Fbc" would read b and c as part of the number.
    EXPECT_EQ(ZodizModule::trackKey(track("a", "bc")), std::string("a\x1F"
                                                                   "bc"));
    EXPECT_EQ(ZodizModule::trackKey(track("", "")), std::string("\x1F"));
    // The album is left out of the key, which is why a change of album alone is not announced.
    EXPECT_EQ(ZodizModule::trackKey(track("t", "a")), ZodizModule::trackKey(track("t", "a", "otro")));
}

TEST_F(ZodizModuleTest, TheDefaultSinkIsTheInstalledNoticeCentre) {
    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    ZodizNoticeCenter center(boot, workspace);
    // Kept in a variable declared after the centre, so it lasts through the test and is destroyed
    // before the centre is.
    auto installed = ZodizNoticeCenter::install(center);
    // Built here and not through start(), because start() passes its own sink and the default
    // would not be used.
    auto module = std::make_shared<ZodizModule>(core_, music.facade());
    core_.start({module}, CoreQuickActions{});
    EXPECT_TRUE(
        core_.actions().perform(TavrinAction::showZodizNotice(" Hecho ", TavrinNoticeAction::openTrash)));
    ASSERT_TRUE(center.current().get().has_value());
    // The module passes text on with its blanks, so the trimming seen here happens in the centre.
    EXPECT_EQ(center.current().get()->text, "Hecho");
    EXPECT_EQ(center.current().get()->action, TavrinNoticeAction::openTrash);
}

} // namespace

namespace {

// The connections engine's notices reach the notch through the module while
// it runs; with the notch off the one connection that still has a notice
// (the disk suggestion, which ends at the cleaner) goes to the desktop.
TEST(ZodizModuleConnections, NoticesGoToTheNotchWhileItRunsElseToTheDesktopFallback) {
    ModuleRegistry registry(
        std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({M::zodiz, M::monitor, M::cleaner})),
        [] { return layoutWithActive({}); });
    // Collects what the core sends to its fallback; declared before the core, whose callback
    // refers to it.
    std::vector<std::string> desktop;
    TavrinCore core(registry, [&](const std::string& text) { desktop.push_back(text); });
    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    ZodizNoticeCenter center(boot, workspace);
    FakeMusic music;
    core.start({std::make_shared<ZodizModule>(
                    core, music.facade(),
                    [&](const std::string& text, std::optional<TavrinNoticeAction> action) {
                        center.show(text, action);
                    }),
                std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(M::monitor)),
                std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(M::cleaner))},
               CoreQuickActions{});
    // The suggestion is a connection with a switch of its own, turned on here besides the modules
    // at its two ends.
    registry.setConnection(TavrinConnectionID::diskLowSuggestion, true);

    // Published in the monitor's name, as the connection starts at that module.
    core.bus().publish(TavrinEvent::diskLow(1000), TavrinParticipant::module(M::monitor));
    ASSERT_TRUE(center.current().get().has_value());
    // Copied before the dismissal, to compare with the desktop text later without fixing the
    // wording in the test.
    const std::string text = center.current().get()->text;
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(desktop.empty());

    // Emptied first, so a notice found in the centre afterwards could only come from the second
    // event.
    center.dismiss();
    registry.setActive(M::zodiz, false);
    // Carries the same value, 1000, so both routes should produce the same text.
    core.bus().publish(TavrinEvent::diskLow(1000), TavrinParticipant::module(M::monitor));
    EXPECT_FALSE(center.current().get().has_value());
    // Comparing the whole vector also proves that the fallback was called exactly once.
    EXPECT_EQ(desktop, std::vector<std::string>{text});
}

} // namespace
