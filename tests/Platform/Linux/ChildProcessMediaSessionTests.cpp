/*
 * Exercises the media session with real child processes: launching, reading output, seeing the
 * exit, ending children and finding leftover ones by their command line. The session calls its
 * handlers on a queue thread, so the tests gather results in an Outcome under a mutex and block on
 * its condition variable until the exit arrives. Handlers point into that Outcome, which has to
 * outlive their calls. Process states change asynchronously, so the tests that look for leftovers
 * poll with a bounded number of tries instead of trusting one look.
 */
#include "Platform/Linux/ChildProcessMediaSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using platform::ChildProcessMediaSession;
using Strings = std::vector<std::string>;

// What one child did, as its handlers saw it on the queue.
struct Outcome {
    // Guards what the handlers write; the test thread takes it as well before reading the results.
    std::mutex mutex;
    std::condition_variable changed;
    std::string output;
    bool endOfOutput = false;
    // Copies endOfOutput at the moment of the exit, so true proves that the end of the output was
    // reported first.
    bool exitAfterEnd = false;
    // Starts true and can only fall: a single chunk delivered on the test's own thread leaves it
    // false for good.
    bool onQueueThread = true;
    // Set when the Outcome is constructed, so it has to be created on the thread that runs the
    // test.
    std::thread::id testThread = std::this_thread::get_id();
    std::optional<int> status;

    platform::MediaSession::OutputHandler onOutput() {
        return [this](std::vector<std::uint8_t> chunk) {
            std::lock_guard lock(mutex);
            onQueueThread = onQueueThread && std::this_thread::get_id() != testThread;
            // An empty chunk is the end marker, not data.
            if (chunk.empty()) {
                endOfOutput = true;
            } else {
                output.append(chunk.begin(), chunk.end());
            }
            changed.notify_all();
        };
    }
    platform::MediaSession::ExitHandler onExit() {
        return [this](int code) {
            std::lock_guard lock(mutex);
            exitAfterEnd = endOfOutput;
            status = code;
            changed.notify_all();
        };
    }
    bool waitForExit() {
        std::unique_lock lock(mutex);
        // The predicate covers an exit that came before the wait began as well as spurious
        // wakeups. After ten seconds the result is false, so a lost exit fails the test instead of
        // hanging it.
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return status.has_value(); });
    }
};

// The environment given here is all the child gets, not an addition to the test's own: the row
// that prints HOME expects "unset".
platform::MediaSession::Command shell(const std::string& script, Strings environment = {}) {
    return {"/bin/sh", {"-c", script}, std::move(environment)};
}

TEST(ChildProcessMediaSessionTest, ReadsTheOutputToItsEndAndThenTheExit) {
    ChildProcessMediaSession session;
    struct Row {
        const char* script;
        Strings environment;
        std::string output;
        int status;
    } rows[] = {
        {"printf 'a\\nb\\n'; printf 'c'; exit 3", {}, "a\nb\nc", 3},
        {"printf '%s|%s' \"$FOO\" \"${HOME-unset}\"", {"FOO=bar baz"}, "bar baz|unset", 0},
        {"cat; echo to-stderr >&2; echo done", {}, "done\n", 0},
        {"head -c 200000 /dev/zero", {}, std::string(200000, '\0'), 0},
        {"kill -KILL $$", {}, "", SIGKILL},
    };
    // The rows pin down the edges of a launch. cat returns at once, so standard input is already
    // at its end, and what goes to stderr stays out of the output. 200000 zero bytes are more than
    // a default Linux pipe holds, so they arrive only if reading goes on while the child writes. A
    // child killed by a signal reports the bare signal number, not 128 plus it as a shell would.
    for (const Row& row : rows) {
        Outcome outcome;
        auto child = session.launch(shell(row.script, row.environment), outcome.onOutput(), outcome.onExit());
        ASSERT_TRUE(child) << row.script;
        ASSERT_TRUE(outcome.waitForExit()) << row.script;
        std::lock_guard lock(outcome.mutex);
        EXPECT_EQ(outcome.output, row.output) << row.script;
        EXPECT_EQ(outcome.status, row.status) << row.script;
        EXPECT_TRUE(outcome.exitAfterEnd) << row.script;
        EXPECT_TRUE(outcome.onQueueThread) << row.script;
    }
}

