/*
 * Checks which installed app's icon is chosen for a track, by identifier first and by the names of
 * running apps after that, against a fake workspace.
 */
#include "Features/Zodiz/Music/Services/TrackAppIcon.h"
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace {

using platform::RunningApplication;
using platform::testing::FakeWorkspace;

// Each call makes a separate empty image. The icons therefore differ only by address, which is
// what comparing the shared pointers tests.
std::shared_ptr<const platform::RGBAImage> icon() {
    return std::make_shared<const platform::RGBAImage>();
}

TrackInfo track(std::optional<std::string> bundleIdentifier, std::optional<std::string> applicationName) {
    TrackInfo t;
    t.title = "Song";
    t.bundleIdentifier = std::move(bundleIdentifier);
    t.applicationName = std::move(applicationName);
    return t;
}

TEST(TrackAppIconTest, LooksUpTheInstalledAppThenTheFirstRunningOneByName) {
    FakeWorkspace workspace;
    const auto vlcIcon = icon();
    const auto playerIcon = icon();
    const auto elisaIcon = icon();
    // This app is installed but not among the running ones, so finding its icon shows that the
    // identifier needs no running copy.
    workspace.installed["vlc"] = {"/apps/vlc.desktop", "VLC", vlcIcon};
    workspace.installed["org.example.Player"] = {"/apps/player.desktop", "Player", playerIcon};
    workspace.installed["org.kde.elisa"] = {"/apps/elisa.desktop", "Elisa", elisaIcon};
    workspace.running = {
        RunningApplication{"org.other", "Some Radio", std::nullopt, false, ":1.7"},
        RunningApplication{"org.example.Player", "Example Player", "/apps/player.desktop", false, ":1.8"},
        RunningApplication{"org.kde.elisa", "Elisa", "/apps/elisa.desktop", false, ":1.9"},
    };

    struct Case {
        const char* name;
        TrackInfo track;
        std::shared_ptr<const platform::RGBAImage> expected;
    };
    // In the first row the name belongs to another app, and the identifier wins. "example PLAYER"
    // matches the running "Example Player" in any case, and the icon then comes from the installed
    // entry of org.example.Player. An empty name must match nothing, although every name contains
    // the empty string.
    const Case cases[] = {
        {"installed identifier", track("vlc", "Elisa"), vlcIcon},
        {"unknown identifier falls to the name", track("org.unknown", "example PLAYER"), playerIcon},
        {"empty identifier, name inside a longer name", track("", "ELIS"), elisaIcon},
        // The first match runs without an installed entry: the walk stops there.
        {"first match has no entry", track(std::nullopt, "radio"), nullptr},
        {"name matches nothing", track(std::nullopt, "Nothing"), nullptr},
        {"empty name", track(std::nullopt, ""), nullptr},
        {"neither", track(std::nullopt, std::nullopt), nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveAppIcon(c.track, workspace), c.expected) << c.name;
    }
}

} // namespace
