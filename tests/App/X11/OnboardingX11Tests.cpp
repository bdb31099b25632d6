// A first run as a user meets it: the real program on this program's private
// X server, in a home of its own with nothing stored, driven through the
// XTest extension; what it stores is read back from its own files.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Base64.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "ScreenPicture.h"
#include "ThreadWakeups.h"
#include "UserHome.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::Frame;
using Home = tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "Tavrin inicializado";
constexpr const char* kOnboardingOpened = "Ventana de onboarding desplegada";
constexpr const char* kHubOpened = "Ventana principal desplegada (home)";

constexpr std::uint32_t kReturn = 0xff0d;
constexpr std::uint32_t kEscape = 0xff1b;
constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint32_t kControlL = 0xffe3;
constexpr std::uint32_t kQ = 0x71;

// Without a compositor the window is its card alone, centred on the screen.
constexpr int kWidth = 660;
constexpr int kHeight = 580;
constexpr Frame kCentred{(XvfbServer::kWidth - kWidth) / 2, (XvfbServer::kHeight - kHeight) / 2, kWidth,
                         kHeight};

// The value of `key` in the stored defaults; null when it is not there.
json storedValue(const std::optional<json>& defaults, const char* key) {
    return defaults && defaults->contains(key) ? (*defaults)[key] : json();
}

// The modules switched on in the settings record's module layout, by id;
// empty when the record holds no layout.
std::map<std::string, bool> storedModuleSwitches(const std::optional<json>& defaults) {
    std::map<std::string, bool> switches;
    const json record = storedValue(defaults, "com.tavrin.appSettings");
    if (!record.is_object() || !record.contains("$data") || !record["$data"].is_string()) {
        return switches;
    }
    const auto bytes = platform::base64Decode(record["$data"].get<std::string>());
    if (!bytes) {
        return switches;
    }
    const json settings = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!settings.is_object() || !settings.contains("moduleLayout") ||
        !settings["moduleLayout"].contains("modules")) {
        return switches;
    }
    for (const auto& [id, state] : settings["moduleLayout"]["modules"].items()) {
        switches[id] = state.is_object() && state.value("active", false);
    }
    return switches;
}

struct Point {
    int x = 0;
    int y = 0;
};
// Rows `first` to `last` of a column, both in.
struct Span {
    int first = 0;
    int last = 0;
    int centre() const { return (first + last) / 2; }
};

// Where the window's pieces sit, in its own coordinates: the header bar
// ends 58 down, the navigation bar's buttons (28 high) stand 28 from the
// sides and 22 from the bottom; the primary button is at the trailing side,
// as wide as its title, Back at the leading side. A row's switch (40 wide)
// ends 10 inside its card, which ends 40 from the window's side.
constexpr int kHeaderBottom = 60;
constexpr int kNavigationTop = kHeight - 22 - 28 - 4;
constexpr Point kPrimary{kWidth - 28 - 12, kHeight - 22 - 14};
constexpr Point kBack{28 + 12, kHeight - 22 - 14};
// The header's close button, 26 wide, 28 from the trailing side and 22 from the top.
constexpr Point kClose{kWidth - 28 - 13, 22 + 13};
constexpr int kSideInset = 40;
constexpr int kToggleInset = 10 + 20;

// Seconds from 1970 to 2001, where the stored dates count from.
constexpr double kSecondsFrom1970To2001 = 978307200;

double secondsSince2001() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kSecondsFrom1970To2001;
}

// The acceptance of the current terms, stamped between `from` and `to`.
::testing::AssertionResult acceptedCurrentTerms(const std::optional<json>& defaults, double from, double to) {
    const json version = storedValue(defaults, "acceptedTermsVersion");
    if (version != "2026-12-17") {
        return ::testing::AssertionFailure() << "accepted terms version " << version;
    }
    const json date = storedValue(defaults, "acceptedTermsDate");
    if (!date.is_object() || !date.contains("$date") || !date["$date"].is_number()) {
        return ::testing::AssertionFailure() << "accepted terms date " << date;
    }
    const double at = date["$date"].get<double>();
    if (at < from || at > to) {
        return ::testing::AssertionFailure()
               << "accepted at " << at << ", not between " << from << " and " << to;
    }
    return ::testing::AssertionSuccess();
}

