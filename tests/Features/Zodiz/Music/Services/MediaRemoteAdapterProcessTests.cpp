/*
 * Drives the adapter wrapper against a fake media session, so launches, output and exits are
 * scripted and time moves when a test advances the manual loop. The first fixture covers the
 * long-running stream, from launch through merged records, restarts with growing waits and
 * stopping, as well as the one-shot send and seek commands. The second builds on it for single
 * reads, which are answered by a stream that has already spoken or else by a child run with "get".
 * Wrapper and session share one loop, so tests run its pending work before they look at the
 * results.
 */
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterProcess.h"
#include "Platform/Base64.h"
#include "Platform/Testing/FakeMediaSession.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::testing::FakeChildProcess;
using platform::testing::FakeMediaSession;
using platform::testing::LogCapture;
using platform::testing::ManualRunLoop;
using Strings = std::vector<std::string>;

const std::string kAdapter = "/opt/tavrin/bin/tavrin-mpris-adapter";
const Strings kStream{"stream", "--micros", "--allow-missing-title"};

// Builds one line of stream output. The newline ends the record, and a diff record changes just
// the fields it names: after kPlaying, a diff with only a title leaves the player and its playing
// state in place.
std::string record(const std::string& payload, bool diff = false) {
    return std::string("{\"type\":\"data\",\"diff\":") + (diff ? "true" : "false") +
           ",\"payload\":" + payload + "}\n";
}

const std::string kPlaying = R"({"bundleIdentifier":"org.example.player","title":"Song","playing":true})";

class AdapterProcessTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the adapter goes before the session and the loop
    // it was built on. Keep these three in this order.
    ManualRunLoop loop;
    FakeMediaSession session{loop};
    // Held by pointer so that a test can destroy the adapter while work is still queued.
    std::unique_ptr<MediaRemoteAdapterProcess> adapter =
        std::make_unique<MediaRemoteAdapterProcess>(MediaRemoteAdapterLocation{kAdapter}, session, loop);
    std::vector<std::optional<NowPlayingFields>> received;

    // The receiver keeps a reference to the vector, which therefore has to live as long as records
    // can still be delivered to it.
    MediaRemoteAdapterProcess::Receiver receiver(std::vector<std::optional<NowPlayingFields>>& into) {
        return [&into](std::optional<NowPlayingFields> fields) { into.push_back(std::move(fields)); };
    }

    // Starting is queued work, so the loop has to run before a child exists. Returns the newest
    // running stream, or null if the launch failed.
    std::shared_ptr<FakeChildProcess> startStream() {
        adapter->startStreaming(receiver(received));
        loop.runPending();
        auto running = session.runningWithVerb("stream");
        return running.empty() ? nullptr : running.back();
    }

    // Runs the queue first, as commands are launched from there. The list includes children that
    // have already ended, unlike runningWithVerb, so its size counts launches.
    std::vector<std::shared_ptr<FakeChildProcess>> launchedWith(const std::string& verb) {
        loop.runPending();
        return session.childrenWithVerb(verb);
    }
};

TEST_F(AdapterProcessTest, StartsOneStreamAfterEndingLeftoversOfOurUser) {
    auto stream = startStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->command.executable, kAdapter);
    EXPECT_EQ(stream->command.arguments, kStream);
    ASSERT_EQ(session.leftoverKills.size(), 1u);
    EXPECT_EQ(session.leftoverKills[0].executable, kAdapter);
    // The search is narrowed to the "stream" verb, so a one-shot command of the same executable
    // does not match it.
    EXPECT_EQ(session.leftoverKills[0].leadingArguments, Strings{"stream"});

    // A second start only replaces the receiver.
    std::vector<std::optional<NowPlayingFields>> second;
    adapter->startStreaming(receiver(second));
    loop.runPending();
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 1u);
    EXPECT_EQ(session.leftoverKills.size(), 1u);
    stream->print(record(kPlaying));
    loop.runPending();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdapterProcessTest, EveryAppliedRecordReachesTheReceiverInOrder) {
    auto stream = startStream();
    // No media yet: none; media: fields; later records without media: fields.
    stream->print(record(R"({"title":"No owner"})") + "{\"type\":\"hello\"}\n" + "not json\n" +
                  record(kPlaying) + record(R"({"title":"Next"})", true));
    stream->print(record(R"({"bundleIdentifier":null})", true));
    loop.runPending();
    // Six lines give four deliveries: the "hello" record and the text that is not JSON are skipped
    // without a call and without upsetting the records after them.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_FALSE(received[0].has_value());
    ASSERT_TRUE(received[1].has_value());
    EXPECT_EQ(received[1]->title, "Song");
    ASSERT_TRUE(received[2].has_value());
    EXPECT_EQ(received[2]->title, "Next");
    // Carried over from kPlaying, since the diff named only the title.
    EXPECT_EQ(received[2]->isPlaying, true);
    ASSERT_TRUE(received[3].has_value());
    // Once media has been seen, losing the owner is delivered as fields without media, not as none
    // as it was at the start.
    EXPECT_FALSE(received[3]->hasMedia());
}

