/*
 * Drives a MediaRemoteSource against a fake media session, a run loop the test turns by hand and
 * background work that runs only when told, so each step of a delivery can be held and inspected.
 * The first tests need no source: they turn JSON payloads into a NowPlayingSnapshot and check its
 * labels, times and identifiers. The fixture then prints adapter records into a fake child process
 * and gathers in snapshots what the source tells its receiver. Printed output reaches the source
 * when the loop runs; a record with a new cover also needs runBackground() and another loop run
 * before its snapshot appears.
 */
#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"
#include "Platform/Base64.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMediaSession.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::FakeMediaSession;
using platform::testing::LogCapture;
using platform::testing::ManualRunLoop;
using Bytes = std::vector<std::uint8_t>;

// Decodes any bytes but those starting with 0 into a 1×1 image and counts
// the work, and how much of it ran on the main thread.
class CountingCodec final : public platform::ImageCodec {
public:
    // Mutable because the codec's decode methods are const. They need no lock: the worker that
    // changes them is joined before a test reads them.
    mutable int decodes = 0;
    mutable int mainThreadDecodes = 0;
    mutable int lastSize = 0;
    // Taken where the codec is constructed, which is the thread that runs the test body and turns
    // the loop.
    std::thread::id mainThread = std::this_thread::get_id();
    // Counts as main-thread work as well, so a call here upsets both counters besides failing the
    // test on the spot.
    std::optional<platform::RGBAImage> decodeScaled(std::span<const std::uint8_t>, int, int) const override {
        ++decodes;
        ++mainThreadDecodes;
        ADD_FAILURE() << "a cover is aspect-filled, never stretched";
        return std::nullopt;
    }
    std::optional<platform::RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        ++decodes;
        if (std::this_thread::get_id() == mainThread) {
            ++mainThreadDecodes;
        }
        // A request that is not square leaves -1, which cannot pass for the pixel size the cover
        // test compares with.
        lastSize = width == height ? width : -1;
        if (bytes.empty() || bytes[0] == 0) {
            return std::nullopt;
        }
        // The first byte becomes the red channel, so a test can tell which cover an image came
        // from: {7, 1} yields pixels[0] == 7.
        return platform::RGBAImage{1, 1, {bytes[0], 0, 0, 255}};
    }
};

// The payload has to be valid JSON: parse() throws on anything else, and the test then fails with
// that exception.
NowPlayingFields fields(const char* payload, std::optional<Bytes> artwork = std::nullopt) {
    return NowPlayingFields(nlohmann::json::parse(payload), std::move(artwork));
}