class OnboardingX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        // Off every window, so that none starts under the pointer.
        desk_->moveTo(2, XvfbServer::kHeight - 2);
    }

    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    // Starts the program in `home_` and waits until it has started.
    void launch() {
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = {}, .environment = home_.environment(), .ignoredSignals = {}}, kStarted, 30000);
    }

    // Ends the program as a user quits it and expects the ordered shutdown.
    void quitWithCtrlQ() {
        desk_->chord({kControlL, kQ});
        const auto code = tavrin::testing::waitForExit(*app_, 20000);
        output_ += tavrin::testing::drainOutput(*app_);
        ASSERT_EQ(code, std::optional<int>(0)) << output_;
        tavrin::testing::expectOrderedShutdown(output_);
    }
    void quitLikeALogout() { tavrin::testing::quitLikeALogout(*app_, output_); }

    // Plays `keys` one after the other, each on its own, as a user types them.
    void type(const std::vector<std::uint32_t>& keys) {
        // A loaded machine may hand the window its focus late; keys sent
        // before that would go elsewhere.
        if (const auto window = onboarding()) {
            waitFor([&] { return desk_->typesInto(window->id); }, 5000);
        }
        for (const auto key : keys) {
            desk_->chord({key});
            drainFor(60);
        }
    }

    // Clicks the onboarding window at `at`, in its own coordinates, holding
    // the button down for a moment as a hand does: a press on the window's
    // ground asks the window manager to move the window, and one that
    // arrives after the release would take the next click for its end.
    void clickOnboarding(Point at) {
        const auto window = onboarding();
        ASSERT_TRUE(window.has_value());
        desk_->moveTo(window->frame.x + at.x, window->frame.y + at.y);
        desk_->press();
        drainFor(100);
        desk_->release();
    }
    // Clicks the onboarding window at `at` (its own coordinates) and waits
    // until it settles again; a click that `changes` the window is first
    // waited on until its picture differs.
    void clickAndSettle(xcb_window_t window, Point at, bool changes = true) {
        const auto before = desk_->pixels(window, {0, 0, kWidth, kHeight});
        clickOnboarding(at);
        drainFor(60);
        if (changes) {
            ASSERT_TRUE(waitForChange(window, before)) << "the click changed nothing\n" << output_;
        }
        ASSERT_TRUE(waitUntilStill(window)) << output_;
    }
    // Plays `keys` into `window` and waits until it has changed and settled again.
    void typeAndSettle(xcb_window_t window, const std::vector<std::uint32_t>& keys) {
        const auto before = desk_->pixels(window, {0, 0, kWidth, kHeight});
        type(keys);
        ASSERT_TRUE(waitForChange(window, before)) << "the keys changed nothing\n" << output_;
        ASSERT_TRUE(waitUntilStill(window)) << output_;
    }

    // The stretches of `column` in `window`, from `top` down to `bottom`,
    // that stand out from the window's ground (the colour at `top`): the
    // cards and controls that column crosses, each at least 20 high.
    std::vector<Span> cardsAt(xcb_window_t window, int column, int top, int bottom) {
        const auto pixels = desk_->pixels(window, {column, top, 1, bottom - top});
        std::vector<Span> spans;
        if (pixels.size() < static_cast<std::size_t>(bottom - top) * 4) {
            return spans;
        }
        const auto ground = [&](int row) {
            return std::equal(pixels.begin() + row * 4, pixels.begin() + row * 4 + 3, pixels.begin());
        };
        for (int row = 0; row < bottom - top;) {
            if (ground(row)) {
                ++row;
                continue;
            }
            const int first = row;
            while (row < bottom - top && !ground(row)) {
                ++row;
            }
            if (row - first >= 20) {
                spans.push_back({top + first, top + row - 1});
            }
        }
        return spans;
    }

    // Starts the program again on what the first run stored: it opens the
    // hub and no onboarding, and the choice stays as it was.
    void expectTheNextStartGoesToTheHub(const std::map<std::string, bool>& chosen) {
        launch();
        ASSERT_TRUE(waitForOutput(kHubOpened)) << output_;
        ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
        drainFor(500);
        EXPECT_FALSE(onboarding().has_value());
        quitLikeALogout();
        EXPECT_EQ(output_.find(kOnboardingOpened), std::string::npos) << output_;
        EXPECT_EQ(storedModuleSwitches(home_.defaults()), chosen);
    }

    std::vector<Desk::Window> windows() { return desk_->windowsOf(app_->pid); }
    // The hub window: the program's one window of at least the hub's least size.
    std::optional<Desk::Window> hub() {
        std::optional<Desk::Window> found;
        for (const auto& window : windows()) {
            if (window.frame.width >= 960 && window.frame.height >= 620) {
                if (found) {
                    return std::nullopt;
                }
                found = window;
            }
        }
        return found;
    }
    // The onboarding window: the program's one window of the card's size.
    std::optional<Desk::Window> onboarding() {
        std::optional<Desk::Window> found;
        for (const auto& window : windows()) {
            if (window.frame.hasSize(kWidth, kHeight)) {
                if (found) {
                    return std::nullopt;
                }
                found = window;
            }
        }
        return found;
    }

    // Polls `condition` until it holds or `timeoutMs` is up, reading the
    // program's output meanwhile so that it never blocks on a full pipe.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (Clock::now() > deadline) {
                return false;
            }
            drainFor(10);
        }
        return true;
    }
    void drainFor(int ms) { tavrin::testing::waitForOutput(*app_, std::string(1, '\x01'), output_, ms); }
    bool waitForOutput(const std::string& needle, int timeoutMs = 15000) {
        return tavrin::testing::waitForOutput(*app_, needle, output_, timeoutMs);
    }

    // Waits until `window` shows something other than `before`. A program on
    // a loaded machine may read its input late; until it has, the picture
    // from before would pass for a settled one.
    bool waitForChange(xcb_window_t window, const std::vector<std::uint8_t>& before) {
        return waitFor([&] { return desk_->pixels(window, {0, 0, kWidth, kHeight}) != before; });
    }

    // Waits until `window` has shown the same picture for `quietMs`: what it
    // was moving towards has settled.
    bool waitUntilStill(xcb_window_t window, int quietMs = 500, int timeoutMs = 15000) {
        const Frame whole{0, 0, kWidth, kHeight};
        auto last = desk_->pixels(window, whole);
        auto since = Clock::now();
        return waitFor(
            [&] {
                auto now = desk_->pixels(window, whole);
                if (now != last) {
                    last = std::move(now);
                    since = Clock::now();
                    return false;
                }
                return Clock::now() - since >= std::chrono::milliseconds(quietMs);
            },
            timeoutMs);
    }

    // Saves the whole screen beside the build, to look at.
    void snapshot(const std::string& step) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string manager = XvfbServer::windowManager();
        tavrin::testing::saveScreen(*desk_,
                                    (manager.empty() ? "" : manager + "-") + info->name() + "-" + step);
    }

    Home home_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

