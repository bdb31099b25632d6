/*
 * Checks how a click on the playing source becomes an action: first the bare choice of a
 * scriptable player from identifier, name, track and last known app, then the effect on a fake
 * workspace. The fixture's activate() returns what the workspace was asked to do, while requests
 * to the player's script collect separately in rig.player->requests. Both records are needed to
 * tell raising, opening and scripting apart.
 */
#include "Features/Zodiz/Music/Services/SourceAppActivator.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "StreamingPlayerStub.h"

#include <gtest/gtest.h>

namespace {

using platform::RunningApplication;
using platform::testing::FakeWorkspace;
using platform::testing::ManualRunLoop;
using tavrin::testing::StreamingPlayerRig;

const MusicAppType kUnknown{};
const MusicAppType kAppleMusic{MusicAppType::Kind::appleMusic, "", ""};

TEST(SourceAppActivatorTest, TellsWhichScriptablePlayerTheSourceIs) {
    using Player = std::optional<MusicPlayerApp>;
    struct Case {
        const char* name;
        std::optional<std::string> bundleID;
        std::optional<std::string> appName;
        bool trackIsSpotify;
        MusicAppType lastKnown;
        Player expected;
    };
    // The rows fix an order of precedence: a streaming track beats even the music app's
    // identifier, and an empty text counts as absent. Spaces and tabs around a name are dropped, a
    // line break is not. The last known player counts only when both texts are absent or empty, so
    // "VLC" with kAppleMusic gives no player.
    const Case cases[] = {
        {"streaming identifier", "com.spotify.client", std::nullopt, false, kUnknown,
         MusicPlayerApp::spotify},
        {"streaming name in any case", std::nullopt, " SPOTIFY\t", false, kUnknown, MusicPlayerApp::spotify},
        {"streaming track wins over the music id", "com.apple.Music", std::nullopt, true, kUnknown,
         MusicPlayerApp::spotify},
        {"music identifier", "com.apple.Music", std::nullopt, false, kUnknown, MusicPlayerApp::appleMusic},
        {"music name, accented capitals", std::nullopt, "  MÚSICA ", false, kUnknown,
         MusicPlayerApp::appleMusic},
        {"apple music name", "", "Apple Music", false, kUnknown, MusicPlayerApp::appleMusic},
        {"a line break is part of the name", std::nullopt, "music\n", false, kUnknown, std::nullopt},
        {"nothing known, music last", std::nullopt, std::nullopt, false, kAppleMusic,
         MusicPlayerApp::appleMusic},
        {"empty texts, music last", "", "", false, kAppleMusic, MusicPlayerApp::appleMusic},
        {"nothing known, streaming last", std::nullopt, std::nullopt, false,
         MusicAppType{MusicAppType::Kind::spotify, "", ""}, std::nullopt},
        {"a name, music last", std::nullopt, "VLC", false, kAppleMusic, std::nullopt},
        {"a browser", "org.mozilla.firefox", "Firefox", false, kUnknown, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SourceAppActivator::scriptedPlayer(c.bundleID, c.appName, c.trackIsSpotify, c.lastKnown),
                  c.expected)
            << c.name;
    }
}

class SourceAppActivatorWorkspaceTest : public ::testing::Test {
protected:
    // Entries here can be opened, but nothing runs until a test fills workspace.running. There is
    // no entry for the music app, which the fallback test relies on.
    SourceAppActivatorWorkspaceTest() {
        workspace.installed["org.mozilla.firefox"] = {"/apps/firefox.desktop", "Firefox", nullptr};
        workspace.installed["com.spotify.client"] = {"/apps/spotify.desktop", "Spotify", nullptr};
        workspace.installed["org.example.Player"] = {"/apps/player.desktop", "Player", nullptr};
        workspace.installed["org.kde.elisa"] = {"/apps/elisa.desktop", "Elisa", nullptr};
    }