// A title or artist of "<web>" is a marker for the localized web media label. The test looks the
// label up when it runs, so the table holds in whatever language is active.
struct SnapshotCase {
    const char* name;
    const char* payload;
    std::optional<std::string> applicationName;
    std::string title;
    std::string artist;
    std::optional<bool> isPlaying;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for a failing
// parameter instead of a dump of its bytes.
void PrintTo(const SnapshotCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapshotLabels : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotLabels, TrimAndFallBackOnlyWhilePlaying) {
    const SnapshotCase& c = GetParam();
    const NowPlayingSnapshot snapshot(fields(c.payload), nullptr, c.applicationName);
    EXPECT_EQ(snapshot.title, c.title == "<web>" ? loc("music.webMedia") : c.title);
    EXPECT_EQ(snapshot.artist, c.artist == "<web>" ? loc("music.webMedia") : c.artist);
    EXPECT_EQ(snapshot.isPlaying, c.isPlaying);
    EXPECT_FALSE(snapshot.keepsShownLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SnapshotLabels,
    ::testing::Values(
        SnapshotCase{"Trimmed", R"({"title":" \n T \t","artist":"\u2003A ","album":" L"})", std::nullopt, "T",
                     "A", std::nullopt},
        SnapshotCase{"PlayingNamedApp", R"({"bundleIdentifier":"a","playing":true})", "Player", "Player",
                     "<web>", true},
        SnapshotCase{"PlayingEmptyName", R"({"bundleIdentifier":"a","playing":true})", "", "", "<web>", true},
        SnapshotCase{"PlayingIdOnly", R"({"bundleIdentifier":"a","playing":true})", std::nullopt, "a",
                     "<web>", true},
        SnapshotCase{"PlayingParentId", R"({"bundleIdentifier":"a","parentApplicationBundleIdentifier":"p",
                     "playing":true})",
                     std::nullopt, "p", "<web>", true},
        SnapshotCase{"PlayingNothingKnown", R"({"playing":true})", std::nullopt, "<web>", "<web>", true},
        SnapshotCase{"RateCountsAsPlaying", R"({"bundleIdentifier":"a","playbackRate":1})", "Player",
                     "Player", "<web>", std::nullopt},
        SnapshotCase{"PausedStaysEmpty", R"({"bundleIdentifier":"a","playing":false,"playbackRate":1})",
                     "Player", "", "", false},
        SnapshotCase{"BlankTitlesCountAsEmpty", R"({"title":"  ","artist":"","playing":true})", "Player",
                     "Player", "<web>", true}),
    [](const ::testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

// Microseconds are divided by a million: 180000000 gives 180, and -1500000 gives -1.5, so a
// negative elapsed time is passed on and not raised to 0. The expected values are exact in a
// double, which is why plain equality is enough.
TEST(NowPlayingSnapshotTest, TimesAreSecondsAndTheParentOwnsTheSession) {
    const NowPlayingSnapshot snapshot(
        fields(R"({"bundleIdentifier":"child","parentApplicationBundleIdentifier":"parent","title":"T",
                   "durationMicros":180000000,"elapsedTimeMicros":-1500000,"timestampEpochMicros":1700000000500000,
                   "playbackRate":0.5})"),
        nullptr, "Parent");
    EXPECT_EQ(snapshot.bundleIdentifier, "parent");
    EXPECT_EQ(snapshot.applicationName, "Parent");
    EXPECT_EQ(snapshot.durationSeconds, 180);
    EXPECT_EQ(snapshot.elapsedSeconds, -1.5);
    EXPECT_EQ(snapshot.timestampSeconds, 1700000000.5);
    EXPECT_EQ(snapshot.playbackRate, 0.5);
    EXPECT_FALSE(snapshot.isEmptySession());

    // A timestamp of zero, below zero or missing counts as none, whereas a missing duration or
    // elapsed time reads 0. With no identifier or title either, the session counts as empty.
    for (const char* timestamp : {R"({"timestampEpochMicros":0})", R"({"timestampEpochMicros":-5})", "{}"}) {
        const NowPlayingSnapshot none(fields(timestamp), nullptr, std::nullopt);
        EXPECT_FALSE(none.timestampSeconds.has_value()) << timestamp;
        EXPECT_EQ(none.durationSeconds, 0);
        EXPECT_EQ(none.elapsedSeconds, 0);
        EXPECT_TRUE(none.isEmptySession());
    }
}

// The payload is spliced in as raw JSON text, so it must be a complete value itself. The newline
// ends the record.
std::string record(const std::string& payload) {
    return "{\"type\":\"data\",\"payload\":" + payload + "}\n";
}

// Base64 text has no quotes or backslashes, so it can stand inside the JSON string without
// escaping.
std::string withArtwork(const Bytes& cover) {
    return record(R"({"bundleIdentifier":"org.example.player","title":"T","artworkData":")" +
                  platform::base64Encode(cover) + "\"}");
}

class SourceTest : public ::testing::Test {
protected:
    ManualRunLoop loop;
    FakeMediaSession session{loop};
    CountingCodec codec;
    platform::testing::FakeBackground background;

    // Runs the queued background work as a worker thread would.
    void runBackground() {
        // Joining at once keeps the test deterministic: the work runs off the main thread, yet it
        // is finished when this returns.
        std::thread([&] { background.runAll(); }).join();
    }
    std::map<std::string, std::string> names{{"org.example.parent", "Parent App"}};
    // Keeps each identifier asked for, in order and with repeats, so a test can also prove that a
    // lookup did not happen.
    std::vector<std::string> lookedUp;
    // make() runs while the members are being initialised, so the loop, session, codec and
    // background it passes on have to stay declared above this line.
    std::unique_ptr<MediaRemoteSource> source = make(true, MediaRemoteAdapterLocation{"/opt/adapter"});
    std::vector<std::optional<NowPlayingSnapshot>> snapshots;

    // Sources made here share one receiver and one lookup, so with two of them alive, snapshots
    // and lookedUp hold the results of both.
    std::unique_ptr<MediaRemoteSource> make(bool enabled,
                                            std::optional<MediaRemoteAdapterLocation> location) {
        auto made = std::make_unique<MediaRemoteSource>(
            enabled, std::move(location), session, loop, codec, background,
            [this](const std::string& id) -> std::optional<std::string> {
                lookedUp.push_back(id);
                auto found = names.find(id);
                return found == names.end() ? std::nullopt : std::optional<std::string>(found->second);
            });
        made->setOnUpdate([this](const std::optional<NowPlayingSnapshot>& s) { snapshots.push_back(s); });
        return made;
    }

    // Returns the newest running stream child, or null if none was started. The loop has to run
    // first, or the launch may not have happened yet.
    std::shared_ptr<platform::testing::FakeChildProcess> listen() {
        source->startListening();
        loop.runPending();
        auto streams = session.runningWithVerb("stream");
        return streams.empty() ? nullptr : streams.back();
    }
};

