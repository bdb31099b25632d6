/*
 * Drives the notification client and the permission answers over a private bus, with one
 * connection acting as client and another as server. Tests call startServer() to put a fake server
 * on the bus, post through the client connection, then process events until the fake has recorded
 * the calls and read their arguments back. Without a server, or without a connected bus, the same
 * calls must still give an answer and keep the log short. Replies that cross the bus need the
 * event loop, so those checks wait first.
 */
#include "Platform/Linux/Qt/DesktopPermissions.h"
#include "Platform/Linux/Qt/FreedesktopNotifications.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What a notification server needs to answer for us.
class FakeNotificationServer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit FakeNotificationServer(QStringList capabilities) : capabilities_(std::move(capabilities)) {}

    QString introspect(const QString&) const override { return {}; }
    // Answers the two methods the tests rely on, without an XML interface or an adaptor class.
    // Returning true tells QtDBus that the call was dealt with; false leaves it as an unknown
    // call.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            received.push_back(message);
            // The id is the count after the push, so the first notification gets 1 and the second
            // 2. Zero is never handed out, as the protocol keeps it for "replaces nothing".
            connection.send(message.createReply(QVariant(static_cast<uint>(received.size()))));
            return true;
        }
        return false;
    }

    // Whole messages are kept, not just their arguments, so that tests can check the D-Bus
    // signature too.
    std::vector<QDBusMessage> received;

private:
    QStringList capabilities_;
};

class DesktopNotificationsTest : public tavrin::testing::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only leaves that function, so without this
        // check the connections would be opened on a bus that may not be there.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        client_ = connect(QStringLiteral("client"));
        server_ = connect(QStringLiteral("server"));
        ASSERT_TRUE(client_.isConnected());
        ASSERT_TRUE(server_.isConnected());
    }

    // An empty list is a valid server with no optional features. Tests choose the capabilities
    // here because they decide whether the body gets escaped.
    void startServer(QStringList capabilities) {
        server = std::make_unique<FakeNotificationServer>(std::move(capabilities));
        // The object goes up before the name: a client that sees the service on the bus can then
        // reach the object at once.
        ASSERT_TRUE(server_.registerVirtualObject(
            QString::fromLatin1(platform::FreedesktopNotifications::kPath), server.get()));
        ASSERT_TRUE(
            server_.registerService(QString::fromLatin1(platform::FreedesktopNotifications::kService)));
    }

    // Gives nullopt when no callback came during the wait, which keeps "no answer" apart from the
    // answer false.
    std::optional<bool> queryServer() {
        std::optional<bool> present;
        platform::FreedesktopNotifications::queryServer(client_, [&](bool p) { present = p; });
        tavrin::testing::processEventsUntil([&] { return present.has_value(); });
        return present;
    }

    // QDBusConnection has no default constructor, so both start as unconnected handles under an
    // unused name until SetUp() replaces them.
    QDBusConnection client_{QStringLiteral("unset")};
    QDBusConnection server_{QStringLiteral("unset")};
    std::unique_ptr<FakeNotificationServer> server;
};

TEST_F(DesktopNotificationsTest, AServerOnTheBusIsWhatAuthorizesNotices) {
    platform::DesktopPermissions permissions(client_);
    std::optional<platform::NotificationAuthorization> status;
    permissions.notificationAuthorization([&](auto s) { status = s; });
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, platform::NotificationAuthorization::notDetermined);

    // The same permissions object is asked again, so the first answer must not be remembered once
    // a server has appeared.
    startServer({});
    // Without the reset the old value would end the next wait at once and be compared in place of
    // the new answer.
    status.reset();
    permissions.notificationAuthorization([&](auto s) { status = s; });
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, platform::NotificationAuthorization::authorized);

    std::optional<bool> granted;
    permissions.requestNotificationAuthorization([&](bool g) { granted = g; });
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return granted.has_value(); }));
    EXPECT_TRUE(*granted);
}

TEST_F(DesktopNotificationsTest, PostsTheTextAsBodyUnderOurNameAndEscapesItForMarkupServers) {
    startServer({QStringLiteral("body"), QStringLiteral("body-markup")});
    platform::FreedesktopNotifications notices(client_);
    notices.post("Limpieza: <b>2 GB</b> & más");
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return server->received.size() == 1; }));

    const auto args = server->received[0].arguments();
    // The positions used below are 0 for the application name, 1 for the id to replace, 3 for the
    // summary, 4 for the body, 6 for the hints and 7 for the timeout.
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[0].toString(), QStringLiteral("Tavrin"));
    EXPECT_EQ(args[1].toUInt(), 0u);
    EXPECT_EQ(args[3].toString(), QStringLiteral("Tavrin"));
    // The server announced body-markup, so <, > and & must arrive as entities or they would be
    // read as tags. The accented letter passes unchanged.
    EXPECT_EQ(args[4].toString(), QStringLiteral("Limpieza: &lt;b&gt;2 GB&lt;/b&gt; &amp; más"));
    EXPECT_EQ(args[7].toInt(), -1);
    // D-Bus matches calls by exact types: s, u, s, s, s, as, a{sv} and i make the eight arguments,
    // and empty lists must still carry their element types.
    EXPECT_EQ(server->received[0].signature(), QStringLiteral("susssasa{sv}i"));
}