TEST(ChildProcessMediaSessionTest, AnExitIsSeenWhileAProcessLeftBehindHoldsThePipe) {
    ChildProcessMediaSession session;
    Outcome outcome;
    // The background sleep inherits the shell's stdout and keeps the pipe open after the shell has
    // exited; echo $! hands its pid to the test.
    auto child = session.launch(shell("sleep 30 & echo $!"), outcome.onOutput(), outcome.onExit());
    ASSERT_TRUE(child);
    ASSERT_TRUE(outcome.waitForExit());
    std::lock_guard lock(outcome.mutex);
    EXPECT_EQ(outcome.status, 0);
    const int leftBehind = std::atoi(outcome.output.c_str());
    // Needed before the kill calls: atoi gives 0 for empty text, and kill with pid 0 would signal
    // the test's own process group.
    ASSERT_GT(leftBehind, 1);
    // Still there: the exit was not held until the pipe closed with it.
    EXPECT_EQ(::kill(leftBehind, 0), 0);
    ::kill(leftBehind, SIGKILL);
}

TEST(ChildProcessMediaSessionTest, TerminateEndsTheChildOnceAndIsHarmlessAfter) {
    ChildProcessMediaSession session;
    Outcome outcome;
    auto child = session.launch({"/bin/sleep", {"30"}, {}}, outcome.onOutput(), outcome.onExit());
    ASSERT_TRUE(child);
    // Shows that the child is really running, so the exit seen later comes from terminate.
    EXPECT_FALSE(child.value()->waitForExit(0.05));
    child.value()->terminate();
    EXPECT_TRUE(child.value()->waitForExit(10));
    ASSERT_TRUE(outcome.waitForExit());
    EXPECT_EQ(outcome.status, SIGTERM);
    // The child has already exited here; a repeated call must simply do nothing.
    child.value()->terminate();
}

TEST(ChildProcessMediaSessionTest, ACommandThatCannotRunIsAnError) {
    ChildProcessMediaSession session;
    Outcome outcome;
    // A program that can't be started is reported by launch itself, so the caller need not wait
    // for an exit.
    auto child =
        session.launch({"/nonexistent/tavrin-adapter", {}, {}}, outcome.onOutput(), outcome.onExit());
    ASSERT_FALSE(child);
    EXPECT_FALSE(child.error().message.empty());
}

TEST(ChildProcessMediaSessionTest, EndsOnlyProcessesRunningTheGivenCommand) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrin-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string adapter = (folder / "tavrin-mpris-adapter").string();
    // A copy of sleep gives the same behaviour under a path of its own, so matching has to tell
    // programs apart by path. The pid in the folder name keeps parallel test runs from sharing it.
    std::filesystem::copy_file("/bin/sleep", adapter, std::filesystem::copy_options::overwrite_existing);

    ChildProcessMediaSession session;
    Outcome stream;
    Outcome other;
    Outcome sameProgramOtherArguments;
    auto a = session.launch({adapter, {"30"}, {}}, stream.onOutput(), stream.onExit());
    auto b = session.launch({"/bin/sleep", {"30"}, {}}, other.onOutput(), other.onExit());
    auto c = session.launch({adapter, {"31"}, {}}, sameProgramOtherArguments.onOutput(),
                            sameProgramOtherArguments.onExit());
    ASSERT_TRUE(a && b && c);
    // The exec may still be under way; wait until the copy shows as itself.
    for (int i = 0; i < 200; ++i) {
        // Each round asks again on the queue and then gives the child 0.05 seconds, about ten
        // seconds over all 200 rounds.
        session.performAndWait([&] { session.terminateMatching(adapter, {"30"}); });
        if (a.value()->waitForExit(0.05)) {
            break;
        }
    }
    ASSERT_TRUE(stream.waitForExit());
    EXPECT_EQ(stream.status, SIGTERM);
    // The wait leaves time for a misdirected signal to show; after it, c needs no wait of its own.
    EXPECT_FALSE(b.value()->waitForExit(0.2));
    EXPECT_FALSE(c.value()->waitForExit(0));
    b.value()->terminate();
    c.value()->terminate();
    EXPECT_TRUE(other.waitForExit());
    EXPECT_TRUE(sameProgramOtherArguments.waitForExit());
    std::filesystem::remove_all(folder);
}