// The first record names no application, so the receiver is told that there is no session and no
// name is looked up. The second has both a child and a parent identifier: the parent owns the
// session, and lookedUp holding exactly one entry shows that the child was never asked about.
TEST_F(SourceTest, StreamedFieldsBecomeSnapshotsNamedByTheOwningApp) {
    auto stream = listen();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(source->isListening());
    stream->print(record(R"({"title":"No owner yet"})"));
    stream->print(record(R"({"bundleIdentifier":"org.example.child","title":" Song ",)"
                         R"("parentApplicationBundleIdentifier":"org.example.parent"})"));
    loop.runPending();
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_FALSE(snapshots[0].has_value());
    ASSERT_TRUE(snapshots[1].has_value());
    EXPECT_EQ(snapshots[1]->title, "Song");
    EXPECT_EQ(snapshots[1]->bundleIdentifier, "org.example.parent");
    EXPECT_EQ(snapshots[1]->applicationName, "Parent App");
    EXPECT_EQ(lookedUp, std::vector<std::string>{"org.example.parent"});

    // Listening twice starts nothing more; stopping stops the one stream.
    source->startListening();
    loop.runPending();
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 1u);
    source->stopListening();
    loop.runPending();
    EXPECT_FALSE(source->isListening());
    EXPECT_TRUE(stream->hasExited());
}

// Five records cost three decodes: {5, 1} is decoded once and then reused, {0, 9} is tried and
// fails, the next {5, 1} still comes from the cache, and {6, 1} is new. Comparing the pointers,
// not the pixels, proves that the same image was reused.
TEST_F(SourceTest, CoversAreDecodedOnceInTheBackgroundAndTheirTrackWaitsForThem) {
    auto stream = listen();
    // Each record is decoded (or not) before the next arrives.
    const auto settle = [&](const Bytes& cover) {
        stream->print(withArtwork(cover));
        loop.runPending();
        runBackground();
        loop.runPending();
    };
    settle({5, 1});
    settle({5, 1});
    settle({0, 9}); // no image can be made of these
    settle({5, 1});
    settle({6, 1});
    ASSERT_EQ(snapshots.size(), 5u);
    ASSERT_NE(snapshots[0]->artwork, nullptr);
    EXPECT_EQ(codec.lastSize, MediaRemoteSource::kArtworkPixelSize);
    EXPECT_EQ(snapshots[1]->artwork, snapshots[0]->artwork);
    EXPECT_EQ(snapshots[2]->artwork, nullptr);
    EXPECT_EQ(snapshots[3]->artwork, snapshots[0]->artwork) << "a failed decode keeps the cache";
    ASSERT_NE(snapshots[4]->artwork, nullptr);
    EXPECT_NE(snapshots[4]->artwork, snapshots[0]->artwork);
    EXPECT_EQ(codec.decodes, 3);
    EXPECT_EQ(codec.mainThreadDecodes, 0);

    // Records that come while a new cover decodes wait for it: only the
    // newest is told, with its own cover, never the last track's.
    snapshots.clear();
    stream->print(withArtwork({7, 1}));
    stream->print(record(R"({"bundleIdentifier":"org.example.player","title":"Newer","artworkData":")" +
                         platform::base64Encode(Bytes{7, 1}) + "\"}"));
    loop.runPending();
    EXPECT_TRUE(snapshots.empty()) << "told before its cover was decoded";
    runBackground();
    loop.runPending();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0]->title, "Newer");
    ASSERT_NE(snapshots[0]->artwork, nullptr);
    EXPECT_EQ(snapshots[0]->artwork->pixels[0], 7);
    // One more than the 3 above: both records carry {7, 1}, so the second waits for the decode
    // already under way and starts none of its own.
    EXPECT_EQ(codec.decodes, 4);

    // A record without a cover overtakes one whose cover is still decoding.
    snapshots.clear();
    stream->print(withArtwork({8, 1}));
    stream->print(record(R"({"bundleIdentifier":"org.example.player","title":"Bare"})"));
    loop.runPending();
    runBackground();
    loop.runPending();
    // The decode of {8, 1} has run by now as well; a second entry would mean that the overtaken
    // track was told late.
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0]->title, "Bare");
    EXPECT_EQ(snapshots[0]->artwork, nullptr);
}

TEST_F(SourceTest, WithoutAReceiverNothingIsDecodedOrLookedUp) {
    auto stream = listen();
    // Removed before the record is printed, so the source finds no receiver when the record
    // reaches it and can skip the name lookup.
    source->setOnUpdate(nullptr);
    stream->print(withArtwork({5, 1}));
    loop.runPending();
    EXPECT_EQ(codec.decodes, 0);
    EXPECT_TRUE(lookedUp.empty());
}