TEST_F(AdapterProcessTest, DecodesTheStreamsArtworkAndDropsBadBase64) {
    auto stream = startStream();
    const std::vector<std::uint8_t> cover{0x89, 'P', 'N', 'G'};
    stream->print(record(R"({"bundleIdentifier":"a","title":"T","artworkData":")" +
                         platform::base64Encode(cover) + "\"}"));
    stream->print(record(R"({"title":"T2"})", true));
    // Artwork that is present but unreadable clears the cover; artwork that is absent, as in the
    // record before, keeps it.
    stream->print(record(R"({"artworkData":"@@not base64@@"})", true));
    loop.runPending();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0]->artworkData, cover);
    EXPECT_EQ(received[1]->artworkData, cover);
    EXPECT_FALSE(received[2]->artworkData.has_value());
}

TEST_F(AdapterProcessTest, RestartsTwoSecondsAfterTheStreamEnds) {
    LogCapture logs;
    auto first = startStream();
    first->print(record(kPlaying));
    first->exit(3);
    loop.runPending();
    EXPECT_EQ(logs.count("El adaptador de MediaRemote terminó (código 3); se reinicia en 2 s"), 1u);
    // 1.9 s and then 0.1 s bracket the wait: nothing may start before the two seconds are up, and
    // the restart is due right at their end.
    loop.advance(1.9);
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 1u);
    loop.advance(0.1);
    const auto streams = session.childrenWithVerb("stream");
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(session.leftoverKills.size(), 1u) << "no leftover search on a restart";

    // The new stream starts afresh: no media yet reads as none again.
    received.clear();
    // A diff with only a title tells whether old state survived: had the owner from the first
    // child been kept, this would merge into a track with media and arrive as fields.
    streams[1]->print(record(R"({"title":"Alone"})", true));
    loop.runPending();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].has_value());
}

TEST_F(AdapterProcessTest, RetriesAFailedLaunchLaterEachTime) {
    LogCapture logs;
    // Each launch uses up one entry, so the tries at 0 s and 2 s fail and the third, 4 s later,
    // succeeds. A failed launch leaves no child behind, which is why the list stays empty until
    // then.
    session.launchFailures = {"sin permiso", "sin permiso"};
    adapter->startStreaming(receiver(received));
    loop.runPending();
    EXPECT_EQ(logs.count("No se pudo iniciar el adaptador de MediaRemote: sin permiso"), 1u);
    loop.advance(2.0);
    EXPECT_EQ(logs.count("No se pudo iniciar el adaptador de MediaRemote: sin permiso"), 2u);
    EXPECT_TRUE(session.children.empty());
    loop.advance(3.9);
    EXPECT_TRUE(session.children.empty());
    loop.advance(0.1);
    EXPECT_EQ(session.runningWithVerb("stream").size(), 1u);
}

// With no session bus the adapter ends at once, every time: each restart
// waits twice as long as the one before, up to a minute, and a stream that
// printed a record (it reached the bus) brings the short wait back.
TEST_F(AdapterProcessTest, BacksOffWhileTheStreamEndsWithoutAWordAndResetsOnceItSpeaks) {
    LogCapture logs;
    auto stream = startStream();
    // Doubling would give 64 after 32, so the cap shows from the sixth wait on. The seventh proves
    // that it stays there, and both account for the two "60 s" log lines counted below.
    const std::vector<double> waits{2, 4, 8, 16, 32, 60, 60};
    for (double wait : waits) {
        stream->exit(1);
        loop.runPending();
        // Taken after the exit and before the wait, so it counts every stream so far, ended ones
        // included, and any early restart would raise it.
        const auto before = session.childrenWithVerb("stream").size();
        loop.advance(wait - 0.1);
        ASSERT_EQ(session.childrenWithVerb("stream").size(), before) << "restarted before " << wait << " s";
        loop.advance(0.1);
        const auto running = session.runningWithVerb("stream");
        ASSERT_EQ(running.size(), 1u) << "not restarted after " << wait << " s";
        stream = running.front();
    }
    EXPECT_EQ(logs.countContaining("se reinicia en 60 s"), 2u);
    EXPECT_EQ(logs.countContaining("terminó (código 1)"), waits.size());

    stream->print(record(kPlaying));
    stream->exit(1);
    loop.runPending();
    loop.advance(2.0);
    ASSERT_EQ(session.runningWithVerb("stream").size(), 1u) << "a stream that spoke still waited long";
    stream = session.runningWithVerb("stream").front();
    // This child printed nothing, so doubling resumes from the 2 s just used: nothing runs after 2
    // s, and the restart comes at 4 s.
    stream->exit(1);
    loop.runPending();
    loop.advance(2.0);
    EXPECT_TRUE(session.runningWithVerb("stream").empty()) << "a silent end after a reset waited only 2 s";
    loop.advance(2.0);
    EXPECT_EQ(session.runningWithVerb("stream").size(), 1u);
}

