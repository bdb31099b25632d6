/*
 * Spawns a helper program that dies by a null write, an abort or an escaped exception, then checks
 * the single crash file it leaves. The file's name, permissions, header line and JSON body are
 * compared with what the CrashCase at hand expects, and the raw text is then handed to
 * CrashReportSanitizer, which must accept it. Clock readings taken before the spawn and after the
 * exit bracket the times in the file, so they have to stay on either side of the child's life. A
 * marker given to the child, and the folder paths, must not turn up in the text. A separate table
 * test covers the folder chosen from the environment.
 */
#include "Core/Diagnostics/CrashReportSanitizer.h"
#include "Platform/Linux/ChildSpawn.h"
#include "Platform/Linux/CrashFileWriter.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is read to hand the child a full copy of our
// own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Given to the child both as an environment value and as a surplus argument, so one search of the
// crash file shows whether either leaked into it.
constexpr const char* kMarker = "marcador-7f3e91c2";
// Quotes, a backslash and a letter beyond ASCII, so that escaping shows.
constexpr const char* kSystem = "Distribución \"Prueba\" 1 \\ kernel 6.1";

// One way of dying and what the file must say of it. `mode` is the child's second argument and
// also supplies the test's name.
struct CrashCase {
    const char* mode;
    int signal;
    const char* signalName;
    // Ends in the signal's number, which the termination code must match: 11 for SIGSEGV, 6 for
    // SIGABRT.
    const char* indicator;
    // Where it comes from, when an exception escaped.
    const char* message;
    // The folder is there already, too open, and must be tightened.
    bool folderExists;
};

// The child's exit, within a bounded wait: a handler that hangs fails here.
int waitForExit(pid_t pid) {
    // 3000 rounds of 10 ms make about 30 seconds before the child is killed.
    for (int i = 0; i < 3000; ++i) {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child still runs, so `status` holds something
        // only when the pid comes back.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this blocking wait ends, and it reaps the child so
    // that no zombie stays behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ADD_FAILURE() << "the crashing child did not end";
    return status;
}

// Reads the leading "2031-05-04 10:20:30" and leaves a fraction and "+0000" unread. timegm takes
// the fields as UTC, where mktime would shift them by the local time zone. Text that does not
// parse gives 0, which then fails the check against the time before the spawn.
std::time_t utcSeconds(const std::string& stamp) {
    std::tm parts{};
    std::istringstream in(stamp);
    in >> std::get_time(&parts, "%Y-%m-%d %H:%M:%S");
    return in.fail() ? 0 : ::timegm(&parts);
}

// lstat does not follow a link, so a link in place of the file or folder would show as one. The
// result keeps the type bits, which is why callers compare with S_IFREG or S_IFDIR as well as the
// permissions.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

class CrashFileWriterTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashFileWriterTest, LeavesOneCrashFileNamingTheSignalAndTheCrashingImage) {
    const CrashCase& crash = GetParam();
    tavrin::testing::TempDir dir;
    const fs::path folder = dir / "state/tavrin/crashes";
    // The bits set here make 0755, against the 0700 expected later. In the other cases no part of
    // the path below `dir` exists, so the writer has to create it all.
    if (crash.folderExists) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.push_back(std::string("TAVRIN_TEST_MARKER=") + kMarker);

    // Whole seconds, like the parsed stamps: a start at 10.2 and a crash at 10.7 both read as 10,
    // so the comparisons below have to allow equality.
    const std::time_t before = std::time(nullptr);
    auto child = platform::spawnChild(TAVRIN_CRASH_CHILD,
                                      {folder.string(), crash.mode, "9.8.7", "654", kSystem, kMarker},
                                      &environment, false);
    ASSERT_TRUE(child) << child.error().message;
    const int status = waitForExit(child->pid);
    const std::time_t after = std::time(nullptr);

    // The system's default action ended it, as it would without the writer.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), crash.signal);

