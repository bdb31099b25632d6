#include "App/SingleInstance.h"

#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

namespace {

QString socketIn(const tavrin::testing::TempDir& dir) {
    return QString::fromStdString((dir.path() / "run" / "instance").string());
}

TEST(SingleInstance, ASecondStartHandsOverAReopenAndTheFirstHearsIt) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    SingleInstance first(socketIn(dir));
    int reopens = 0;
    first.setOnReopen([&] { ++reopens; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::primary);

    // The folder the copies meet in is closed to other users.
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / "run").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700U);

    SingleInstance second(socketIn(dir));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
    EXPECT_TRUE(processEventsUntil([&] { return reopens == 1; }));

    SingleInstance third(socketIn(dir));
    EXPECT_EQ(third.claim(), SingleInstance::Claim::handedOver);
    EXPECT_TRUE(processEventsUntil([&] { return reopens == 2; }));
}

TEST(SingleInstance, ASocketLeftByACrashedCopyIsTakenOver) {
    qtTestApp();
    tavrin::testing::TempDir dir;
    const QString path = socketIn(dir);
    std::filesystem::create_directories(dir.path() / "run");
    // A bound socket nobody listens on any more: what a killed copy leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance instance(path);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::primary);
    SingleInstance later(path);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::handedOver);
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

} // namespace
