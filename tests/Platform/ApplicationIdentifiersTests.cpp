#include "Platform/ApplicationIdentifiers.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ApplicationIdentifiers, ValidityKeepsPathsAndOddTextsOut) {
    const struct {
        std::string_view id;
        bool valid;
    } cases[] = {
        {"org.mozilla.firefox", true},
        {"vlc", true},
        {"spotify_spotify", true},
        {"kde-org.kde.elisa", true},
        {"", false},
        {".hidden", false},
        {"-flag", false},
        {"a/b", false},
        {"../evil", false},
        {"a..b", false},
        {"my app", false},
        {"caf\xc3\xa9", false},
        {"line\nbreak", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidDesktopFileId(c.id), c.valid) << c.id;
    }
    EXPECT_FALSE(isValidDesktopFileId(std::string(256, 'a')));
    EXPECT_TRUE(isValidDesktopFileId(std::string(255, 'a')));
}

TEST(ApplicationIdentifiers, MapsKnownAppsAndDropsTheDesktopSuffix) {
    EXPECT_EQ(applicationIdentifier("spotify"), "com.spotify.client");
    EXPECT_EQ(applicationIdentifier("com.spotify.Client.desktop"), "com.spotify.client");
    EXPECT_EQ(applicationIdentifier("org.gnome.Lollypop.desktop"), "org.gnome.Lollypop");
    EXPECT_EQ(applicationIdentifier("Spotify"), "Spotify");
    EXPECT_EQ(applicationIdentifier(".desktop"), std::nullopt);
    EXPECT_EQ(applicationIdentifier("a/b.desktop"), std::nullopt);
}

TEST(ApplicationIdentifiers, MediaPlayerPrefersItsDesktopEntryThenItsBusName) {
    const struct {
        std::optional<std::string> desktopEntry;
        std::string_view busName;
        std::optional<std::string> expected;
    } cases[] = {
        {"firefox", "org.mpris.MediaPlayer2.firefox.instance_1_84", "firefox"},
        {std::nullopt, "org.mpris.MediaPlayer2.vlc.instance7389", "vlc"},
        {std::nullopt, "org.mpris.MediaPlayer2.spotify", "com.spotify.client"},
        {"../../etc/passwd", "org.mpris.MediaPlayer2.mpv", "mpv"},
        {"", "org.mpris.MediaPlayer2.mpv", "mpv"},
        {std::nullopt, "org.mpris.MediaPlayer2.", std::nullopt},
        {std::nullopt, "org.example.NotAPlayer", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mediaPlayerIdentifier(c.desktopEntry, c.busName), c.expected) << c.busName;
    }
}

TEST(ApplicationIdentifiers, OnlyValidIdsNameAFile) {
    EXPECT_EQ(desktopFileName("org.gnome.Rhythmbox3"), "org.gnome.Rhythmbox3.desktop");
    EXPECT_EQ(desktopFileName("../x"), std::nullopt);
}

} // namespace
