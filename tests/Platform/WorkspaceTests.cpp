/*
 * Checks name matching and application lookup through FakeWorkspace, whose installed entries and
 * running list the test fills by hand. Lookups by identifier combine the two, and lookups by name
 * search the running copies.
 */
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace {

using platform::RunningApplication;
using platform::testing::FakeWorkspace;

TEST(WorkspaceTest, ComparesNamesIgnoringCaseBeyondAscii) {
    EXPECT_TRUE(platform::containsIgnoringCase("MÚSICA Clásica", "música"));
    // One letter matches two here, so comparing character by character would fail.
    EXPECT_TRUE(platform::containsIgnoringCase("Straße", "STRASSE"));
    // Case is ignored but accents are not.
    EXPECT_FALSE(platform::containsIgnoringCase("Musica", "música"));
    // An empty search matches nothing, unlike an ordinary substring search.
    EXPECT_FALSE(platform::containsIgnoringCase("anything", ""));
}

TEST(WorkspaceTest, NamesAnAppByItsRunningCopyThenItsEntry) {
    FakeWorkspace workspace;
    workspace.installed["spotify"] = {"/apps/spotify.desktop", "Spotify (entry)", nullptr};
    workspace.installed["vlc"] = {"/apps/vlc.desktop", "VLC media player", nullptr};
    workspace.running = {
        RunningApplication{"spotify", "Spotify", std::nullopt, false, ":1.4"},
        RunningApplication{"vlc", std::nullopt, std::nullopt, false, ":1.5"},
        RunningApplication{"spotify", "Second copy", std::nullopt, false, ":1.6"},
    };
    // The first running copy wins over both the second copy and the installed entry. The running
    // vlc has no name of its own, so its entry supplies one.
    EXPECT_EQ(workspace.applicationName("spotify"), "Spotify");
    EXPECT_EQ(workspace.applicationName("vlc"), "VLC media player");
    EXPECT_EQ(workspace.applicationName("org.absent"), std::nullopt);
    EXPECT_EQ(workspace.applicationName(std::nullopt), std::nullopt);
    EXPECT_EQ(workspace.nameLookup()("vlc"), "VLC media player");

    EXPECT_EQ(workspace.runningApplications("spotify").size(), 2U);
    EXPECT_TRUE(workspace.isRunning("vlc"));
    EXPECT_FALSE(workspace.isRunning("org.absent"));
    // Finds "Second copy" by a part of its name; the handle shows which copy was chosen.
    EXPECT_EQ(workspace.firstRunningApplicationNamed("copy")->handle, ":1.6");
    EXPECT_EQ(workspace.firstRunningApplicationNamed(""), std::nullopt);
}

} // namespace