TEST_F(DesktopNotificationsTest, PlainServersGetTheTextAsItIs) {
    startServer({QStringLiteral("body")});
    platform::FreedesktopNotifications notices(client_);
    notices.post("a < b");
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return server->received.size() == 1; }));
    EXPECT_EQ(server->received[0].arguments()[4].toString(), QStringLiteral("a < b"));
}

TEST_F(DesktopNotificationsTest, ATitledPostIsANewSilentNotificationWithItsTitleAsSummary) {
    startServer({QStringLiteral("body"), QStringLiteral("body-markup")});
    platform::FreedesktopNotifications notices(client_);
    notices.post("Focus <done>", "Time for a break: \"Write\" & <i>rest</i>");
    // The repeated title must not turn this into an update of the first notification, so two
    // separate calls are expected.
    notices.post("Focus <done>", "again");
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return server->received.size() == 2; }));

    for (const auto& message : server->received) {
        const auto args = message.arguments();
        ASSERT_EQ(args.size(), 8);
        EXPECT_EQ(message.signature(), QStringLiteral("susssasa{sv}i"));
        EXPECT_EQ(args[0].toString(), QStringLiteral("Tavrin"));
        EXPECT_EQ(args[1].toUInt(), 0u) << "each one is new";
        // The summary is never markup; only the body is escaped.
        EXPECT_EQ(args[3].toString(), QStringLiteral("Focus <done>"));
        // A nested map arrives still marshalled as a QDBusArgument; qdbus_cast unpacks it, while a
        // plain toMap() would come back empty.
        const auto hints = qdbus_cast<QVariantMap>(args[6]);
        EXPECT_EQ(hints.value(QStringLiteral("suppress-sound")).toBool(), true);
        EXPECT_EQ(hints.size(), 1);
    }
    EXPECT_EQ(server->received[0].arguments()[4].toString(),
              QStringLiteral("Time for a break: &quot;Write&quot; &amp; &lt;i&gt;rest&lt;/i&gt;"));
}

TEST_F(DesktopNotificationsTest, ATitledPostToAPlainServerKeepsTheBodyAsItIs) {
    startServer({QStringLiteral("body")});
    platform::FreedesktopNotifications notices(client_);
    // Posts through the interface, so the title and body are checked as a caller that knows only
    // UserNotifications would send them.
    platform::UserNotifications& stand = notices;
    stand.post("Title", "a < b");
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return server->received.size() == 1; }));
    EXPECT_EQ(server->received[0].arguments()[3].toString(), QStringLiteral("Title"));
    EXPECT_EQ(server->received[0].arguments()[4].toString(), QStringLiteral("a < b"));
}

TEST_F(DesktopNotificationsTest, WithoutAServerOrABusNothingHangsAndItIsLoggedOnce) {
    platform::testing::LogCapture logs;
    // Compares with false, not with an empty optional: a missing server has to be reported, not
    // left without a callback.
    EXPECT_EQ(queryServer(), false);
    platform::FreedesktopNotifications notices(client_);
    notices.post("x");
    notices.post("y");
    tavrin::testing::processEventsUntil(
        [&] { return logs.countContaining("servidor de notificaciones") > 0; });
    // Two posts went out, so a line for each of them would give 2 here.
    EXPECT_LE(logs.countContaining("servidor de notificaciones"), 1u);

    QDBusConnection none(QStringLiteral("h5-never-connected"));
    std::optional<bool> present;
    platform::FreedesktopNotifications::queryServer(none, [&](bool p) { present = p; });
    // No events are processed in between, so the callback has to run before queryServer() returns.
    EXPECT_EQ(present, false) << "answered at once";
    platform::FreedesktopNotifications(none).post("z");
}

TEST(DesktopPermissions, GatesLinuxDoesNotHaveReadAsGrantedAndPagesOpenNothing) {
    platform::testing::LogCapture logs;
    platform::DesktopPermissions permissions(QDBusConnection(QStringLiteral("h5-never-connected")));
    EXPECT_TRUE(permissions.isAccessibilityTrusted());
    EXPECT_TRUE(permissions.requestAccessibilityTrust());
    EXPECT_EQ(permissions.automationPermission("com.spotify.client", true),
              platform::AutomationAnswer::granted);
    // Asked twice on purpose: the log counts below must stay at one line for each subject, however
    // often it is asked.
    EXPECT_TRUE(permissions.hasFullDiskAccess());
    EXPECT_TRUE(permissions.hasFullDiskAccess());
    EXPECT_FALSE(permissions.openSettingsPage(platform::SettingsPage::notifications));
    EXPECT_FALSE(permissions.openSettingsPage(platform::SettingsPage::notifications));
    EXPECT_FALSE(permissions.openSettingsPage(platform::SettingsPage::fullDiskAccess));
    // The trust query and the trust request share one line, so two calls still count as 1.
    EXPECT_EQ(logs.countContaining("Accesibilidad"), 1u);
    EXPECT_EQ(logs.countContaining("Acceso total al disco"), 1u);
    EXPECT_EQ(logs.countContaining("página de ajustes de notificaciones"), 1u);
    EXPECT_EQ(logs.countContaining("página de ajustes de acceso total al disco"), 1u);

    std::optional<platform::NotificationAuthorization> status;
    permissions.notificationAuthorization([&](auto s) { status = s; });
    EXPECT_EQ(status, platform::NotificationAuthorization::notDetermined)
        << "no bus: nothing was ever decided";
}

} // namespace

#include "DesktopNotificationsTests.moc"
