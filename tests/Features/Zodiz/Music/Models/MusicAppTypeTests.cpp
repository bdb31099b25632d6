/*
 * Checks how a music source is worked out from a bundle identifier and an application name, and
 * how the resulting value is named, compared and used by TrackInfo. A table of ResolveCase rows
 * drives one parameterised test through MusicAppType::resolve. The later tests build values
 * directly, through the factory functions or by aggregate initialisation. The track helper wraps
 * such a value in a TrackInfo, whose source checks, title and equality are then tested. Localised
 * texts are fetched through loc, so no expectation spells them out.
 */
#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Models/MusicAppType.h"
#include "Features/Zodiz/Music/Models/TrackInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Kind = MusicAppType::Kind;
using Text = std::optional<std::string>;

// An absent text (nullopt) and an empty one are different inputs here: Chrome with no name gets
// the localised browser label, while Chrome with an empty name keeps the empty name.
struct ResolveCase {
    const char* name;
    Text bundleIdentifier;
    Text applicationName;
    MusicAppType expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of dumping its bytes, so it has to stay in the namespace of ResolveCase.
void PrintTo(const ResolveCase& c, std::ostream* out) {
    *out << c.name;
}

class ResolveRules : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveRules, GivesTheKindOfTheSource) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(MusicAppType::resolve(c.bundleIdentifier, c.applicationName), c.expected);
}

// Set during static initialisation, so loc is called ahead of the test bodies.
const std::string kBrowserLabel = loc("music.source.browser");

