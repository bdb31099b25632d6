/*
 * Checks how desktop file names, media player bus names, control group lines and process
 * environments are all reduced to one application identifier. Each source has its own wrapping to
 * strip; what remains must pass the validity rule, and known apps are then mapped to a common
 * identifier. Text that yields no valid id gives an empty optional rather than a guess, except
 * that a media player's bad desktop entry falls back to its bus name.
 */
#include "Platform/ApplicationIdentifiers.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Dots, dashes and underscores are fine inside an id, but it may not start with a dot or dash,
// hold two dots in a row, or contain slashes, spaces, control characters or non-ASCII bytes.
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
    // 255 characters is the longest id accepted.
    EXPECT_FALSE(isValidDesktopFileId(std::string(256, 'a')));
    EXPECT_TRUE(isValidDesktopFileId(std::string(255, 'a')));
}

TEST(ApplicationIdentifiers, MapsKnownAppsAndDropsTheDesktopSuffix) {
    EXPECT_EQ(applicationIdentifier("spotify"), "com.spotify.client");
    EXPECT_EQ(applicationIdentifier("com.spotify.Client.desktop"), "com.spotify.client");
    EXPECT_EQ(applicationIdentifier("spotify_spotify.desktop"), "com.spotify.client");
    EXPECT_EQ(applicationIdentifier("org.gnome.Lollypop.desktop"), "org.gnome.Lollypop");
    // The lookup of known apps is case sensitive, so this spelling passes through unmapped.
    EXPECT_EQ(applicationIdentifier("Spotify"), "Spotify");
    // Once the suffix is removed nothing is left, and an empty id is invalid.
    EXPECT_EQ(applicationIdentifier(".desktop"), std::nullopt);
    EXPECT_EQ(applicationIdentifier("a/b.desktop"), std::nullopt);
}

// For vlc, the MPRIS prefix and the trailing instance part are cut from the bus name, leaving
// "vlc", which then goes through the same mapping as other ids. An empty or invalid desktop entry
// counts as absent.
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
    // An invalid id gives no name at all, so "../x" cannot turn into a relative path.
    EXPECT_EQ(desktopFileName("../x"), std::nullopt);
}

} // namespace

namespace {

// In app-gnome-google\x2dchrome-4242.scope the plain dashes separate launcher, id and number,
// while systemd writes a dash within the id as \x2d. The name must therefore be split before it is
// unescaped, giving google-chrome, and validated afterwards, since a\x2f..\x2fb only then reveals
// its slashes.
TEST(ApplicationIdentifiers, AProcessControlGroupNamesTheAppItWasStartedAs) {
    const struct {
        const char* name;
        std::string_view cgroup;
        // The flatpak case keeps the ending of com.bitwarden.desktop, because there it belongs to
        // the id and is not a file suffix. A snap's two names are joined with an underscore.
        std::optional<std::string> id;
    } cases[] = {
        {"launcher and escaped dash",
         "0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-gnome-google\\x2dchrome-4242.scope\n",
         "google-chrome"},
        {"no launcher", "0::/user.slice/user@1000.service/app.slice/app-org.keepassxc.KeePassXC-77.scope\n",
         "org.keepassxc.KeePassXC"},
        {"flatpak",
         "0::/user.slice/user@1000.service/app.slice/app-flatpak-com.bitwarden.desktop-991.scope\n",
         "com.bitwarden.desktop"},
        {"service with instance",
         "0::/user.slice/user@1000.service/app.slice/app-org.kde.dolphin@a1b2.service\n", "org.kde.dolphin"},
        {"snap", "0::/user.slice/user@1000.service/app.slice/snap.firefox.firefox-1f2e.scope\n",
         "firefox_firefox"},
        {"mapped like any id", "0::/app.slice/app-gnome-spotify-12.scope\n", "com.spotify.client"},
        {"unified line wins over v1 lines",
         "12:pids:/app-gnome-other-1.scope\n0::/app.slice/app-vlc-3.scope\n", "vlc"},
        {"a terminal's child", "0::/user.slice/user@1000.service/app.slice/vte-spawn-5e1d.scope\n",
         std::nullopt},
        {"session scope", "0::/user.slice/user-1000.slice/session-2.scope\n", std::nullopt},
        {"no id left", "0::/app.slice/app-gnome--4.scope\n", std::nullopt},
        {"path-like id refused", "0::/app.slice/app-gnome-a\\x2f..\\x2fb-4.scope\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cgroupApplicationIdentifier(c.cgroup), c.id) << c.name;
    }
}

// FLATPAK_ID wins even when it stands after the launched desktop file, so the order comes from the
// rule and not from the block. A snap name is doubled, bitwarden becoming bitwarden_bitwarden, and
// a launched path counts only if it ends in .desktop.
TEST(ApplicationIdentifiers, AProcessEnvironmentNamesItsAppInOrder) {
    using namespace std::string_view_literals;
    const struct {
        const char* name;
        // Entries are separated by NUL bytes, so the literals need the sv suffix: built from a
        // plain C string, the view would end at the first NUL and lose the later variables.
        std::string_view environment;
        std::optional<std::string> id;
    } cases[] = {
        {"flatpak first",
         "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/x.desktop\0FLATPAK_ID=org.gimp.GIMP\0"sv,
         "org.gimp.GIMP"},
        {"snap", "HOME=/h\0SNAP_NAME=bitwarden\0"sv, "bitwarden_bitwarden"},
        {"launched entry",
         "PATH=/bin\0GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/org.gnome.gedit.desktop\0"sv,
         "org.gnome.gedit"},
        {"not an entry", "GIO_LAUNCHED_DESKTOP_FILE=/tmp/readme.txt\0"sv, std::nullopt},
        {"a name that only ends like one", "XFLATPAK_ID=org.evil\0"sv, std::nullopt},
        {"invalid id", "FLATPAK_ID=../../etc\0"sv, std::nullopt},
        {"nothing", "HOME=/h\0"sv, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(environmentApplicationIdentifier(c.environment), c.id) << c.name;
    }
}

} // namespace
