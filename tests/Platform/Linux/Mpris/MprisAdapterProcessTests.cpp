// The adapter as the application runs it, against fake players on a message
// bus of the test's own.
#include "ChildProcess.h"
#include "Platform/Base64.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

using nlohmann::json;
using tavrin::testing::ChildProcess;
using namespace std::chrono_literals;

namespace {

// "get" without these flags is a malformed command line and ends with status 2, which
// CommandsWithoutAPlayerOrAValidLineFail relies on.
const std::vector<std::string> kReadingFlags = {"--micros", "--allow-missing-title"};

// Walks PATH from left to right and returns the first entry that this process may execute, the way
// a shell picks a program. Nullopt lets the caller fail with its own message.
std::optional<std::string> findProgram(const std::string& name) {
    std::stringstream dirs(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto path = std::filesystem::path(dir) / name;
        // An empty PATH entry, as in "/bin::/usr/bin", is skipped; joined with the name it would
        // give a relative path.
        if (!dir.empty() && ::access(path.c_str(), X_OK) == 0) {
            return path.string();
        }
    }
    return std::nullopt;
}

// The adapter, run from a copy of this test process's own: a start of the
// application elsewhere in the suite ends every stream of the installed
// adapter that this user runs (the sweep of streams an earlier run left),
// and must not end these.
const std::string& adapterProgram() {
    // The initialiser runs once per test process, on the first call; later calls return the same
    // path. The process id in the name keeps test processes that run side by side from overwriting
    // each other's copy.
    static const std::string path = [] {
        const char* temporary = std::getenv("TMPDIR");
        const auto copy = std::filesystem::path(temporary != nullptr ? temporary : "/tmp") /
                          ("tavrin-mpris-adapter-" + std::to_string(::getpid()));
        // Without overwrite_existing, a copy left by an earlier process with the same id would
        // make copy_file throw.
        std::filesystem::copy_file(TAVRIN_MPRIS_ADAPTER, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
        return copy.string();
    }();
    return path;
}

// Wall clock time, in the unit and from the epoch of the adapter's "timestampEpochMicros", so that
// the two can be compared directly. A steady clock would have another starting point.
std::int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The stream's output, merged as the application merges it.
class StreamReader {
public:
    // Keeps a reference and not the process itself, so the process must outlive every read through
    // this object.
    explicit StreamReader(ChildProcess& process) : process_(process) {}

    // Reads records until `holds(state)` or `timeout`.
    bool awaitState(const std::function<bool(const json&)>& holds, std::chrono::milliseconds timeout = 5s) {
        // The state may already fit, and then no further record needs to come. seen_ guards the
        // start: state_ begins as an empty object, so a wait for an empty session would otherwise
        // succeed before the stream had printed anything.
        if (seen_ && holds(state_)) {
            return true;
        }
        // Each line is merged before the condition is tested, so records that do not fit still
        // count. After a timeout, state() shows how far the stream got, which the failure messages
        // print.
        return process_
            .readUntil(
                [&](const std::string& line) {
                    apply(line);
                    return holds(state_);
                },
                timeout)
            .has_value();
    }
    bool awaitTitle(const std::string& title) {
        // The default keeps a record without a title from throwing; it just does not match.
        return awaitState([&](const json& s) { return s.value("title", "") == title; });
    }

    const json& state() const { return state_; }
    int records() const { return records_; }
    bool lastWasFull() const { return lastFull_; }

private:
    // An ASSERT here leaves only this function. The test is marked as failed, but awaitState still
    // goes on to test its condition on the state as it was before the bad line.
    void apply(const std::string& line) {
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // object, so the next check fails and shows the line.
        const auto record = json::parse(line, nullptr, false);
        ASSERT_TRUE(record.is_object()) << line;
        ASSERT_EQ(record.value("type", ""), "data") << line;
        const auto& payload = record.at("payload");
        // A record without "diff" counts as full.
        lastFull_ = !record.value("diff", false);
        // A full record replaces the state, so keys it does not name are gone; a change record is
        // laid over what is there.
        if (lastFull_) {
            state_ = json::object();
        }
        for (const auto& [key, value] : payload.items()) {
            // Null in a payload means that the key is gone. {"title": "A", "artist": "B"} followed
            // by the change {"artist": null} leaves {"title": "A"}; storing the null would make
            // contains("artist") stay true.
            if (value.is_null()) {
                state_.erase(key);
            } else {
                state_[key] = value;
            }
        }
        seen_ = true;
        ++records_;
    }

    ChildProcess& process_;
    json state_ = json::object();
    bool seen_ = false;
    bool lastFull_ = false;
    int records_ = 0;
};

// A command's end. The adapter bounds each command itself (one not done
// within its limit exits with 1), so a status of 0 is a command done in time.
struct Outcome {
    // An empty optional equals no number, so a command that gave no status fails each comparison
    // with an expected one.
    std::optional<int> status;
    std::string output;
};

// Each test gets a new fixture object, and with it its own directory, bus and set of players.
// Tests talk to players by lines on their input and output, and to the adapter by its command line
// and output; what passes between player and adapter goes over the private bus.
class MprisAdapterProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing here is skipped: scripts/setup-deps installs the bus.
        ASSERT_TRUE(tavrin::testing::PrivateServer::isInstalled("dbus-daemon"))
            << "dbus-daemon is missing: run scripts/setup-deps";
        bus_ = tavrin::testing::PrivateServer::startSessionBus(dir_.path());
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        // Becomes XDG_RUNTIME_DIR below, which by the XDG rules must be open to its owner alone.
        // The stream keeps the file "tavrin/mpris-player" under it.
        std::filesystem::create_directory(dir_ / "run");
        std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
        // Handed to the child processes started here. The system bus address leads nowhere, so
        // that no child ends up on the machine's own bus.
        environment_ = {{"DBUS_SESSION_BUS_ADDRESS", bus_->line()},
                        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent"},
                        {"XDG_RUNTIME_DIR", (dir_ / "run").string()}};
    }