TEST_F(OnboardingX11Test, AFirstLaunchShowsTheWelcomeStepAndStoresNothingYet) {
    launch();
    ASSERT_TRUE(waitForOutput(kOnboardingOpened)) << output_;
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    const auto window = *onboarding();
    // No compositor here: the card alone, opaque, in the middle of the screen.
    EXPECT_EQ(window.frame, kCentred);
    EXPECT_EQ(window.className, "tavrin/Tavrin");
    ASSERT_TRUE(waitUntilStill(window.id));
    snapshot("welcome");
    // Nothing else is on screen: the notch waits for consent, the hub for the end.
    EXPECT_EQ(windows().size(), 1U);
    EXPECT_EQ(output_.find(kHubOpened), std::string::npos) << output_;

    const auto stored = home_.defaults();
    EXPECT_TRUE(storedValue(stored, "hasCompletedOnboarding").is_null());
    EXPECT_TRUE(storedValue(stored, "acceptedTermsVersion").is_null());
    EXPECT_TRUE(storedValue(stored, "acceptedTermsDate").is_null());
    EXPECT_TRUE(storedModuleSwitches(stored).empty());
}

// A welcome step left alone does no work: once the brand mark has drawn
// itself nothing ticks.
TEST_F(OnboardingX11Test, TheSettledWelcomeStepWakesNothing) {
    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    ASSERT_TRUE(waitUntilStill(onboarding()->id, 1000)) << output_;
    const auto idle = tavrin::testing::idleSpanOf(app_->pid, [&](int ms) { drainFor(ms); });
    ASSERT_TRUE(idle) << output_;
    // A few dozen for the media adapter started again every two seconds; a
    // frame clock left running makes over six hundred.
    EXPECT_LE(idle->wakeups(), 100) << idle->describe() << output_;
    EXPECT_TRUE(onboarding().has_value());
}

