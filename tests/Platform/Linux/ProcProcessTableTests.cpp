/*
 * Covers reading processes from a proc folder in three stages: parsers fed with literal text, a
 * table over a recorded folder, and a table over the live system. In the live tests a spawned
 * child is first looked up in the table, and the entry found is then used to ask for its origin or
 * to open a handle. A process is identified by its pid together with its start time, because a pid
 * alone can pass to another process. Handles observe and signal a child, but collecting it remains
 * the job of the test.
 */
#include "Platform/Linux/ProcProcessTable.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; Child passes it on when no other environment is
// given.
extern char** environ;

using platform::ProcessInfo;
using platform::ProcessStat;

namespace {

// Holds the recorded proc folder whose pids and start times the expectations below repeat.
const std::filesystem::path kFixtures = TAVRIN_LINUX_FIXTURES;

// The expected values are pid, name, state, parent, flags and start time, that is fields 1, 2, 3,
// 4, 9 and 22 of a stat line. The name may itself hold spaces and parentheses, so it runs from the
// first opening one to the last closing one: "7 (a) b (c)) Z" gives "a) b (c)" and state Z. A line
// that stops at field 21 has no start time and yields nothing.
TEST(ProcProcessTable, ParsesStatLinesWhateverTheCommandHolds) {
    struct Row {
        const char* name;
        std::string text;
        std::optional<ProcessStat> expected;
    };
    const std::vector<Row> rows{
        {"recorded",
         "2868 (cat) R 2866 2866 20143 0 -1 4194304 100 0 0 0 0 0 0 0 20 0 1 0 3723631 3133440 386 "
         "18446744073709551615 94674211446784 94674211466665 140723914019136 0 0 0 0 0 0 0 0 0 17 9 0 0 0 0 "
         "0\n",
         ProcessStat{2868, "cat", 'R', 2866, 4194304, 3723631}},
        {"kernel thread",
         "2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 5 0 0 20 0 1 0 14 0 0 18446744073709551615 0 0 0 0",
         ProcessStat{2, "kthreadd", 'S', 0, 2129984, 14}},
        {"spaces and parentheses in the name", "7 (a) b (c)) Z 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0 99",
         ProcessStat{7, "a) b (c)", 'Z', 1, 4, 99}},
        {"empty name", "8 () S 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0 5", ProcessStat{8, "", 'S', 1, 4, 5}},
        {"cut before the start time", "9 (x) S 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0", std::nullopt},
        {"no name", "9 S 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0 5", std::nullopt},
        {"pid not a number", "x9 (x) S 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0 5", std::nullopt},
        {"state of two letters", "9 (x) SS 1 1 1 0 -1 4 0 0 0 0 0 0 0 0 20 0 1 0 5", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::parseProcessStat(row.text), row.expected) << row.name;
    }
    // These checks pick rows by index, so new rows belong after the first three. The flags 2129984
    // contain 0x200000, which Linux sets on its own threads; 4194304 does not.
    EXPECT_TRUE(platform::parseProcessStat(rows[1].text)->isKernelThread());
    EXPECT_FALSE(platform::parseProcessStat(rows[0].text)->isKernelThread());
    EXPECT_TRUE(platform::parseProcessStat(rows[2].text)->hasEnded());
}

TEST(ProcProcessTable, ReadsTheRealUserAndTheExecutablesName) {
    // The Uid line lists the real, effective, saved and file system ids in that order, and the
    // first is wanted.
    EXPECT_EQ(platform::parseRealUserID("Name:\tsu\nUid:\t1000\t0\t0\t0\nGid:\t0\n"), 1000u)
        << "the user who started it, not the one it acts as";
    // A missing, empty or non-numeric id must not turn into 0, which would make the process
    // root's.
    EXPECT_EQ(platform::parseRealUserID("Name:\tx\nGid:\t0\n"), std::nullopt);
    EXPECT_EQ(platform::parseRealUserID("Uid:\t\n"), std::nullopt);
    EXPECT_EQ(platform::parseRealUserID("Uid:\tabc\t0\n"), std::nullopt);

    EXPECT_EQ(platform::executableName("/opt/google/chrome/chrome"), "chrome");
    // Linux appends " (deleted)" to the link of an executable that was removed or replaced. It is
    // dropped at the end only, so the same words inside a name survive.
    EXPECT_EQ(platform::executableName("/usr/lib/firefox-esr/firefox-esr (deleted)"), "firefox-esr");
    EXPECT_EQ(platform::executableName("/usr/bin/my (deleted) tool"), "my (deleted) tool");
    EXPECT_EQ(platform::executableName("plain"), "plain");
}

TEST(ProcProcessTable, ListsTheUsersLiveProcessesOfARecordedTable) {
    const auto mine = platform::ProcProcessTable(kFixtures / "proc", 1000).processes();
    // Each row is pid, parent, command, executable name and start time. The comparison includes
    // the order, here by rising pid. Linux cuts a command to 15 characters, hence "Isolated Web
    // Co".
    const std::vector<ProcessInfo> expected{
        {2290, 2280, "bash", "bash", 18211},
        {2301, 2290, "chrome", "chrome", 18230},
        {2318, 2301, "chrome", "", 18236}, // a sandboxed helper hides its executable
        {2390, 1, "firefox-esr", "firefox-esr", 20410},
        {2402, 2390, "Isolated Web Co", "firefox-esr", 20466}, // upgraded under it
        {2600, 1, "tmux: server) (x", "tmux", 22000},
    };
    EXPECT_EQ(mine, expected) << "other users', ended, vanished and cut-off processes are left out";

    const auto roots = platform::ProcProcessTable(kFixtures / "proc", 0).processes();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].command, "systemd") << "the kernel's threads are no one's";

    // A proc folder that cannot be read gives an empty list, not an error.
    EXPECT_TRUE(platform::ProcProcessTable("/nonexistent/proc", 0).processes().empty());
}