    // Returns after the player has printed "ready", so the next step of a test does not race with
    // its start. A second player of the same name takes the place of the first in players_, which
    // is why the loops below clear the map between rounds.
    ChildProcess& startPlayer(const std::string& name, std::vector<std::string> options = {}) {
        std::vector<std::string> argv{TAVRIN_FAKE_MPRIS_PLAYER, "--name", name};
        argv.insert(argv.end(), options.begin(), options.end());
        players_[name] = ChildProcess::start(argv, environment_);
        EXPECT_NE(players_[name], nullptr);
        EXPECT_EQ(players_[name]->readLine(5s), "ready") << name;
        return *players_[name];
    }
    // at() throws for a name that was never started, where [] would add an empty pointer and
    // dereference it.
    ChildProcess& player(const std::string& name) { return *players_.at(name); }

    // Sends `command` and waits until the player has carried it out.
    void tell(const std::string& name, const std::string& command) {
        // The ASSERTs end tell() and not the test that called it; such a test runs on, already
        // marked as failed.
        auto& p = player(name);
        ASSERT_TRUE(p.send(command));
        // The echo is queued behind the command, so its line marks the point at which the command
        // has been dealt with: tell("fake", "status Playing") reads until "done status Playing".
        // That says nothing about the adapter, whose records are waited for separately.
        ASSERT_TRUE(p.send("echo done " + command));
        ASSERT_TRUE(p.readUntil([&](const std::string& l) { return l == "done " + command; }, 5s)) << command;
    }

    // Whether the player printed `line` (a call it received) within `timeout`.
    bool playerSays(const std::string& name, const std::string& line,
                    std::chrono::milliseconds timeout = 5s) {
        return player(name).readUntil([&](const std::string& l) { return l == line; }, timeout).has_value();
    }

    // Ends the stream of an earlier call, if there is one, and gives the new one a new reader. The
    // returned reference is good until the next call, so a loop has to take it anew in each round.
    StreamReader& startStream() {
        stream_ = ChildProcess::start({adapterProgram(), "stream", kReadingFlags[0], kReadingFlags[1]},
                                      environment_);
        EXPECT_NE(stream_, nullptr);
        // The new reader starts with an empty state and a count of zero, so nothing merged from an
        // earlier stream leaks into this one.
        reader_ = std::make_unique<StreamReader>(*stream_);
        return *reader_;
    }

