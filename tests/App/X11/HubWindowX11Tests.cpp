// The hub window as a user meets it: the real program on the private X
// server, with consent given and the notch, tray, clipboard, monitor and
// focus modules on. The sidebar is walked with the arrow keys and with the
// pointer, the settings shortcut is pressed, and the window left alone on
// its home page must cost next to nothing.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Base64.h"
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

// The module intros as a user meets them: the focus module is on but its
// introduction unseen, so the gallery's replay button glows for it; switching
// the tray on opens the tray's introduction, Return steps on, Back steps
// back, Escape closes it and the layout then holds it as seen; the replay
// button shows it again from its first step; once the focus introduction
// has been seen too, its button stops glowing. Positions are in the hub
// window's own coordinates.
TEST_F(HubWindowX11Test, SwitchingAModuleOnIntroducesItAndTheReplayButtonGlowsUntilSeen) {
    json modules = json::object();
    for (const char* id : {"zodiz", "clipboard", "monitor"}) {
        modules[id] = {{"active", true}, {"introSeen", true}};
    }
    modules["tray"] = {{"active", false}, {"introSeen", false}};
    modules["focus"] = {{"active", true}, {"introSeen", false}};
    modules["cleaner"] = {{"active", false}, {"introSeen", true}};
    home_.seedFinishedFirstRun(
        {{"moduleLayout",
          {{"modules", modules}, {"hiddenZodizPages", json::array()}, {"connections", json::object()}}}});
    launch();
    ASSERT_TRUE(waitFor([&] { return hub().has_value() && count(opened("home")) >= 1; })) << output_;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto window = *hub();
    const auto pause = [&](int ms) { waitFor([] { return false; }, ms); };
    const auto click = [&](int x, int y) {
        desk_->moveTo(window.frame.x + x, window.frame.y + y);
        pause(150);
        desk_->press();
        desk_->release();
        pause(600);
    };
    const auto shows = [&](const tavrin::testing::Frame& area) { return desk_->pixels(window.id, area); };
    const tavrin::testing::Frame replayButton{900, 600, 110, 38};
    const tavrin::testing::Frame sheetTitle{95, 450, 560, 40};
    const std::string closed = "Introducción del módulo cerrada (";
    // Whether the area changes within two pulses' time.
    const auto changes = [&](const tavrin::testing::Frame& area) {
        const auto first = shows(area);
        for (int look = 0; look < 8; ++look) {
            pause(400);
            if (shows(area) != first) {
                return true;
            }
        }
        return false;
    };

    click(92, 366);
    ASSERT_TRUE(waitForCount(shown("gallery"), 1)) << output_;
    click(340, 417);
    EXPECT_TRUE(changes(replayButton)) << "an unseen introduction's button glows";

    click(562, 292);
    pause(800);
    const auto stepOne = shows(sheetTitle);
    desk_->chord({XK_Return});
    pause(800);
    EXPECT_NE(shows(sheetTitle), stepOne) << "Return steps on";
    click(810, 587);
    pause(600);
    EXPECT_EQ(shows(sheetTitle), stepOne) << "Back steps back";
    desk_->chord({XK_Escape});
    ASSERT_TRUE(waitForCount(closed + "tray", 1)) << output_;
    const auto traySeen = [&] {
        const auto stored = home_.defaults();
        if (!stored || !stored->contains("com.tavrin.appSettings")) {
            return false;
        }
        const auto bytes = platform::base64Decode((*stored)["com.tavrin.appSettings"].value("$data", ""));
        if (!bytes) {
            return false;
        }
        const json record = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        return record.is_object() && record.contains("moduleLayout") &&
               record["moduleLayout"]["modules"]["tray"].value("introSeen", false);
    };
    ASSERT_TRUE(waitFor(traySeen)) << (home_.defaults() ? home_.defaults()->dump() : std::string("none"));

    click(949, 619);
    pause(800);
    EXPECT_EQ(shows(sheetTitle), stepOne) << "the replay starts at the first step";
    desk_->chord({XK_Escape});
    ASSERT_TRUE(waitForCount(closed + "tray", 2)) << output_;

    click(340, 417);
    click(949, 619);
    pause(800);
    desk_->chord({XK_Escape});
    ASSERT_TRUE(waitForCount(closed + "focus", 1)) << output_;
    pause(600);
    EXPECT_FALSE(changes(replayButton)) << "a seen introduction's button rests";
}

} // namespace
