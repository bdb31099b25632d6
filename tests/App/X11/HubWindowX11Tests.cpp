// The hub window as a user meets it: the real program on the private X
// server, with consent given and the notch, tray, clipboard, monitor and
// focus modules on. The sidebar is walked with the arrow keys and with the
// pointer, the settings shortcut is pressed, and the window left alone on
// its home page must cost next to nothing.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "ThreadWakeups.h"
#include "UserHome.h"

#include <X11/keysym.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "Tavrin inicializado";

std::string shown(const std::string& section) {
    return "Sección del centro mostrada (" + section + ")";
}
std::string opened(const std::string& section) {
    return "Ventana principal desplegada (" + section + ")";
}

// The sidebar from top to bottom with those five modules on.
const std::vector<std::string> kOrder{"home",        "zodiz",   "tray",    "clipboard",  "monitor", "focus",
                                      "connections", "gallery", "general", "appearance", "about"};

class HubWindowX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        desk_->moveTo(XvfbServer::kWidth - 5, XvfbServer::kHeight - 5);
        json modules = json::object();
        for (const char* id : {"zodiz", "tray", "clipboard", "monitor", "focus"}) {
            modules[id] = {{"active", true}, {"introSeen", true}};
        }
        modules["cleaner"] = {{"active", false}, {"introSeen", false}};
        const json settings = {
            {"moduleLayout",
             {{"modules", modules}, {"hiddenZodizPages", json::array()}, {"connections", json::object()}}}};
        home_.seedFinishedFirstRun(settings);
    }
    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    void launch() {
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = {}, .environment = home_.environment(), .ignoredSignals = {}}, kStarted, 30000);
    }
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            tavrin::testing::waitForOutput(*app_, std::string(1, '\x01'), output_, 20);
        }
        return true;
    }
    // How often `line` is in the output so far.
    int count(const std::string& line) const {
        int found = 0;
        for (std::size_t at = 0; (at = output_.find(line, at)) != std::string::npos; at += line.size())
            ++found;
        return found;
    }
    bool waitForCount(const std::string& line, int wanted, int timeoutMs = 5000) {
        return waitFor([&] { return count(line) >= wanted; }, timeoutMs);
    }
    std::optional<Desk::Window> hub() {
        for (const auto& window : desk_->windowsOf(app_->pid))
            if (window.title == "Tavrin" && window.frame.width >= 960 && window.frame.height >= 600)
                return window;
        return std::nullopt;
    }
    // The middle of the selected sidebar row, in screen coordinates: the one
    // run of pixels down the sidebar's left edge that differs from the ground.
    std::optional<int> selectedRowY(const Desk::Window& window) {
        const int x = 14;
        const auto column = desk_->pixels(window.id, {x, 45, 1, window.frame.height - 45});
        if (column.size() < 8)
            return std::nullopt;
        auto at = [&](int y) {
            return std::vector<std::uint8_t>(column.begin() + y * 4, column.begin() + y * 4 + 3);
        };
        const auto ground = at(static_cast<int>(column.size() / 4) - 1);
        int first = -1;
        int last = -1;
        for (int y = 0; y < static_cast<int>(column.size() / 4); ++y) {
            if (at(y) != ground) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        if (first < 0)
            return std::nullopt;
        return window.frame.y + 45 + (first + last) / 2;
    }
    // The selected row once the highlight has rested a moment away from
    // `previous`: drawn, however long a busy machine took to draw it.
    std::optional<int> restingRowY(std::optional<int> previous) {
        std::optional<int> seen;
        std::optional<int> rested;
        auto since = Clock::now();
        waitFor([&] {
            const auto window = hub();
            const auto y = window ? selectedRowY(*window) : std::nullopt;
            if (y != seen) {
                seen = y;
                since = Clock::now();
            }
            if (y && y != previous && Clock::now() - since >= std::chrono::milliseconds(250))
                rested = y;
            return rested.has_value();
        });
        return rested;
    }

    UserHome home_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

TEST_F(HubWindowX11Test, TheSidebarWalksEverySectionByKeyAndByPointer) {
    launch();
    ASSERT_TRUE(waitForCount(opened("home"), 1)) << output_;
    ASSERT_TRUE(waitForCount(shown("home"), 1)) << output_;
    ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
    const auto window = *hub();
    EXPECT_EQ(window.className, "tavrin/Tavrin");
    ASSERT_TRUE(waitFor([&] { return desk_->typesInto(window.id); })) << output_;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Down from home: every section in the sidebar's order, then nothing more.
    std::vector<int> rowY;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (i > 0) {
            desk_->chord({XK_Down});
            ASSERT_TRUE(waitForCount(shown(kOrder[i]), 1)) << kOrder[i] << output_;
        }
        const auto y = restingRowY(rowY.empty() ? std::nullopt : std::optional<int>(rowY.back()));
        ASSERT_TRUE(y.has_value()) << kOrder[i];
        rowY.push_back(*y);
    }
    desk_->chord({XK_Down});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(count(shown("about")), 1) << "no wrap";
    for (std::size_t i = 1; i < rowY.size(); ++i)
        EXPECT_GT(rowY[i], rowY[i - 1]) << kOrder[i];

    // The pointer on each row, bottom to top, shows its page again.
    for (std::size_t i = kOrder.size() - 1; i-- > 0;) {
        const int before = count(shown(kOrder[i]));
        desk_->click(window.frame.x + 100, rowY[i]);
        ASSERT_TRUE(waitForCount(shown(kOrder[i]), before + 1)) << kOrder[i] << output_;
    }

    // The settings shortcut opens the general settings.
    desk_->chord({XK_Control_L, XK_comma});
    ASSERT_TRUE(waitForCount(opened("general"), 1)) << output_;
    EXPECT_TRUE(waitForCount(shown("general"), 2)) << output_;
}