    // Only the workspace's actions are cleared per call; script requests add up over all calls of
    // a test. Draining the loop before returning makes work posted to it count towards this click.
    std::vector<std::string> activate(const std::optional<std::string>& bundleID,
                                      const std::optional<std::string>& appName, bool trackIsSpotify = false,
                                      const MusicAppType& lastKnown = kUnknown) {
        workspace.actions.clear();
        activator.activate(bundleID, appName, trackIsSpotify, lastKnown);
        loop.runPending();
        return workspace.actions;
    }

    // Declaration order matters: rig is built on loop, and activator on rig.bridge and workspace,
    // so each must exist before the next and is destroyed after it.
    ManualRunLoop loop;
    StreamingPlayerRig rig{loop};
    FakeWorkspace workspace;
    SourceAppActivator activator{rig.bridge, workspace};
};

TEST_F(SourceAppActivatorWorkspaceTest, RaisesARunningCopyOnceAndOpensOnlyWhatDoesNotRun) {
    // The fourth field decides whether an unhide comes before the activate: Firefox has it set,
    // the others do not. The last field is the handle that the expected actions name.
    workspace.running = {
        RunningApplication{"org.mozilla.firefox", "Firefox", "/apps/firefox.desktop", true, ":1.3"},
        RunningApplication{"org.other", "Radio", std::nullopt, false, ":1.4"},
        RunningApplication{"org.example.Player", "Example Player", "/apps/player.desktop", false, ":1.5"},
        RunningApplication{"com.spotify.client", "Spotify", "/apps/spotify.desktop", false, ":1.6"},
    };
    using Actions = std::vector<std::string>;
    // Each of raising, opening the entry of a running copy and the player's
    // script is a Raise of the same player: one of them per click.
    EXPECT_EQ(activate("com.spotify.client", "Spotify", true), (Actions{"activate :1.6"}));
    EXPECT_EQ(activate("org.mozilla.firefox", "Firefox"), (Actions{"unhide :1.3", "activate :1.3"}));
    // The name is matched without regard to case, and a running app with no desktop entry can
    // still be raised through its handle.
    EXPECT_EQ(activate(std::nullopt, "radio"), (Actions{"activate :1.4"}));
    // An identifier that is not installed and does not run: the name decides.
    EXPECT_EQ(activate("org.absent", "example"), (Actions{"activate :1.5"}));
    // Requests are not cleared between calls, so this covers every click so far, the streaming
    // player's included.
    EXPECT_TRUE(rig.player->requests.empty()) << "a running player is not scripted as well";
    // Installed but not running: opened.
    EXPECT_EQ(activate("org.kde.elisa", std::nullopt), (Actions{"open /apps/elisa.desktop"}));
}

TEST_F(SourceAppActivatorWorkspaceTest, AScriptablePlayerNotRunningHereIsAskedThroughItsScriptAlone) {
    using Actions = std::vector<std::string>;
    // The script raises the player it reaches and starts one that says it
    // is not running; opening its entry as well would start it twice.
    EXPECT_EQ(activate("com.spotify.client", "Spotify"), Actions{});
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(rig.player->requests.size(), 1U);
    EXPECT_EQ(rig.player->requests[0].operation, platform::PlayerOperation::activate);
    EXPECT_EQ(rig.player->requests[0].application, "com.spotify.client");
}

TEST_F(SourceAppActivatorWorkspaceTest, FallsBackToTheLastKnownPlayer) {
    using Actions = std::vector<std::string>;
    // With lastKnown left at kUnknown and no texts, the streaming player's installed entry is
    // opened.
    EXPECT_EQ(activate(std::nullopt, std::nullopt), (Actions{"open /apps/spotify.desktop"}));
    // The music app is not installed here: nothing opens.
    EXPECT_EQ(activate(std::nullopt, std::nullopt, false, kAppleMusic), Actions{});
    // Nothing is installed or running from here on, so neither the identifier nor the name finds
    // anything and the click does nothing.
    workspace.installed.clear();
    EXPECT_EQ(activate("org.absent", "Nothing"), Actions{});
}

} // namespace
