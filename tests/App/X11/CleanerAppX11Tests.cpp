// The cleaner as a user meets it: the real program on the private X server
// over a home that holds a browser cache and a full Trash. The pointer opens
// the notch, picks the cleaner's page and presses its scan button; the scan
// finds both and keeps its summary, which the next start still shows.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Base64.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "ScreenPicture.h"
#include "ThreadWakeups.h"
#include "UserHome.h"

#include <QString>
#include <X11/keysym.h>

#include <chrono>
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
        auto environment = home_.environment();
        for (const auto& [name, value] : extraEnvironment_) {
            environment[name] = value;
        }
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = arguments, .environment = environment, .ignoredSignals = {}}, kStarted, 30000);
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
    void clickAt(int x, int y, std::uint8_t button = 1) {
        desk_->moveTo(x, y);
        drainFor(150);
        desk_->press(button);
        desk_->release(button);
        drainFor(400);
    }
    // How many times the program has logged `line` so far.
    std::size_t count(const std::string& line) const {
        std::size_t found = 0;
        for (auto at = output_.find(line); at != std::string::npos; at = output_.find(line, at + 1)) {
            ++found;
        }
        return found;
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
    void snapshot(const std::string& step) { tavrin::testing::saveScreen(*desk_, "Cleaner-" + step); }

    UserHome home_;
    std::map<std::string, std::optional<std::string>> extraEnvironment_;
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

// The uninstall tab over a home with an AppImage (its entry, its icon and
// its settings and cache) and a Flatpak of the user's (with its sandbox),
// beside the leftovers of two applications that are gone. The AppImage goes
// to the Trash whole and comes back with undo; the Flatpak is handed to the
// desktop's tool (a stand-in here, which records what it was asked) and only
// its sandbox goes to the Trash; one orphan goes to the Trash and the other
// is ignored from then on. Every step by pointer and keyboard; the questions
// keep Return on cancel, so Shift+Tab and Space confirm.
TEST_F(CleanerAppX11Test, TheUninstallTabRemovesAnAppImageAndPutsItBackHandsOverAFlatpakAndClearsOrphans) {
    const auto home = home_.home();
    const auto data = home / ".local/share";
    const auto appImage = home / "Applications/Notes-2.1-x86_64.AppImage";
    {
        fs::create_directories(appImage.parent_path());
        std::string bytes(3'000'000, '\0');
        bytes.replace(0, 4,
                      "\x7f"
                      "ELF");
        bytes.replace(8, 3, "AI\x02");
        std::ofstream(appImage, std::ios::binary) << bytes;
        fs::permissions(appImage, fs::perms::owner_all);
    }
    const auto entry = data / "applications/org.example.Notes.desktop";
    fs::create_directories(entry.parent_path());
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Notes\nExec=" << appImage.string()
                         << " %U\nIcon=org.example.Notes\n";
    const auto icon = data / "icons/hicolor/48x48/apps/org.example.Notes.png";
    writeBytes(icon, 2'000);
    const auto settings = home / ".config/org.example.Notes/settings.ini";
    writeBytes(settings, 3'000);
    writeBytes(home / ".cache/org.example.Notes/blob", 400'000);
    const auto deploy = data / "flatpak/app/org.example.Paint";
    const auto commit = deploy / "x86_64/stable/abc123";
    writeBytes(commit / "files/bin/paint", 5'000'000);
    std::ofstream(commit / "metadata") << "[Application]\nname=org.example.Paint\n";
    fs::create_directories(commit / "export/share/applications");
    std::ofstream(commit / "export/share/applications/org.example.Paint.desktop")
        << "[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\n";
    fs::create_directories(deploy / "current");
    fs::create_symlink("../x86_64/stable/abc123", deploy / "current/active");
    const auto sandbox = home / ".var/app/org.example.Paint";
    writeBytes(sandbox / "config/paint.conf", 2'000);
    writeBytes(sandbox / "cache/tiles", 800'000);
    const auto gone = home / ".config/net.gone.Old";
    writeBytes(gone / "settings.ini", 50'000);
    const auto lost = home / ".cache/org.lost.Thing";
    writeBytes(lost / "data", 120'000);
    // The desktop's tool, as far as the program can tell: it records its
    // arguments and removes the deployment as the real one would.
    const auto tools = home_.folder() / "bin";
    const auto calls = home_.folder() / "flatpak-calls.txt";
    fs::create_directories(tools);
    std::ofstream(tools / "flatpak") << "#!/bin/sh\necho \"$@\" >> '" << calls.string() << "'\nrm -rf '"
                                     << (data / "flatpak/app").string() << "/$4'\n";
    fs::permissions(tools / "flatpak", fs::perms::owner_all);
    extraEnvironment_["PATH"] = tools.string() + ":" + std::getenv("PATH");

    ASSERT_NO_FATAL_FAILURE(openCleanerSection());
    const auto window = *hub();
    const auto click = [&](int x, int y) { clickAt(window.frame.x + x, window.frame.y + y); };
    const auto confirm = [&] {
        drainFor(600);
        desk_->chord({XK_Shift_L, XK_Tab});
        drainFor(200);
        desk_->chord({XK_space});
    };
    const auto trashed = [&](const std::string& name) { return fs::exists(data / "Trash/files" / name); };
    constexpr const char* kUninstalled = "Desinstalación <private>";
    constexpr int kFirstRow = 264;
    constexpr int kSecondRow = 319;
    const auto uninstallSegment = [&] { click(972, 259); };
    const auto actionButton = [&] { click(889, 642); };

    click(807, 75);
    drainFor(1500);
    snapshot("uninstall-tab");

    // The AppImage (the smaller of the two, so second) goes whole.
    click(340, kSecondRow);
    uninstallSegment();
    snapshot("uninstall-notes");
    actionButton();
    snapshot("uninstall-notes-question");
    confirm();
    ASSERT_TRUE(waitFor([&] { return count(kUninstalled) == 1; })) << output_;
    drainFor(800);
    snapshot("uninstall-notes-done");
    for (const auto& path : {appImage, entry, icon, settings}) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_TRUE(trashed("Notes-2.1-x86_64.AppImage"));
    EXPECT_TRUE(trashed("org.example.Notes.desktop"));

    click(984, 461);
    ASSERT_TRUE(waitFor([&] { return output_.find("Deshacer <private>: 5 devueltos") != std::string::npos; }))
        << output_;
    drainFor(800);
    snapshot("uninstall-notes-undone");
    for (const auto& path : {appImage, entry, icon, settings}) {
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_FALSE(trashed("Notes-2.1-x86_64.AppImage"));
    EXPECT_FALSE(fs::exists(data / "Trash/info/Notes-2.1-x86_64.AppImage.trashinfo"));

    // The Flatpak is the tool's to remove; its sandbox goes to the Trash.
    click(340, kFirstRow);
    uninstallSegment();
    actionButton();
    snapshot("uninstall-paint-question");
    confirm();
    ASSERT_TRUE(waitFor([&] { return count(kUninstalled) == 2; })) << output_;
    drainFor(800);
    snapshot("uninstall-paint-done");
    std::ifstream recorded(calls);
    std::string call;
    std::getline(recorded, call);
    EXPECT_EQ(call, "uninstall --noninteractive --user org.example.Paint");
    EXPECT_FALSE(fs::exists(sandbox));
    EXPECT_TRUE(trashed("org.example.Paint"));

    // The orphans: the first to the Trash, the other ignored for good.
    click(955, 140);
    drainFor(800);
    snapshot("uninstall-orphans");
    click(261, 239);
    click(955, 651);
    confirm();
    ASSERT_TRUE(waitFor([&] { return count(kUninstalled) == 3; })) << output_;
    drainFor(800);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(trashed("net.gone.Old"));
    clickAt(window.frame.x + 322, window.frame.y + 239, 3);
    click(390, 249);
    drainFor(800);
    snapshot("uninstall-ignored");
    const auto ignored = [&] {
        const auto stored = home_.defaults();
        if (!stored || !stored->contains("com.tavrin.appSettings")) {
            return false;
        }
        const auto& record = (*stored)["com.tavrin.appSettings"];
        const auto encoded = record.is_object() ? record.value("$data", std::string()) : std::string();
        const auto bytes = platform::base64Decode(encoded);
        if (!bytes) {
            return false;
        }
        const json settingsRecord = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        return settingsRecord.is_object() && settingsRecord.contains("excludedSearchPaths") &&
               settingsRecord["excludedSearchPaths"] == json::array({lost.string()});
    };
    ASSERT_TRUE(waitFor(ignored)) << (home_.defaults() ? home_.defaults()->dump() : std::string("none"));
    EXPECT_TRUE(fs::exists(lost)) << "ignoring moves nothing";
}

} // namespace
