#include "Platform/Linux/Qt/PortalSystemAppearance.h"

#include "Platform/Linux/Qt/X11/XcbRoundTrip.h"
#include "Platform/Linux/XcbAtom.h"
#include "PrivateBusTest.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMap>
#include <QPalette>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace {

using platform::PortalSystemAppearance;
using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

// A plain QVariant argument is sent as the type it holds; a QDBusVariant inside makes it a D-Bus
// variant. One call adds one layer, so wrapped(wrapped(QVariant(1u))) is a variant in a variant
// around 1.
QVariant wrapped(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

// The settings interface of a desktop portal, answering from a table the test fills.
class FakePortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Read looks entries up at call time, and changing one later sends no signal by itself: the
    // test has to send SettingChanged too.
    QMap<QString, QVariant> values; // "namespace key" -> value

public Q_SLOTS:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        const auto found = values.constFind(nameSpace + QLatin1Char(' ') + key);
        if (found == values.constEnd()) {
            // Once an error reply is sent, Qt ignores what the slot returns, so the empty variant
            // below never reaches the caller.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such key"));
            return {};
        }
        // Like the portal's Read: the value arrives wrapped once more.
        return QDBusVariant(wrapped(*found));
    }
};

// A bus of the test's own, that starts none of the machine's services.
using PortalSystemAppearanceOnBus = tavrin::testing::PrivateBusTest;

TEST(PortalSystemAppearance, ColourSchemeValues) {
    EXPECT_EQ(PortalSystemAppearance::darkFromColorScheme(QVariant(1u)), true);
    EXPECT_EQ(PortalSystemAppearance::darkFromColorScheme(QVariant(2u)), false);
    // 0 is no preference, which is not the same as light: nullopt leaves the question open, where
    // false would answer it.
    EXPECT_EQ(PortalSystemAppearance::darkFromColorScheme(QVariant(0u)), std::nullopt);
    // Two layers, as in a reply of FakePortal::Read, have to come off before the number can be
    // judged.
    EXPECT_EQ(PortalSystemAppearance::darkFromColorScheme(wrapped(wrapped(QVariant(1u)))), true);
    EXPECT_EQ(PortalSystemAppearance::darkFromColorScheme(QVariant(QStringLiteral("dark"))), std::nullopt);

    QPalette palette;
    // The two palettes differ in nothing but the window colour, so the answer has to follow that
    // colour.
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    EXPECT_TRUE(PortalSystemAppearance::isDarkPalette(palette));
    palette.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEF));
    EXPECT_FALSE(PortalSystemAppearance::isDarkPalette(palette));

    EXPECT_TRUE(PortalSystemAppearance::compositorRuns(QStringLiteral("wayland")));
    EXPECT_FALSE(PortalSystemAppearance::compositorRuns(QStringLiteral("offscreen")));
}