// The identifier decides first and by exact case; the name is matched only if the identifier is
// absent or empty. So com.apple.music named Music stays a system app, though Music alone gives
// Apple Music. Spotify may stand anywhere in a name, but Music must be the whole of it, with case
// ignored and accents composed or decomposed. Arc counts only as a separate word: Arc-Browser 2 is
// a browser, Search is not. GoogleTest needs the row names to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveRules,
    ::testing::Values(
        ResolveCase{"MusicId", "com.apple.Music", "Anything", MusicAppType::appleMusic()},
        ResolveCase{"SpotifyId", "com.spotify.client", std::nullopt, MusicAppType::spotify()},
        ResolveCase{"ChromeWithoutName", "com.google.Chrome", std::nullopt,
                    MusicAppType::browser(kBrowserLabel)},
        ResolveCase{"ChromeWithEmptyName", "com.google.Chrome", "", MusicAppType::browser("")},
        ResolveCase{"BrowserInsideId", "company.thebrowser.Browser", "Arc", MusicAppType::browser("Arc")},
        ResolveCase{"EdgeNamed", "com.microsoft.edgemac", "Microsoft Edge",
                    MusicAppType::browser("Microsoft Edge")},
        ResolveCase{"LinuxFirefox", "org.mozilla.firefox", "Firefox", MusicAppType::browser("Firefox")},
        ResolveCase{"MusicIdInOtherCase", "com.apple.music", "Music",
                    MusicAppType::systemApp("Music", "com.apple.music")},
        ResolveCase{"OtherAppNamed", "org.videolan.VLC", "VLC",
                    MusicAppType::systemApp("VLC", "org.videolan.VLC")},
        ResolveCase{"OtherAppWithoutName", "org.videolan.VLC", std::nullopt, MusicAppType::unknown()},
        ResolveCase{"OtherAppWithEmptyName", "org.videolan.VLC", "", MusicAppType::unknown()},
        ResolveCase{"NothingAtAll", std::nullopt, std::nullopt, MusicAppType::unknown()},
        ResolveCase{"EmptyIdEmptyName", "", "", MusicAppType::unknown()},
        ResolveCase{"SpotifyByNameAnyCase", "", "My SPOTIFY Player", MusicAppType::spotify()},
        ResolveCase{"MusicByName", std::nullopt, "Music", MusicAppType::appleMusic()},
        ResolveCase{"MusicaByName", std::nullopt, "M\xC3\xBAsica", MusicAppType::appleMusic()},
        ResolveCase{"MusicaDecomposedByName", std::nullopt, "MU\xCC\x81SICA", MusicAppType::appleMusic()},
        ResolveCase{"AppleMusicByName", std::nullopt, "Apple Music", MusicAppType::appleMusic()},
        ResolveCase{"LongerMusicName", std::nullopt, "Music Box", MusicAppType::systemApp("Music Box", "")},
        ResolveCase{"ArcAsWord", std::nullopt, "Arc-Browser 2", MusicAppType::browser("Arc-Browser 2")},
        ResolveCase{"ArcInsideWord", std::nullopt, "Search", MusicAppType::systemApp("Search", "")},
        ResolveCase{"EdgeIsNoNameWord", std::nullopt, "Edge", MusicAppType::systemApp("Edge", "")},
        ResolveCase{"SpacesAreAName", std::nullopt, "  ", MusicAppType::systemApp("  ", "")}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

// Browser and system app show the name they were built with, while the other kinds carry a fixed
// or localised name of their own. The symbol depends on the kind alone.
TEST(MusicAppTypeTest, NamesAndSymbolsFollowTheKind) {
    struct Row {
        MusicAppType type;
        std::string displayName;
        std::string symbol;
    } rows[] = {
        {MusicAppType::browser("Firefox"), "Firefox", "globe"},
        {MusicAppType::systemApp("VLC", "org.videolan.VLC"), "VLC", "app.badge"},
        {MusicAppType::appleMusic(), "Apple Music", "music.note"},
        {MusicAppType::spotify(), "Spotify", "waveform"},
        {MusicAppType::unknown(), loc("music.source.unknown"), "play.circle"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.type.displayName(), row.displayName);
        EXPECT_EQ(row.type.systemSymbolName(), row.symbol);
    }
}

TEST(MusicAppTypeTest, EqualityComparesOnlyThePayloadOfTheKind) {
    // The first name holds U+00E9, the second an e followed by the combining accent U+0301. The
    // bytes differ but the names are equal, so a plain byte comparison would fail here. Case still
    // counts, as the next check shows.
    EXPECT_EQ(MusicAppType::browser("Caf\xC3\xA9"), MusicAppType::browser("Cafe\xCC\x81"));
    EXPECT_NE(MusicAppType::browser("Firefox"), MusicAppType::browser("firefox"));
    EXPECT_NE(MusicAppType::systemApp("VLC", "a"), MusicAppType::systemApp("VLC", "b"));
    EXPECT_NE(MusicAppType::browser("VLC"), MusicAppType::systemApp("VLC", ""));
    // A stray identifier on a browser is no part of its value.
    EXPECT_EQ((MusicAppType{Kind::browser, "Firefox", "x"}), MusicAppType::browser("Firefox"));
    // Aggregate initialisation can put a name and an identifier on a kind that uses neither; both
    // are ignored.
    EXPECT_EQ((MusicAppType{Kind::spotify, "x", "y"}), MusicAppType::spotify());
}

// Title and artist are fixed, so tracks from this helper differ only in the source fields a test
// passes in.
TrackInfo track(MusicAppType type, Text bundleIdentifier = std::nullopt,
                Text applicationName = std::nullopt) {
    TrackInfo t;
    t.title = "Song";
    t.artist = "Artist";
    t.appType = std::move(type);
    t.bundleIdentifier = std::move(bundleIdentifier);
    t.applicationName = std::move(applicationName);
    return t;
}

TEST(TrackInfoTest, UniversalSourcesAreAllButTheTwoScriptedPlayers) {
    EXPECT_TRUE(track(MusicAppType::browser("Firefox")).isUniversalSource());
    EXPECT_TRUE(track(MusicAppType::systemApp("VLC", "")).isUniversalSource());
    EXPECT_TRUE(track(MusicAppType::unknown()).isUniversalSource());
    EXPECT_FALSE(track(MusicAppType::appleMusic()).isUniversalSource());
    EXPECT_FALSE(track(MusicAppType::spotify()).isUniversalSource());
}

// Either the kind or the track's own identifier is enough. The second check passes through the
// track's identifier, not through the x inside the kind; the name Spotify alone does not count,
// and com.spotify.Client fails on its capital C.
TEST(TrackInfoTest, SpotifyByKindOrByIdentifier) {
    EXPECT_TRUE(track(MusicAppType::spotify()).isSpotify());
    EXPECT_TRUE(track(MusicAppType::systemApp("Spotify", "x"), "com.spotify.client").isSpotify());
    EXPECT_FALSE(track(MusicAppType::systemApp("Spotify", "x")).isSpotify());
    EXPECT_FALSE(track(MusicAppType::systemApp("Spotify", "x"), "com.spotify.Client").isSpotify());
}

TEST(TrackInfoTest, SourceTitleIsTheUntrimmedNameUnlessItIsBlank) {
    EXPECT_EQ(track(MusicAppType::spotify(), std::nullopt, " Player ").displaySourceTitle(), " Player ");
    // The bytes E2 80 83 are U+2003, an em space, so the blank test has to know white space beyond
    // ASCII. A blank name falls back to the display name of the kind.
    EXPECT_EQ(track(MusicAppType::spotify(), std::nullopt, " \t\n\xE2\x80\x83").displaySourceTitle(),
              "Spotify");
    EXPECT_EQ(track(MusicAppType::browser("Firefox"), std::nullopt, "").displaySourceTitle(), "Firefox");
    EXPECT_EQ(track(MusicAppType::unknown()).displaySourceTitle(), loc("music.source.unknown"));
}

// Two tracks are equal only if they share the same image object; an equal copy of the pixels makes
// them different. This spares a comparison from walking through the pixels.
TEST(TrackInfoTest, EqualityHoldsTheCoverByIdentity) {
    const auto cover = std::make_shared<const platform::RGBAImage>(platform::RGBAImage{1, 1, {1, 2, 3, 4}});
    const auto samePixels = std::make_shared<const platform::RGBAImage>(*cover);
    TrackInfo a = track(MusicAppType::spotify());
    TrackInfo b = a;
    a.artwork = cover;
    b.artwork = cover;
    EXPECT_EQ(a, b);
    b.artwork = samePixels;
    EXPECT_NE(a, b);

    TrackInfo c = track(MusicAppType::spotify());
    TrackInfo d = c;
    d.title = "Song ";
    EXPECT_NE(c, d);
    // Starting again from a copy of c makes each check depend on one changed field only.
    d = c;
    d.lyrics = "";
    EXPECT_NE(c, d);
    d = c;
    // A comparison with a tolerance would take this for zero.
    d.duration = 0.0000001;
    EXPECT_NE(c, d);
}

} // namespace
