/*
 * Checks, mostly with tables of cases, how open browser tabs decide whether a newly reported title
 * replaces the track label already shown. The first tests pin the text matching and the
 * recognition of video-site addresses, the next ones the choice of a reference label and the
 * verdict on a snapshot. Two builders make tracks and snapshots that share one artist and one
 * browser, so the cases differ in title and timing. The last tests cover the snapshot built when
 * the label is kept, and a tab read whose answer comes through the run loop.
 */
#include "Features/Zodiz/Music/Services/BrowserTabTitleCheck.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Check = BrowserTabTitleCheck;
using Verdict = BrowserTabTitleCheck::Verdict;

namespace {

TrackInfo label(std::string title, double duration = 0) {
    TrackInfo track;
    track.title = std::move(title);
    track.artist = "Channel";
    track.duration = duration;
    track.appType = MusicAppType::browser("Firefox");
    track.bundleIdentifier = "org.mozilla.firefox";
    return track;
}

NowPlayingSnapshot snapshot(std::string title, double duration = 0, double elapsed = 0) {
    NowPlayingSnapshot s;
    s.title = std::move(title);
    s.artist = "Channel";
    s.durationSeconds = duration;
    s.elapsedSeconds = elapsed;
    s.bundleIdentifier = "org.mozilla.firefox";
    s.applicationName = "Firefox";
    return s;
}

// The suffix means a label has to be found inside the tab title, as equality would miss it. The
// news tab holds "New Song" so that a tab outside the video site can show a snapshot's title.
const BrowserTab kVideo{"https://www.youtube.com/watch?v=1", "Shown Song - YouTube"};
const BrowserTab kOtherVideo{"https://youtu.be/xyz", "Another clip"};
const BrowserTab kNews{"https://news.example.org/a", "New Song reviewed"};

TEST(BrowserTabTitleCheck, ContainmentIgnoresCaseAndDiacritics) {
    struct Case {
        const char* title;
        const char* text;
        bool expected;
    };
    // The first text is the one searched, so "Canción" does not contain the longer "Cancion del".
    // The sharp s has to fold to two letters to match "STRASSE", which lowercasing letter by
    // letter would not do.
    const std::vector<Case> cases = {
        {"Canción del Éxito - YouTube", "cancion del exito", true},
        {"CANCION DEL EXITO", "Canción del éxito", true},
        {"Cafe\xCC\x81 con leche", "café", true}, // decomposed accent in the title
        {"Straße", "STRASSE", true},
        {"Canción", "Cancion del", false},
        {"Song", "Snog", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check::contains(c.title, c.text), c.expected) << c.title << " / " << c.text;
    }
}

TEST(BrowserTabTitleCheck, VideoSiteTabsAreTheSiteItsSubdomainsAndItsShortHost) {
    struct Case {
        const char* url;
        bool expected;
    };
    // The host decides, after dropping user and port and ignoring case. A subdomain needs a dot
    // before the site name, so "notyoutube.com" fails, and the name must end the host, so
    // "youtube.com.example.org" fails too. Without a scheme, or with the name only in a file path,
    // there is no match.
    const std::vector<Case> cases = {
        {"https://www.youtube.com/watch?v=1", true},
        {"https://youtube.com", true},
        {"https://M.YouTube.com/x", true},
        {"https://user@music.youtube.com:443/p", true},
        {"https://youtu.be/abc", true},
        {"https://notyoutube.com/", false},
        {"https://youtube.com.example.org/", false},
        {"https://www.youtu.be.example/", false},
        {"youtube.com/watch", false},
        {"file:///youtube.com", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check::isVideoSiteTab(BrowserTab{c.url, "t"}), c.expected) << c.url;
    }
}

TEST(BrowserTabTitleCheck, ReferenceIsTheFirstLabelAVideoTabShowsElseTheFirst) {
    const auto shown = label("Shown Song");
    const auto last = label("Older Song");
    struct Case {
        const char* name;
        std::vector<TrackInfo> labels;
        std::vector<BrowserTab> tabs;
        std::optional<TrackInfo> expected;
    };
    // The shown label stands second in the first case, so picking it proves that the tabs outrank
    // the order. Any text contains the empty string, so without its own exclusion label("") would
    // win the fourth case.
    const std::vector<Case> cases = {
        {"the shown label is on a video tab", {last, shown}, {kVideo}, shown},
        {"no label on a video tab", {last, shown}, {kNews}, last},
        {"a non-video tab does not count", {last, shown}, {BrowserTab{"https://x.org", "Shown Song"}}, last},
        {"an empty title never qualifies", {label(""), shown}, {kVideo}, shown},
        {"no labels", {}, {kVideo}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check::reference(c.labels, c.tabs), c.expected) << c.name;
    }
}

TEST(BrowserTabTitleCheck, VerdictKeepsTheShownLabelOnlyWhenTheTabsBearItOut) {
    const auto shown = label("Shown Song", 240.4);
    const auto unseen = label("Not On Any Tab", 240.4);
    struct Case {
        const char* name;
        NowPlayingSnapshot snapshot;
        TrackInfo reference;
        std::vector<BrowserTab> tabs;
        Verdict expected;
    };
    // In the fourth case a video tab still shows the reference, yet the snapshot wins because the
    // news tab has its title: the new title is looked for on every tab first. The last three use a
    // reference found on no tab, so timing settles them: 240 against 240.4 counts as the same
    // length, and 5 s elapsed keeps the label where 2 s does not.
    const std::vector<Case> cases = {
        {"no video tab", snapshot("Ad"), shown, {kNews}, Verdict::useSnapshot},
        {"no tabs", snapshot("Ad"), shown, {}, Verdict::useSnapshot},
        {"empty title", snapshot(""), shown, {kVideo}, Verdict::useSnapshot},
        {"a tab of another site shows the new title",
         snapshot("new song"),
         shown,
         {kVideo, kNews},
         Verdict::useSnapshot},
        {"a video tab still shows the reference", snapshot("Ad"), shown, {kVideo}, Verdict::keepShown},
        {"same length, well into it", snapshot("Ad", 240, 5), unseen, {kOtherVideo}, Verdict::keepShown},
        {"same length, just started", snapshot("Ad", 240, 2), unseen, {kOtherVideo}, Verdict::useSnapshot},
        {"other length", snapshot("Ad", 200, 5), unseen, {kOtherVideo}, Verdict::useSnapshot},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check::verdict(c.snapshot, c.reference, c.tabs), c.expected) << c.name;
    }
}

