// Crash and problem reports as a user meets them: the real program, built
// with a report server, on the private X server. The server is the test's
// own HTTPS server on loopback; its certificate comes from an authority that
// only this copy of the program's bundle names, so the real client checks the
// whole chain and the host as it does for any server.
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "ScreenPicture.h"
#include "Support/LocalHttpsServer.h"
#include "UserHome.h"

#include <QCoreApplication>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <pwd.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavrin::testing::ChildProgram;
using tavrin::testing::Desk;
using tavrin::testing::LocalHttpsServer;
using tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "Tavrin inicializado";

// The server's thread needs the process's Qt application.
void ensureQtApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tavrin_app_x11_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

// A copy of the built program laid out as an installed one: the program in
// bin/, its bundle in share/tavrin/, where it looks first. The bundle's
// information names the test's server and its authority.
fs::path installedCopy(const fs::path& folder, const std::string& endpoint, const fs::path& authority) {
    const fs::path built = fs::path(TAVRIN_BINARY).parent_path();
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "share/tavrin");
    for (const char* program : {"tavrin", "tavrin-mpris-adapter"}) {
        std::error_code linked;
        fs::create_hard_link(built / program, folder / "bin" / program, linked);
        if (linked) {
            fs::copy_file(built / program, folder / "bin" / program);
        }
    }
    const fs::path bundle = folder / "share/tavrin/Tavrin_Tavrin.bundle";
    fs::copy(built / "Tavrin_Tavrin.bundle", bundle, fs::copy_options::recursive);
    fs::copy_file(authority, bundle / "ReportAuthority.pem");
    std::ifstream in(bundle / "Info.json");
    json info = json::parse(in);
    in.close();
    info["TavrinReportURL"] = endpoint;
    info["TavrinReportCertificate"] = "ReportAuthority.pem";
    std::ofstream(bundle / "Info.json") << info.dump(2);
    return folder / "bin/tavrin";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReportsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        ensureQtApplication();
        ASSERT_TRUE(server_.start());
        program_ =
            installedCopy(home_.folder() / "program", server_.url("/reports"), server_.caCertificatePath());
        desk_.emplace();
        desk_->moveTo(XvfbServer::kWidth - 5, XvfbServer::kHeight - 5);
        json modules = json::object();
        for (const char* id : {"zodiz", "tray", "clipboard", "monitor", "focus"}) {
            modules[id] = {{"active", true}, {"introSeen", true}};
        }
        modules["cleaner"] = {{"active", false}, {"introSeen", true}};
        home_.seedFinishedFirstRun(
            {{"moduleLayout",
              {{"modules", modules}, {"hiddenZodizPages", json::array()}, {"connections", json::object()}}}});
    }
    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    void launch() {
        tavrin::testing::launchUntil(
            app_, output_, program_.string(),
            {.arguments = {}, .environment = home_.environment(), .ignoredSignals = {}}, kStarted, 30000);
    }
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            tavrin::testing::waitForOutput(*app_, std::string(1, '\x01'), output_, 20);
        }
        return true;
    }
    bool saw(const std::string& line) const { return output_.find(line) != std::string::npos; }

    std::optional<Desk::Window> hub() {
        for (const auto& window : desk_->windowsOf(app_->pid)) {
            if (window.title == "Tavrin" && window.frame.width >= 960 && window.frame.height >= 600) {
                return window;
            }
        }
        return std::nullopt;
    }
    // An alert of the program: a titled window smaller than the hub, away
    // from the notch at the top.
    std::optional<Desk::Window> alert(int minimumWidth = 0) {
        for (const auto& window : desk_->windowsOf(app_->pid)) {
            if (window.frame.width >= std::max(minimumWidth, 200) && window.frame.width < 900 &&
                window.frame.height >= 120 && window.frame.y > 80) {
                return window;
            }
        }
        return std::nullopt;
    }
    // Until what `area` of the window shows has stopped changing: drawn, and
    // done moving, however long a busy machine takes.
    bool settled(const Desk::Window& window, const tavrin::testing::Frame& area) {
        return waitFor([&] { return desk_->holdsStill(window.id, area, 250); }, 20000);
    }
    bool settled(const Desk::Window& window) {
        return settled(window, {0, 0, window.frame.width, window.frame.height});
    }
    // Keys go to the window under the pointer while no window manager runs.
    void pointAt(const Desk::Window& window) {
        desk_->moveTo(window.frame.centreX(), window.frame.y + window.frame.height / 2);
        ASSERT_TRUE(waitFor([&] { return desk_->typesInto(window.id); })) << output_;
        ASSERT_TRUE(settled(window));
    }
    // The page right of the sidebar, which nothing on the about page moves.
    static constexpr tavrin::testing::Frame kPage{330, 110, 740, 560};
    void clickIn(const Desk::Window& window, int x, int y) {
        desk_->click(window.frame.x + x, window.frame.y + y);
        ASSERT_TRUE(settled(window, kPage));
    }
    void type(const std::string& text) {
        for (const char c : text) {
            desk_->chord({static_cast<std::uint32_t>(static_cast<unsigned char>(c))});
        }
    }
    // The screen as the server holds it, beside the build.
    void snapshot(const std::string& step) { tavrin::testing::saveScreen(*desk_, "Reports-" + step); }
    fs::path crashFolder() const { return home_.home() / ".local/state/tavrin/crashes"; }
    std::vector<fs::path> crashFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(crashFolder(), ec)) {
            files.push_back(entry.path());
        }
        return files;
    }
    json lastBody() const {
        const auto requests = server_.requests();
        return requests.empty() ? json() : json::parse(requests.back().body, nullptr, false);
    }
    // What would name the user: the home folder, and the login name as a
    // folder of a path.
    void expectNothingOfTheUser(const std::string& text) const {
        EXPECT_EQ(text.find(home_.home().string()), std::string::npos) << text;
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
            EXPECT_EQ(text.find("/" + std::string(user->pw_name) + "/"), std::string::npos) << text;
        }
    }

    LocalHttpsServer server_;
    UserHome home_;
    fs::path program_;
    std::optional<Desk> desk_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

