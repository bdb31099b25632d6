// The cleaner as a user meets it: the real program on the private X server
// over a home that holds a browser cache and a full Trash. The pointer opens
// the notch, picks the cleaner's page and presses its scan button; the scan
// finds both and keeps its summary, which the next start still shows.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "ThreadWakeups.h"
#include "UserHome.h"

#include <QImage>
#include <QString>
#include <X11/keysym.h>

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
using tavrin::testing::XvfbServer;

constexpr const char* kStarted = "Tavrin inicializado";
constexpr const char* kScanned = "Escaneo completado (modo desarrollador: false): 2 elementos";

void writeBytes(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The bytes "cleaner_summary.json" keeps by category; none before a scan.
std::optional<json> summaryBytes(const UserHome& home) {
    std::ifstream in(home.dataFile("cleaner_summary.json"));
    if (!in) {
        return std::nullopt;
    }
    const json file = json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains("bytesByCategory")) {
        return std::nullopt;
    }
    return file["bytesByCategory"];
}

class CleanerAppX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        desk_.emplace();
        desk_->moveTo(40, 780);
        json modules = json::object();
        for (const char* id : {"zodiz", "tray", "clipboard", "monitor", "cleaner"}) {
            modules[id] = {{"active", true}, {"introSeen", true}};
        }
        modules["focus"] = {{"active", false}, {"introSeen", true}};
        home_.seedFinishedFirstRun(
            {{"moduleLayout",
              {{"modules", modules}, {"hiddenZodizPages", json::array()}, {"connections", json::object()}}}});
        writeBytes(home_.home() / ".cache/google-chrome/Default/Cache/Cache_Data/data_1", 3'000'000);
        writeBytes(home_.home() / ".local/share/Trash/files/old.iso", 2'000'000);
        std::ofstream(home_.home() / ".local/share/Trash/info/old.iso.trashinfo")
            << "[Trash Info]\nPath=" << (home_.home() / "old.iso").string()
            << "\nDeletionDate=2026-11-02T10:00:00\n";
    }
    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    // A start at login opens no window; any other start opens the hub.
    void launch(bool atLogin = true) {
        std::vector<std::string> arguments;
        if (atLogin) {
            arguments.emplace_back("--login-item");
        }
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = arguments, .environment = home_.environment(), .ignoredSignals = {}}, kStarted,
            30000);
    }
    std::optional<Desk::Window> hub() {
        for (const auto& window : desk_->windowsOf(app_->pid)) {
            if (window.title == "Tavrin" && window.frame.width >= 960 && window.frame.height >= 600) {
                return window;
            }
        }
        return std::nullopt;
    }
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
        return tavrin::testing::readUntil(
            *app_, output_, [&](const std::string&) { return done(); }, timeoutMs);
    }
    // Reads what the program writes for a while, so that it never blocks.
    void drainFor(int ms) {
        tavrin::testing::readUntil(
            *app_, output_, [](const std::string&) { return false; }, ms);
    }
    void clickAt(int x, int y) {
        desk_->moveTo(x, y);
        drainFor(150);
        desk_->press();
        desk_->release();
        drainFor(400);
    }

    // The hub opened on its home page, then the cleaner's section chosen
    // from the keyboard: the notch, the tray, the clipboard, the monitor,
    // then the cleaner.
    void openCleanerSection() {
        launch(false);
        ASSERT_TRUE(waitFor([&] {
            return output_.find("Sección del centro mostrada (home)") != std::string::npos;
        })) << output_;
        ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
        ASSERT_TRUE(waitFor([&] { return desk_->typesInto(hub()->id); })) << output_;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int step = 0; step < 5; ++step) {
            desk_->chord({XK_Down});
            drainFor(300);
        }
        ASSERT_TRUE(waitFor([&] {
            return output_.find("Sección del centro mostrada (cleaner)") != std::string::npos;
        })) << output_;
        drainFor(500);
    }

    // The screen as the server holds it, beside the build.
    void snapshot(const std::string& step) {
        const tavrin::testing::Frame screen{0, 0, XvfbServer::kWidth, XvfbServer::kHeight};
        auto data = desk_->pixels(desk_->root(), screen);
        if (data.size() != static_cast<std::size_t>(screen.width) * screen.height * 4) {
            return;
        }
        fs::create_directories(TAVRIN_X11_OUTPUT_DIR);
        QImage(data.data(), screen.width, screen.height, QImage::Format_RGB32)
            .save(QString::fromStdString(std::string(TAVRIN_X11_OUTPUT_DIR) + "/Cleaner-" + step + ".png"));
    }

    UserHome home_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