    // Exactly one name also rules out a temporary or partial file left beside the finished one.
    const auto names = tavrin::testing::namesIn(folder);
    ASSERT_EQ(names.size(), 1u);
    const std::string& name = names.front();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Tavrin-\d{4}-\d\d-\d\d-\d{6}\.ips)"))) << name;
    const fs::path file = folder / name;
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    EXPECT_EQ(modeOf(folder), S_IFDIR | 0700);

    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is two JSON documents: a header on the first line and a body after it, which may
    // itself span lines. Only the first newline separates them.
    const auto split = text.find('\n');
    ASSERT_NE(split, std::string::npos);
    // With exceptions turned off, bad JSON gives a discarded value that is no object, so the
    // assertions below fail and print the text instead of the parser throwing.
    const json header = json::parse(text.substr(0, split), nullptr, false);
    const json body = json::parse(text.substr(split + 1), nullptr, false);
    ASSERT_TRUE(header.is_object()) << text;
    ASSERT_TRUE(body.is_object()) << text;

    EXPECT_EQ(header.value("app_name", ""), "Tavrin");
    EXPECT_EQ(header.value("bug_type", ""), "309");
    EXPECT_EQ(header.value("app_version", ""), "9.8.7");
    EXPECT_EQ(header.value("build_version", ""), "654");
    EXPECT_EQ(header.value("os_version", ""), kSystem);
    // The fixed 4 and the [89AB] digit are the version and variant marks of a random UUID, here in
    // upper case.
    EXPECT_TRUE(
        std::regex_match(header.value("incident_id", ""),
                         std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << header.dump();
    const std::string timestamp = header.value("timestamp", "");
    ASSERT_TRUE(std::regex_match(timestamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d \+0000)")))
        << timestamp;
    const std::time_t crashedAt = utcSeconds(timestamp);
    EXPECT_GE(crashedAt, before);
    EXPECT_LE(crashedAt, after);
    // The file is named after the same moment.
    std::string stampInName = timestamp.substr(0, 10) + "-" + timestamp.substr(11, 2) +
                              timestamp.substr(14, 2) + timestamp.substr(17, 2);
    // "2031-05-04 10:20:30.55 +0000" gives "2031-05-04-102030": the date as it is, then hour,
    // minute and second without their colons, and the fraction dropped.
    EXPECT_EQ(name, "Tavrin-" + stampInName + ".ips");
    EXPECT_EQ(body.value("captureTime", ""), timestamp);
    const std::time_t launchedAt = utcSeconds(body.value("procLaunch", ""));
    EXPECT_GE(launchedAt, before);
    EXPECT_LE(launchedAt, crashedAt);

    const json& exception = body["exception"];
    EXPECT_EQ(exception.value("type", ""), crash.signalName);
    EXPECT_EQ(exception.value("signal", ""), crash.signalName);
    EXPECT_TRUE(exception.contains("codes"));
    // The child writes through a zero pointer, so the fault address is known exactly, as 16 hex
    // digits.
    if (crash.signal == SIGSEGV) {
        EXPECT_EQ(exception.value("address", ""), "0x0000000000000000");
    }
    // A case without an exception expects "", which a missing key gives as well, so the message
    // may be either empty or absent.
    EXPECT_EQ(exception.value("message", ""), crash.message);
    const json& termination = body["termination"];
    EXPECT_EQ(termination.value("namespace", ""), "SIGNAL");
    EXPECT_EQ(termination.value("code", 0), crash.signal);
    EXPECT_EQ(termination.value("indicator", ""), crash.indicator);
    // The fallback of -1 keeps a missing key from passing as thread 0.
    EXPECT_EQ(body.value("faultingThread", -1), 0);
    EXPECT_EQ(body["osVersion"].value("train", ""), kSystem);

    const json& images = body["usedImages"];
    ASSERT_TRUE(images.is_array());
    ASSERT_FALSE(images.empty());
    // The program itself comes first, and its build id is the header's.
    EXPECT_EQ(images[0].value("name", ""), "tavrin_test_crash_child");
    // Checked first, because two missing ids would both read as "" and pass the comparison that
    // follows.
    EXPECT_FALSE(header.value("slice_uuid", "").empty());
    EXPECT_EQ(images[0].value("uuid", ""), header.value("slice_uuid", ""));
    for (const json& image : images) {
        EXPECT_EQ(image.value("name", "").find('/'), std::string::npos) << image.dump();
        EXPECT_GT(image.value("size", 0u), 0u) << image.dump();
    }

    ASSERT_TRUE(body["threads"].is_array());
    ASSERT_EQ(body["threads"].size(), 1u);
    const json& thread = body["threads"][0];
    EXPECT_EQ(thread.value("triggered", false), true);
    // Linux keeps 15 characters of a thread's name, so "tavrin_test_crash_child" is cut to this.
    EXPECT_EQ(thread.value("name", ""), "tavrin_test_cra");
    const json& frames = thread["frames"];
    ASSERT_TRUE(frames.is_array());
    ASSERT_FALSE(frames.empty());
    // A frame without an index falls back to the number of images, which is out of range and so
    // yields an empty name.
    const auto imageOf = [&images](const json& frame) {
        const auto index = frame.value("imageIndex", std::size_t{images.size()});
        return index < images.size() ? images[index].value("name", "") : std::string();
    };
    // After an abort the top frames may belong to the C library, so one frame of the child
    // anywhere in the list is enough.
    bool childFrame = false;
    for (const json& frame : frames) {
        EXPECT_TRUE(frame.contains("imageOffset")) << frame.dump();
        childFrame = childFrame || imageOf(frame) == "tavrin_test_crash_child";
    }
    EXPECT_TRUE(childFrame) << frames.dump();
    if (crash.signal == SIGSEGV) {
        // The fault itself heads the list, not the handler that wrote it.
        EXPECT_EQ(imageOf(frames[0]), "tavrin_test_crash_child") << frames.dump();
    }

    // The finder's reader takes it, and what it sends still names the crash.
    const auto report = CrashReportSanitizer::report(text, {}, std::getenv("HOME"));
    ASSERT_TRUE(report.has_value()) << text;
    EXPECT_EQ(report->incidentID, header.value("incident_id", ""));
    EXPECT_NE(report->text.find("\"tavrin_test_crash_child\""), std::string::npos) << report->text;
    EXPECT_NE(report->text.find(crash.indicator), std::string::npos) << report->text;

    // Nothing of the child's arguments, environment or folders.
    EXPECT_EQ(text.find(kMarker), std::string::npos);
    EXPECT_EQ(text.find(dir.path().string()), std::string::npos);
    EXPECT_EQ(text.find(std::getenv("HOME")), std::string::npos);
}

// An escaped exception ends in std::terminate, which aborts, so the last two cases share signal
// and indicator and differ in the message. The type in it is in its mangled form: 13 is the length
// of "runtime_error".
INSTANTIATE_TEST_SUITE_P(Modes, CrashFileWriterTest,
                         ::testing::Values(CrashCase{"null-write", SIGSEGV, "SIGSEGV",
                                                     "Segmentation fault: 11", "", false},
                                           CrashCase{"abort", SIGABRT, "SIGABRT", "Abort trap: 6", "", true},
                                           CrashCase{"exception", SIGABRT, "SIGABRT", "Abort trap: 6",
                                                     "uncaught exception of type St13runtime_error", false}),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "null-write" becomes "nullwrite".
                             std::string name = info.param.mode;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CrashFileWriterFolderTest, LiesInTheStateFolder) {
    struct Row {
        std::optional<std::string> state;
        std::string expected;
    };
    const Row rows[] = {
        {"/srv/state", "/srv/state/tavrin/crashes"},
        {std::nullopt, "/home/ana/.local/state/tavrin/crashes"},
        // The XDG rules ignore relative and empty values.
        {"state", "/home/ana/.local/state/tavrin/crashes"},
        {"", "/home/ana/.local/state/tavrin/crashes"},
    };
    for (const Row& row : rows) {
        // HOME is fixed too, so the expected paths do not depend on who runs the test.
        const auto environment =
            tavrin::testing::environmentWith({{"XDG_STATE_HOME", row.state}, {"HOME", "/home/ana"}});
        EXPECT_EQ(platform::CrashFileWriter::folderFor(environment), fs::path(row.expected))
            << row.state.value_or("(unset)");
    }
}

} // namespace