TEST_F(HubWindowX11Test, TheHubLeftOnItsHomePageIdles) {
    launch();
    ASSERT_TRUE(waitForCount(shown("home"), 1)) << output_;
    ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
    // Past the start-up work (the first samples, the notch's first moves).
    const auto idle =
        tavrin::testing::idleSpanOf(app_->pid, [&](int ms) { waitFor([] { return false; }, ms); });
    ASSERT_TRUE(idle) << output_;
    // Its housekeeping (the monitor's sample every few seconds, the media
    // adapter started again every two without a session bus) comes to some
    // two hundred wake-ups in ten seconds; a frame clock left running makes
    // over six hundred on its own.
    EXPECT_LE(idle->wakeups(), 500) << idle->describe();
}

// A settings page left alone costs what the home page does: nothing on it
// ticks until a control is touched.
TEST_F(HubWindowX11Test, ASettingsPageLeftAloneIdlesAsTheHomePageDoes) {
    launch();
    ASSERT_TRUE(waitForCount(shown("home"), 1)) << output_;
    ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
    ASSERT_TRUE(waitFor([&] { return desk_->typesInto(hub()->id); })) << output_;
    // As a hand does: the window takes keys a moment after it has the focus.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    desk_->chord({XK_Control_L, XK_comma});
    ASSERT_TRUE(waitForCount(shown("general"), 1, 20000)) << output_;
    for (const char* section : {"general", "appearance", "about"}) {
        if (std::string(section) != "general") {
            desk_->chord({XK_Down});
            ASSERT_TRUE(waitForCount(shown(section), 1, 20000)) << section << output_;
        }
        const auto idle =
            tavrin::testing::idleSpanOf(app_->pid, [&](int ms) { waitFor([] { return false; }, ms); });
        ASSERT_TRUE(idle) << section << output_;
        // The same bound as the home page's.
        EXPECT_LE(idle->wakeups(), 500) << section << ": " << idle->describe();
    }
}

} // namespace