// A get child prints the bare payload, without the type and payload wrapper of a stream record,
// and its exit status decides the result: 0 yields the snapshot, 1 yields none. The second request
// comes after the first child has exited and starts a child of its own, hence at(1).
TEST_F(SourceTest, ASnapshotRequestWorksWithoutListening) {
    source->requestSnapshot();
    loop.runPending();
    auto gets = session.childrenWithVerb("get");
    ASSERT_EQ(gets.size(), 1u);
    gets[0]->print(R"({"bundleIdentifier":"org.example.player","title":"Once"})");
    gets[0]->exit(0);
    source->requestSnapshot();
    loop.runPending();
    session.childrenWithVerb("get").at(1)->exit(1);
    loop.runPending();
    ASSERT_EQ(snapshots.size(), 2u);
    ASSERT_TRUE(snapshots[0].has_value());
    EXPECT_EQ(snapshots[0]->title, "Once");
    EXPECT_EQ(snapshots[0]->applicationName, std::nullopt);
    EXPECT_FALSE(snapshots[1].has_value());
    EXPECT_FALSE(source->isListening());
}

// The adapter takes its arguments as text: the command goes out as its number, and the seek
// position in whole microseconds, so 2.5 seconds becomes "2500000".
TEST_F(SourceTest, CommandsGoToTheAdapter) {
    source->send(MediaRemoteAdapterProcess::togglePlayPause);
    source->seek(2.5);
    loop.runPending();
    EXPECT_EQ(session.childrenWithVerb("send").at(0)->command.arguments,
              (std::vector<std::string>{"send", "2"}));
    EXPECT_EQ(session.childrenWithVerb("seek").at(0)->command.arguments,
              (std::vector<std::string>{"seek", "2500000"}));
}

TEST_F(SourceTest, DeliveriesAfterTheSourceIsGoneAreDropped) {
    auto stream = listen();
    // Asked before the stream has said anything: a read of its own runs.
    source->requestSnapshot();
    loop.runPending();
    stream->print(withArtwork({5, 1})); // its cover still decoding at the end
    loop.runPending();
    stream->print(record(R"({"bundleIdentifier":"a","title":"Late"})"));
    auto get = session.childrenWithVerb("get").at(0);
    get->print(R"({"bundleIdentifier":"a","title":"Late"})");
    get->exit(0);
    // Three deliveries are open at this point: a cover waiting to be decoded, a stream record and
    // a get answer that the loop has not handed over yet. Finishing them afterwards must neither
    // reach the receiver nor touch the destroyed source.
    source.reset();
    runBackground();
    loop.advance(10);
    EXPECT_TRUE(snapshots.empty());
}

// The loop is not turned between the call and the checks, so the child has to be gone when
// stopListeningNow() returns; the single wait on the session shows how it got there.
TEST_F(SourceTest, StopNowWaitsForTheStreamToStop) {
    auto stream = listen();
    source->stopListeningNow();
    EXPECT_FALSE(source->isListening());
    EXPECT_EQ(session.waits, 1);
    EXPECT_TRUE(stream->hasExited());
}

TEST_F(SourceTest, WithoutAnAdapterEveryOperationDoesNothing) {
    // Has to exist before the sources are made, because the missing adapter is logged during
    // construction. Only the enabled source without a location logs; the disabled one stays quiet
    // although it has a location.
    LogCapture logs;
    source = make(true, std::nullopt);
    auto disabled = make(false, MediaRemoteAdapterLocation{"/opt/adapter"});
    EXPECT_EQ(logs.count("Adaptador de MediaRemote no incluido en la app: la música usará solo AppleScript"),
              1u);
    for (MediaRemoteSource* s : {source.get(), disabled.get()}) {
        EXPECT_FALSE(s->hasAdapter());
        s->startListening();
        EXPECT_FALSE(s->isListening());
        s->requestSnapshot();
        s->send(0);
        s->seek(1);
        s->stopListening();
        s->stopListeningNow();
    }
    // Moves the clock on too, so that a delayed start or retry would show up in the checks below.
    loop.advance(10);
    EXPECT_TRUE(session.children.empty());
    EXPECT_TRUE(snapshots.empty());
    EXPECT_EQ(logs.entries().size(), 1u);
}

TEST(MediaRemoteSourceNameTest, AsksTheLookupOnlyForAnIdentifier) {
    int asked = 0;
    const MediaRemoteSource::AppNameLookup lookup =
        [&asked](const std::string& id) -> std::optional<std::string> {
        ++asked;
        return id == "known" ? std::optional<std::string>("Known") : std::nullopt;
    };
    EXPECT_EQ(MediaRemoteSource::appName(std::nullopt, lookup), std::nullopt);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(MediaRemoteSource::appName("known", lookup), "Known");
    EXPECT_EQ(MediaRemoteSource::appName("gone", lookup), std::nullopt);
    // A null lookup yields no name, even for the identifier that the lookup above knows.
    EXPECT_EQ(MediaRemoteSource::appName("known", nullptr), std::nullopt);
}

} // namespace
