// A running focus block survives a relaunch of the real program: stored as
// the program stores it, it shows in the closed notch at once, counts down
// there, and when it ends one record lands in each focus file, both alert
// sounds play and one notice is posted.
#include "App/ChildProgram.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Desk.h"
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Qt/ChildProcess.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/Models/TavrinSettings.h"
#include "Support/QtTestApp.h"
#include "UserHome.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavrin::testing::ChildProcess;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::PrivateServer;
using tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;

constexpr const char* kStarted = "Tavrin inicializado";
constexpr const char* kRestored = "Sesión de Pomodoro recuperada (work)";

double secondsSince2001() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - platform::kSecondsFrom1970To2001;
}

// The records of a JSON array file; none while the file is not there.
std::optional<json> records(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    json stored = json::parse(in, nullptr, false);
    return stored.is_array() ? std::optional<json>(std::move(stored)) : std::nullopt;
}

// The desktop's notification server, as far as the program asks it: it
// answers on the test's own bus and keeps what it is sent.
class FakeNotificationServer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(QStringList{QStringLiteral("body")})));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            received.push_back(message.arguments().value(3).toString().toStdString());
            connection.send(message.createReply(QVariant(static_cast<uint>(received.size()))));
            return true;
        }
        return false;
    }

    // The summaries of the notices posted.
    std::vector<std::string> received;
};

// How many lines of `file` hold `needle`.
int linesWith(const fs::path& file, const std::string& needle) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.find(needle) != std::string::npos ? 1 : 0;
    }
    return count;
}

// How many columns of a window's pixels (four bytes each, blue, green, red,
// unused) hold a bright pixel: text and symbols on the notch's black.
int brightColumns(const std::vector<std::uint8_t>& pixels, int width) {
    if (width <= 0) {
        return 0;
    }
    const auto rows = static_cast<int>(pixels.size() / 4) / width;
    int count = 0;
    for (int x = 0; x < width; ++x) {
        bool bright = false;
        for (int y = 0; y < rows && !bright; ++y) {
            const auto at = static_cast<std::size_t>((y * width + x) * 4);
            bright = std::max({pixels[at], pixels[at + 1], pixels[at + 2]}) > 170;
        }
        count += bright ? 1 : 0;
    }
    return count;
}

