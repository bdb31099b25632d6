// The clipboard history as a user meets it: the real program on the private
// X server, with copies made by the common command-line tools and by an
// owner of the test's own; what it records is read back from its files.
#include "App/ChildProgram.h"
#include "Platform/Linux/Qt/X11/SelectionOwner.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "ProgramRun.h"
#include "UserHome.h"

#include <QColor>
#include <QImage>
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
using tavrin::testing::SelectionOwner;
using tavrin::testing::UserHome;
using tavrin::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "Tavrin inicializado";

bool installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<json> readJSON(const fs::path& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    json value = json::parse(in, nullptr, false);
    return value.is_discarded() ? std::nullopt : std::optional<json>(std::move(value));
}

// The texts of the history file, newest first.
std::vector<std::string> historyTexts(const UserHome& home) {
    std::vector<std::string> texts;
    if (auto file = readJSON(home.dataFile("clipboard_history.json")); file && file->is_array())
        for (const auto& entry : *file)
            if (entry.is_object() && entry.contains("content") && entry["content"].is_string())
                texts.push_back(entry["content"].get<std::string>());
    return texts;
}

std::size_t imageCount(const UserHome& home) {
    auto file = readJSON(home.dataFile("clipboard_images.json"));
    return file && file->is_array() ? file->size() : 0;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ClipboardAppX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        if (!installed("xclip") || !installed("xsel"))
            GTEST_SKIP() << "xclip or xsel is not installed";
        // A user who finished the first run and asked for images to be kept.
        json settings = {{"clipboardSaveImages", true}};
        home_.seedFinishedFirstRun(settings);
    }

    void TearDown() override { tavrin::testing::stopIfRunning(app_, output_); }

    void launch() {
        tavrin::testing::launchUntil(
            app_, output_, TAVRIN_BINARY,
            {.arguments = {}, .environment = home_.environment(), .ignoredSignals = {}}, kStarted, 30000);
    }

    void restart() {
        tavrin::testing::quitLikeALogout(*app_, output_);
        app_.reset();
        launch();
    }

    static void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

    UserHome home_;
    std::optional<ChildProgram> app_;
    std::string output_;
};

TEST_F(ClipboardAppX11Test, CopiesReachTheHistoryAndOutliveARestart) {
    launch();
    // Polling starts with the program, so only what is copied from now on counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // Seen at the next poll (the clipboard service's tests count its one
    // timer a second on their own clock).
    run("printf '  hola desde xclip \\n' | xclip -selection clipboard");
    ASSERT_TRUE(waitUntil([&] { return contains(historyTexts(home_), "hola desde xclip"); }, 4000))
        << tavrin::testing::drainOutput(*app_);

    run("printf 'y desde xsel' | xsel -b -i");
    ASSERT_TRUE(waitUntil([&] { return contains(historyTexts(home_), "y desde xsel"); }, 4000));
    EXPECT_EQ(historyTexts(home_).front(), "y desde xsel");

    // Neither what is merely selected nor what a password manager marks.
    run("printf 'solo seleccionado' | xclip -selection primary");
    {
        SelectionOwner hinted(std::vector<SelectionOwner::Offer>{{"UTF8_STRING", "clave-muy-secreta-1"},
                                                                 {"x-kde-passwordManagerHint", "secret"}});
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        EXPECT_GT(hinted.requests(), 0) << "the program looked at the copy";
    }
    const auto texts = historyTexts(home_);
    EXPECT_FALSE(contains(texts, "solo seleccionado"));
    EXPECT_FALSE(contains(texts, "clave-muy-secreta-1"));

    // A copied image reaches the image history, stored beside it.
    const fs::path png = fs::path(::testing::TempDir()) / "copied.png";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(20, 140, 220));
    ASSERT_TRUE(image.save(QString::fromStdString(png.string()), "PNG"));
    run("xclip -selection clipboard -t image/png -i '" + png.string() + "'");
    ASSERT_TRUE(waitUntil([&] { return imageCount(home_) == 1; }, 5000))
        << tavrin::testing::drainOutput(*app_);

    restart();
    EXPECT_TRUE(contains(historyTexts(home_), "hola desde xclip"));
    EXPECT_TRUE(contains(historyTexts(home_), "y desde xsel"));
    EXPECT_EQ(imageCount(home_), 1u);
    // The next copy after the restart joins what was kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    run("printf 'tras reiniciar' | xclip -selection clipboard");
    ASSERT_TRUE(waitUntil([&] { return contains(historyTexts(home_), "tras reiniciar"); }, 4000));
    EXPECT_TRUE(contains(historyTexts(home_), "hola desde xclip"));
}

TEST_F(ClipboardAppX11Test, CopiesInQuickSuccessionAreEachRecorded) {
    launch();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Each copy is taken over by the next once the program has read its list
    // of types and its text,
    // well within the second between two looks at the change count.
    const std::vector<std::string> copies = {"rapida uno", "rapida dos", "rapida tres", "rapida cuatro"};
    for (const auto& text : copies) {
        SelectionOwner owner(std::vector<SelectionOwner::Offer>{{"UTF8_STRING", text}});
        ASSERT_TRUE(waitUntil([&] { return owner.requests() >= 2; }, 4000)) << text;
    }
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto texts = historyTexts(home_);
            return std::all_of(copies.begin(), copies.end(),
                               [&](const std::string& text) { return contains(texts, text); });
        },
        4000))
        << tavrin::testing::drainOutput(*app_);
}

} // namespace