// The whole first run with the keyboard alone, from the welcome step to the
// hub, and what the next start makes of it.
TEST_F(OnboardingX11Test, TheKeyboardTakesAFirstRunToTheHubAndTheNextStartSkipsIt) {
    const double started = secondsSince2001();
    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    const xcb_window_t window = onboarding()->id;
    // Keys go where the pointer is when no window manager decides.
    desk_->moveTo(onboarding()->frame.centreX(), onboarding()->frame.y + kHeight - 4);
    ASSERT_TRUE(waitUntilStill(window));

    // The window has no shortcut of its own: Escape leaves it as it is.
    type({kEscape});
    drainFor(300);
    ASSERT_TRUE(onboarding().has_value()) << "Escape closed the window\n" << output_;
    EXPECT_TRUE(storedValue(home_.defaults(), "acceptedTermsVersion").is_null());

    // Each step starts on its primary button. Leaving the welcome step
    // stores the acceptance at once, with the program still running.
    typeAndSettle(window, {kReturn});
    ASSERT_TRUE(waitFor([&] { return acceptedCurrentTerms(home_.defaults(), started, secondsSince2001()); }))
        << acceptedCurrentTerms(home_.defaults(), started, secondsSince2001()).message() << "\n"
        << output_;
    EXPECT_TRUE(storedValue(home_.defaults(), "hasCompletedOnboarding").is_null());
    snapshot("modules");

    // The stops in order: the close button, then a switch for each module
    // this program is built with. Tray off, focus on; past Back to Next.
    typeAndSettle(window, {kTab, kTab, kTab, kSpace, kTab, kTab, kTab, kTab, kSpace});
    snapshot("modules-chosen");
    typeAndSettle(window, {kTab, kTab, kReturn});
    snapshot("finish");

    // Back from Next is Back, and before it the button that opens the hub.
    desk_->chord({kShiftL, kTab});
    desk_->chord({kShiftL, kTab});
    type({kSpace});
    ASSERT_TRUE(waitForOutput(kHubOpened)) << output_;
    ASSERT_TRUE(waitFor([&] { return !onboarding() && hub(); })) << output_;
    desk_->moveTo(hub()->frame.centreX(), hub()->frame.y + hub()->frame.height / 2);
    ASSERT_TRUE(waitUntilStill(hub()->id));
    snapshot("hub");
    EXPECT_EQ(storedValue(home_.defaults(), "hasCompletedOnboarding"), json(true));

    quitWithCtrlQ();
    const auto stored = home_.defaults();
    EXPECT_EQ(storedValue(stored, "hasCompletedOnboarding"), json(true));
    EXPECT_TRUE(acceptedCurrentTerms(stored, started, secondsSince2001()));
    // The cleaner starts off for a new user and was left so.
    const std::map<std::string, bool> chosen{{"zodiz", true},   {"tray", false},    {"clipboard", true},
                                             {"monitor", true}, {"cleaner", false}, {"focus", true}};
    EXPECT_EQ(storedModuleSwitches(stored), chosen);

    expectTheNextStartGoesToTheHub(chosen);
}