    // Runs the adapter once to its end. The output is read out before the wait, because a child
    // blocked on writing output that nobody reads would never exit.
    Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), adapterProgram());
        auto process = ChildProcess::start(args, environment_);
        Outcome outcome;
        outcome.output = process->readAll(10s);
        outcome.status = process->wait(10s);
        return outcome;
    }
    Outcome get() { return run({"get", kReadingFlags[0], kReadingFlags[1]}); }

    std::filesystem::path writeCover(const std::string& bytes) {
        const auto path = dir_ / "cover.png";
        // The temporary file object is closed at the end of this statement, so the bytes are
        // written out before a player is told the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Members are destroyed from the last to the first: the reader goes before the process it
    // refers to, the stream and the players before their bus, and the directory last. Keep that in
    // mind when adding or moving a member.
    tavrin::testing::TempDir dir_;
    std::unique_ptr<tavrin::testing::PrivateServer> bus_;
    std::map<std::string, std::string> environment_;
    std::map<std::string, std::unique_ptr<ChildProcess>> players_;
    std::unique_ptr<ChildProcess> stream_;
    std::unique_ptr<StreamReader> reader_;
};

TEST_F(MprisAdapterProcessTest, TheStreamFollowsAPlayerThroughPlayPauseSeekAndANewTrack) {
    auto& stream = startStream();
    // Has to come before the player starts; otherwise the first record could already describe the
    // player.
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.empty(); }));
    EXPECT_TRUE(stream.lastWasFull()) << "with no player the first record is full and empty";

    const auto cover = writeCover("PNG-BYTES");
    startPlayer("fake", {"--desktop-entry", "org.example.Fake", "--title", "Song", "--artist", "Band",
                         "--album", "Disc", "--length", "180000000", "--trackid", "/t/1", "--art-url",
                         "file://" + cover.string(), "--status", "Paused", "--position", "1000000"});
    ASSERT_TRUE(stream.awaitTitle("Song")) << stream.state().dump();
    // The whole object is compared, so an extra key fails as well. The timestamp differs from run
    // to run and is therefore taken from the state itself; its value is tested after the seek
    // below. The artwork is the cover file's nine bytes as Base64, twelve characters without
    // padding.
    EXPECT_EQ(stream.state(), json({{"title", "Song"},
                                    {"artist", "Band"},
                                    {"album", "Disc"},
                                    {"bundleIdentifier", "org.example.Fake"},
                                    {"playing", false},
                                    {"durationMicros", 180000000},
                                    {"elapsedTimeMicros", 1000000},
                                    {"timestampEpochMicros", stream.state()["timestampEpochMicros"]},
                                    {"playbackRate", 1.0},
                                    {"artworkData", "UE5HLUJZVEVT"}}));

    tell("fake", "status Playing");
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("playing", false); }));

    // Taken before the command, so that the record's timestamp must lie between this moment and
    // the check: the position was read because of the seek and is not an older one.
    const auto before = nowMicros();
    tell("fake", "seeked 5000000");
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("elapsedTimeMicros", 0) == 5000000; }));
    const auto at = stream.state()["timestampEpochMicros"].get<std::int64_t>();
    EXPECT_GE(at, before);
    EXPECT_LE(at, nowMicros());

    tell("fake", "track Other|Someone|Second|200000000|/t/2");
    ASSERT_TRUE(stream.awaitTitle("Other"));
    EXPECT_EQ(stream.state()["artist"], "Someone");
    EXPECT_EQ(stream.state()["durationMicros"], 200000000);
    EXPECT_FALSE(stream.lastWasFull()) << "the same player changes by change records";
    tell("fake", "artists Someone|Else");
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("artist", "") == "Someone, Else"; }));

    // Players may only say that the track changed; it is read anew.
    tell("fake", "invalidate Third");
    ASSERT_TRUE(stream.awaitTitle("Third"));

    // Players never signal the position; it is read at each change.
    tell("fake", "position 9000000");
    // The order matters. The new position alone causes no record; the change of status after it
    // makes the adapter read. The other way round, that read could still find the old position,
    // and nothing later would cause another.
    tell("fake", "status Paused");
    ASSERT_TRUE(stream.awaitState([](const json& s) {
        // A missing "playing" defaults to true here, so that a record without it cannot pass for a
        // paused player.
        return !s.value("playing", true) && s.value("elapsedTimeMicros", 0) == 9000000;
    }));
    EXPECT_EQ(stream.state()["title"], "Third");
}

