/*
 * Tests the adapter's decisions on plain values, without a bus or a player process. Raw property
 * values go through the value rules into a MprisPlayerState by way of applyPlayerProperties and
 * applyRootProperties; selectPlayer ranks such states, nowPlayingPayload turns one into JSON, and
 * nowPlayingRecord compares that with what was sent before. A state remembers earlier changes, so
 * several tests apply changes in a row, and their order is part of the case. The caller passes the
 * event number and the time with each change, which lets the tests set both freely. The coalescer
 * and the command line rules stand on their own and are tested without a state.
 */
#include "Platform/Linux/Mpris/AdapterCommandLine.h"
#include "Platform/Linux/Mpris/ChangeCoalescer.h"
#include "Platform/Linux/Mpris/MprisPlayerSelection.h"
#include "Platform/Linux/Mpris/MprisPlayerState.h"
#include "Platform/Linux/Mpris/MprisValueRules.h"
#include "Platform/Linux/Mpris/NowPlayingRecord.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using namespace platform::mpris;
using nlohmann::json;

namespace {

// The largest position or length the adapter can hold. The cases one past it check that such a
// value is refused and does not wrap round to a negative one.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(MprisValueRulesTest, MicrosecondsAreWholeNonNegativeAndFitInt64) {
    struct Case {
        const char* name;
        MprisValue value;
        std::optional<std::int64_t> expected;
    };
    // Near 2^63 doubles lie 1024 apart, so 9223372036854774784 is the last one that fits. The
    // limit itself becomes 2^63 when turned into a double, so a plain "not greater than the limit"
    // would let 2^63 through. -0.5 has to be refused before the fraction is cut off, as it would
    // otherwise become 0.
    const Case cases[] = {
        {"int64", MprisValue(std::int64_t{180000000}), 180000000},
        {"zero", MprisValue(0), 0},
        {"negative", MprisValue(-1), std::nullopt},
        {"uint64 at the limit", MprisValue(static_cast<std::uint64_t>(kMax)), kMax},
        {"uint64 past the limit", MprisValue(static_cast<std::uint64_t>(kMax) + 1), std::nullopt},
        {"fraction cut off", MprisValue(1.9), 1},
        {"double just below 2^63", MprisValue(9223372036854774784.0), 9223372036854774784},
        {"double 2^63", MprisValue(9223372036854775808.0), std::nullopt},
        {"huge double", MprisValue(1e300), std::nullopt},
        {"negative double", MprisValue(-0.5), std::nullopt},
        {"infinity", MprisValue(std::numeric_limits<double>::infinity()), std::nullopt},
        {"not a number", MprisValue(std::nan("")), std::nullopt},
        {"boolean", MprisValue(true), std::nullopt},
        {"text", MprisValue("5"), std::nullopt},
        {"nothing", MprisValue(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(microsFrom(c.value), c.expected) << c.name;
    }
}

TEST(MprisValueRulesTest, RatesAreFiniteAndNotNegative) {
    EXPECT_EQ(rateFrom(MprisValue(1.5)), 1.5);
    EXPECT_EQ(rateFrom(MprisValue(0.0)), 0.0);
    // A whole number is taken as a rate too, since some value types carry 2 and not 2.0. Zero is
    // valid, but a text is not read as a number.
    EXPECT_EQ(rateFrom(MprisValue(2)), 2.0);
    EXPECT_EQ(rateFrom(MprisValue(-1.0)), std::nullopt);
    // JSON has no way to write infinity or "not a number", so such a rate must not get as far as
    // the payload.
    EXPECT_EQ(rateFrom(MprisValue(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(rateFrom(MprisValue(std::nan(""))), std::nullopt);
    EXPECT_EQ(rateFrom(MprisValue("1")), std::nullopt);
}

TEST(MprisValueRulesTest, TextsAreCutAtCharactersNeverInsideOne) {
    const std::string e = "\xC3\xA9";            // é, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // U+1D11E, four bytes
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The limit counts characters, not bytes: 1030 two-byte characters are cut to 1024, which is
    // 2048 bytes. The four-byte character counts as one, so 1023 letters and one clef just fit,
    // and the second clef is dropped whole.
    const Case cases[] = {
        {"short", "Song", "Song"},
        {"exactly the limit", repeat("a", 1024), repeat("a", 1024)},
        {"one past", repeat("a", 1025), repeat("a", 1024)},
        {"two-byte characters", repeat(e, 1030), repeat(e, 1024)},
        {"four-byte character at the cut", repeat("a", 1023) + clef + clef, repeat("a", 1023) + clef},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutText(c.text), c.expected) << c.name;
    }
    // textFrom applies the same cut: 1024 characters of two bytes each remain of the 2000.
    EXPECT_EQ(textFrom(MprisValue(repeat(e, 2000)))->size(), 2048u);
}

TEST(MprisValueRulesTest, ArtistListsAreJoined) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(joinedTextsFrom(MprisValue(Texts{"A", "B", "C"})), "A, B, C");
    // Empty names are dropped before joining, so no stray ", " is left at the front. A list
    // without any entry gives no artist at all, not an empty one.
    EXPECT_EQ(joinedTextsFrom(MprisValue(Texts{"", "B"})), "B");
    EXPECT_EQ(joinedTextsFrom(MprisValue(Texts{})), std::nullopt);
    // A player may send a single text where a list is expected; it is taken as one artist.
    EXPECT_EQ(joinedTextsFrom(MprisValue("Solo")), "Solo");
    EXPECT_EQ(joinedTextsFrom(MprisValue(3)), std::nullopt);
    // The cut comes after joining. 600 names of four letters with 599 separators make 3598
    // characters, of which 1024 stay.
    EXPECT_EQ(joinedTextsFrom(MprisValue(Texts(600, "Band")))->size(), 1024u);
}

// Valid metadata with each field the mapping reads. Every call builds a new map, so a test can
// spoil one entry without touching the others.
MprisMap goodMetadata() {
    return MprisMap{
        {"xesam:title", "Song"},
        {"xesam:artist", std::vector<std::string>{"Band", "Guest"}},
        {"xesam:album", "Disc"},
        {"mpris:length", std::int64_t{180000000}},
        {"mpris:trackid", "/org/example/track/1"},
        {"mpris:artUrl", "file:///covers/1.png"},
    };
}

// A state as it stands after the first event: playing at 42 s, with that position read at the
// given time. The bus name is set by hand because it is not one of the player's properties; its
// last part, "vlc", becomes the identifier in the payloads.
MprisPlayerState playing(MprisMap metadata) {
    MprisPlayerState state;
    state.busName = "org.mpris.MediaPlayer2.vlc";
    applyPlayerProperties(state,
                          MprisMap{{"Metadata", std::move(metadata)},
                                   {"PlaybackStatus", "Playing"},
                                   {"Rate", 1.0},
                                   {"Position", std::int64_t{42000000}}},
                          1, 1700000000000000);
    return state;
}

TEST(MprisFieldMappingTest, APlayingPlayerGivesEveryField) {
    auto state = playing(goodMetadata());
    // Artwork does not come from the properties; the state carries it once it has been loaded, and
    // the payload passes it on unchanged.
    state.artworkBase64 = "UA==";
    EXPECT_EQ(nowPlayingPayload(&state), json::parse(R"({
        "title": "Song", "artist": "Band, Guest", "album": "Disc", "bundleIdentifier": "vlc",
        "playing": true, "durationMicros": 180000000, "elapsedTimeMicros": 42000000,
        "timestampEpochMicros": 1700000000000000, "playbackRate": 1.0, "artworkData": "UA=="})"));
    // The track id and the art address stay in the state for seeking and for loading the cover.
    // They are not part of the payload, which the exact comparison above confirms.
    EXPECT_EQ(state.trackId, "/org/example/track/1");
    EXPECT_EQ(state.artUrl, "file:///covers/1.png");
}

TEST(MprisFieldMappingTest, AFieldOfTheWrongTypeIsLeftOutAlone) {
    struct Case {
        const char* key;
        MprisValue wrong;
        const char* payloadKey;
    };
    // The last two cases have a numeric type but a value out of range, and are treated like a
    // wrong type.
    const Case cases[] = {
        {"xesam:title", MprisValue(7), "title"},
        {"xesam:artist", MprisValue(5), "artist"},
        {"xesam:album", MprisValue(std::vector<std::string>{"Disc"}), "album"},
        {"mpris:length", MprisValue("long"), "durationMicros"},
        {"mpris:length", MprisValue(-5), "durationMicros"},
        {"mpris:length", MprisValue(std::numeric_limits<std::uint64_t>::max()), "durationMicros"},
    };
    const auto full = nowPlayingPayload(&static_cast<const MprisPlayerState&>(playing(goodMetadata())));
    for (const auto& c : cases) {
        auto metadata = goodMetadata();
        metadata[c.key] = c.wrong;
        const auto state = playing(metadata);
        // What is expected is the full payload less one key, so a bad field that took a neighbour
        // with it would show up.
        auto expected = full;
        expected.erase(c.payloadKey);
        EXPECT_EQ(nowPlayingPayload(&state), expected) << c.key;
    }
}

TEST(MprisFieldMappingTest, WrongPlayerPropertiesAreIgnored) {
    auto state = playing(goodMetadata());
    // A Metadata that is not a dictionary keeps the track that was there.
    auto applied = applyPlayerProperties(state, MprisMap{{"Metadata", "not a map"}}, 2, 0);
    // The result tells the caller whether the metadata was taken over, so a rejected one is not
    // mistaken for a new track.
    EXPECT_FALSE(applied.metadata);
    EXPECT_EQ(state.title, "Song");
    // Unlike bad metadata, a bad rate or position clears the old value: 1.0 and 42000000 are gone,
    // not kept. The time of reading goes with the position, as it means nothing without it.
    applyPlayerProperties(state, MprisMap{{"Rate", "fast"}, {"Position", "here"}}, 3, 5);
    EXPECT_EQ(state.rate, std::nullopt);
    EXPECT_EQ(state.positionMicros, std::nullopt);
    EXPECT_EQ(state.positionReadAtMicros, std::nullopt);
    // A status nobody knows reads as none, which is shown as an empty session.
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", 1}}, 4, 0);
    EXPECT_EQ(state.status, PlaybackStatus::unknown);
    // The title is still in the state, but with an unknown status the payload leaves the track
    // out.
    EXPECT_EQ(nowPlayingPayload(&state), json::parse(R"({"bundleIdentifier": "vlc", "playing": false})"));
}

TEST(MprisFieldMappingTest, OnlyAnObjectPathNamingATrackIsATrackId) {
    // SetPosition takes an object path; anything else leaves the relative Seek.
    struct Case {
        MprisValue trackId;
        std::optional<std::string> expected;
    };
    // An object path has elements of letters, digits and underscores, so a hyphen, an empty
    // element or a slash at the end rules a text out; "/" alone is valid. NoTrack is well formed,
    // but MPRIS reserves it for "no track", so it must not be used for seeking either.
    const Case cases[] = {
        {"/org/example/track/1", "/org/example/track/1"},
        {"/", "/"},
        {"/org/mpris/MediaPlayer2/TrackList/NoTrack", std::nullopt},
        {"spotify:track:4uLU6hMCjMI75M1A2tKUQC", std::nullopt},
        {"/org/example/track-1", std::nullopt},
        {"/org//example", std::nullopt},
        {"/org/example/", std::nullopt},
        {"", std::nullopt},
        {MprisValue(7), std::nullopt},
    };
    for (const auto& c : cases) {
        auto metadata = goodMetadata();
        metadata["mpris:trackid"] = c.trackId;
        // get() gives a null pointer when the value holds another type, as the 7 does, so the
        // label needs its own text for that case.
        const auto* text = c.trackId.get<std::string>();
        EXPECT_EQ(playing(metadata).trackId, c.expected) << (text != nullptr ? *text : "(not a text)");
    }
}

TEST(MprisFieldMappingTest, APositionIsNeverOlderThanTheStatusOrTrackItGoesWith) {
    // A paused player at 42 s, read at T0; the changes below arrive at T1.
    constexpr std::int64_t kT0 = 1700000000000000;
    // Ten minutes later, far enough apart that a position stamped with the wrong time is plain to
    // see.
    constexpr std::int64_t kT1 = kT0 + 600000000;
    struct Case {
        const char* what;
        PlaybackStatus from;
        MprisMap changes;
        std::optional<std::int64_t> position, readAt;
    };
    auto other = goodMetadata();
    other["xesam:title"] = "Other";
    other["mpris:trackid"] = "/org/example/track/2";
    // A paused or stopped player does not move, so on resuming 42000000 still holds and is stamped
    // kT1; with kT0 the application would add ten minutes that were never played. Pausing keeps
    // the pair as it was read. A new track drops both values, unless the same change brings a
    // position of its own.
    const Case cases[] = {
        {"resumed from pause", PlaybackStatus::paused, {{"PlaybackStatus", "Playing"}}, 42000000, kT1},
        {"started from stop", PlaybackStatus::stopped, {{"PlaybackStatus", "Playing"}}, 42000000, kT1},
        {"paused", PlaybackStatus::playing, {{"PlaybackStatus", "Paused"}}, 42000000, kT0},
        {"same track again", PlaybackStatus::paused, {{"Metadata", goodMetadata()}}, 42000000, kT0},
        {"new track", PlaybackStatus::paused, {{"Metadata", other}}, std::nullopt, std::nullopt},
        {"new track with its position",
         PlaybackStatus::paused,
         {{"Metadata", other}, {"Position", std::int64_t{0}}},
         0,
         kT1},
    };
    for (const auto& c : cases) {
        MprisPlayerState state;
        applyPlayerProperties(state,
                              MprisMap{{"Metadata", goodMetadata()},
                                       {"PlaybackStatus", c.from == PlaybackStatus::playing  ? "Playing"
                                                          : c.from == PlaybackStatus::paused ? "Paused"
                                                                                             : "Stopped"},
                                       {"Position", std::int64_t{42000000}}},
                              1, kT0);
        // The changes are applied as a second event, so each case covers one step from a known
        // state and not a state built from scratch.
        applyPlayerProperties(state, c.changes, 2, kT1);
        EXPECT_EQ(state.positionMicros, c.position) << c.what;
        EXPECT_EQ(state.positionReadAtMicros, c.readAt) << c.what;
    }
}

TEST(MprisFieldMappingTest, PausedShowsTheTrackStoppedIsAnEmptySessionNoPlayerIsEmpty) {
    auto state = playing(goodMetadata());
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", "Paused"}}, 2, 0);
    EXPECT_EQ(nowPlayingPayload(&state)["playing"], false);
    EXPECT_EQ(nowPlayingPayload(&state)["title"], "Song");
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", "Stopped"}}, 3, 0);
    // A stopped player gives up its track but still names itself. Only a null pointer, meaning no
    // player at all, gives an empty object.
    EXPECT_EQ(nowPlayingPayload(&state), json::parse(R"({"bundleIdentifier": "vlc", "playing": false})"));
    EXPECT_EQ(nowPlayingPayload(nullptr), json::object());
}

TEST(MprisFieldMappingTest, ThePlayerIsNamedByItsDesktopEntryElseItsBusName) {
    struct Case {
        std::optional<std::string> desktopEntry;
        const char* busName;
        std::optional<std::string> expected;
    };
    // A desktop entry that does not look like an identifier is passed over in favour of the bus
    // name. From the bus name the first part after the MPRIS prefix counts, so
    // "firefox.instance_1_84" gives "firefox". If that is no use either, the key is left out and
    // not sent empty.
    const Case cases[] = {
        {"org.gnome.Rhythmbox3", "org.mpris.MediaPlayer2.rhythmbox", "org.gnome.Rhythmbox3"},
        {"spotify", "org.mpris.MediaPlayer2.spotify", "com.spotify.client"},
        {"../../etc/passwd", "org.mpris.MediaPlayer2.vlc", "vlc"},
        {std::nullopt, "org.mpris.MediaPlayer2.firefox.instance_1_84", "firefox"},
        {std::nullopt, "org.mpris.MediaPlayer2.bad name", std::nullopt},
    };
    for (const auto& c : cases) {
        MprisPlayerState state;
        state.busName = c.busName;
        applyRootProperties(state, c.desktopEntry ? MprisMap{{"DesktopEntry", *c.desktopEntry}} : MprisMap{});
        const auto payload = nowPlayingPayload(&state);
        if (c.expected) {
            EXPECT_EQ(payload.value("bundleIdentifier", ""), *c.expected) << c.busName;
        } else {
            EXPECT_FALSE(payload.contains("bundleIdentifier")) << c.busName;
        }
    }
}

TEST(NowPlayingRecordTest, FullFirstThenOnlyWhatChanged) {
    const json before = {{"title", "A"}, {"playing", true}, {"elapsedTimeMicros", 1}};
    // Without a previous payload everything is sent, and "diff" is false.
    EXPECT_EQ(*nowPlayingRecord(before, nullptr), json::parse(R"({"type": "data", "diff": false,
                              "payload": {"title": "A", "playing": true, "elapsedTimeMicros": 1}})"));
    // Nothing changed means no record, so no line is printed for it.
    EXPECT_EQ(nowPlayingRecord(before, &before), std::nullopt);
    const json after = {{"title", "A"}, {"playing", false}, {"artist", "B"}};
    // The unchanged title is left out, the new artist and the changed status go in, and the
    // vanished position is sent as null. Leaving it out would tell the receiver that it still
    // holds.
    EXPECT_EQ(*nowPlayingRecord(after, &before), json::parse(R"({"type": "data", "diff": true,
                              "payload": {"playing": false, "artist": "B", "elapsedTimeMicros": null}})"));
}

TEST(NowPlayingRecordTest, ALineIsOneObjectEvenWithBytesThatAreNotUtf8) {
    // The byte FF never occurs in UTF-8, and the JSON library's default is to throw on it when
    // writing. A player's broken title must not end the stream that way.
    const auto line = jsonLine(json{{"title", std::string("bad \xFF byte")}});
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    // The receiver splits the output at line ends, so the closing one has to be the only one.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_TRUE(json::parse(line).is_object());
}

// The facts about a player that the choice depends on. The two numbers are event numbers, not
// times: the greater one is the later.
struct Standing {
    const char* name;
    PlaybackStatus status;
    std::uint64_t startedPlayingAt;
    std::uint64_t changedAt;
};

TEST(MprisPlayerSelectionTest, PlayingFirstThenPausedThenStopped) {
    using S = PlaybackStatus;
    struct Case {
        const char* rule;
        std::vector<Standing> players;
        const char* expected;
    };
    // Among playing players the start counts and not the last change: "a" changed at 9 but started
    // at 5, so "b" with its start at 7 wins. Among the others the last change decides. Stopped and
    // unknown rank alike, which is why the unknown "b" with 3 beats the stopped "a" with 2.
    const Case cases[] = {
        {"no player", {}, nullptr},
        {"the latest to start playing", {{"a", S::playing, 5, 5}, {"b", S::playing, 7, 7}}, "b"},
        {"a track change is not a start", {{"a", S::playing, 5, 9}, {"b", S::playing, 7, 7}}, "b"},
        {"a paused one never replaces a playing one", {{"a", S::playing, 1, 1}, {"b", S::paused, 0, 9}}, "a"},
        {"the paused one changed last", {{"a", S::paused, 3, 4}, {"b", S::paused, 0, 6}}, "b"},
        {"paused before stopped", {{"a", S::paused, 0, 1}, {"b", S::stopped, 0, 9}}, "a"},
        {"stopped only when nothing else", {{"a", S::stopped, 0, 2}, {"b", S::unknown, 0, 3}}, "b"},
        {"ties go to the smaller name", {{"b", S::playing, 1, 1}, {"a", S::playing, 1, 1}}, "a"},
    };
    for (const auto& c : cases) {
        std::vector<MprisPlayerState> states;
        for (const auto& p : c.players) {
            MprisPlayerState s;
            s.busName = p.name;
            s.status = p.status;
            s.startedPlayingAt = p.startedPlayingAt;
            s.changedAt = p.changedAt;
            states.push_back(s);
        }
        // Pointers are taken in a second pass, after the vector has its final size. push_back may
        // move the elements and leave earlier pointers dangling.
        std::vector<const MprisPlayerState*> pointers;
        for (const auto& s : states) {
            pointers.push_back(&s);
        }
        const auto* chosen = selectPlayer(pointers);
        if (c.expected == nullptr) {
            EXPECT_EQ(chosen, nullptr) << c.rule;
        } else {
            ASSERT_NE(chosen, nullptr) << c.rule;
            EXPECT_EQ(chosen->busName, c.expected) << c.rule;
        }
    }
}

TEST(MprisPlayerSelectionTest, EventsSetWhenAPlayerStartedAndChanged) {
    MprisPlayerState state;
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", "Playing"}}, 3, 0);
    // The first status seen counts as a start: a player found already playing gets the number of
    // that event.
    EXPECT_EQ(state.startedPlayingAt, 3u);
    // Still playing, a new track: changed, not started again.
    applyPlayerProperties(
        state, MprisMap{{"PlaybackStatus", "Playing"}, {"Metadata", MprisMap{{"xesam:title", "A"}}}}, 5, 0);
    EXPECT_EQ(state.startedPlayingAt, 3u);
    EXPECT_EQ(state.changedAt, 5u);
    // Volume, rate and the same track again say nothing about which player
    // the user turned to.
    applyPlayerProperties(state, MprisMap{{"Rate", 2.0}, {"Volume", 0.5}}, 8, 0);
    // The same title comes again, so this is no new track and changedAt stays at 5, although the
    // event number is 8.
    applyPlayerProperties(state, MprisMap{{"Metadata", MprisMap{{"xesam:title", "A"}}}}, 8, 0);
    EXPECT_EQ(state.changedAt, 5u);
    applyPlayerProperties(state, MprisMap{{"Metadata", MprisMap{{"xesam:title", "New"}}}}, 10, 0);
    EXPECT_EQ(state.changedAt, 10u);
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", "Paused"}}, 12, 0);
    applyPlayerProperties(state, MprisMap{{"PlaybackStatus", "Playing"}}, 13, 0);
    // A pause in between makes the next "Playing" a new start, so a player that is resumed can
    // take the lead again.
    EXPECT_EQ(state.startedPlayingAt, 13u);
}

// noteChange says whether the caller has to start a timer, and fire says whether there is
// something to print. Only the first change of a window returns true; the two after it join the
// timer already running. After fire the window is closed, so the next change needs a new timer.
TEST(ChangeCoalescerTest, OneTimerPerWindowAndNothingWithoutAChange) {
    ChangeCoalescer coalescer;
    // A timer that fires without a change asks for no output.
    EXPECT_FALSE(coalescer.fire());
    EXPECT_TRUE(coalescer.noteChange());
    EXPECT_FALSE(coalescer.noteChange());
    EXPECT_FALSE(coalescer.noteChange());
    EXPECT_TRUE(coalescer.fire());
    EXPECT_FALSE(coalescer.fire());
    EXPECT_TRUE(coalescer.noteChange());
}

TEST(AdapterCommandLineTest, OnlyTheKnownCommandLines) {
    using K = AdapterCommand::Kind;
    struct Case {
        std::vector<std::string> args;
        std::optional<K> kind;
    };
    // Both flags are needed, in either order, but each once: two times "--micros" has the right
    // count and is still refused. Numbers must be bare digits, so "+1" fails along with "-1" and
    // "1.5". 9223372036854775808 is one more than an int64 can hold.
    const Case cases[] = {
        {{"stream", "--micros", "--allow-missing-title"}, K::stream},
        {{"stream", "--allow-missing-title", "--micros"}, K::stream},
        {{"get", "--micros", "--allow-missing-title"}, K::get},
        {{"send", "2"}, K::send},
        {{"seek", "0"}, K::seek},
        {{}, std::nullopt},
        {{"stream"}, std::nullopt},
        {{"get", "--micros"}, std::nullopt},
        {{"stream", "--micros", "--micros"}, std::nullopt},
        {{"send"}, std::nullopt},
        {{"send", "6"}, std::nullopt},
        {{"send", "-1"}, std::nullopt},
        {{"send", "1", "2"}, std::nullopt},
        {{"send", "+1"}, std::nullopt},
        {{"seek", "-5"}, std::nullopt},
        {{"seek", "1.5"}, std::nullopt},
        {{"seek", "9223372036854775808"}, std::nullopt},
        {{"seek", ""}, std::nullopt},
        {{"play"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto command = parseAdapterCommand(c.args);
        std::string line;
        for (const auto& a : c.args) {
            line += a + ' ';
        }
        // Compares just the kind and keeps "refused" as nullopt, so one check serves accepted and
        // refused lines alike.
        EXPECT_EQ(command ? std::optional<K>(command->kind) : std::nullopt, c.kind) << line;
    }
    // The largest position passes through exactly, without a detour over a double that would round
    // it up.
    EXPECT_EQ(parseAdapterCommand(std::vector<std::string>{"seek", "9223372036854775807"})->positionMicros,
              kMax);
}

TEST(AdapterCommandLineTest, OnlyAChangedParentMeansTheParentIsGone) {
    struct Case {
        pid_t atStart, now;
        bool gone;
    };
    // Testing for parent 1 would not do. An adapter started by process 1 has had that parent from
    // the beginning, and an orphan may be adopted by another process, such as 77 here, instead of
    // by 1.
    const Case cases[] = {
        {4242, 4242, false},
        {1, 1, false},
        {4242, 1, true},
        {4242, 77, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parentHasLeft(c.atStart, c.now), c.gone) << c.atStart << " then " << c.now;
    }
}

TEST(AdapterCommandLineTest, SendCodesNameTheirMethods) {
    // The position in this array is the code that "send" takes, so the order must stay the same as
    // in the command line rules; "send 6" is refused above.
    const char* expected[] = {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"};
    for (int code = 0; code < 6; ++code) {
        const auto command = parseAdapterCommand(std::vector<std::string>{"send", std::to_string(code)});
        ASSERT_TRUE(command.has_value()) << code;
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare addresses.
        EXPECT_STREQ(mprisMethod(command->transport), expected[code]) << code;
    }
}

} // namespace