// Finishing opens the notch to show where it lives; the pointer is over the
// hub then, and the first move it makes away from the notch, a jump
// included, closes it as a leave would.
TEST_F(OnboardingX11Test, TheNotchOpenedAtTheFinishClosesOnceThePointerMovesOn) {
    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    const xcb_window_t window = onboarding()->id;
    desk_->moveTo(onboarding()->frame.centreX(), onboarding()->frame.y + kHeight - 4);
    ASSERT_TRUE(waitUntilStill(window));
    typeAndSettle(window, {kReturn});
    ASSERT_TRUE(waitFor([&] { return !storedValue(home_.defaults(), "acceptedTermsVersion").is_null(); }))
        << output_;
    typeAndSettle(window, {kReturn});
    desk_->chord({kShiftL, kTab});
    desk_->chord({kShiftL, kTab});
    type({kSpace});
    ASSERT_TRUE(waitForOutput(kHubOpened)) << output_;
    const auto openNotch = [&] {
        const auto shown = windows();
        return std::any_of(shown.begin(), shown.end(), [](const Desk::Window& w) {
            return w.frame == Frame{(XvfbServer::kWidth - 608) / 2, 0, 608, 264};
        });
    };
    ASSERT_TRUE(waitFor([&] { return hub().has_value() && openNotch(); })) << output_;
    ASSERT_TRUE(waitUntilStill(hub()->id));

    const Frame hubFrame = hub()->frame;
    xcb_warp_pointer(desk_->connection(), XCB_NONE, desk_->root(), 0, 0, 0, 0,
                     static_cast<std::int16_t>(hubFrame.centreX()),
                     static_cast<std::int16_t>(hubFrame.y + hubFrame.height / 2));
    desk_->sync();
    EXPECT_TRUE(waitFor([&] { return !openNotch(); }, 5000)) << output_;
}

// The same by the pointer: the buttons, the switches of the rows, Back and
// the finish page's button that opens the hub.
TEST_F(OnboardingX11Test, ClicksTakeAFirstRunToTheHubAndTheNextStartSkipsIt) {
    const double started = secondsSince2001();
    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    const xcb_window_t window = onboarding()->id;
    ASSERT_TRUE(waitUntilStill(window));

    clickAndSettle(window, kPrimary);
    ASSERT_TRUE(waitFor([&] { return acceptedCurrentTerms(home_.defaults(), started, secondsSince2001()); }))
        << acceptedCurrentTerms(home_.defaults(), started, secondsSince2001()).message() << "\n"
        << output_;

    // Notch and performance off, focus on; a click on a row beside its
    // switch changes nothing.
    snapshot("modules");
    // A loaded machine may still be drawing the step: wait until its rows
    // show, one for each module this program is built with.
    std::vector<Span> rows;
    waitFor([&] {
        rows = cardsAt(window, kWidth - kSideInset - 6, kHeaderBottom, kNavigationTop);
        return rows.size() == 6U;
    });
    ASSERT_EQ(rows.size(), 6U) << "the module rows were not found";
    clickAndSettle(window, {kWidth / 2, rows[1].centre()}, false);
    for (const int row : {0, 3, 5}) {
        clickAndSettle(window,
                       {kWidth - kSideInset - kToggleInset, rows[static_cast<std::size_t>(row)].centre()});
    }
    snapshot("modules-chosen");

    // Back from the finish page and on again: the choice stays as it was left.
    clickAndSettle(window, kPrimary);
    clickAndSettle(window, kBack);
    clickAndSettle(window, kPrimary);
    snapshot("finish");

    // The finish page's last control before the navigation bar opens the hub.
    const auto controls = cardsAt(window, kWidth / 2 - 50, kHeaderBottom, kNavigationTop);
    ASSERT_FALSE(controls.empty()) << "the finish page shows nothing";
    clickOnboarding({kWidth / 2, controls.back().centre()});
    ASSERT_TRUE(waitForOutput(kHubOpened)) << output_;
    ASSERT_TRUE(waitFor([&] { return !onboarding() && hub(); })) << output_;
    EXPECT_EQ(storedValue(home_.defaults(), "hasCompletedOnboarding"), json(true));

    quitLikeALogout();
    const auto stored = home_.defaults();
    EXPECT_EQ(storedValue(stored, "hasCompletedOnboarding"), json(true));
    EXPECT_TRUE(acceptedCurrentTerms(stored, started, secondsSince2001()));
    const std::map<std::string, bool> chosen{{"zodiz", false},   {"tray", true},     {"clipboard", true},
                                             {"monitor", false}, {"cleaner", false}, {"focus", true}};
    EXPECT_EQ(storedModuleSwitches(stored), chosen);

    expectTheNextStartGoesToTheHub(chosen);
}