class FocusX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        desk_->moveTo(2, XvfbServer::kHeight - 2);
    }

    void TearDown() override {
        if (app_ && app_->pid > 0) {
            output_ = tavrin::testing::stopLikeALogout(*app_, output_);
        }
        streams_.reset();
        pulse_.reset();
        if (notices_) {
            busConnection_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            QDBusConnection::disconnectFromBus(QStringLiteral("focus-notices"));
        }
        bus_.reset();
    }

    fs::path home() const { return home_.home(); }
    fs::path dataFolder() const { return home() / ".local/share/Tavrin"; }

    // What a user who went through the welcome has stored, plus a work
    // block of 25 minutes that ends `secondsLeft` from now.
    void storeRunningBlock(double secondsLeft) {
        platform::FileUserDefaultsProvider provider(home() / ".config/tavrin", "com.tavrin.zodiz");
        auto defaults = provider.standard();
        const double now = secondsSince2001();
        defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
        LegalAcceptance::record(*defaults, now);
        // The notch and the focus module on, the notch's wings shown (a
        // screen without a notch hides them by default).
        TavrinSettings settings;
        TavrinModuleLayout layout({}, {}, {});
        for (const auto id : TavrinModuleIDs::allCases) {
            layout.setRecord(
                ModuleStateRecord(id == TavrinModuleID::zodiz || id == TavrinModuleID::focus, true), id);
        }
        settings.moduleLayout = layout;
        settings.zodizWingsChoice = true;
        const auto encoded = settings.encode();
        ASSERT_TRUE(encoded);
        defaults->set(SettingsManager::kUserDefaultsKey,
                      platform::DefaultsData{std::vector<std::uint8_t>(encoded->begin(), encoded->end())});
        const PomodoroSessionSnapshot snapshot{
            PomodoroPhase::work, false, now + secondsLeft, 1500, 1500, 0, 0};
        const auto json = snapshot.encode();
        ASSERT_TRUE(json);
        defaults->set(PomodoroTimerService::kSessionKey,
                      platform::DefaultsData{std::vector<std::uint8_t>(json->begin(), json->end())});
    }

    // A private message bus with a notification server on it, and a private
    // sound server with one null sink, watched for the streams it gets.
    void startDesktopServers() {
        if (!tavrin::testing::toolInstalled("pulseaudio") || !tavrin::testing::toolInstalled("pactl") ||
            !tavrin::testing::toolInstalled("stdbuf") || !PrivateServer::isInstalled("dbus-daemon")) {
            GTEST_SKIP() << "pulseaudio, pactl, stdbuf or dbus-daemon is not installed";
        }
        if (!fs::exists("/usr/share/sounds/freedesktop/stereo/bell.oga")) {
            GTEST_SKIP() << "the freedesktop sound theme is not installed";
        }
        tavrin::testing::qtTestApp();
        fs::create_directories(home_.folder() / "bus");
        bus_ = PrivateServer::startSessionBus(home_.folder() / "bus");
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        const auto address = QString::fromStdString(bus_->line());
        busConnection_ = QDBusConnection::connectToBus(address, QStringLiteral("focus-notices"));
        ASSERT_TRUE(busConnection_.isConnected());
        notices_ = std::make_unique<FakeNotificationServer>();
        ASSERT_TRUE(busConnection_.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                                                         notices_.get()));
        ASSERT_TRUE(busConnection_.registerService(QStringLiteral("org.freedesktop.Notifications")));

        const auto socket = (home_.folder() / "pulse.sock").string();
        pulse_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--disable-shm", "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                     "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
            (home_.folder() / "pulse.log").string());
        ASSERT_TRUE(waitForFile(socket, 10000)) << "the sound server did not start";
        streams_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{"env", "PULSE_SERVER=unix:" + socket,
                                                                    "stdbuf", "-oL", "pactl", "subscribe"},
                                           streamsLog().string());
        // pactl says nothing until a change comes: another client connecting
        // shows it listens (and that the server answers).
        const std::string ask = "PULSE_SERVER=unix:" + socket + " pactl info >/dev/null 2>&1";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (linesWith(streamsLog(), "Event") == 0 && std::chrono::steady_clock::now() < until) {
            (void)std::system(ask.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ASSERT_GT(linesWith(streamsLog(), "Event"), 0) << "the sound server is not watched";
        environment_["DBUS_SESSION_BUS_ADDRESS"] = bus_->line();
        environment_["PULSE_SERVER"] = "unix:" + socket;
    }

    static bool waitForFile(const fs::path& file, int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!fs::exists(file) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fs::exists(file);
    }

    fs::path streamsLog() const { return home_.folder() / "streams.log"; }
    // A sound played is a new stream into the sink.
    int soundsPlayed() const { return linesWith(streamsLog(), "Event 'new' on sink-input"); }

    void launch() {
        // No system bus either, so that nothing of the machine's is reached.
        auto environment = home_.environment();
        environment["DBUS_SYSTEM_BUS_ADDRESS"] = std::string("unix:path=/nonexistent/tavrin-test-bus");
        for (const auto& [name, value] : environment_) {
            environment[name] = value;
        }
        app_.emplace(tavrin::testing::startChild(
            TAVRIN_BINARY,
            {.arguments = {"--login-item"}, .environment = environment, .ignoredSignals = {}}));
        ASSERT_GT(app_->pid, 0);
        ASSERT_TRUE(tavrin::testing::waitForOutput(*app_, kStarted, output_, 30000)) << output_;
    }

    // The program's window at the top of the screen: the closed notch.
    std::optional<Desk::Window> notch() {
        for (const auto& window : desk_->windowsOf(app_->pid)) {
            if (window.frame.y <= 0 && window.frame.width > 0 && window.frame.width < XvfbServer::kWidth) {
                return window;
            }
        }
        return std::nullopt;
    }

    bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) {
                return true;
            }
            if (QCoreApplication::instance() != nullptr) {
                QCoreApplication::processEvents();
            }
            std::string more;
            tavrin::testing::waitForOutput(*app_, "\x01", more, 100);
            output_ += more;
        }
        return condition();
    }

    UserHome home_;
    std::unique_ptr<PrivateServer> bus_;
    QDBusConnection busConnection_{QStringLiteral("unset")};
    std::unique_ptr<FakeNotificationServer> notices_;
    std::unique_ptr<ChildProcess> pulse_;
    std::unique_ptr<ChildProcess> streams_;
    // What the program's environment gets in place of the unreachable servers.
    std::map<std::string, std::string> environment_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

} // namespace

