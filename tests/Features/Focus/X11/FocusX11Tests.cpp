// A running focus block survives a relaunch of the real program: stored as
// the program stores it, it shows in the closed notch at once, counts down
// there, and when it ends one record lands in each focus file.
#include "App/ChildProgram.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Desk.h"
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/Models/TavrinSettings.h"
#include "UserHome.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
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

class FocusX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        desk_->moveTo(2, XvfbServer::kHeight - 2);
    }

    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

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

    void launch() {
        // No system bus either, so that nothing of the machine's is reached.
        auto environment = home_.environment();
        environment["DBUS_SYSTEM_BUS_ADDRESS"] = std::string("unix:path=/nonexistent/tavrin-test-bus");
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = {"--login-item"}, .environment = std::move(environment), .ignoredSignals = {}},
            kStarted, 30000);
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
            std::string more;
            tavrin::testing::waitForOutput(*app_, "\x01", more, 100);
            output_ += more;
        }
        return condition();
    }

    UserHome home_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

} // namespace

TEST_F(FocusX11Test, aRestoredBlockCountsDownInTheClosedNotchAndLandsInBothFiles) {
    storeRunningBlock(8);
    launch();
    ASSERT_TRUE(tavrin::testing::waitForOutput(*app_, kRestored, output_, 10000)) << output_;

    // The closed notch shows the block, and what it shows changes as it counts.
    std::optional<Desk::Window> shown;
    ASSERT_TRUE(waitFor([&] { return (shown = notch()).has_value(); }, 10000)) << output_;
    const tavrin::testing::Frame area{0, 0, shown->frame.width, shown->frame.height};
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

    // The short break runs now, and is what a relaunch would bring back.
    platform::FileUserDefaultsProvider provider(home() / ".config/tavrin", "com.tavrin.zodiz");
    const auto stored = provider.standard()->dataForKey(PomodoroTimerService::kSessionKey);
    ASSERT_TRUE(stored);
    const auto snapshot = PomodoroSessionSnapshot::decode(std::string(stored->begin(), stored->end()));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->phase, PomodoroPhase::shortBreak);
    EXPECT_FALSE(snapshot->isPaused);
    EXPECT_EQ(snapshot->sessionsCompletedInCycle, 1);
}