TEST(ProcProcessTable, ParsesWhatNamesAProcesssPackage) {
    struct Case {
        const char* name;
        std::string_view text;
        std::optional<std::string> expected;
    };
    using namespace std::string_view_literals;
    // The name counts only inside the Application group and only when the whole key matches:
    // "names=a" is passed over and "name=b" taken. Spaces and carriage returns around key and
    // value are trimmed.
    const Case flatpakInfo[] = {
        {"usual", "[Application]\nname=org.gnome.Maps\nruntime=x\n"sv, "org.gnome.Maps"},
        {"spaced, CRLF", "[Application]\r\nname = org.gnome.Maps \r\n"sv, "org.gnome.Maps"},
        {"other group's name", "[Runtime]\nname=org.gnome.Platform\n[Instance]\nname=x\n"sv, std::nullopt},
        {"longer key", "[Application]\nnames=a\nname=b\n"sv, "b"},
        {"empty", ""sv, std::nullopt},
    };
    for (const auto& c : flatpakInfo) {
        EXPECT_EQ(platform::parseFlatpakApplication(c.text), c.expected) << c.name;
    }
    // Entries are separated by NUL bytes, so the texts need the sv suffix; built from a plain
    // pointer, they would end at the first NUL. A value runs on past a further "=", and the last
    // entry needs no closing NUL.
    const Case environment[] = {
        {"found", "A=1\0APPIMAGE=/x/A.AppImage\0"sv, "/x/A.AppImage"},
        {"first wins", "APPIMAGE=/a\0APPIMAGE=/b\0"sv, "/a"},
        {"prefix of another name", "APPIMAGE_X=/a\0"sv, std::nullopt},
        {"value with =", "APPIMAGE=/a=b"sv, "/a=b"},
        {"absent", "HOME=/h\0"sv, std::nullopt},
    };
    for (const auto& c : environment) {
        EXPECT_EQ(platform::environmentValue(c.text, "APPIMAGE"), c.expected) << c.name;
    }
}

TEST(ProcProcessTable, TellsTheOriginOfRecordedProcessesWhileTheyAreTheOnesListed) {
    const platform::ProcProcessTable table(kFixtures / "proc", 1000);
    // Indexed by pid so that each check hands origin() an entry exactly as the table listed it.
    std::map<std::int32_t, ProcessInfo> byPid;
    for (const auto& process : table.processes()) {
        byPid[process.pid] = process;
    }
    using Origin = platform::ProcessOrigin;
    EXPECT_EQ(table.origin(byPid.at(2301)), (Origin{"org.chromium.Chromium", std::nullopt}))
        << "the sandbox's record outranks its environment";
    EXPECT_EQ(table.origin(byPid.at(2402)), (Origin{"org.mozilla.firefox", std::nullopt}));
    EXPECT_EQ(table.origin(byPid.at(2390)),
              (Origin{std::nullopt, "/home/u/Applications/Firefox-128.AppImage"}));
    EXPECT_EQ(table.origin(byPid.at(2290)), Origin{}) << "nothing to read";
    auto stale = byPid.at(2390);
    // The record still says 20410 while the entry now says 20411, so the pid matches but the
    // process does not.
    stale.startTime += 1;
    EXPECT_EQ(table.origin(stale), Origin{}) << "the pid names another process now";
}