TEST_F(FocusX11Test, aRestoredBlockCountsDownInTheClosedNotchAndLandsInBothFiles) {
    storeRunningBlock(8);
    launch();
    ASSERT_TRUE(tavrin::testing::waitForOutput(*app_, kRestored, output_, 10000)) << output_;

    // The closed notch shows the block at once, without being opened first:
    // its time and intention beside the ring, where an idle notch shows only
    // the brand mark. And what it shows changes as it counts.
    std::optional<Desk::Window> shown;
    ASSERT_TRUE(waitFor([&] { return (shown = notch()).has_value(); }, 10000)) << output_;
    const tavrin::testing::Frame area{0, 0, shown->frame.width, shown->frame.height};
    int columns = 0;
    ASSERT_TRUE(waitFor(
        [&] { return (columns = brightColumns(desk_->pixels(shown->id, area), area.width)) >= 40; }, 3000))
        << "the closed notch does not show the block: " << columns << " bright columns";
    const auto before = desk_->pixels(shown->id, area);
    ASSERT_TRUE(waitFor([&] { return desk_->pixels(shown->id, area) != before; }, 4000))
        << "the closed notch did not count down";

    // At its end one record lands in each file, and the break is stored.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto days = records(dataFolder() / "focus_history.json");
            const auto blocks = records(dataFolder() / "focus_sessions.json");
            return days && blocks && !days->empty() && !blocks->empty();
        },
        20000))
        << output_;
    const auto days = *records(dataFolder() / "focus_history.json");
    const auto blocks = *records(dataFolder() / "focus_sessions.json");
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0]["completedSessions"], 1);
    EXPECT_EQ(days[0]["focusMinutes"], 25);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]["minutes"], 25);
    EXPECT_FALSE(blocks[0].contains("taskID"));

    // The short break runs now, and is what a relaunch would bring back. Its
    // snapshot may reach the defaults file a moment after the history files.
    std::optional<PomodoroSessionSnapshot> snapshot;
    ASSERT_TRUE(waitFor(
        [&] {
            platform::FileUserDefaultsProvider provider(home() / ".config/tavrin", "com.tavrin.zodiz");
            const auto stored = provider.standard()->dataForKey(PomodoroTimerService::kSessionKey);
            snapshot = stored ? PomodoroSessionSnapshot::decode(std::string(stored->begin(), stored->end()))
                              : std::nullopt;
            return snapshot && snapshot->phase == PomodoroPhase::shortBreak;
        },
        5000))
        << output_;
    EXPECT_FALSE(snapshot->isPaused);
    EXPECT_EQ(snapshot->sessionsCompletedInCycle, 1);
}

// The end of the block as the user meets it, on a desktop with a sound server
// and a notification server: both alert sounds and one notice, then the break.
TEST_F(FocusX11Test, aRestoredBlockEndsWithBothSoundsAndOneNoticeThenTheBreak) {
    startDesktopServers();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const int streamsBefore = soundsPlayed();
    storeRunningBlock(4);
    launch();
    ASSERT_TRUE(tavrin::testing::waitForOutput(*app_, kRestored, output_, 10000)) << output_;

    ASSERT_TRUE(waitFor([&] { return soundsPlayed() - streamsBefore >= 2; }, 20000))
        << "sounds played: " << soundsPlayed() - streamsBefore << "\n"
        << output_;
    ASSERT_TRUE(waitFor([&] { return !notices_->received.empty(); }, 5000)) << output_;

    platform::FileUserDefaultsProvider provider(home() / ".config/tavrin", "com.tavrin.zodiz");
    std::optional<PomodoroSessionSnapshot> snapshot;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto stored = provider.standard()->dataForKey(PomodoroTimerService::kSessionKey);
            if (stored) {
                snapshot = PomodoroSessionSnapshot::decode(std::string(stored->begin(), stored->end()));
            }
            return snapshot && snapshot->phase == PomodoroPhase::shortBreak;
        },
        5000))
        << output_;
    EXPECT_FALSE(snapshot->isPaused);

    // Nothing more comes of the one block end.
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(soundsPlayed() - streamsBefore, 2);
    ASSERT_EQ(notices_->received.size(), 1u);
    EXPECT_FALSE(notices_->received[0].empty());
}

#include "FocusX11Tests.moc"
