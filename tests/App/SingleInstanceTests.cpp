#include "App/SingleInstance.h"

#include "ChildProgram.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

using tavrin::testing::ChildOptions;
using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

namespace {

QString socketIn(const tavrin::testing::TempDir& dir) {
    return QString::fromStdString((dir.path() / "run" / "instance").string());
}

struct ProbeRun {
    // 0 handed over, 10 primary, 11 unavailable, 12 unreachable.
    std::optional<int> code;
    std::string output;
};

// A later start in a process of its own, while this one goes on serving its
// event loop (and so the primary copy in it).
ProbeRun secondStart(std::optional<QString> socket, ChildOptions options = {}) {
    if (socket) {
        options.arguments = {socket->toStdString()};
    }
    auto child = tavrin::testing::startChild(TAVRIN_INSTANCE_PROBE, options);
    int status = 0;
    const bool ended =
        processEventsUntil([&] { return ::waitpid(child.pid, &status, WNOHANG) == child.pid; }, 20000);
    ProbeRun run;
    if (ended) {
        child.pid = -1;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        tavrin::testing::waitForExit(child, 0);
    }
    run.output = tavrin::testing::drainOutput(child);
    return run;
}

// A bound socket nobody listens on any more: what a killed copy leaves.
void leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// The instance's private folder with what a crashed copy left in it: its socket.
QString crashedInstanceIn(const tavrin::testing::TempDir& dir) {
    const QString path = socketIn(dir);
    std::filesystem::create_directories(dir.path() / "run");
    std::filesystem::permissions(dir.path() / "run", std::filesystem::perms::owner_all);
    leaveStaleSocket(path);
    return path;
}

// Holds the instance's lock on a descriptor of its own, as a running copy does.
int holdInstanceLock(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path + u".lock"_s).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
}

TEST(SingleInstance, ASecondStartHandsOverAReopenAndTheFirstHearsIt) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    {
        SingleInstance first(socketIn(dir));
        int reopens = 0;
        first.setOnReopen([&] { ++reopens; });
        ASSERT_EQ(first.claim(), SingleInstance::Claim::primary);

        // The folder the copies meet in is closed to other users.
        struct stat info {};
        ASSERT_EQ(::stat((dir.path() / "run").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700U);

        for (int start = 1; start <= 2; ++start) {
            const auto second = secondStart(socketIn(dir));
            EXPECT_EQ(second.code, 0) << second.output;
            EXPECT_TRUE(processEventsUntil([&] { return reopens == start; }));
        }
    }
    // Once the running copy has gone, the next start runs and finds nothing of it.
    EXPECT_FALSE(QFile::exists(socketIn(dir)));
    SingleInstance next(socketIn(dir));
    EXPECT_EQ(next.claim(), SingleInstance::Claim::primary);
}

TEST(SingleInstance, ASocketLeftByACrashedCopyIsTakenOver) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    const QString path = socketIn(dir);
    std::filesystem::create_directories(dir.path() / "run");
    leaveStaleSocket(path);

    SingleInstance instance(path);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::primary);
    const auto later = secondStart(path);
    EXPECT_EQ(later.code, 0) << later.output;
}

// A copy that holds the instance but cannot be reached (stuck, or its socket
// removed under it) is still a running copy: a second one never starts beside it.
TEST(SingleInstance, WhileALiveCopyHoldsTheInstanceNoSecondCopyStarts) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    const QString path = crashedInstanceIn(dir);
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    const int lock = holdInstanceLock(path);

    SingleInstance instance(path);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::unreachable);
    // The socket was not taken for a crashed copy's and replaced.
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    ::close(lock);
}

// A start made while the running copy quits (or just after it crashed) finds
// the lock still held and nobody answering; once the lock is let go it runs
// as the new copy, and a signal meanwhile ends the wait at once.
TEST(SingleInstance, AStartWaitingOnACopyThatGoesAwayBecomesTheCopyOrStopsOnASignal) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    const QString path = crashedInstanceIn(dir);

    {
        const int lock = holdInstanceLock(path);
        int asked = 0;
        SingleInstance instance(path);
        EXPECT_EQ(instance.claim([&asked] { return ++asked == 2; }), SingleInstance::Claim::interrupted);
        // Asked once a retry, and the first yes ends it.
        EXPECT_EQ(asked, 2);
        ::close(lock);
    }

    const int lock = holdInstanceLock(path);
    std::thread quitting([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(lock);
    });
    SingleInstance instance(path);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::primary);
    quitting.join();
}