TEST_F(PortalSystemAppearanceOnBus, ReadsThePortalAndFollowsItsChanges) {
    QDBusConnection portalConnection = connect(QStringLiteral("portal"));
    FakePortal portal;
    portal.values[QStringLiteral("org.freedesktop.appearance color-scheme")] = QVariant(1u);
    // The setting is the reverse of the property: animations off must come out as reduceMotion()
    // true. The contrast keys are left out of the table, so reading them gets the NotFound error
    // and increaseContrast() has to stay false.
    portal.values[QStringLiteral("org.gnome.desktop.interface enable-animations")] = QVariant(false);
    // The object is registered before the name, so whoever sees the name owned also finds Read
    // behind it.
    ASSERT_TRUE(portalConnection.registerObject(QString::fromLatin1(kPortalPath), &portal,
                                                QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalConnection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    PortalSystemAppearance appearance(connect(QStringLiteral("client")));
    int changes = 0;
    // The subscription is declared after the counter its callback writes to, so it is destroyed
    // before the counter is.
    auto subscription = appearance.subscribeChanges([&changes] { ++changes; });
    ASSERT_TRUE(processEventsUntil([&] { return appearance.isSettled(); }));
    EXPECT_TRUE(appearance.prefersDark());
    EXPECT_TRUE(appearance.reduceMotion());
    EXPECT_FALSE(appearance.increaseContrast());
    EXPECT_TRUE(appearance.reduceTransparency()); // offscreen: no compositor
    // How many notices the first reads cause is left open; exact counts start after the reset
    // below.
    EXPECT_GE(changes, 1);

    // SettingChanged carries its value in one variant, not two as Read does, so the client has to
    // cope with both depths. The signal leaves on the connection that owns the portal's name.
    const auto send = [&](const char* nameSpace, const char* key, const QVariant& value) {
        auto signal = QDBusMessage::createSignal(QString::fromLatin1(kPortalPath),
                                                 QStringLiteral("org.freedesktop.portal.Settings"),
                                                 QStringLiteral("SettingChanged"));
        signal << QString::fromLatin1(nameSpace) << QString::fromLatin1(key) << wrapped(value);
        portalConnection.send(signal);
    };
    changes = 0;
    // From 1 to 2 turns dark into light, one visible change and so exactly one notice.
    send("org.freedesktop.appearance", "color-scheme", QVariant(2u));
    ASSERT_TRUE(processEventsUntil([&] { return changes == 1; }));
    EXPECT_FALSE(appearance.prefersDark());

    send("org.gnome.desktop.a11y.interface", "high-contrast", QVariant(true));
    ASSERT_TRUE(processEventsUntil([&] { return changes == 2; }));
    EXPECT_TRUE(appearance.increaseContrast());

    // A key nobody reads, and a value that changes nothing, stay quiet.
    send("org.gnome.desktop.interface", "gtk-theme", QVariant(QStringLiteral("Adwaita")));
    send("org.gnome.desktop.a11y.interface", "high-contrast", QVariant(true));
    send("org.freedesktop.appearance", "contrast", QVariant(0u));
    // The only one of these four signals that changes anything. Signals from one sender arrive in
    // order, so by the time this one counts the three before it have been handled. Had one of them
    // raised the count to 3, the wait would end early or the total would not fit.
    send("org.gnome.desktop.interface", "enable-animations", QVariant(true));
    ASSERT_TRUE(processEventsUntil([&] { return changes == 3; }));
    EXPECT_FALSE(appearance.reduceMotion());
    EXPECT_EQ(changes, 3);
}

TEST_F(PortalSystemAppearanceOnBus, WithoutAPortalThePaletteDecides) {
    // A portal installed for the user, that a bus starting services on
    // demand would launch and ask in place of the palette.
    const std::filesystem::path data = std::getenv("XDG_DATA_HOME");
    // The service file's command creates this marker, so its existence would show that the bus
    // launched the service.
    const auto started = data / "portal-started";
    std::filesystem::create_directories(data / "dbus-1/services");
    std::ofstream(data / "dbus-1/services/org.freedesktop.portal.Desktop.service")
        << "[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=/bin/sh -c \"touch "
        << started.string() << "\"\n";
    // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not. The
    // folder thus goes away on a failed ASSERT as well.
    std::shared_ptr<void> uninstall(nullptr, [&](void*) { std::filesystem::remove_all(data / "dbus-1"); });

    PortalSystemAppearance appearance(connect(QStringLiteral("lonely")));
    ASSERT_TRUE(processEventsUntil([&] { return appearance.isSettled(); }));
    // Compared with the application's own palette instead of a fixed value, so the test holds
    // under a light or a dark theme.
    EXPECT_EQ(appearance.prefersDark(), PortalSystemAppearance::isDarkPalette(QGuiApplication::palette()));
    EXPECT_FALSE(appearance.increaseContrast());
    EXPECT_FALSE(appearance.reduceMotion());
    EXPECT_FALSE(std::filesystem::exists(started)) << "no portal of the machine's is started for the test";

    // Nor does a desktop without a session bus at all break anything.
    PortalSystemAppearance offline{QDBusConnection(QStringLiteral("never-connected"))};
    // No event loop runs in between: with no bus to wait for, the object has to be settled as soon
    // as it is constructed.
    EXPECT_TRUE(offline.isSettled());
    EXPECT_FALSE(offline.hasCompositor()); // offscreen
}

TEST(PortalSystemAppearance, AnX11CompositorIsTheOwnerOfItsSelection) {
    qtTestApp();
    if (!tavrin::testing::PrivateServer::isInstalled("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    auto server = tavrin::testing::PrivateServer::start(
        {"Xvfb", "-displayfd", "{fd}", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
    ASSERT_NE(server, nullptr) << "Xvfb did not start";
    // The server chooses a free display and writes its number as a line: "99" gives ":99".
    const std::string display = ":" + server->line();
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, and that one needs
    // xcb_disconnect too, so the cleanup is set up before the check. Declared after the server, it
    // also disconnects before the server is stopped.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) { xcb_disconnect(connection); });
    ASSERT_EQ(xcb_connection_has_error(connection), 0);

    EXPECT_FALSE(PortalSystemAppearance::x11CompositorOwnsSelection(display.c_str()));
    // A display nobody serves counts as having no compositor.
    EXPECT_FALSE(PortalSystemAppearance::x11CompositorOwnsSelection(":9999"));

    // Play the compositor: own the selection from a window of ours.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // The window is never mapped; it only has to exist to own a selection. An input-only window
    // must have depth and border 0, or the X server refuses it.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The number at the end is the screen's: S0 belongs to the screen 0 that Xvfb was started
    // with.
    const std::string selection = "_NET_WM_CM_S0";
    const xcb_atom_t atom = platform::XcbAtom::intern(connection, selection);
    ASSERT_NE(atom, XCB_ATOM_NONE);
    xcb_set_selection_owner(connection, window, atom, XCB_CURRENT_TIME);
    // xcb only queues the request. The check below gets just a display name and asks over another
    // connection, so the server must have handled the change of owner first.
    tavrin::testing::roundTrip(connection);
    EXPECT_TRUE(PortalSystemAppearance::x11CompositorOwnsSelection(display.c_str()));
    EXPECT_TRUE(PortalSystemAppearance::compositorRuns(QStringLiteral("xcb"), display.c_str()));
}

} // namespace

#include "PortalSystemAppearanceTests.moc"