TEST(ChildProcessMediaSessionTest, LeavesAloneTheStreamOfAnotherRunningCopy) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrin-copy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string adapter = (folder / "tavrin-mpris-adapter").string();
    std::filesystem::copy_file("/bin/sleep", adapter, std::filesystem::copy_options::overwrite_existing);

    // A second copy of this program (a fork runs the same executable) with a
    // stream of its own, and a stream whose owner is gone (reparented).
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    // The forked processes leave through _exit, which skips the exit handlers and buffered output
    // they inherited from the test runner.
    if (copy == 0) {
        const pid_t stream = ::fork();
        if (stream == 0) {
            ::execl(adapter.c_str(), adapter.c_str(), "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The copy stays alive as its stream's owner for as long as the stream runs. If the stream
        // dies by a signal, the copy exits with 100 plus its number, 115 for SIGTERM.
        int status = 0;
        ::waitpid(stream, &status, 0);
        ::_exit(WIFSIGNALED(status) ? 100 + WTERMSIG(status) : 0);
    }
    const pid_t orphanOwner = ::fork();
    ASSERT_GE(orphanOwner, 0);
    if (orphanOwner == 0) {
        // The owner exits right after this fork without waiting, which leaves its stream to be
        // reparented.
        if (::fork() == 0) {
            ::execl(adapter.c_str(), adapter.c_str(), "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    int ownerStatus = 0;
    // Once the owner has been reaped its stream is certainly an orphan, so the later check can't
    // run too early.
    ASSERT_EQ(::waitpid(orphanOwner, &ownerStatus, 0), orphanOwner);

    auto streamsRunning = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            // Many entries of /proc are no processes, and a process may vanish or be unreadable.
            // The error_code overload then gives an empty path, which never equals the adapter,
            // instead of throwing.
            if (std::filesystem::read_symlink(entry.path() / "exe", error).string() == adapter) {
                ++count;
            }
        }
        return count;
    };
    for (int i = 0; i < 200 && streamsRunning() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Both streams must have got past exec, or the call below could miss one that still shows the
    // test's own program.
    ASSERT_EQ(streamsRunning(), 2);

    ChildProcessMediaSession session;
    session.performAndWait([&] { session.terminateMatching(adapter, {"30"}); });
    for (int i = 0; i < 200 && streamsRunning() > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(streamsRunning(), 1) << "the orphan goes, the running copy's stream stays";

    int copyStatus = 0;
    // With WNOHANG, 0 means the copy is still running. It exits as soon as its stream ends, so
    // this also proves that its stream was spared.
    EXPECT_EQ(::waitpid(copy, &copyStatus, WNOHANG), 0) << "the copy's stream was ended";
    ::kill(copy, SIGKILL);
    ::waitpid(copy, &copyStatus, 0);
    session.performAndWait([&] { session.terminateMatching(adapter, {"30"}); });
    for (int i = 0; i < 200 && streamsRunning() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(streamsRunning(), 0) << "once its owner is gone the stream is a leftover";
    std::filesystem::remove_all(folder);
}

TEST(ChildProcessMediaSessionTest, TheQueueRunsWorkInOrderAndLater) {
    ChildProcessMediaSession session;
    std::mutex mutex;
    std::vector<int> order;
    auto note = [&](int n) {
        std::lock_guard lock(mutex);
        order.push_back(n);
    };
    // Queued first but due last: the 0.1 second delay lets 1 and 2 overtake it.
    session.performAfter(0.1, [&] { note(3); });
    session.perform([&] { note(1); });
    // Blocks the test thread until 2 and 22 are noted, and 1 was queued earlier, so the order can
    // be checked without sleeping. The inner call must run directly, since the queue would
    // otherwise wait for itself.
    session.performAndWait([&] {
        note(2);
        session.performAndWait([&] { note(22); }); // on the queue itself: at once
    });
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 22}));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The empty task acts as a barrier: a delayed task that has already started is finished before
    // the order is read.
    session.performAndWait([] {});
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 22, 3}));
}

