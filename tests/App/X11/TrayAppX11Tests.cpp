// The file tray as a user meets it: the real program on the private X
// server; another client drags a file toward the notch, which opens on the
// shelf page, and drops it there. What the shelf keeps is read back from its
// file, also after a restart.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Linux/Qt/X11/XdndDropper.h"
#include "Platform/Linux/Qt/X11/XdndSource.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "UserHome.h"

#include <chrono>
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
using tavrin::testing::XdndDropper;
using tavrin::testing::XdndSource;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "Tavrin inicializado";

// The file URLs "fileshelf.json" holds, in order.
std::vector<std::string> shelfURLs(const UserHome& home) {
    std::vector<std::string> urls;
    std::ifstream in(home.dataFile("fileshelf.json"));
    if (!in)
        return urls;
    const json file = json::parse(in, nullptr, false);
    if (file.is_array())
        for (const auto& entry : file)
            if (entry.is_object() && entry.contains("fileURL") && entry["fileURL"].is_string())
                urls.push_back(entry["fileURL"].get<std::string>());
    return urls;
}

class TrayAppX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        // Below the hub window the program opens at start: presses over its
        // own windows are not another program's drag.
        desk_->moveTo(40, 780);
        home_.seedFinishedFirstRun();
    }
    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    void launch() {
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = {"--login-item"}, .environment = home_.environment(), .ignoredSignals = {}},
            kStarted, 30000);
    }
    // Polls `done` until it holds or `timeoutMs` is up, reading the program's
    // output meanwhile so that it never blocks on a full pipe.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            tavrin::testing::waitForOutput(*app_, std::string(1, '\x01'), output_, 20);
        }
        return true;
    }
    // The program's windows that show the open notch: 608 x 264 at the top
    // centre, the notch in it at rest.
    std::optional<xcb_window_t> openPanel() {
        if (const auto window = desk_->restingAtTop(app_->pid, 608, 264))
            return window->id;
        return std::nullopt;
    }

    std::string windowsShown() {
        std::string shown;
        for (const auto& window : desk_->windowsOf(app_->pid))
            shown += std::to_string(window.frame.x) + "," + std::to_string(window.frame.y) + " " +
                     std::to_string(window.frame.width) + "x" + std::to_string(window.frame.height) + "\n";
        return shown;
    }

    UserHome home_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

TEST_F(TrayAppX11Test, AFileDroppedOnTheOpenShelfPageIsKeptAfterARestart) {
    const fs::path file = fs::path(::testing::TempDir()) / "informe final.pdf";
    std::ofstream(file) << "%PDF-1.4";
    const std::string url = "file://" + fs::canonical(file).string();
    std::string encoded = url;
    for (std::size_t at = 0; (at = encoded.find(' ', at)) != std::string::npos;)
        encoded.replace(at, 1, "%20");
    launch();
    // Up and watching: the closed notch shows.
    ASSERT_TRUE(waitFor([&] { return !desk_->windowsOf(app_->pid).empty(); })) << output_;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    // Pressed away from the notch, the drag's data put up, then into the
    // drop zone: the notch opens on the shelf page.
    desk_->press();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto source = std::make_unique<XdndSource>(XdndSource::Offer{{"text/uri-list"}, false, {"text/uri-list"}},
                                               XvfbServer::display());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desk_->moveTo(50, 780);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int zoneX = XvfbServer::kWidth / 2;
    desk_->moveTo(zoneX, 150);
    ASSERT_TRUE(waitFor([&] { return openPanel().has_value(); })) << windowsShown() << output_;

    // The drop, over the page under the notch's header.
    XdndDropper dropper(encoded + "\r\n", XvfbServer::display());
    dropper.dropOnto(*openPanel(), zoneX, 160);
    ASSERT_TRUE(waitFor([&] { return dropper.done(); }, 8000)) << output_;
    EXPECT_TRUE(dropper.accepted()) << output_;
    desk_->release();
    source.reset();
    ASSERT_TRUE(waitFor([&] { return shelfURLs(home_) == std::vector<std::string>{encoded}; }, 5000))
        << output_;

    tavrin::testing::quitLikeALogout(*app_, output_);
    app_.reset();
    launch();
    // Started, and its cleanup at start has run: the file is still there.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(shelfURLs(home_), std::vector<std::string>{encoded}) << output_;
}

} // namespace
