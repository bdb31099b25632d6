// The notch overlay as a user meets it: the harness program (the real
// composition root, panel and services) on this program's private X server,
// driven through the XTest extension, its panel read back from the server.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Features/ZodizOverlay/ViewModels/ZodizHeaderBarRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"
#include "HousingScreens.h"
#include "Platform/Linux/Qt/ChildProcess.h"
#include "Platform/Linux/Qt/X11/XTestClient.h"
#include "Platform/Linux/Qt/X11/XdndSource.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "ThreadWakeups.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::Frame;
using tavrin::testing::XTestClient;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kReady = "Arnés del notch listo";
constexpr std::uint32_t kAltL = 0xffe9;

// The panel is the notch with a shadow margin of 44 on the left, the right
// and below: 288 x 76 for the closed notch of 200 x 32, 608 x 264 open
// (520 x 220), 388 x 86 with the HUD (300 x 42).
class OverlayHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        // Away from the notch, so no test starts with the pointer over it.
        desk_->moveTo(100, 600);
    }

    void TearDown() override {
        if (harness_ && harness_->pid > 0) {
            ::kill(harness_->pid, SIGTERM);
            const auto code = tavrin::testing::waitForExit(*harness_, 20000);
            output_ += tavrin::testing::drainOutput(*harness_);
            EXPECT_EQ(code, std::optional<int>(0)) << "the harness did not end cleanly\n" << output_;
        }
    }

    // Starts the harness and waits until its panel shows. No session bus and
    // no sound server but `soundServer` are reachable from it.
    void launch(std::vector<std::string> arguments = {}, const std::string& soundServer = {}) {
        harness_.emplace(tavrin::testing::startChild(
            TAVRIN_OVERLAY_HARNESS,
            {.arguments = std::move(arguments),
             .environment =
                 {{"QT_QPA_PLATFORM", std::string("xcb")},
                  {"DISPLAY", XvfbServer::display()},
                  {"DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/nonexistent/tavrin-test-bus")},
                  {"PULSE_SERVER",
                   soundServer.empty() ? std::string("unix:/nonexistent/tavrin-test-pulse") : soundServer}},
             .ignoredSignals = {}}));
        ASSERT_GT(harness_->pid, 0);
        ASSERT_TRUE(tavrin::testing::waitForOutput(*harness_, kReady, output_, 30000)) << output_;
        ASSERT_TRUE(waitFor([&] { return panel().has_value(); })) << output_;
    }

    // The harness's one window on screen; none while it shows none (or more than one).
    std::optional<Frame> panel() {
        const auto windows = desk_->windowsOf(harness_->pid);
        return windows.size() == 1 ? std::optional<Frame>(windows.front().frame) : std::nullopt;
    }
    xcb_window_t panelWindow() {
        const auto windows = desk_->windowsOf(harness_->pid);
        return windows.size() == 1 ? windows.front().id : xcb_window_t{XCB_NONE};
    }
    // Clicks the panel at (x, y) on the screen and waits until what it shows
    // around there changes: the click has been handled, and the pointer was
    // seen over the panel before the test moves it on.
    bool clickAndWatch(int x, int y) {
        const Frame open = *panel();
        const Frame around{x - open.x - 10, y - open.y - 10, 20, 20};
        const auto window = panelWindow();
        desk_->moveTo(x, y);
        const auto before = desk_->pixels(window, around);
        desk_->click(x, y);
        return waitFor([&] { return desk_->pixels(window, around) != before; });
    }

    // Polls `condition` until it holds or `timeoutMs` is up, reading the
    // harness's output meanwhile so that it never blocks on a full pipe.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (Clock::now() > deadline) {
                return false;
            }
            drainFor(5);
        }
        return true;
    }
    // The panel at that size, and the notch in it at rest.
    bool waitForSize(int width, int height, int timeoutMs = 10000) {
        return waitFor(
            [&] {
                const auto frame = panel();
                return frame && frame->hasSize(width, height) &&
                       desk_->holdsStill(panelWindow(), {0, 0, frame->width, frame->height});
            },
            timeoutMs);
    }
    void drainFor(int ms) { tavrin::testing::waitForOutput(*harness_, std::string(1, '\x01'), output_, ms); }

    // A sound server of the test's own with one silent output, for the
    // harness to follow; its address, or empty (and the test skipped) when
    // it cannot run here.
    std::string startSoundServer() {
        if (!tavrin::testing::toolInstalled("pulseaudio") || !tavrin::testing::toolInstalled("pactl")) {
            return {};
        }
        const auto folder = std::filesystem::path(std::getenv("TMPDIR")) / "pulse";
        std::filesystem::create_directories(folder);
        const auto socket = (folder / "socket").string();
        soundServer_ = std::make_unique<tavrin::testing::ChildProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--disable-shm", "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                     "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
            (folder / "log").string());
        if (!waitFor([&] { return std::filesystem::exists(socket); })) {
            ADD_FAILURE() << "the sound server did not start";
            return {};
        }
        soundServerAddress_ = "unix:" + socket;
        return soundServerAddress_;
    }
    // Sets the output volume on the test's sound server, as a mixer would.
    void setVolume(int percent) {
        const std::string command = "PULSE_SERVER=" + soundServerAddress_ +
                                    " pactl set-sink-volume @DEFAULT_SINK@ " + std::to_string(percent) +
                                    "% >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A FIFO the harness reads commands from (see the harness), made in the
    // test's own temporary folder; the arguments that hand it over.
    std::vector<std::string> commandArguments() {
        commands_ = (std::filesystem::path(std::getenv("TMPDIR")) / "harness-commands").string();
        std::filesystem::remove(commands_);
        EXPECT_EQ(::mkfifo(commands_.c_str(), 0600), 0);
        return {"--commands", commands_};
    }
    // Sends one command and waits until the harness has carried it out.
    bool command(const std::string& line) {
        const int fd = ::open(commands_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const std::string text = line + "\n";
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        const auto done = "Arnés: orden hecha: " + line;
        return written && waitFor([&] { return output_.find(done) != std::string::npos; });
    }
    bool saw(const std::string& needle) { return output_.find(needle) != std::string::npos; }

    static Frame topCentre(int width, int height) {
        return {(XvfbServer::kWidth - width) / 2, 0, width, height};
    }

    std::optional<Desk> desk_;
    std::unique_ptr<tavrin::testing::ChildProcess> soundServer_;
    std::string soundServerAddress_;
    std::optional<ChildProgram> harness_;
    std::string output_;
    std::string commands_;
};

TEST_F(OverlayHarnessTest, TheClosedPanelSitsAtTheTopCentre) {
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
    EXPECT_EQ(panel(), topCentre(288, 76));
}

TEST_F(OverlayHarnessTest, AScreenWithAHousingTakesItsWidth) {
    launch({"--housing", "185x32"});
    ASSERT_TRUE(waitForSize(273, 76)) << panel() << "\n" << output_;
    EXPECT_EQ(panel()->y, 0);
    EXPECT_NEAR(panel()->centreX(), XvfbServer::kWidth / 2, 1);
}

TEST_F(OverlayHarnessTest, ThePointerAtTheTopCentreOpensItAndLeavingClosesIt) {
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();

    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    EXPECT_EQ(panel(), topCentre(608, 264));

    desk_->moveTo(XvfbServer::kWidth / 2, 600);
    EXPECT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
}

// Far from the closed notch the pointer's moves are judged off the program's
// main thread, which they do not wake; the notch opens all the same on the
// first move into its zone, each time, however long the pointer was away.
TEST_F(OverlayHarnessTest, APointerThatWanderedFarStillOpensItAndWokeNoMainThreadMeanwhile) {
    using tavrin::testing::ThreadWakeups;
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    for (int round = 0; round < 2; ++round) {
        // Once what it had to do (starting, closing) is done: a second in
        // which its main thread woke but a few times, as it does when idle.
        const auto settled = [&] {
            const auto start = ThreadWakeups::of(harness_->pid);
            drainFor(1000);
            const auto end = ThreadWakeups::of(harness_->pid);
            return start && end && end->since(*start, harness_->pid) <= 5;
        };
        ASSERT_TRUE(waitFor(settled, 30000)) << "round " << round << ": it never settled\n" << output_;

        const auto before = ThreadWakeups::of(harness_->pid);
        ASSERT_TRUE(before);
        for (int i = 0; i < 200; ++i) {
            desk_->moveTo(100 + (i * 7) % 900, 300 + (i * 3) % 400);
            // A hand's pace, so that the moves reach the program one by one.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        const auto after = ThreadWakeups::of(harness_->pid);
        ASSERT_TRUE(after);
        // Telling the main thread of each move would wake it hundreds of times.
        EXPECT_LT(after->since(*before, harness_->pid), 40) << "round " << round << "\n"
                                                            << after->describeSince(*before);

        desk_->moveTo(XvfbServer::kWidth / 2, 0);
        ASSERT_TRUE(waitForSize(608, 264)) << "round " << round << ": " << panel() << "\n" << output_;
        desk_->moveTo(XvfbServer::kWidth / 2, 600);
        ASSERT_TRUE(waitForSize(288, 76)) << "round " << round << ": " << panel() << "\n" << output_;
    }
}

// The closed notch widens as an activity shows on its wings, with the
// pointer away, moving or not; the pointer then reaching a wing opens it.
TEST_F(OverlayHarnessTest, ThePointerOverAWingThatGrewOpensIt) {
    auto arguments = commandArguments();
    arguments.insert(arguments.end(), {"--housing", "185x32"});
    launch(arguments);
    ASSERT_TRUE(waitForSize(273, 76)) << panel();
    // Beside the hover zone of the plain notch (193 wide), inside the one
    // with the focus session's wings (281 wide).
    const int overTheWing = XvfbServer::kWidth / 2 - 120;
    desk_->moveTo(overTheWing, 300);
    desk_->moveTo(overTheWing, 10);
    drainFor(500);
    ASSERT_TRUE(panel()->hasSize(273, 76)) << "beside the notch it stays closed: " << panel();
    desk_->moveTo(overTheWing, 300);

    ASSERT_TRUE(command("focus start")) << output_;
    ASSERT_TRUE(waitForSize(361, 76)) << "the wings show: " << panel() << "\n" << output_;
    desk_->moveTo(overTheWing, 10);
    EXPECT_TRUE(waitFor([&] { return panel() && panel()->height > 76; }, 5000)) << panel() << "\n" << output_;
}

// A jump of the pointer (a warp, as remote desktops, tablets and tools that
// place the pointer make) sends no raw motion; the notch follows it all the same.
TEST_F(OverlayHarnessTest, APointerThatJumpsOntoTheNotchOpensItAndOneThatJumpsAwayClosesIt) {
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    const auto warp = [&](int x, int y) {
        xcb_warp_pointer(desk_->connection(), XCB_NONE, desk_->root(), 0, 0, 0, 0,
                         static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        desk_->sync();
    };

    warp(XvfbServer::kWidth / 2, 10);
    ASSERT_TRUE(waitForSize(608, 264, 5000)) << panel() << "\n" << output_;
    warp(XvfbServer::kWidth / 2, 150);
    drainFor(500);
    EXPECT_EQ(panel(), topCentre(608, 264)) << "a jump within the open notch keeps it open";
    warp(XvfbServer::kWidth / 2, 600);
    EXPECT_TRUE(waitForSize(288, 76, 5000)) << panel() << "\n" << output_;
}

// The centre of the pin button of an open notch without a housing, from the
// header's own measures: the last of its trailing buttons but one, beside
// the settings button, at the header's right end.
int pinCentreX(const Frame& open) {
    const double side = ZodizOverlayRules::shadowMargin + ZodizOverlayRules::expandedSidePadding;
    const double right = open.x + open.width - side;
    const double button = std::round(TavrinButtonMetrics::iconDiameter(false, std::nullopt));
    return static_cast<int>(std::lround(right - button - ZodizHeaderBarRules::spacing - button / 2));
}
int pinCentreY() {
    return static_cast<int>(
        std::lround(ZodizOverlayRules::expandedTopPaddingWithoutZodiz + ZodizHeaderBarRules::barHeight / 2));
}

TEST_F(OverlayHarnessTest, AFileDragOfAnotherProgramOpensTheShelfPageAndLeavingClosesIt) {
    using tavrin::testing::XdndSource;
    launch(commandArguments());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    // Pressed away from the notch, the drag's data put up once the pointer
    // has moved a little, then into the drop zone well below the closed
    // notch's hover zone: only the drag may open it.
    const int zoneX = XvfbServer::kWidth / 2;
    const auto dragIntoZone = [&](const XdndSource::Offer& offer) {
        desk_->moveTo(100, 600);
        desk_->press();
        drainFor(200);
        auto source = std::make_unique<XdndSource>(offer, XvfbServer::display());
        drainFor(300);
        desk_->moveTo(110, 600);
        drainFor(100);
        desk_->moveTo(zoneX, 150);
        return source;
    };

    {
        const auto text = dragIntoZone({{"text/plain"}, false, {"text/plain"}});
        drainFor(1000);
        EXPECT_EQ(panel(), topCentre(288, 76)) << "a drag of text is no drag of files\n" << output_;
        desk_->moveTo(100, 600);
        desk_->release();
    }

    const auto files = dragIntoZone({{"text/uri-list"}, false, {"text/uri-list"}});
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    ASSERT_TRUE(command("page"));
    EXPECT_TRUE(saw("Arnés: página: fileShelf")) << output_;
    desk_->moveTo(zoneX, 600);
    EXPECT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
    desk_->release();
}

TEST_F(OverlayHarnessTest, PinnedItStaysOpenWhenThePointerLeaves) {
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    const Frame open = *panel();

    ASSERT_TRUE(clickAndWatch(pinCentreX(open), pinCentreY())) << "the pin did not change";
    desk_->moveTo(XvfbServer::kWidth / 2, 600);
    // Well past the hover's grace and a close's animation: nothing to wait for but time.
    drainFor(1000);
    EXPECT_EQ(panel(), open) << output_;

    // Unpinned, the next time the pointer leaves closes it.
    ASSERT_TRUE(clickAndWatch(pinCentreX(open), pinCentreY())) << "the pin did not change";
    desk_->moveTo(XvfbServer::kWidth / 2, 600);
    EXPECT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
}

// A card dragged out of the shelf page to another program's window: the
// pointer leaves the notch on the way, and the notch stays open under the
// drag until the drop has landed; then, the pointer away, it closes.
TEST_F(OverlayHarnessTest, ACardDraggedOutOfTheNotchReachesAWindowOutside) {
    const auto file = std::filesystem::path(std::getenv("TMPDIR")) / "report.pdf";
    std::ofstream(file) << "%PDF-1.4 shelf";
    // The drop target, 300 x 300, far below and beside the open notch.
    auto target = tavrin::testing::startChild(
        TAVRIN_SHELF_DRAG_HARNESS,
        {.arguments = {"target", "100", "450"},
         .environment = {{"QT_QPA_PLATFORM", std::string("xcb")}, {"DISPLAY", XvfbServer::display()}},
         .ignoredSignals = {}});
    std::string targetOutput;
    ASSERT_TRUE(tavrin::testing::waitForOutput(target, "ready", targetOutput, 30000)) << targetOutput;
    launch(commandArguments());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    ASSERT_TRUE(command("shelve " + file.string())) << output_;

    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    const Frame open = *panel();
    // The tray is the header's second page; its first card stands under the
    // toolbar at the page's leading edge.
    ASSERT_TRUE(clickAndWatch(open.x + 152, 31)) << "the tray's page did not show";
    const int cardX = open.x + 119;
    const int cardY = 130;
    drainFor(300);
    ASSERT_TRUE(command("page"));
    ASSERT_TRUE(saw("Arnés: página: fileShelf")) << output_;

    // Pressed on the card, walked out of the notch in small steps, well past
    // the hover's grace, and released over the target.
    desk_->moveTo(cardX, cardY);
    drainFor(100);
    desk_->press();
    constexpr int steps = 60;
    const int toX = 250;
    const int toY = 600;
    for (int i = 1; i <= steps; ++i) {
        desk_->moveTo(cardX + (toX - cardX) * i / steps, cardY + (toY - cardY) * i / steps);
        drainFor(20);
    }
    drainFor(500);
    desk_->release();
    EXPECT_TRUE(tavrin::testing::waitForOutput(target, "drop action=", targetOutput, 10000))
        << targetOutput << "\n"
        << output_;
    EXPECT_NE(targetOutput.find("urls=" + file.string() + ";"), std::string::npos) << targetOutput;

    // The drag over and the pointer away from the notch: it closes.
    desk_->moveTo(toX + 10, toY);
    EXPECT_TRUE(waitForSize(288, 76, 5000)) << panel() << "\n" << output_;
    ::kill(target.pid, SIGTERM);
    tavrin::testing::waitForExit(target, 10000);
}

TEST_F(OverlayHarnessTest, TheShortcutOpensItAndAClickOutsideClosesIt) {
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();

    desk_->chord({kAltL, ' '});
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    EXPECT_EQ(panel(), topCentre(608, 264));

    desk_->click(100, 600);
    EXPECT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
}

TEST_F(OverlayHarnessTest, AVolumeChangeShowsTheHUDForItsTime) {
    const std::string sound = startSoundServer();
    if (sound.empty()) {
        GTEST_SKIP() << "pulseaudio and pactl are not installed";
    }
    launch({}, sound);
    ASSERT_TRUE(waitForSize(288, 76)) << panel();

    // The harness reaches the server on its own time, and a volume it finds
    // at its first reading is no change: change it until the HUD answers.
    Clock::time_point changed;
    bool shown = false;
    for (int attempt = 0; attempt < 20 && !shown; ++attempt) {
        changed = Clock::now();
        setVolume(attempt % 2 == 0 ? 30 : 60);
        shown = waitFor([&] { return panel() && !panel()->hasSize(288, 76); }, 1000);
    }
    ASSERT_TRUE(shown) << panel() << "\n" << output_;
    ASSERT_TRUE(waitForSize(388, 86)) << panel() << "\n" << output_;
    EXPECT_EQ(panel(), topCentre(388, 86));

    // It closes by itself, not before its 1.4 s from the change are up (the
    // core's tests time those on their own clock; here the machine may only
    // make them longer).
    ASSERT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - changed).count(), 1.4);
}

// Another program's window, filled with one colour, mapped under whatever comes later.
xcb_window_t mapPlainWindow(Desk& desk, const Frame& frame, std::uint32_t colour) {
    const xcb_window_t window = xcb_generate_id(desk.connection());
    xcb_create_window(desk.connection(), XCB_COPY_FROM_PARENT, window, desk.root(),
                      static_cast<std::int16_t>(frame.x), static_cast<std::int16_t>(frame.y),
                      static_cast<std::uint16_t>(frame.width), static_cast<std::uint16_t>(frame.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &colour);
    // Exactly there and with no title bar, so that a window manager frames it where it says.
    constexpr std::uint32_t kUserPositionAndSize = 1 | 2;
    const std::uint32_t sizeHints[18] = {
        kUserPositionAndSize, static_cast<std::uint32_t>(frame.x), static_cast<std::uint32_t>(frame.y),
        static_cast<std::uint32_t>(frame.width), static_cast<std::uint32_t>(frame.height)};
    xcb_change_property(desk.connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
    const std::uint32_t noDecorations[5] = {2, 0, 0, 0, 0};
    const xcb_atom_t motif = desk.atom("_MOTIF_WM_HINTS");
    xcb_change_property(desk.connection(), XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, noDecorations);
    xcb_map_window(desk.connection(), window);
    desk.sync();
    // A window manager maps and places it in its own time; mapped later, it
    // would cover what came since, so the screen must show it first, where
    // it was asked to be (a busy window manager may first place it elsewhere).
    const auto shows = [&] {
        if (!desk.viewable(window)) {
            return false;
        }
        const auto screen = desk.pixels(desk.root(), frame);
        if (screen.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
            return false;
        }
        for (std::size_t i = 0; i < screen.size(); i += 4) {
            if (static_cast<std::uint32_t>(screen[i] | (screen[i + 1] << 8) | (screen[i + 2] << 16)) !=
                colour) {
                return false;
            }
        }
        return true;
    };
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!shows() && Clock::now() < deadline) {
        const std::uint32_t place[4] = {
            static_cast<std::uint32_t>(frame.x), static_cast<std::uint32_t>(frame.y),
            static_cast<std::uint32_t>(frame.width), static_cast<std::uint32_t>(frame.height)};
        xcb_configure_window(desk.connection(), window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             place);
        desk.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return window;
}

// The pixels of `panel`'s rectangle, as the screen shows it, that lie
// outside a notch of `notch` at its top centre (with its rounded bottom
// corners: the outermost pixel of each) and show something other than
// `colour`; (-1, -1) alone while the notch does not show.
std::vector<std::pair<int, int>> coveredBesideTheNotch(Desk& desk, const Frame& panel, int notchWidth,
                                                       int notchHeight, std::uint32_t colour) {
    const auto screen = desk.pixels(desk.root(), panel);
    const int left = (panel.width - notchWidth) / 2;
    std::vector<std::pair<int, int>> covered;
    if (screen.size() != static_cast<std::size_t>(panel.width * panel.height * 4)) {
        covered.emplace_back(-1, -1);
        return covered;
    }
    // Nothing painted yet is no proof: the notch itself must show first.
    const auto* middle =
        &screen[static_cast<std::size_t>((notchHeight / 2 * panel.width + panel.width / 2) * 4)];
    if (static_cast<std::uint32_t>(middle[0] | (middle[1] << 8) | (middle[2] << 16)) == colour) {
        covered.emplace_back(-1, -1);
        return covered;
    }
    for (int y = 0; y < panel.height; ++y) {
        for (int x = 0; x < panel.width; ++x) {
            const bool inside = x >= left && x < left + notchWidth && y < notchHeight;
            const bool corner = y == notchHeight - 1 && (x == left || x == left + notchWidth - 1);
            if (inside && !corner) {
                continue;
            }
            const auto* p = &screen[static_cast<std::size_t>((y * panel.width + x) * 4)];
            const auto shown = static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            if (shown != colour) {
                covered.emplace_back(x, y);
            }
        }
    }
    return covered;
}

std::string describe(const std::vector<std::pair<int, int>>& pixels) {
    std::ostringstream out;
    out << pixels.size() << " pixels covered, the first at";
    for (std::size_t i = 0; i < std::min<std::size_t>(pixels.size(), 5); ++i) {
        out << " (" << pixels[i].first << ", " << pixels[i].second << ")";
    }
    return out.str();
}

// No compositing manager runs on the bare server: transparent pixels of the
// panel would show black over the window below, so the window is cut to the
// notch's outline, closed and open; a compositor that starts gets the whole
// panel back for the shadow, and one that ends cuts it again.
TEST_F(OverlayHarnessTest, WithoutACompositorOnlyTheNotchCoversTheWindowBelow) {
    constexpr std::uint32_t kBlue = 0x336699;
    mapPlainWindow(*desk_, {0, 0, XvfbServer::kWidth, 400}, kBlue);
    launch();
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    std::vector<std::pair<int, int>> covered;
    EXPECT_TRUE(waitFor([&] {
        covered = coveredBesideTheNotch(*desk_, *panel(), 200, 32, kBlue);
        return covered.empty();
    })) << "closed: "
        << describe(covered);

    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    ASSERT_TRUE(waitForSize(608, 264)) << panel() << "\n" << output_;
    EXPECT_TRUE(waitFor([&] {
        covered = coveredBesideTheNotch(*desk_, *panel(), 520, 220, kBlue);
        return covered.empty();
    })) << "open: "
        << describe(covered);

    // Another client takes the compositing manager's selection, as one does at its start.
    const xcb_window_t compositor = xcb_generate_id(desk_->connection());
    xcb_create_window(desk_->connection(), XCB_COPY_FROM_PARENT, compositor, desk_->root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(desk_->connection(), compositor, desk_->atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    desk_->sync();
    EXPECT_TRUE(waitFor([&] { return !coveredBesideTheNotch(*desk_, *panel(), 520, 220, kBlue).empty(); }))
        << "the panel did not take its whole rectangle back";

    xcb_destroy_window(desk_->connection(), compositor);
    desk_->sync();
    EXPECT_TRUE(waitFor([&] {
        covered = coveredBesideTheNotch(*desk_, *panel(), 520, 220, kBlue);
        return covered.empty();
    })) << "after the compositor: "
        << describe(covered);
}

// A closed, idle notch does no work of its own: nothing polls, nothing ticks.
TEST_F(OverlayHarnessTest, IdleItWakesNothing) {
    // With a sound server to follow where one can run: nothing playing.
    launch({}, startSoundServer());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    const auto idle = tavrin::testing::idleSpanOf(harness_->pid, [&](int ms) { drainFor(ms); });
    ASSERT_TRUE(idle) << output_;
    // About one a second; a frame clock left running makes over six hundred.
    EXPECT_LE(idle->wakeups(), 100) << idle->describe() << output_;
    EXPECT_TRUE(panel()->hasSize(288, 76)) << panel();
}

// The notice band: the closed notch widened to the HUD's 300 x 42.
TEST_F(OverlayHarnessTest, ANoticeThroughTheCoreShowsInTheNotchForItsTime) {
    launch(commandArguments());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();

    ASSERT_TRUE(command("notice Copiado")) << output_;
    EXPECT_TRUE(saw("Arnés: aviso entregado")) << output_;
    ASSERT_TRUE(waitForSize(388, 86, 2000)) << panel() << "\n" << output_;
    const auto shown = Clock::now();
    EXPECT_EQ(panel(), topCentre(388, 86));
    // It closes by itself, not before its time (which the notice center's
    // tests count on their own clock).
    ASSERT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - shown).count(), 3.5);
}

TEST_F(OverlayHarnessTest, TheNoticesButtonShowsTheTrashAndEndsTheNotice) {
    launch(commandArguments());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();
    ASSERT_TRUE(command("trash-notice Se movieron 2 GB a la papelera")) << output_;
    ASSERT_TRUE(waitForSize(388, 86, 2000)) << panel() << "\n" << output_;
    const Frame band = *panel();
    // Past a plain notice's time, a notice with a button still shows.
    drainFor(4500);
    ASSERT_EQ(panel(), band) << output_;

    // The button sits at the row's trailing end, 16 in from the notch's edge.
    const int x = band.x + 44 + 300 - 16 - 20;
    const int y = band.y + 21;
    desk_->moveTo(x, y);
    desk_->click(x, y);
    ASSERT_TRUE(waitFor([&] { return saw("Arnés: se abre la papelera"); })) << output_;
    desk_->moveTo(100, 600);
    EXPECT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;
}

TEST_F(OverlayHarnessTest, WithTheNotchOffThePanelHidesAndNoticesGoToTheDesktop) {
    launch(commandArguments());
    ASSERT_TRUE(waitForSize(288, 76)) << panel();

    // On: a connection's notice shows in the notch, not on the desktop.
    ASSERT_TRUE(command("disk-low")) << output_;
    ASSERT_TRUE(waitForSize(388, 86, 2000)) << panel() << "\n" << output_;
    EXPECT_FALSE(saw("Arnés: notificación del escritorio")) << output_;
    ASSERT_TRUE(waitForSize(288, 76)) << panel() << "\n" << output_;

    ASSERT_TRUE(command("notch off")) << output_;
    ASSERT_TRUE(waitFor([&] { return desk_->windowsOf(harness_->pid).empty(); })) << output_;
    ASSERT_TRUE(command("notice Copiado")) << output_;
    EXPECT_TRUE(saw("Arnés: aviso rechazado")) << output_;
    ASSERT_TRUE(command("disk-low")) << output_;
    EXPECT_TRUE(waitFor([&] { return saw("Arnés: notificación del escritorio: "); })) << output_;
    EXPECT_TRUE(desk_->windowsOf(harness_->pid).empty());

    ASSERT_TRUE(command("notch on")) << output_;
    EXPECT_TRUE(waitFor([&] { return panel().has_value(); })) << output_;
}

TEST(OverlayHarness, AnUnreadableHousingEndsItWithTheReason) {
    auto harness = tavrin::testing::startChild(
        TAVRIN_OVERLAY_HARNESS,
        {.arguments = {"--housing", "wide"}, .environment = {}, .ignoredSignals = {}});
    const auto code = tavrin::testing::waitForExit(harness, 20000);
    const std::string output = tavrin::testing::drainOutput(harness);
    EXPECT_EQ(code, std::optional<int>(2)) << output;
    EXPECT_NE(output.find("wide"), std::string::npos) << output;
}

TEST(HousingScreens, ReadsWholeSizesAboveZeroOnly) {
    struct Case {
        const char* text;
        std::optional<platform::Size> size;
    };
    const Case cases[] = {{"185x32", platform::Size{185, 32}},
                          {"1x1", platform::Size{1, 1}},
                          {"185", std::nullopt},
                          {"x32", std::nullopt},
                          {"185x", std::nullopt},
                          {"0x32", std::nullopt},
                          {"185x-32", std::nullopt},
                          {"185x32x4", std::nullopt},
                          {"18.5x32", std::nullopt},
                          {" 185x32", std::nullopt}};
    for (const auto& c : cases) {
        const auto parsed = HousingScreens::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.size.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->width, c.size->width) << c.text;
            EXPECT_EQ(parsed->height, c.size->height) << c.text;
        }
    }
}

} // namespace
