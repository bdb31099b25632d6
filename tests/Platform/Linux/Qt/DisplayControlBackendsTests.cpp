/*
 * Checks the Linux ways of changing screen brightness: gamma ramps set through XRandR and
 * backlight levels requested from logind over D-Bus. Ramp arithmetic, connector names and the
 * D-Bus message are tested as plain values. The XRandR fixture starts an Xvfb server in SetUp and
 * reads ramps back over separate connections, so the comparison is with the server's state and not
 * with one object's memory of it. The logind fixture puts a fake session object on a private bus
 * first; its test then runs the event loop until the callback fires, because the answer arrives
 * after the call has returned.
 */
#include "Platform/Linux/LinuxDisplayControl.h"
#include "Platform/Linux/Qt/LogindBacklight.h"
#include "Platform/Linux/XRandrGamma.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using tavrin::testing::processEventsUntil;

const platform::Logger kLog("com.tavrin.zodiz", "Display");

TEST(GammaRampTest, ScaledRampIsALinearRampTimesTheFactor) {
    // Entry i of n holds i / (n - 1) of 65535, so entry 51 of 256 is a fifth of the range: 13107.
    const auto identity = platform::scaledGammaRamp(256, 1.0F);
    EXPECT_EQ(identity.red.front(), 0);
    EXPECT_EQ(identity.red[51], 13107);
    EXPECT_EQ(identity.red.back(), 65535);
    EXPECT_EQ(identity.blue, identity.red);

    // Only the slope changes: the last entry is 0.4 × 65535 = 26214.
    const auto dimmed = platform::scaledGammaRamp(256, 0.4F);
    EXPECT_EQ(dimmed.green.back(), 26214);
    // Factors are clamped to 0 to 1: -2 gives a ramp of zeros, and 7 gives the identity, whose
    // four entries step by 65535 / 3 = 21845.
    EXPECT_EQ(platform::scaledGammaRamp(4, -2.0F).red, (std::vector<std::uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(platform::scaledGammaRamp(4, 7.0F).red, (std::vector<std::uint16_t>{0, 21845, 43690, 65535}));
}

TEST(PanelConnectorTest, RecognisesLaptopPanelsOnly) {
    for (const char* name : {"eDP-1", "eDP1", "LVDS-1", "DSI-1"}) {
        EXPECT_TRUE(platform::LinuxDisplayControl::isPanelConnector(name)) << name;
    }
    // "DP-2" guards against a loose match: "eDP-1" contains "DP-", yet a plain DP output is an
    // external one. The empty name has to be refused as well.
    for (const char* name : {"HDMI-1", "DP-2", "XWAYLAND0", "screen", ""}) {
        EXPECT_FALSE(platform::LinuxDisplayControl::isPanelConnector(name)) << name;
    }
}

// A private X server; its ramps are read back through a second connection.
class XRandrGammaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tavrin::testing::PrivateServer::isInstalled("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        tavrin::testing::qtTestApp();
        // With -displayfd the server picks a free display number itself and writes it to that
        // descriptor, so runs side by side do not fight over a fixed one.
        server = tavrin::testing::PrivateServer::start(
            {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        ASSERT_NE(server, nullptr) << "Xvfb did not start";
        display = ":" + server->line();
    }

    std::unique_ptr<tavrin::testing::PrivateServer> server;
    std::string display;
};

TEST_F(XRandrGammaTest, DimsOneOutputAndRestoresWhatWasThere) {
    platform::XRandrGamma gamma(kLog, display.c_str());
    ASSERT_TRUE(gamma.isAvailable());
    const auto output = gamma.primaryOutput();
    ASSERT_NE(output, 0U);
    const auto original = gamma.readRamp(output);
    ASSERT_TRUE(original.has_value());

    // Something else (a night-light tool) had its own ramps in place.
    platform::XRandrGamma other(kLog, display.c_str());
    // This changes the ramp after `gamma` has already read it, so `before` differs from
    // `original`. It is `before` that restore() must bring back.
    ASSERT_TRUE(other.setScale(output, 0.9F));
    const auto before = other.readRamp(output);

    ASSERT_TRUE(gamma.setScale(output, 0.4F));
    platform::XRandrGamma observer(kLog, display.c_str());
    const auto dimmed = observer.readRamp(output);
    ASSERT_TRUE(dimmed.has_value());
    EXPECT_EQ(dimmed->red.back(), 26214);
    EXPECT_EQ(dimmed->red.front(), 0);
    // A second change through the same object must not replace the saved ramp: had it saved the
    // 0.4 ramp here, restore() would leave the screen dimmed.
    ASSERT_TRUE(gamma.setScale(output, 0.2F));

    gamma.restore();
    EXPECT_EQ(observer.readRamp(output), before) << "back to the ramps in place before the first change";

    // Unlike restore(), reset() goes to the full linear ramp and not to the saved one, whose top
    // entry is near 0.9 × 65535, about 58981.
    gamma.reset();
    EXPECT_EQ(observer.readRamp(output)->red.back(), 65535);
    EXPECT_FALSE(gamma.setScale(0, 0.5F));
}

TEST(XRandrGammaUnavailableTest, NoXServerMeansNothingToDim) {
    platform::testing::LogCapture logs;
    platform::XRandrGamma gamma(kLog, ":9999");
    EXPECT_FALSE(gamma.isAvailable());
    EXPECT_EQ(gamma.primaryOutput(), 0U);
    EXPECT_FALSE(gamma.setScale(1, 0.5F));
    // The constructor and the three calls log the missing server once between them.
    EXPECT_EQ(logs.countContaining("Sin servidor X"), 1U);

    // Every backend is absent here: no sysfs directory, a null logind and no X server. The control
    // must still answer with 0 or false.
    platform::LinuxDisplayControl control(platform::SysfsBacklight("/nonexistent"), nullptr,
                                          std::make_unique<platform::XRandrGamma>(kLog, ":9999"), kLog);
    EXPECT_EQ(control.mainDisplay(), 0U);
    EXPECT_FALSE(control.setBrightness(1, 0.5F));
    EXPECT_FALSE(control.setGammaScale(1, 0.5F));
}

TEST(LogindBacklightTest, BuildsTheSessionCall) {
    const auto message = platform::makeSetBrightnessCall("intel_backlight", 7680);
    EXPECT_EQ(message.service(), u"org.freedesktop.login1"_s);
    EXPECT_EQ(message.path(), u"/org/freedesktop/login1/session/auto"_s);
    EXPECT_EQ(message.interface(), u"org.freedesktop.login1.Session"_s);
    EXPECT_EQ(message.member(), u"SetBrightness"_s);
    // Fatal on purpose, since the lines below index the list.
    ASSERT_EQ(message.arguments().size(), 3);
    EXPECT_EQ(message.arguments()[0].toString(), u"backlight"_s);
    EXPECT_EQ(message.arguments()[1].toString(), u"intel_backlight"_s);
    EXPECT_EQ(message.arguments()[2].toUInt(), 7680U);
    // toUInt() above would convert a signed int too, but QtDBus derives the wire signature from
    // the stored type, so the type is checked by itself.
    EXPECT_EQ(message.arguments()[2].metaType().id(), QMetaType::UInt) << "logind takes an unsigned level";
}

// Plays logind's session object on a private bus.
class FakeSession final : public QDBusVirtualObject {
    Q_OBJECT

public:
    QString introspect(const QString&) const override { return {}; }
    // Returning false leaves the message to QtDBus, which answers with an error; true means that
    // the reply has been dealt with here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != u"SetBrightness"_s) {
            return false;
        }
        // Noted before the reply is sent, so a client that has its answer can count on finding the
        // call here.
        calls.push_back(message.arguments());
        connection.send(
            refuse ? message.createErrorReply(u"org.freedesktop.DBus.Error.AccessDenied"_s, u"not yours"_s)
                   : message.createReply());
        return true;
    }

    std::vector<QList<QVariant>> calls;
    bool refuse = false;
};

class LogindBusTest : public tavrin::testing::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so this
        // one has to stop by itself.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        auto service = connect(u"fake-logind"_s);
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerService(u"org.freedesktop.login1"_s));
        ASSERT_TRUE(service.registerVirtualObject(u"/org/freedesktop/login1/session/auto"_s, &session));
    }
    QDBusConnection clientBus() { return connect(u"logind-client"_s); }

    FakeSession session;
};

TEST_F(LogindBusTest, SendsTheLevelAndReportsTheAnswer) {
    platform::LogindBacklight logind(clientBus(), kLog);
    std::optional<bool> answer;

    // The return value says that the request went out; the callback brings logind's verdict. The
    // optional keeps "no answer yet" apart from a refusal.
    ASSERT_TRUE(logind.setBrightness("intel_backlight", 7680, [&](bool ok) { answer = ok; }));
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    ASSERT_EQ(session.calls.size(), 1U);
    EXPECT_EQ(session.calls[0][1].toString(), u"intel_backlight"_s);
    EXPECT_EQ(session.calls[0][2].toUInt(), 7680U);

    platform::testing::LogCapture logs;
    session.refuse = true;
    // Without this the wait below would end at once on the answer to the first call.
    answer.reset();
    ASSERT_TRUE(logind.setBrightness("intel_backlight", 10, [&](bool ok) { answer = ok; }));
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(logs.countContaining("logind no aceptó el cambio de brillo"), 1U);
}

} // namespace

#include "DisplayControlBackendsTests.moc"