TEST_F(AdapterProcessTest, StopThenStartKeepsOneStreamAndIgnoresTheOldEnd) {
    LogCapture logs;
    auto old = startStream();
    // The old child ignores the request to end, so both streams overlap until it exits by hand.
    old->endsWhenTerminated = false;
    adapter->stopStreaming();
    adapter->startStreaming(receiver(received));
    loop.runPending();
    EXPECT_EQ(old->terminateRequests, 1);
    ASSERT_EQ(session.runningWithVerb("stream").size(), 2u);
    old->exit(15);
    // Longer than the first restart wait. If the late exit were taken for the end of the current
    // stream, a third child and a log line would appear by now.
    loop.advance(5.0);
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 2u);
    EXPECT_EQ(logs.countContaining("terminó"), 0u);
}

TEST_F(AdapterProcessTest, OutputOfAReplacedStreamNeverReachesTheNewOne) {
    auto old = startStream();
    old->endsWhenTerminated = false;
    adapter->stopStreaming();
    adapter->startStreaming(receiver(received));
    loop.runPending();
    const auto streams = session.runningWithVerb("stream");
    ASSERT_EQ(streams.size(), 2u);
    // Streams are listed in launch order, so the second is the new one.
    const auto& fresh = streams[1];
    // A whole record of the old child, then half a line that would glue
    // itself to the new child's first record.
    old->print(record(kPlaying) + R"({"type":"data","diff":false,"payload":{"title":)");
    fresh->print(record(R"({"bundleIdentifier":"org.example.new","title":"Fresh"})"));
    loop.runPending();
    // One delivery proves both points: the old child's whole record was dropped, and its half line
    // did not spoil the parsing of the new child's first line.
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].has_value());
    EXPECT_EQ(received[0]->title, "Fresh");
}

TEST_F(AdapterProcessTest, AStoppedStreamDeliversNothingFurtherAndIsNotRestarted) {
    auto stream = startStream();
    stream->endsWhenTerminated = false;
    stream->print(record(kPlaying));
    adapter->stopStreaming(); // posted after the output: that record still arrives
    loop.runPending();
    EXPECT_EQ(received.size(), 1u);
    // Stopping was only a request, so the child can still print and exit. Neither may have an
    // effect: no second delivery, and no restart within 10 s, well past the first wait of 2 s.
    stream->print(record(kPlaying));
    stream->exit(0);
    loop.advance(10);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 1u);
}

