/*
 * Holds back a title or artist that changes in a browser until it settles, then checks it against
 * the open tabs before it is shown. The settler is tested alone: it gets a snapshot, the shown
 * track and a time in seconds, and answers with a hold and its deadline or with a snapshot to
 * apply. The gate puts those decisions on a run loop, asks its tab reader when a hold ends and
 * passes the result to the callback given with the snapshot. Virtual time makes the deadlines
 * exact.
 */
#include "Features/Zodiz/Music/Services/BrowserLabelGate.h"

#include "Core/Localization/Loc.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::testing::FakeClock;
using platform::testing::ManualRunLoop;
using Settler = BrowserLabelSettler;

namespace {

constexpr const char* kFirefox = "org.mozilla.firefox";

// The default artist is the same as in snap(), so a track and a snapshot with equal titles carry
// the same label. A duration of 0 means that none is known.
TrackInfo browserTrack(std::string title, double duration = 0, std::string artist = "Channel") {
    TrackInfo track;
    track.title = std::move(title);
    track.artist = std::move(artist);
    track.duration = duration;
    track.appType = MusicAppType::browser("Firefox");
    track.bundleIdentifier = kFirefox;
    track.applicationName = "Firefox";
    return track;
}

// This track belongs to an ordinary player. Tests use it to show that the rules for browsers leave
// such apps alone.
TrackInfo playerTrack(std::string title) {
    TrackInfo track;
    track.title = std::move(title);
    track.artist = "Band";
    track.appType = MusicAppType::systemApp("Rhythmbox", "org.gnome.Rhythmbox3");
    track.bundleIdentifier = "org.gnome.Rhythmbox3";
    return track;
}

NowPlayingSnapshot snap(std::string title, double duration = 0, std::optional<std::string> id = kFirefox,
                        std::string artist = "Channel") {
    NowPlayingSnapshot s;
    s.title = std::move(title);
    s.artist = std::move(artist);
    s.durationSeconds = duration;
    s.bundleIdentifier = id;
    // Only the browser gets an application name. Other identifiers, or none, leave it unset.
    s.applicationName = id == kFirefox ? std::optional<std::string>("Firefox") : std::nullopt;
    return s;
}

TEST(BrowserLabelSettler, OnlyALabelChangeOfABrowserTrackIsHeld) {
    struct Case {
        const char* name;
        NowPlayingSnapshot snapshot;
        std::optional<TrackInfo> shown;
        bool expected;
    };
    // The app of the incoming snapshot decides, so a browser after a player is held but a player
    // after a browser is not. With an equal label the length can still tell two items apart: 200
    // against 180 is a change, while 200 against 200.5, or a missing length, is not.
    const std::vector<Case> cases = {
        {"nothing shown", snap("B"), std::nullopt, false},
        {"no title or artist", snap("", 0, kFirefox, ""), browserTrack("A"), false},
        {"a player after a browser", snap("B", 0, "org.gnome.Rhythmbox3"), browserTrack("A"), false},
        {"a browser after a player", snap("B"), playerTrack("A"), true},
        {"same app, not a browser", snap("B", 0, "org.gnome.Rhythmbox3", "Band"), playerTrack("A"), false},
        {"new title", snap("B"), browserTrack("A"), true},
        {"new artist", snap("A", 0, kFirefox, "Other"), browserTrack("A"), true},
        {"same label, no duration", snap("A", 0), browserTrack("A", 200), false},
        {"same label, other length", snap("A", 200), browserTrack("A", 180), true},
        {"same label, same length", snap("A", 200), browserTrack("A", 200.5), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Settler::isLabelChange(c.snapshot, c.shown), c.expected) << c.name;
    }
}

TEST(BrowserLabelSettler, SettlesWithinItsWindowsAndNeverHoldsPastTheLongest) {
    struct Step {
        double at;
        std::optional<NowPlayingSnapshot> snapshot;
        // The deadline is a point on the same time line as the step, not a length of time.
        std::optional<double> holdUntil; // none: applied at once
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each change holds for 0.7 s from its arrival, but no longer than 2 s from the first one. A
    // change at 1.5 would run to 2.2 and is cut to 2.0, as is the one at 1.9. Repeating the
    // pending label does not extend the hold: C came at 0.3 and stays due at 1.0 when it is seen
    // again at 0.6.
    const std::vector<Case> cases = {
        {"a change, another, the same again",
         {{0.0, snap("B"), 0.7}, {0.3, snap("C"), 1.0}, {0.6, snap("C"), 1.0}}},
        {"a change every half second",
         {{0.0, snap("B"), 0.7},
          {0.5, snap("C"), 1.2},
          {1.0, snap("D"), 1.7},
          {1.5, snap("E"), 2.0},
          {1.9, snap("F"), 2.0}}},
        {"no change ends the hold",
         {{0.0, snap("B"), 0.7}, {0.2, snap("A"), std::nullopt}, {0.4, snap("C"), 1.1}}},
        {"nothing playing ends the hold", {{0.0, snap("B"), 0.7}, {0.2, std::nullopt, std::nullopt}}},
    };
    for (const auto& c : cases) {
        // The settler lives through all steps of a case, because each deadline depends on the
        // changes before it.
        Settler settler;
        // The shown track remains A throughout, since a held label has not reached the display. A
        // snapshot of A therefore counts as no change and ends the hold.
        const auto shown = browserTrack("A");
        for (const auto& step : c.steps) {
            const auto decision = settler.receive(step.snapshot, shown, step.at);
            if (step.holdUntil) {
                const auto* hold = std::get_if<Settler::Hold>(&decision);
                ASSERT_NE(hold, nullptr) << c.name << " at " << step.at;
                // The deadlines are sums of decimal fractions, so they are compared with a small
                // tolerance.
                EXPECT_NEAR(hold->until, *step.holdUntil, 1e-9) << c.name << " at " << step.at;
                EXPECT_EQ(settler.pending->title, step.snapshot->title) << "the newest is kept";
            } else {
                const auto* apply = std::get_if<Settler::Apply>(&decision);
                ASSERT_NE(apply, nullptr) << c.name << " at " << step.at;
                EXPECT_EQ(apply->snapshot.has_value(), step.snapshot.has_value()) << c.name;
                // Applying clears all three parts of the hold. If the start time were left over,
                // the next change would be measured against the 2 s limit of a hold that has
                // ended.
                EXPECT_FALSE(settler.pending || settler.heldSince || settler.deadline) << c.name;
            }
        }
    }
}

// The gate on virtual time, with a tab reader the test answers.
struct GateFixture {
    GateFixture() : loop(&clock), gate(loop, clock) {}

    BrowserLabelGate::Apply recorder() {
        return [this](std::optional<NowPlayingSnapshot> s) {
            // The suffix marks a snapshot that keeps the shown label, so one list of strings
            // records the order, the title and that decision.
            applied.push_back(s ? s->title + (s->keepsShownLabel ? "(kept)" : "") : "none");
        };
    }
    // An empty optional stands for tabs that cannot be read, which differs from a list of tabs
    // that do not match.
    void readTabsAs(std::optional<BrowserTabTitleCheck::Tabs> tabs) {
        gate.tabReader = [this, tabs](const std::optional<std::string>& id,
                                      BrowserTabTitleCheck::TabsCompletion completion) {
            tabReads.push_back(id.value_or(""));
            // The answer is posted to the loop and not given inside the call, so the gate has to
            // cope with a reply that comes later.
            loop.post([completion, tabs] { completion(tabs); });
        };
    }

    // Members are built in this order and destroyed in reverse. The loop needs the clock and the
    // gate needs both, so moving the gate up would give it objects that do not exist yet.
    FakeClock clock;
    ManualRunLoop loop;
    BrowserLabelGate gate;
    std::vector<std::string> applied;
    std::vector<std::string> tabReads;
};

const BrowserTab kVideoShowingA{"https://www.youtube.com/watch?v=a", "A - YouTube"};

TEST(BrowserLabelGate, PassesAtOnceWhatIsNoLabelChange) {
    GateFixture f;
    f.gate.submit(std::nullopt, browserTrack("A"), f.recorder());
    f.gate.submit(snap("First"), std::nullopt, f.recorder());
    f.gate.submit(snap("A", 0), browserTrack("A"), f.recorder());
    // The loop has not run at all, so the three results were delivered inside submit itself.
    EXPECT_EQ(f.applied, (std::vector<std::string>{"none", "First", "A"})) << "before submit returns";
}

TEST(BrowserLabelGate, DeliversASettledLabelAsItCameWhenTabsCannotBeRead) {
    GateFixture f;
    f.readTabsAs(std::nullopt);
    const auto shown = browserTrack("A");
    f.gate.submit(snap("B"), shown, f.recorder());
    f.loop.advance(0.3);
    // C arrives at 0.3 and replaces B, which was due at 0.7. The deadline moves to 1.0 and B is
    // not delivered.
    f.gate.submit(snap("C"), shown, f.recorder());
    f.loop.advance(0.6); // 0.9: C is due at 1.0
    EXPECT_TRUE(f.applied.empty());
    f.loop.advance(0.1);
    EXPECT_EQ(f.applied, (std::vector<std::string>{"C"}));
    EXPECT_EQ(f.tabReads, (std::vector<std::string>{kFirefox}));
    f.loop.advance(5);
    EXPECT_EQ(f.applied.size(), 1u) << "a snapshot applied as it came is not examined again";
}

TEST(BrowserLabelGate, WithoutATabReaderTheHeldSnapshotPassesUnchanged) {
    GateFixture f;
    f.gate.submit(snap("B"), browserTrack("A"), f.recorder());
    // The hold of 0.7 s applies even with no reader set. Only the check of the tabs is left out.
    f.loop.advance(0.7);
    EXPECT_EQ(f.applied, (std::vector<std::string>{"B"}));
}

TEST(BrowserLabelGate, KeepsALabelTheTabsBearOutAndLooksOnceMoreLater) {
    GateFixture f;
    f.readTabsAs(BrowserTabTitleCheck::Tabs{kVideoShowingA});
    const auto shown = browserTrack("A", 240);
    // The new label has the same length as the shown video and the tab still carries the old
    // title, so the old label is kept in the snapshot that is delivered.
    f.gate.submit(snap("Advert", 240), shown, f.recorder());
    f.loop.advance(0.7);
    EXPECT_EQ(f.applied, (std::vector<std::string>{"A(kept)"}));
    // The first check was at 0.7 and the next is due at 2.2. This stops at 2.1, just before it.
    f.loop.advance(1.4);
    EXPECT_EQ(f.tabReads.size(), 1u);
    f.loop.advance(0.1);
    EXPECT_EQ(f.tabReads.size(), 2u) << "re-checked 1.5 s later";
    EXPECT_EQ(f.applied, (std::vector<std::string>{"A(kept)", "A(kept)"}));
    f.loop.advance(5);
    EXPECT_EQ(f.tabReads.size(), 2u) << "once only";
}

TEST(BrowserLabelGate, ANewSnapshotOrCancelWhileTheTabsAreReadAppliesNothingOld) {
    for (const bool byCancel : {false, true}) {
        GateFixture f;
        BrowserTabTitleCheck::TabsCompletion heldRead;
        // The reader stores the completion instead of calling it, so the test can let the tabs
        // answer after the gate has moved on.
        f.gate.tabReader = [&](const std::optional<std::string>&,
                               BrowserTabTitleCheck::TabsCompletion completion) {
            heldRead = std::move(completion);
        };
        const auto shown = browserTrack("A", 240);
        f.gate.submit(snap("Advert", 240), shown, f.recorder());
        f.loop.advance(0.7);
        // The read must have begun by now. Calling an empty std::function below would throw.
        ASSERT_TRUE(heldRead) << "the tabs are being read";
        if (byCancel) {
            f.gate.cancel();
        } else {
            // This snapshot matches the shown label, so it passes at once and makes the read in
            // progress obsolete.
            f.gate.submit(snap("A", 240), shown, f.recorder());
        }
        // The late answer would keep label A, but it belongs to a snapshot that has been cancelled
        // or replaced and must deliver nothing.
        heldRead(BrowserTabTitleCheck::Tabs{kVideoShowingA});
        f.loop.advance(5);
        EXPECT_EQ(f.applied, byCancel ? std::vector<std::string>{} : std::vector<std::string>{"A"})
            << (byCancel ? "cancel" : "newer snapshot");
        EXPECT_FALSE(f.gate.settler().pending);
    }
}

TEST(BrowserLabelGate, RemembersEachBrowsersLastRealLabelAcrossCancel) {
    GateFixture f;
    f.gate.submit(snap("A"), browserTrack("A"), f.recorder());
    f.gate.submit(snap("A"), playerTrack("P"), f.recorder());
    // The artist here is the localized generic text for web media, so W does not count as a real
    // label and must not replace A.
    f.gate.submit(snap("W"), browserTrack("W", 0, loc("music.webMedia")), f.recorder());
    f.gate.cancel();
    // One entry means that the player's P was not remembered either, and that cancel() drops the
    // held snapshot but not these labels.
    ASSERT_EQ(f.gate.lastLabels().size(), 1u);
    EXPECT_EQ(f.gate.lastLabels().at(kFirefox).title, "A");
}

TEST(BrowserLabelGate, AGateThatGoesAwayWhileHoldingAppliesNothing) {
    FakeClock clock;
    ManualRunLoop loop(&clock);
    // The list outlives the gate, so a callback that came too late would be recorded here and fail
    // the test.
    std::vector<std::string> applied;
    {
        BrowserLabelGate gate(loop, clock);
        gate.submit(snap("B"), browserTrack("A"),
                    [&](std::optional<NowPlayingSnapshot> s) { applied.push_back(s ? s->title : "none"); });
    }
    // The hold was due at 0.7 s, so 5 s gives a timer left behind by the destroyed gate ample time
    // to fire.
    loop.advance(5);
    EXPECT_TRUE(applied.empty());
}

} // namespace