// A run that has looked for crashes once crashes; the next start offers the
// report, "Show" shows the text that goes, "Send" delivers it, and the start
// after that offers nothing.
TEST_F(ReportsX11Test, ACrashIsOfferedAtTheNextStartShownSentAndNotOfferedAgain) {
    launch();
    // The first look only marks where crashes start to count.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto stored = home_.defaults();
            return stored && stored->contains("crashReports.checkedUntil");
        },
        30000))
        << output_;
    EXPECT_FALSE(alert().has_value()) << "nothing older than the first look is offered";

    ::kill(app_->pid, SIGSEGV);
    EXPECT_EQ(tavrin::testing::waitForExit(*app_, 10000), 128 + SIGSEGV);
    const auto files = crashFiles();
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string crash = readFile(files[0]);
    const json header = json::parse(crash.substr(0, crash.find('\n')), nullptr, false);
    ASSERT_TRUE(header.is_object()) << crash.substr(0, 300);

    launch();
    ASSERT_TRUE(waitFor([&] { return alert().has_value(); }, 30000)) << output_;
    const auto offer = *alert();
    pointAt(offer);
    // From "Send Report", the next button is "Show Report…".
    desk_->chord({XK_Tab});
    desk_->chord({XK_space});
    ASSERT_TRUE(waitFor([&] { return alert(560).has_value(); })) << "the preview, with the report's text";
    snapshot("crash-preview");
    const auto preview = *alert(560);
    pointAt(preview);
    desk_->chord({XK_Return});
    ASSERT_TRUE(waitFor([&] { return server_.requests().size() == 1; })) << output_;
    ASSERT_TRUE(waitFor([&] { return saw("Reporte de cierre enviado: " + header.value("incident_id", "")); }))
        << output_;

    const auto request = server_.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/reports");
    EXPECT_EQ(request.header("Content-Type").value_or(""), "application/json");
    const json body = lastBody();
    EXPECT_EQ(body.value("kind", ""), "crash");
    EXPECT_EQ(body.value("incidentID", ""), header.value("incident_id", "?"));
    const std::string text = body.value("text", "");
    EXPECT_TRUE(text.starts_with("Tavrin crash report\nTavrin: ")) << text.substr(0, 200);
    EXPECT_NE(text.find("\"app_name\": \"Tavrin\""), std::string::npos);
    EXPECT_NE(text.find("\"triggered\": true"), std::string::npos);
    expectNothingOfTheUser(text);
    EXPECT_FALSE(waitFor([&] { return alert().has_value(); }, 1000)) << "the alerts are gone";

    tavrin::testing::quitLikeALogout(*app_, output_);
    launch();
    EXPECT_FALSE(waitFor([&] { return alert().has_value(); }, 4000)) << "a sent crash is not offered again";
    EXPECT_EQ(server_.requests().size(), 1U);
}

// The about page's card: a problem written and sent with the last hour of
// the program's own log, from which the user's home is taken out.
TEST_F(ReportsX11Test, TheAboutPageSendsAProblemReportWithTheLog) {
    launch();
    ASSERT_TRUE(waitFor([&] { return hub().has_value(); })) << output_;
    const auto window = *hub();
    ASSERT_TRUE(waitFor([&] { return desk_->typesInto(window.id); })) << output_;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The settings shortcut, then down the settings to the about page.
    desk_->chord({XK_Control_L, XK_comma});
    ASSERT_TRUE(waitFor([&] { return saw("Sección del centro mostrada (general)"); })) << output_;
    desk_->chord({XK_Down});
    ASSERT_TRUE(waitFor([&] { return saw("Sección del centro mostrada (appearance)"); })) << output_;
    desk_->chord({XK_Down});
    ASSERT_TRUE(waitFor([&] { return saw("Sección del centro mostrada (about)"); })) << output_;
    // Positions are the hub's own, at its first size.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    clickIn(window, 941, 116); // the card's "Write"
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    clickIn(window, 764, 220); // the message
    type("the notch froze");
    clickIn(window, 957, 414); // "Include recent log"
    snapshot("problem-written");
    clickIn(window, 937, 506); // "Send"
    ASSERT_TRUE(waitFor([&] { return server_.requests().size() == 1; })) << output_;
    ASSERT_TRUE(waitFor([&] { return saw("Reporte de problema enviado"); })) << output_;

    const json body = lastBody();
    EXPECT_EQ(body.value("kind", ""), "problem");
    EXPECT_FALSE(body.contains("incidentID"));
    const std::string text = body.value("text", "");
    EXPECT_TRUE(text.starts_with("Tavrin problem report\nTavrin: ")) << text.substr(0, 200);
    EXPECT_NE(text.find("Message:\nthe notch froze\n"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("Log of the last hour:\n"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("[App] Tavrin inicializado"), std::string::npos) << text.substr(0, 600);
    expectNothingOfTheUser(text);
}

} // namespace