TEST_F(MprisAdapterProcessTest, ARecordNeverPairsANewStatusOrTrackWithAnOldPosition) {
    // A position read long ago must not go out as if read when play resumed:
    // the application would run the clock on from then.
    struct Case {
        const char* name;
        const char* positionControl; // how the player answers Position reads from now on
        std::int64_t resumedAt;      // the position the resumed record must carry
    };
    // A late answer is waited for, so the record that says "playing" already has 30000000. If the
    // read fails, the last known 1000000 goes out instead, but stamped with the time of the
    // change, since a paused player has not moved on since it was read.
    const Case cases[] = {
        {"late", "delay-position 400", 30000000},
        {"failing", "fail-position", 1000000},
    };
    for (const auto& c : cases) {
        auto& stream = startStream();
        startPlayer(c.name,
                    {"--title", "Song", "--trackid", "/t/1", "--status", "Paused", "--position", "1000000"});
        ASSERT_TRUE(stream.awaitTitle("Song")) << c.name;
        // Lets reads from the player's start finish first. One still under way could pick up
        // 30000000, and the failing case would then no longer see 1000000.
        std::this_thread::sleep_for(300ms);
        tell(c.name, "position 30000000");
        tell(c.name, c.positionControl);
        // Taken after the pause and before playing resumes, so a timestamp from the first read at
        // the start falls short of it.
        const auto before = nowMicros();
        tell(c.name, "status Playing");
        ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("playing", false); })) << c.name;
        // The default of -1 is no valid position, so a record that lacks the key fails the check
        // instead of matching by chance.
        EXPECT_EQ(stream.state().value("elapsedTimeMicros", std::int64_t{-1}), c.resumedAt) << c.name;
        EXPECT_GE(stream.state().value("timestampEpochMicros", std::int64_t{0}), before) << c.name;

        // A new track whose position is not known yet shows none, not the old one.
        tell(c.name, "fail-position");
        tell(c.name, "track Other|Band|Disc|200000000|/t/2");
        ASSERT_TRUE(stream.awaitTitle("Other")) << c.name;
        EXPECT_FALSE(stream.state().contains("elapsedTimeMicros")) << c.name << stream.state().dump();
        EXPECT_FALSE(stream.state().contains("timestampEpochMicros")) << c.name;
        // The player of this round is still playing. Left on the bus, it would compete with the
        // next round's player for the new stream.
        players_.clear();
        stream_.reset();
    }
}

TEST_F(MprisAdapterProcessTest, TheLatestToStartPlayingLeadsAndAPausedOneNeverReplacesIt) {
    auto& stream = startStream();
    startPlayer("first", {"--title", "One", "--status", "Playing"});
    // The choice depends on who started playing last. Waiting for each title makes sure that the
    // stream has seen one player before the next one comes.
    ASSERT_TRUE(stream.awaitTitle("One"));

    startPlayer("second", {"--title", "Two", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("Two"));
    EXPECT_TRUE(stream.lastWasFull()) << "a switch prints a full record";
    EXPECT_EQ(stream.state()["bundleIdentifier"], "second");

    tell("second", "status Paused");
    ASSERT_TRUE(stream.awaitTitle("One")) << "the one still playing leads again";

    // That no switch happens cannot be waited for. So the paused player acts first and the leader
    // changes after it: had the stream gone over to "third", "One again" would not show and the
    // wait would run out.
    startPlayer("third", {"--title", "Three", "--status", "Paused"});
    tell("third", "title Three again");
    tell("first", "title One again");
    ASSERT_TRUE(stream.awaitTitle("One again"));
    EXPECT_EQ(stream.state()["bundleIdentifier"], "first");
}

TEST_F(MprisAdapterProcessTest, APlayerThatQuitsOrCrashesClearsTheSession) {
    for (const char* end : {"exit", "crash"}) {
        auto& stream = startStream();
        startPlayer("gone", {"--title", "Leaving", "--status", "Playing"});
        ASSERT_TRUE(stream.awaitTitle("Leaving")) << end;
        // Sent without tell(), because a player that is ending cannot be counted on to answer the
        // echo.
        player("gone").send(end);
        ASSERT_TRUE(stream.awaitState([](const json& s) { return s.empty(); })) << end;
        // The session is cleared by a full record with an empty payload, not by a change record
        // that sets each key to null.
        EXPECT_TRUE(stream.lastWasFull()) << end;
        players_.clear();
    }
}

TEST_F(MprisAdapterProcessTest, AHangingPlayerHoldsUpNoOther) {
    auto& stream = startStream();
    startPlayer("stuck", {"--title", "Stuck", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("Stuck"));
    // Each change makes the stream ask the player for its position; that
    // player no longer answers, and each call waits out its timeout. Waited
    // for one after the other, twenty of them would hold the stream 20 s.
    tell("stuck", "hang");
    // The player still takes commands after "hang", as they come by its input; it is on the bus
    // that it no longer answers.
    tell("stuck", "flood 20");
    startPlayer("live", {"--title", "Live", "--status", "Playing"});
    // The default limit of 5 s is the real test here, as calls made one after the other would go
    // far beyond it.
    ASSERT_TRUE(stream.awaitTitle("Live"));

    const auto live = get();
    EXPECT_EQ(live.status, 0);
    EXPECT_EQ(json::parse(live.output, nullptr, false).value("title", ""), "Live");

    // Once only the hanging player is left, "get" still answers in time.
    player("live").send("exit");
    // The stream must have fallen back to the hanging player first; until then "get" might still
    // find the other one.
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("bundleIdentifier", "") == "stuck"; }));
    const auto stuck = get();
    EXPECT_EQ(stuck.status, 0);
    // None of the player's properties can be read, so what remains is the identifier taken from
    // its bus name, and a status that is not known and counts as not playing.
    EXPECT_EQ(json::parse(stuck.output, nullptr, false),
              json({{"bundleIdentifier", "stuck"}, {"playing", false}}));
}

