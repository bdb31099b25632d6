// The repaint counter a benchmark reads: a program started with
// TAVRIN_REPAINT_COUNTER counts each paint of its widgets into the file, by
// window and by widget class, with each frame's time, readable from outside
// while it runs.
#include "App/RepaintCounterFile.h"
#include "Platform/Linux/Mpris/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;
using tavrin::testing::RepaintCounterFile;

TEST(RepaintCounterTest, EachRepaintLandsInTheFileByWindowAndByClass) {
    // A file left from an earlier run, readable by others, is taken over:
    // emptied and kept to its owner.
    const fs::path file = fs::path(::testing::TempDir()) / "repaints";
    std::ofstream(file) << std::string(100000, 'x');
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const auto probe =
        ChildProcess::start({TAVRIN_REPAINT_PROBE}, {{"TAVRIN_REPAINT_COUNTER", file.string()}});
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->readLine(20s), "shown");

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const RepaintCounterFile counter(file.string());
    ASSERT_TRUE(counter.valid());
    const auto window = counter.window("repaintProbe");
    const auto frame = counter.widgetClass("QWidget");
    const auto label = counter.widgetClass("QLabel");
    EXPECT_GE(window.frames, 1u) << "the window was drawn when it showed";

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(probe->send("repaint"));
        ASSERT_EQ(probe->readLine(10s), "repainted");
    }
    EXPECT_EQ(counter.widgetClass("QWidget").paints - frame.paints, 2u);
    EXPECT_EQ(counter.widgetClass("QLabel").paints - label.paints, 2u);
    const auto after = counter.window("repaintProbe");
    EXPECT_EQ(after.paints - window.paints, 4u) << "the window and its label, twice";
    EXPECT_EQ(after.frames - window.frames, 2u);
    EXPECT_GT(after.frameNanosTotal, window.frameNanosTotal);
    EXPECT_LE(after.frameNanosMax, after.frameNanosTotal);
    EXPECT_EQ(counter.rows(RepaintCounterFile::Kind::window).size(), 1u);

    probe->closeInput();
    EXPECT_EQ(probe->wait(10s), std::optional<int>(0));
}

} // namespace