// A child of the test's own, killed and collected when the test ends.
class Child final {
public:
    explicit Child(char** environment = environ) {
        // Kept in writable arrays because posix_spawnp takes pointers to non-const char.
        char program[] = "sleep";
        char seconds[] = "60";
        char* arguments[] = {program, seconds, nullptr};
        if (::posix_spawnp(&pid_, "sleep", nullptr, nullptr, arguments, environment) != 0) {
            // Marks a failed spawn, after which the pid has no defined value; the tests assert a
            // pid above 0 before using it.
            pid_ = -1;
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        // Signals only a child that was started and not yet collected. kill() with -1 would reach
        // every process the user may signal, and a collected pid may already belong to another.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            // Collecting after the kill keeps an ended child from staying behind as a zombie.
            reap();
        }
    }
    pid_t pid() const { return pid_; }
    // Its end, once it ended; waits at most 5 s.
    std::optional<int> reap() {
        // 500 tries 10 ms apart make the 5 s. Once a status is stored the loop is skipped, so a
        // second call returns the same status without waiting on a pid that is no longer ours.
        for (int i = 0; i < 500 && !status_; ++i) {
            int status = 0;
            // With WNOHANG this returns 0 while the child still runs, which leads to another try.
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = status;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The child as the real table lists it, once exec has made it "sleep".
std::optional<ProcessInfo> listed(const platform::ProcessTable& table, pid_t pid) {
    // The table is read anew on each try, and an entry with the right pid but another command is
    // passed over. An empty result means the child did not show up in about 5 s.
    for (int i = 0; i < 500; ++i) {
        for (const auto& process : table.processes()) {
            if (process.pid == pid && process.command == "sleep") {
                return process;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Polls the handle only and never collects the child, so its exit status is still there for
// reap().
bool exitsWithin5s(platform::ProcessHandle& handle) {
    for (int i = 0; i < 500; ++i) {
        if (handle.hasExited()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ProcProcessTable, AsksARealProcessToEndThroughItsPidfd) {
    platform::ProcProcessTable table;
    Child child;
    ASSERT_GT(child.pid(), 0);
    const auto process = listed(table, child.pid());
    ASSERT_TRUE(process);
    EXPECT_EQ(process->executableName, "sleep");
    EXPECT_EQ(process->parentPid, ::getpid());

    auto handle = table.open(*process);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->hasExited());
    EXPECT_TRUE(handle->requestTermination());
    ASSERT_TRUE(exitsWithin5s(*handle)) << "ended, though not collected yet";
    const auto status = child.reap();
    ASSERT_TRUE(status);
    // WTERMSIG has a meaning only when WIFSIGNALED holds, so the order matters. SIGTERM shows that
    // the request left the process free to react, as SIGKILL would not.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "asked, not killed";
    EXPECT_FALSE(handle->requestTermination());
}

TEST(ProcProcessTable, ReadsTheOriginOfARealProcessFromItsEnvironment) {
    platform::ProcProcessTable table;
    char appImage[] = "APPIMAGE=/home/u/Applications/Tool.AppImage";
    char flatpak[] = "FLATPAK_ID=org.example.Tool";
    char path[] = "PATH=/usr/bin:/bin";
    // Replaces the inherited environment entirely, so the two values expected below can come only
    // from these entries.
    char* environment[] = {path, appImage, flatpak, nullptr};
    Child child(environment);
    ASSERT_GT(child.pid(), 0);
    const auto process = listed(table, child.pid());
    ASSERT_TRUE(process);
    EXPECT_EQ(table.origin(*process),
              (platform::ProcessOrigin{"org.example.Tool", "/home/u/Applications/Tool.AppImage"}));

    // This child inherits the environment of the test program instead, and only its image path is
    // checked.
    Child plain;
    ASSERT_GT(plain.pid(), 0);
    const auto other = listed(table, plain.pid());
    ASSERT_TRUE(other);
    EXPECT_FALSE(table.origin(*other).appImage);
}

TEST(ProcProcessTable, NeverReachesAProcessThatWasCollectedOrIsNotTheOneListed) {
    platform::ProcProcessTable table;
    Child gone;
    ASSERT_GT(gone.pid(), 0);
    const auto process = listed(table, gone.pid());
    ASSERT_TRUE(process);
    // Opened while the child still runs; the checks after its end depend on this handle being
    // older than the kill.
    auto handle = table.open(*process);
    ASSERT_NE(handle, nullptr);
    ::kill(gone.pid(), SIGKILL);
    // Until it is collected, an ended child keeps its pid as a zombie. Collecting it here is what
    // releases the number.
    ASSERT_TRUE(gone.reap());
    // Its pid is free for anyone now; the hold still names the ended process.
    EXPECT_TRUE(handle->hasExited());
    EXPECT_FALSE(handle->requestTermination());
    // The listed entry is stale by now, so opening it again gives null rather than a handle to
    // whatever holds the pid.
    EXPECT_EQ(table.open(*process), nullptr);

    // A pid that carries another start than the one listed is someone else.
    Child other;
    ASSERT_GT(other.pid(), 0);
    auto stranger = listed(table, other.pid());
    ASSERT_TRUE(stranger);
    // Only the start time is altered, so the refusal below can rest on nothing but that mismatch
    // with a live pid.
    stranger->startTime -= 1;
    EXPECT_EQ(table.open(*stranger), nullptr);
    int status = 0;
    // A return of 0 means the child exists and has not ended; its destructor then kills and
    // collects it.
    EXPECT_EQ(::waitpid(other.pid(), &status, WNOHANG), 0) << "it still runs, unasked";
}

} // namespace