TEST_F(MprisAdapterProcessTest, WrongTypesAreLeftOutAndTheStreamGoesOn) {
    auto& stream = startStream();
    startPlayer("odd", {"--title", "Fine", "--length", "1000", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("Fine"));
    tell("odd", "wrong-types");
    // Title, length and status of the wrong types: an empty session is left.
    ASSERT_TRUE(stream.awaitState([](const json& s) { return !s.contains("title"); }));
    // Exact equality shows that the length is gone too. The player itself is still there, which is
    // why its identifier stays and the object is not empty.
    EXPECT_EQ(stream.state(), json({{"bundleIdentifier", "odd"}, {"playing", false}}));

    // A good player after the odd one shows that the stream still takes in new players and
    // signals.
    startPlayer("sane", {"--title", "Sane", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("Sane"));
    EXPECT_EQ(get().status, 0);
}

TEST_F(MprisAdapterProcessTest, ASignalStormPrintsFewRecordsAndTheLastChangeWins) {
    auto& stream = startStream();
    startPlayer("storm", {"--title", "Storm", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("Storm"));
    // Counted from here, so that the records of the player's start do not weigh in.
    const int before = stream.records();
    tell("storm", "flood 5000");
    // Merging changes may drop those in between but not the last one, so exactly "Storm #5000" has
    // to appear.
    ASSERT_TRUE(stream.awaitState([](const json& s) { return s.value("title", "") == "Storm #5000"; }, 30s));
    // One record per change would be thousands.
    EXPECT_LT(stream.records() - before, 500) << "changes within the window print as one";
    const auto answer = get();
    EXPECT_EQ(answer.status, 0);
}

TEST_F(MprisAdapterProcessTest, GetPrintsOneObjectAndExitsWithZeroInTime) {
    // No player is a normal answer for "get": an empty object and status 0. "send" and "seek" fail
    // with 1 in the same situation.
    const auto empty = get();
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.output, "{}\n");

    startPlayer("one", {"--desktop-entry", "spotify", "--title", "Song", "--artist", "Band", "--length",
                        "180000000", "--status", "Playing", "--position", "3000000"});
    const auto answer = get();
    EXPECT_EQ(answer.status, 0);
    ASSERT_EQ(std::count(answer.output.begin(), answer.output.end(), '\n'), 1) << answer.output;
    const auto object = json::parse(answer.output, nullptr, false);
    ASSERT_TRUE(object.is_object()) << answer.output;
    EXPECT_EQ(object["title"], "Song");
    EXPECT_EQ(object["artist"], "Band");
    // "spotify" is mapped to a fixed identifier; other desktop entries are passed on as they are,
    // like "org.example.Fake" above.
    EXPECT_EQ(object["bundleIdentifier"], "com.spotify.client");
    EXPECT_EQ(object["playing"], true);
    EXPECT_EQ(object["durationMicros"], 180000000);
    EXPECT_EQ(object["elapsedTimeMicros"], 3000000);
    EXPECT_FALSE(object.contains("type")) << "no record envelope";
}

TEST_F(MprisAdapterProcessTest, SendAndSeekReachThePlayerTheStreamReports) {
    // "alpha" plays before the stream exists, while "beta" turns from paused to playing under its
    // eyes. A command started later finds two playing players and cannot tell by itself which one
    // began last.
    startPlayer("alpha", {"--title", "A", "--status", "Playing", "--trackid", "/t/a"});
    auto& stream = startStream();
    ASSERT_TRUE(stream.awaitTitle("A"));
    startPlayer("beta", {"--title", "B", "--status", "Paused", "--trackid", "/t/b"});
    tell("beta", "status Playing");
    ASSERT_TRUE(stream.awaitTitle("B"));
    // Without the stream's choice the rule would pick "alpha" (a tie, the
    // smaller name); the stream reports beta, so beta is told.
    struct Case {
        std::vector<std::string> args;
        std::string call;
    };
    // The track id "/t/b" is an object path, so the seek goes out as SetPosition with the absolute
    // position.
    const Case cases[] = {
        {{"send", "4"}, "call Next"},
        {{"send", "5"}, "call Previous"},
        {{"seek", "7000000"}, "call SetPosition /t/b 7000000"},
    };
    for (const auto& c : cases) {
        const auto outcome = run(c.args);
        EXPECT_EQ(outcome.status, 0) << c.call;
        EXPECT_TRUE(playerSays("beta", c.call)) << c.call;
    }
    // Any command would do. Waiting for the answer brings in what "alpha" has printed so far, so
    // that the search for calls below does not miss one.
    tell("alpha", "echo");
    for (const auto& line : player("alpha").lines()) {
        EXPECT_FALSE(line.starts_with("call ")) << line;
    }

    // The commands that change the status, with beta alone.
    player("alpha").send("exit");
    // Pausing or stopping "beta" would make a still playing "alpha" the leader, and the next
    // command would go there. So "alpha" has to leave before these run.
    const Case transport[] = {
        {{"send", "2"}, "call PlayPause"},
        {{"send", "0"}, "call Play"},
        {{"send", "1"}, "call Pause"},
        {{"send", "3"}, "call Stop"},
    };
    for (const auto& c : transport) {
        EXPECT_EQ(run(c.args).status, 0) << c.call;
        EXPECT_TRUE(playerSays("beta", c.call)) << c.call;
    }
}

TEST_F(MprisAdapterProcessTest, SeekWithoutATrackPathIsRelative) {
    // No track id, or one that is a plain text and not an object path.
    const std::vector<std::string> trackIds[] = {{}, {"--trackid-text", "spotify:track:abc"}};
    for (const auto& trackId : trackIds) {
        // The command line gives an absolute target, while Seek takes an offset from the present
        // position: 7000000 - 2000000 = 5000000.
        std::vector<std::string> options{"--title", "No id", "--status", "Playing", "--position", "2000000"};
        options.insert(options.end(), trackId.begin(), trackId.end());
        startPlayer("plain", options);
        EXPECT_EQ(run({"seek", "7000000"}).status, 0) << trackId.size();
        EXPECT_TRUE(playerSays("plain", "call Seek 5000000")) << trackId.size();
        // The next round uses the same name. Waiting for the process to end makes sure that the
        // old player is off the bus before its successor arrives.
        player("plain").send("exit");
        player("plain").wait(5s);
        players_.clear();
    }
}

TEST_F(MprisAdapterProcessTest, CommandsWithoutAPlayerOrAValidLineFail) {
    // Status 1 means a valid command that could not be carried out, here for want of a player.
    // Status 2 below means that the command line itself was refused, so it does not depend on any
    // player.
    EXPECT_EQ(run({"send", "0"}).status, 1);
    EXPECT_EQ(run({"seek", "0"}).status, 1);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"get"}, {"send", "9"}, {"seek", "-1"}, {"seek", "99999999999999999999"}, {"dance"}}) {
        // args[0] does not exist for the case without arguments, hence the empty label.
        EXPECT_EQ(run(args).status, 2) << (args.empty() ? "" : args[0]);
    }
}