TEST_F(CleanerAppX11Test, TheNotchPagesScanButtonFindsTheCachesAndTheTrash) {
    launch();
    ASSERT_TRUE(waitFor([&] { return !desk_->windowsOf(app_->pid).empty(); })) << output_;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    desk_->moveTo(XvfbServer::kWidth / 2, 0);
    std::optional<Desk::Window> panel;
    ASSERT_TRUE(waitFor([&] { return (panel = desk_->restingAtTop(app_->pid, 608, 264)).has_value(); }))
        << output_;
    const auto open = panel->frame;
    // The notch opens on its music page; the cleaner's is the fifth in its
    // header, and on it the scan button stands at the trailing end of the
    // row under the header.
    clickAt(open.x + 242, 31);
    snapshot("page");
    clickAt(open.x + 313, 67);
    ASSERT_TRUE(waitFor([&] { return output_.find(kScanned) != std::string::npos; }, 30000)) << output_;
    const auto bytes = summaryBytes(home_);
    ASSERT_TRUE(bytes.has_value()) << output_;
    EXPECT_GE(bytes->value("Caché de Navegadores", 0), 3'000'000) << bytes->dump();
    EXPECT_GE(bytes->value("Papelera de Reciclaje", 0), 2'000'000) << bytes->dump();
    EXPECT_TRUE(fs::exists(home_.home() / ".cache/google-chrome")) << "a scan removes nothing";
    snapshot("found");

    tavrin::testing::quitLikeALogout(*app_, output_);
    app_.reset();
    launch();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(summaryBytes(home_), bytes) << "the summary outlives the run";
}

// The hub's cleaner section opens on its clean tab with the simple page;
// Ctrl+R there scans, the page then offers what it found, and left alone the
// tab costs what the home page does.
TEST_F(CleanerAppX11Test, TheCleanTabScansOnControlRAndRestsQuietly) {
    ASSERT_NO_FATAL_FAILURE(openCleanerSection());
    snapshot("clean-tab");

    const auto quiet = tavrin::testing::idleSpanOf(app_->pid, [&](int ms) { drainFor(ms); });
    ASSERT_TRUE(quiet) << output_;
    // The same bound as the hub's home page: no clock runs for a tab at rest.
    EXPECT_LE(quiet->wakeups(), 500) << quiet->describe();

    desk_->chord({XK_Control_L, XK_r});
    ASSERT_TRUE(waitFor([&] { return output_.find(kScanned) != std::string::npos; }, 30000)) << output_;
    drainFor(800);
    snapshot("clean-tab-found");
    EXPECT_TRUE(fs::exists(home_.home() / ".cache/google-chrome")) << "a scan removes nothing";
}

// The map tab on a home of one large folder: a scan draws it, a click
// picks a block, a double click enters it and Backspace comes back; the
// panel's review button goes to the clean tab, and the next start shows the
// map from its cache without a scan. What the tab shows is read from the
// hub window's pixels, in the window's own coordinates.
TEST_F(CleanerAppX11Test, TheMapTabScansEntersGoesBackAndReviewsAndComesBackFromItsCache) {
    writeBytes(home_.home() / "Videos/trip.mkv", 30'000'000);
    writeBytes(home_.home() / "Videos/clips/a.mp4", 6'000'000);
    writeBytes(home_.home() / "Documents/notes.txt", 1'000'000);
    ASSERT_NO_FATAL_FAILURE(openCleanerSection());
    const auto window = *hub();
    const auto at = [&](int x, int y) { return std::pair{window.frame.x + x, window.frame.y + y}; };
    const auto click = [&](std::pair<int, int> point) { clickAt(point.first, point.second); };
    const auto shows = [&](const tavrin::testing::Frame& area) { return desk_->pixels(window.id, area); };
    const tavrin::testing::Frame tabs{645, 63, 265, 25};
    const tavrin::testing::Frame trail{260, 192, 520, 20};
    const tavrin::testing::Frame panelName{850, 198, 190, 36};
    const tavrin::testing::Frame map{250, 184, 534, 454};
    const auto mapTab = at(736, 75);
    const auto videos = at(480, 420);
    const auto cache = at(738, 320);
    const auto review = at(926, 512);
    const auto onCleanTab = shows(tabs);

    click(mapTab);
    click(at(652, 464));
    const auto cacheFile = home_.dataFile("disk_map.json");
    ASSERT_TRUE(waitFor([&] { return fs::exists(cacheFile); })) << output_;
    drainFor(800);
    snapshot("map-scanned");
    const auto atHome = shows(trail);
    const auto scanned = shows(map);
    const auto written = fs::last_write_time(cacheFile);

    // A click shows the block in the panel; a double click enters it.
    const auto videosNamed = shows(panelName);
    click(cache);
    EXPECT_NE(shows(panelName), videosNamed) << "the panel names the block clicked";
    desk_->moveTo(videos.first, videos.second);
    drainFor(150);
    desk_->press();
    desk_->release();
    desk_->press();
    desk_->release();
    drainFor(800);
    snapshot("map-entered");
    EXPECT_NE(shows(trail), atHome) << "the trail names the folder entered";
    desk_->chord({XK_BackSpace});
    drainFor(800);
    EXPECT_EQ(shows(trail), atHome) << "Backspace goes back home";

    // The cache folder holds what the cleaner can review: its button leads
    // to the clean tab.
    click(cache);
    snapshot("map-review");
    EXPECT_NE(shows(tabs), onCleanTab);
    click(review);
    drainFor(500);
    snapshot("map-reviewed");
    EXPECT_EQ(shows(tabs), onCleanTab) << "the review button shows the clean tab";

    tavrin::testing::quitLikeALogout(*app_, output_);
    app_.reset();
    ASSERT_NO_FATAL_FAILURE(openCleanerSection());
    click(mapTab);
    drainFor(800);
    snapshot("map-restarted");
    EXPECT_EQ(shows(map), scanned) << "the map comes back from its cache";
    EXPECT_EQ(fs::last_write_time(cacheFile), written) << "without a scan";
}

} // namespace