TEST_F(AdapterProcessTest, StopNowWaitsOnTheQueueAndEndsTheStream) {
    auto stream = startStream();
    adapter->stopStreamingNow();
    // Checked without running the loop: the stop has to be complete when the call returns.
    EXPECT_EQ(session.waits, 1);
    EXPECT_EQ(stream->terminateRequests, 1);
    EXPECT_TRUE(stream->hasExited());
    loop.advance(10);
    EXPECT_TRUE(session.runningWithVerb("stream").empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(AdapterProcessTest, StopNowRightAfterAStartLeavesNoStream) {
    adapter->startStreaming(receiver(received));
    // The start is still queued at this point. The advance afterwards gives a launch left behind
    // on the queue, or a delayed retry, time to show up.
    adapter->stopStreamingNow();
    loop.advance(10);
    EXPECT_TRUE(session.runningWithVerb("stream").empty());
}

TEST_F(AdapterProcessTest, WorkLeftOnTheQueueDoesNothingOnceTheAdapterIsGone) {
    auto stream = startStream();
    stream->print(record(kPlaying));
    stream->exit(1);
    // The record and the exit are both still queued here. Running them later must neither call the
    // receiver nor schedule a restart, so queued work cannot rely on the adapter being alive.
    adapter.reset();
    loop.advance(10);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(session.childrenWithVerb("stream").size(), 1u);
}

TEST_F(AdapterProcessTest, ChildrenGetTheEnvironmentWithoutLoaderAndAdapterOverrides) {
    // Names are matched from their start and without regard to case: "ld_library_path" and
    // "Perl5Lib" go, while "XLD_LIBRARY" stays because LD_ is not at its beginning. An entry
    // without an equals sign passes through, and the order is kept.
    session.environmentEntries = {"PATH=/usr/bin",    "LD_PRELOAD=/tmp/x.so",       "ld_library_path=/tmp",
                                  "Perl5Lib=/tmp",    "MEDIAREMOTEADAPTER_DEBUG=1", "HOME=/home/u",
                                  "XLD_LIBRARY=kept", "DYLD_INSERT=kept",           "NOVALUE"};
    auto stream = startStream();
    EXPECT_EQ(stream->command.environment,
              (Strings{"PATH=/usr/bin", "HOME=/home/u", "XLD_LIBRARY=kept", "DYLD_INSERT=kept", "NOVALUE"}));
    adapter->send(MediaRemoteAdapterProcess::play);
    // One-shot commands go through the same filter as the stream.
    EXPECT_EQ(launchedWith("send").at(0)->command.environment, stream->command.environment);
}

TEST_F(AdapterProcessTest, SendAndSeekRunTheirCommandLines) {
    adapter->send(MediaRemoteAdapterProcess::nextTrack);
    // Seconds become whole microseconds, cut and not rounded: 0.0000019 s is 1.9 and gives "1".
    // Finite negatives become 0. 9.2e12 s is 9.2e18, just under the signed 64-bit limit of about
    // 9.22e18, while 9.3e12 s is over it. A value that is too large, infinite or not a number
    // starts no command, and that includes negative infinity, which is not treated as 0.
    struct Seek {
        double seconds;
        std::optional<std::string> argument;
    } seeks[] = {
        {-3, "0"},
        {1.5, "1500000"},
        {0.0000019, "1"},
        {9.2e12, "9200000000000000000"},
        {9.3e12, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    // Collects the arguments of the seeks that should run, so the final comparison checks their
    // order as well as the absence of the rejected ones.
    Strings expected;
    for (const Seek& seek : seeks) {
        adapter->seek(seek.seconds);
        if (seek.argument) {
            expected.push_back(*seek.argument);
        }
    }
    EXPECT_EQ(launchedWith("send").at(0)->command.arguments, (Strings{"send", "4"}));
    Strings sought;
    for (const auto& child : launchedWith("seek")) {
        ASSERT_EQ(child->command.arguments.size(), 2u);
        sought.push_back(child->command.arguments[1]);
    }
    EXPECT_EQ(sought, expected);
}

class FetchTest : public AdapterProcessTest {
protected:
    // Counting the calls, and not just keeping the result, shows an answer that comes twice or not
    // at all.
    int calls = 0;
    std::optional<NowPlayingFields> result;

    // Returns the latest "get" child, even one that has ended. When a running stream answers
    // instead, no child is added and an earlier one comes back, so those tests compare the number
    // of launches.
    std::shared_ptr<FakeChildProcess> fetch() {
        adapter->fetchNowPlaying([this](std::optional<NowPlayingFields> fields) {
            ++calls;
            result = std::move(fields);
        });
        auto gets = launchedWith("get");
        return gets.empty() ? nullptr : gets.back();
    }
};

TEST_F(FetchTest, ReadsTheWholeOutputAsOneObjectWhenTheExitIsClean) {
    auto get = fetch();
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->command.arguments, (Strings{"get", "--micros", "--allow-missing-title"}));
    // The output is cut in the middle of a JSON string. Parsing the pieces one by one would fail,
    // so they must be joined and read once the child has exited.
    get->print(R"({"bundleIdentifier":"a","title":"Half)");
    get->print(R"( and half","artworkData":")" + platform::base64Encode(std::vector<std::uint8_t>{7, 8}) +
               "\"}\n");
    get->exit(0);
    loop.runPending();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->title, "Half and half");
    EXPECT_EQ(result->artworkData, (std::vector<std::uint8_t>{7, 8}));
}

TEST_F(FetchTest, AnswersNoneForEveryKindOfBadAnswer) {
    // One reason for failure each: good output with a failing status, no owner, an array in place
    // of an object, a number too large for a double, and no output at all.
    struct Answer {
        const char* output;
        int status;
    } answers[] = {
        {R"({"bundleIdentifier":"a","title":"T"})", 1},
        {R"({"title":"T"})", 0},
        {R"([{"bundleIdentifier":"a","title":"T"}])", 0},
        {R"({"bundleIdentifier":"a","title":"T","durationMicros":1e400})", 0},
        {"", 0},
    };
    for (const Answer& answer : answers) {
        calls = 0;
        // Starts from a value, so that none at the end has to come from this answer and cannot be
        // left over from the case before.
        result = NowPlayingFields();
        auto get = fetch();
        get->print(answer.output);
        get->exit(answer.status);
        loop.runPending();
        EXPECT_EQ(calls, 1) << answer.output;
        EXPECT_FALSE(result.has_value()) << answer.output;
    }
}

TEST_F(FetchTest, AHangingGetIsEndedAfterFiveSeconds) {
    auto get = fetch();
    loop.advance(4.9);
    EXPECT_EQ(get->terminateRequests, 0);
    EXPECT_EQ(calls, 0);
    // Completes the five seconds. The child is asked to end, and the caller gets its single answer
    // of none although nothing was printed.
    loop.advance(0.1);
    EXPECT_EQ(get->terminateRequests, 1);
    loop.runPending();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.has_value());
}

TEST_F(FetchTest, AGetThatCannotStartIsLoggedAndAnswersNone) {
    LogCapture logs;
    // No child exists in this case, so no exit will ever arrive; the answer has to come from the
    // launch failure itself.
    session.launchFailures = {"no existe"};
    fetch();
    loop.runPending();
    EXPECT_EQ(logs.count("Comando de MediaRemote fallido (get): no existe"), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.has_value());
}

// Opening the notch reads the player once: while a stream runs and has
// spoken, what it last said is the answer, and no adapter starts for it.
TEST_F(FetchTest, ARunningStreamAnswersWithoutAnotherAdapter) {
    auto stream = startStream();
    calls = 0;
    fetch();
    EXPECT_EQ(launchedWith("get").size(), 1u) << "a stream not heard from yet knows nothing";
    // Ends the first read, so its answer arrives before the counter is reset and cannot be
    // mistaken for the stream's.
    launchedWith("get").back()->exit(1);
    loop.runPending();

    const std::vector<std::uint8_t> cover{0x89, 'P', 'N', 'G'};
    stream->print(record(R"({"bundleIdentifier":"a","title":"T","artworkData":")" +
                         platform::base64Encode(cover) + "\"}"));
    stream->print(record(R"({"title":"T2"})", true));
    loop.runPending();
    calls = 0;
    fetch();
    loop.runPending();
    EXPECT_EQ(launchedWith("get").size(), 1u);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->title, "T2");
    // The last record named only a title, so the answer is the merged state of the stream and not
    // its last line.
    EXPECT_EQ(result->artworkData, cover);

    // The player gone: none, as a read would say.
    stream->print(record(R"({"bundleIdentifier":null})", true));
    loop.runPending();
    fetch();
    loop.runPending();
    // The counter was last reset before the previous read, so this is the second answer, again
    // without a launch.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(result.has_value());

    // Once the stream has ended, a read starts its own adapter again.
    stream->exit(1);
    // Handles the exit without moving time, so the restart is still waiting and no stream is there
    // to answer.
    loop.runPending();
    fetch();
    EXPECT_EQ(launchedWith("get").size(), 2u);
}

TEST(MediaRemoteAdapterLocationTest, IsTheAdapterBesideTheApplication) {
    ManualRunLoop loop;
    FakeMediaSession session{loop};
    // Three steps: no known directory, a directory without the executable, then both present. Only
    // the last gives a location.
    EXPECT_FALSE(MediaRemoteAdapterLocation::besideApplication(session).has_value());
    session.directory = "/opt/tavrin/bin";
    EXPECT_FALSE(MediaRemoteAdapterLocation::besideApplication(session).has_value());
    session.executables.insert(kAdapter);
    EXPECT_EQ(MediaRemoteAdapterLocation::besideApplication(session), MediaRemoteAdapterLocation{kAdapter});
    // A trailing slash must not be doubled, or the path would differ from the one compared with.
    session.directory = "/opt/tavrin/bin/";
    EXPECT_EQ(MediaRemoteAdapterLocation::besideApplication(session), MediaRemoteAdapterLocation{kAdapter});
}

} // namespace