TEST(BrowserTabTitleCheck, KeepingTheShownLabelCarriesTheSnapshotsTiming) {
    auto shown = label("Shown Song", 240.4);
    shown.album = "Album";
    shown.artwork = std::make_shared<platform::RGBAImage>();

    // A duration of 0 gives no length to compare, so the label stays and its own 240.4 fills the
    // gap.
    auto timing = snapshot("Ad", 0, 17);
    timing.timestampSeconds = 1'700'000'000.0;
    // Rate and playing flag disagree on purpose: the result must be false, which comes from the
    // rate.
    timing.playbackRate = 0.0;
    timing.isPlaying = true;
    const auto kept = Check::keepingShownLabel(timing, shown);
    ASSERT_TRUE(kept) << "a snapshot without a duration always keeps the label";
    EXPECT_EQ(kept->title, "Shown Song");
    EXPECT_EQ(kept->album, "Album");
    EXPECT_EQ(kept->artwork, shown.artwork);
    EXPECT_EQ(kept->durationSeconds, 240.4);
    EXPECT_EQ(kept->elapsedSeconds, 17);
    EXPECT_EQ(kept->timestampSeconds, 1'700'000'000.0);
    EXPECT_EQ(kept->bundleIdentifier, "org.mozilla.firefox");
    EXPECT_EQ(kept->isPlaying, false) << "the rate decides when there is one";
    EXPECT_TRUE(kept->keepsShownLabel);

    // With neither rate nor playing flag set, the state stays unknown and is not guessed as
    // paused.
    auto noRate = snapshot("Ad", 240, 3);
    EXPECT_EQ(Check::keepingShownLabel(noRate, shown)->isPlaying, std::nullopt);
    EXPECT_FALSE(Check::keepingShownLabel(snapshot("Ad", 200), shown)) << "a different track by its length";
}

TEST(BrowserTabTitleCheck, TabsAreNotReadableHereAndNothingRuns) {
    tavrin::testing::ScriptHarness h;
    int answers = 0;
    Check::readTabs("org.mozilla.firefox", h.runner, [&](std::optional<Check::Tabs> tabs) {
        EXPECT_FALSE(tabs);
        ++answers;
    });
    // The answer is queued, so a caller can finish its own work before the callback runs; it then
    // comes exactly once.
    EXPECT_EQ(answers, 0) << "never answered inside the call";
    h.loop.runPending();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(h.scripts.requests().empty());
}

} // namespace
