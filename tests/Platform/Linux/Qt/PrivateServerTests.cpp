/*
 * Starts a real dbus-daemon twice, first in a short temporary folder and then in one too deep for
 * a socket address, and reads from each ready line where the socket went. The second part also
 * connects a Qt client, then destroys the bus and checks that its folder went too.
 */
#include "PrivateServer.h"

#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/un.h>

namespace {

using tavrin::testing::PrivateServer;

// Where a bus at `address` ("unix:path=…,guid=…") has its socket.
std::filesystem::path socketOf(const std::string& address) {
    const auto start = address.find("path=");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = address.find(',', start);
    // Five is the length of "path=". In "unix:path=/t/bus,guid=9" the key starts at 5 and the
    // comma is at 16, so 16 - 5 - 5 = 6 characters give "/t/bus".
    return address.substr(start + 5, end == std::string::npos ? std::string::npos : end - start - 5);
}

TEST(PrivateServer, ABusListensInItsFolderOrInAPrivateOneWhenThatIsTooDeepForASocket) {
    if (!PrivateServer::isInstalled("dbus-daemon")) {
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup-deps installs it)";
    }
    tavrin::testing::qtTestApp();
    tavrin::testing::TempDir dir;
    {
        auto bus = PrivateServer::startSessionBus(dir.path());
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(socketOf(bus->line()).parent_path(), dir.path());
    }

    auto deep = dir.path();
    // Grows the path until the folder alone overfills sun_path, so no socket directly inside it
    // could be addressed.
    while (deep.string().size() <= sizeof(sockaddr_un{}.sun_path)) {
        deep /= "a-folder-further-down";
    }
    std::filesystem::create_directories(deep);
    // Declared outside the block so the path can still be checked after the bus is destroyed.
    std::filesystem::path socket;
    {
        auto bus = PrivateServer::startSessionBus(deep);
        ASSERT_NE(bus, nullptr) << "the bus did not start for a folder of " << deep.string().size()
                                << " bytes";
        socket = socketOf(bus->line());
        EXPECT_LT(socket.string().size(), sizeof(sockaddr_un{}.sun_path));
        EXPECT_TRUE(std::filesystem::is_socket(socket));
        EXPECT_EQ(socket.parent_path().parent_path(), "/tmp") << "a folder of its own in /tmp";
        const auto name = QStringLiteral("deep-bus-client");
        EXPECT_TRUE(QDBusConnection::connectToBus(QString::fromStdString(bus->line()), name).isConnected());
        QDBusConnection::disconnectFromBus(name);
    }
    EXPECT_FALSE(std::filesystem::exists(socket.parent_path())) << "its folder goes with the bus";
}

} // namespace