TEST_F(MprisAdapterProcessTest, SigtermEndsTheStreamWithZeroAndForgetsItsPlayer) {
    auto& stream = startStream();
    startPlayer("p", {"--title", "T", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("T"));
    const auto remembered = dir_ / "run" / "tavrin" / "mpris-player";
    // Checked right after the title without waiting, so the stream must have written the file by
    // the time it prints the record.
    EXPECT_TRUE(std::filesystem::exists(remembered));
    ASSERT_TRUE(stream_->signal(SIGTERM));
    // The signal has to be handled: by default SIGTERM would kill the process, and there would be
    // no ordinary exit with 0.
    EXPECT_EQ(stream_->wait(2s), 0);
    EXPECT_FALSE(std::filesystem::exists(remembered));
}

TEST_F(MprisAdapterProcessTest, AnEndingStreamLeavesTheFileANewerStreamWrote) {
    auto& stream = startStream();
    startPlayer("p", {"--title", "T", "--status", "Playing"});
    ASSERT_TRUE(stream.awaitTitle("T"));
    const auto remembered = dir_ / "run" / "tavrin" / "mpris-player";
    ASSERT_TRUE(std::filesystem::exists(remembered));
    // A stream started since has chosen another player.
    std::ofstream(remembered, std::ios::trunc) << "org.mpris.MediaPlayer2.newer\n";
    ASSERT_TRUE(stream_->signal(SIGTERM));
    EXPECT_EQ(stream_->wait(2s), 0);
    std::ifstream file(remembered);
    std::string kept;
    std::getline(file, kept);
    // At its end a stream may remove the file only while it still holds that stream's own choice.
    // Deleting it blindly would make later commands forget the player that the newer stream
    // reports.
    EXPECT_EQ(kept, "org.mpris.MediaPlayer2.newer");
}

// The shell gets the adapter's path as $0, so the path needs no quoting inside the script, and
// prints the id of the background process. Its short sleep gives the adapter time to note its
// parent; had the shell left before that, the adapter would see no change of parent later on.
TEST_F(MprisAdapterProcessTest, TheAdapterEndsWithItsParent) {
    // A shell starts the stream and leaves; the stream must follow it.
    auto parent = ChildProcess::start({"/bin/sh", "-c",
                                       std::string("\"$0\" stream --micros --allow-missing-title & "
                                                   "echo $!; sleep 0.3"),
                                       adapterProgram()},
                                      environment_);
    const auto pid = parent->readLine(5s);
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(parent->wait(5s), 0);
    // Gone means no longer in the process table, or a zombie left to init.
    const auto gone = [&] {
        // The file disappears with the process, and then nothing is read and fields stays empty.
        // Otherwise the state letter follows the name in brackets, as in "123 (name) Z 1".
        std::ifstream stat("/proc/" + *pid + "/stat");
        std::string fields;
        std::getline(stat, fields);
        return fields.empty() || fields.find(") Z") != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    // The adapter is the shell's child and not this process's, so it cannot be waited for and has
    // to be polled.
    while (!gone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone()) << "the stream outlived its parent";
}

// Reads the fake player with an independent MPRIS client. The adapter is then compared with that
// client's line, so a fake that publishes its data in a wrong form does not go unnoticed just
// because the adapter accepts it.
TEST_F(MprisAdapterProcessTest, PlayerctlSeesWhatTheFakePlayerPublishes) {
    const auto playerctl = findProgram("playerctl");
    ASSERT_TRUE(playerctl.has_value()) << "playerctl is missing: run scripts/setup-deps";
    startPlayer("crosscheck", {"--title", "Song", "--artist", "Band", "--album", "Disc", "--length", "1000",
                               "--status", "Playing"});
    // The same environment puts playerctl on the private bus; with the user's own it would look at
    // the real session.
    auto process = ChildProcess::start({*playerctl, "-p", "crosscheck", "metadata", "--format",
                                        "{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:length}}|"
                                        "{{status}}"},
                                       environment_);
    const auto line = process->readLine(5s);
    EXPECT_EQ(process->wait(5s), 0);
    EXPECT_EQ(line, "Song|Band|Disc|1000|Playing");
    const auto object = json::parse(get().output, nullptr, false);
    // Puts the adapter's answer into the shape of the playerctl format above, so one comparison
    // covers five fields.
    EXPECT_EQ(object.value("title", "") + "|" + object.value("artist", "") + "|" + object.value("album", "") +
                  "|" + std::to_string(object.value("durationMicros", 0)) + "|" +
                  (object.value("playing", false) ? "Playing" : "Paused"),
              line);
}

} // namespace