TEST(ChildProcessMediaSessionTest, ReadsCommandLinesAndMatchesThem) {
    // The length is spelled out because a string built from a plain literal would stop at the
    // first zero: 3 bytes for "/a", 7 for "stream" and 9 for "--micros", each with its terminator,
    // make 19. The final zero ends an argument and doesn't start an empty one.
    EXPECT_EQ(ChildProcessMediaSession::splitCommandLine(std::string("/a\0stream\0--micros\0", 19)),
              (Strings{"/a", "stream", "--micros"}));
    EXPECT_EQ(ChildProcessMediaSession::splitCommandLine("/a"), Strings{"/a"});
    EXPECT_TRUE(ChildProcessMediaSession::splitCommandLine("").empty());

    struct Row {
        Strings argv;
        std::string exe;
        bool matches;
    } rows[] = {
        {{"/opt/a", "stream", "--micros"}, "/opt/a", true},
        {{"a", "stream"}, "/opt/a", true},
        {{"a", "stream"}, "/opt/a (deleted)", true},
        {{"/opt/a", "stream"}, "", true},
        {{"/opt/a", "get", "stream"}, "/opt/a", false},
        {{"/opt/a"}, "/opt/a", false},
        {{"/bin/sh", "/opt/a", "stream"}, "/bin/sh", false},
        {{"/opt/ab", "stream"}, "/opt/ab", false},
        {{}, "/opt/a", false},
    };
    // The wanted arguments must follow argv[0] directly, but more may come after them, so "stream
    // --micros" matches and "get stream" doesn't. The executable's path settles a bare "a", even
    // with the " (deleted)" that Linux adds once the file is unlinked; when that path is empty,
    // argv[0] decides. A shell that merely has /opt/a as an argument is not a match.
    for (const Row& row : rows) {
        EXPECT_EQ(ChildProcessMediaSession::runsCommand(row.argv, row.exe, "/opt/a", {"stream"}), row.matches)
            << (row.argv.empty() ? "" : row.argv[0]) << " " << row.exe;
    }
}

TEST(ChildProcessMediaSessionTest, KnowsItsOwnFolderAndWhatIsExecutable) {
    ChildProcessMediaSession session;
    const auto folder = session.executableDirectory();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, std::filesystem::canonical("/proc/self/exe").parent_path().string());
    EXPECT_TRUE(session.isExecutable("/bin/sh"));
    const std::filesystem::path plain =
        std::filesystem::temp_directory_path() / ("tavrin-plain-" + std::to_string(::getpid()));
    { std::ofstream(plain) << "text"; }
    // Sets the mode outright, so no execute bit is left whatever the umask was.
    std::filesystem::permissions(plain,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(session.isExecutable(plain.string()));
    std::filesystem::remove(plain);
    // A directory carries execute bits too, where they mean search, so the mode alone is not
    // enough.
    EXPECT_FALSE(session.isExecutable("/bin"));
    EXPECT_FALSE(session.isExecutable("/nonexistent"));

    bool sawPath = false;
    for (const std::string& entry : session.environment()) {
        sawPath = sawPath || entry.starts_with("PATH=");
    }
    EXPECT_TRUE(sawPath);
}

} // namespace