// The window has no title bar: its ground moves it. A quick tap there (a
// touchpad's is press and release at once) moves nothing and leaves the
// next click to the control under it; a drag takes the window along.
TEST_F(OnboardingX11Test, ATapOnTheGroundMovesNothingAndADragMovesTheWindow) {
    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    const xcb_window_t window = onboarding()->id;
    ASSERT_TRUE(waitUntilStill(window));
    const Frame start = onboarding()->frame;

    // Beside the page, below the header: nothing there but the ground.
    const Point ground{16, kHeight / 2};
    desk_->click(start.x + ground.x, start.y + ground.y);
    drainFor(300);
    clickAndSettle(window, kPrimary);
    EXPECT_TRUE(
        waitFor([&] { return !storedValue(home_.defaults(), "acceptedTermsVersion").is_null(); }, 5000))
        << "the click after the tap did not reach the button";
    desk_->moveTo(start.x + kWidth / 2, start.y + kHeight / 2);
    drainFor(300);
    ASSERT_TRUE(onboarding().has_value());
    EXPECT_EQ(onboarding()->frame, start);

    // Pressed, dragged by 120 x 60 in steps as a hand does, and let go.
    constexpr int kDragX = 120;
    constexpr int kDragY = 60;
    desk_->moveTo(start.x + ground.x, start.y + ground.y);
    desk_->press();
    drainFor(100);
    for (int step = 1; step <= 12; ++step) {
        desk_->moveTo(start.x + ground.x + kDragX * step / 12, start.y + ground.y + kDragY * step / 12);
        drainFor(30);
    }
    desk_->release();
    ASSERT_TRUE(waitFor([&] { return onboarding() && onboarding()->frame != start; }))
        << "the window did not move";
    drainFor(300);
    const Frame moved = onboarding()->frame;
    // A window manager picks the window up only once the pointer has
    // gone a little way; the window then follows it to the end.
    EXPECT_GE(moved.x - start.x, kDragX - 20) << moved;
    EXPECT_LE(moved.x - start.x, kDragX) << moved;
    EXPECT_GE(moved.y - start.y, kDragY - 20) << moved;
    EXPECT_LE(moved.y - start.y, kDragY) << moved;
}

// Closed half-way, by its close button: the acceptance given stays, the
// choice goes, nothing opens in its place, and the next start begins again
// from the welcome step with the first choice.
TEST_F(OnboardingX11Test, ClosedHalfWayTheNextStartBeginsAgain) {
    const Frame whole{0, 0, kWidth, kHeight};
    const auto settledPage = [&](xcb_window_t window) {
        // Away from the window, so that nothing on it shows the pointer.
        desk_->moveTo(2, XvfbServer::kHeight - 2);
        EXPECT_TRUE(waitUntilStill(window));
        return desk_->pixels(window, whole);
    };

    launch();
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    xcb_window_t window = onboarding()->id;
    const auto welcome = settledPage(window);
    // A loaded machine may still be drawing the step: wait until its rows show.
    std::vector<Span> rows;
    const auto moduleRowsShow = [&] {
        return waitFor([&] {
            rows = cardsAt(window, kWidth - kSideInset - 6, kHeaderBottom, kNavigationTop);
            return rows.size() == 6U;
        });
    };
    clickAndSettle(window, kPrimary);
    ASSERT_TRUE(moduleRowsShow()) << "the module rows were not found";
    const auto modules = settledPage(window);
    clickAndSettle(window, {kWidth - kSideInset - kToggleInset, rows[5].centre()});
    ASSERT_NE(settledPage(window), modules) << "the switch did not change";

    clickOnboarding(kClose);
    ASSERT_TRUE(waitFor([&] { return windows().empty(); })) << output_;
    drainFor(500);
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(output_.find(kHubOpened), std::string::npos) << output_;
    quitLikeALogout();
    auto stored = home_.defaults();
    EXPECT_EQ(storedValue(stored, "acceptedTermsVersion"), json("2026-12-17"));
    EXPECT_TRUE(storedValue(stored, "hasCompletedOnboarding").is_null());
    EXPECT_TRUE(storedModuleSwitches(stored).empty());

    launch();
    ASSERT_TRUE(waitForOutput(kOnboardingOpened)) << output_;
    ASSERT_TRUE(waitFor([&] { return onboarding().has_value(); })) << output_;
    window = onboarding()->id;
    EXPECT_TRUE(settledPage(window) == welcome) << "the window did not open on the welcome step";
    clickAndSettle(window, kPrimary);
    ASSERT_TRUE(moduleRowsShow()) << "the module rows were not found";
    EXPECT_TRUE(settledPage(window) == modules) << "the first choice was not the new user's";
}

} // namespace