TEST(SingleInstance, AnIdleConnectionIsClosedSoon) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    SingleInstance instance(socketIn(dir));
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::primary);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketIn(dir));
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Half a request, and then nothing more.
    ASSERT_EQ(::send(fd, "reo", 3, MSG_NOSIGNAL), 3);
    const bool closed = processEventsUntil(
        [&] {
            char byte = 0;
            return ::recv(fd, &byte, 1, 0) == 0;
        },
        5000);
    EXPECT_TRUE(closed);
    ::close(fd);
}

TEST(SingleInstance, WithoutAUsableFolderItRunsAlone) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    // A file where the folder should be.
    QFile blocker(QString::fromStdString((dir.path() / "run").string()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance instance(socketIn(dir));
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::unavailable);
}

TEST(SingleInstance, TheDefaultPlaceIsInTheRuntimeFolder) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    EXPECT_EQ(SingleInstance::defaultSocketPath(), QString::fromLocal8Bit(runtime) + u"/tavrin/instance"_s);
}

// Without a runtime folder the copies meet in the temporary folder, where
// anyone may have made the folder first.
enum class Planted { byAnotherUser, asALink, openToEveryone };

class SingleInstanceWithoutRuntimeFolder : public ::testing::TestWithParam<Planted> {
protected:
    void SetUp() override {
        runtime_ = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        std::filesystem::remove_all(planted);
    }

    const std::filesystem::path planted =
        std::filesystem::path(std::getenv("TMPDIR")) / ("tavrin-" + std::to_string(::getuid()));

private:
    QByteArray runtime_;
};

TEST_P(SingleInstanceWithoutRuntimeFolder, APlantedFolderDoesNotSwitchItOff) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    switch (GetParam()) {
    case Planted::byAnotherUser:
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can give a folder to another user";
        }
        ASSERT_EQ(::mkdir(planted.c_str(), 0755), 0);
        ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
        break;
    case Planted::asALink:
        std::filesystem::create_directories(dir.path() / "elsewhere");
        std::filesystem::permissions(dir.path() / "elsewhere", std::filesystem::perms::owner_all);
        std::filesystem::create_directory_symlink(dir.path() / "elsewhere", planted);
        break;
    case Planted::openToEveryone:
        ASSERT_EQ(::mkdir(planted.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
        break;
    }
    struct stat before {};
    ASSERT_EQ(::lstat(planted.c_str(), &before), 0);

    const QString path = SingleInstance::defaultSocketPath();
    ASSERT_FALSE(path.isEmpty());
    SingleInstance first(path);
    int reopens = 0;
    first.setOnReopen([&] { ++reopens; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::primary) << path.toStdString();
    // A later start, which finds the same place on its own.
    ChildOptions withoutRuntimeFolder;
    withoutRuntimeFolder.environment = {{"XDG_RUNTIME_DIR", std::nullopt}};
    const auto second = secondStart(std::nullopt, withoutRuntimeFolder);
    EXPECT_EQ(second.code, 0) << second.output;
    EXPECT_TRUE(processEventsUntil([&] { return reopens == 1; }));

    // The place is a folder of this user's, closed to everyone else...
    struct stat chosen {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    ASSERT_EQ(::lstat(folder.constData(), &chosen), 0);
    EXPECT_TRUE(S_ISDIR(chosen.st_mode));
    EXPECT_EQ(chosen.st_uid, ::getuid());
    EXPECT_EQ(chosen.st_mode & 0777, 0700U);
    // ...and the planted one was left as it was found, with nothing of ours in it.
    struct stat after {};
    ASSERT_EQ(::lstat(planted.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_TRUE(std::filesystem::is_empty(planted));
}

INSTANTIATE_TEST_SUITE_P(Planted, SingleInstanceWithoutRuntimeFolder,
                         ::testing::Values(Planted::byAnotherUser, Planted::asALink, Planted::openToEveryone),
                         [](const auto& info) {
                             switch (info.param) {
                             case Planted::byAnotherUser:
                                 return "ByAnotherUser";
                             case Planted::asALink:
                                 return "AsALink";
                             case Planted::openToEveryone:
                                 return "OpenToEveryone";
                             }
                             return "";
                         });

} // namespace
