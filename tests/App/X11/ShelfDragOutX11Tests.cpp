/*
 * Drags a file between two separate processes: the harness runs once as target and once as card,
 * and the test moves the pointer as a further X client. Both children must have printed "ready"
 * before the press, or there may be no window under it. What happened is read from their printed
 * lines, searched only after both are stopped and drained.
 */
#include "App/ChildProgram.h"
#include "Desk.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using tavrin::testing::XvfbServer;

tavrin::testing::ChildProgram startHarness(std::vector<std::string> arguments) {
    return tavrin::testing::startChild(
        TAVRIN_SHELF_DRAG_HARNESS,
        {.arguments = std::move(arguments),
         .environment = {{"QT_QPA_PLATFORM", std::string("xcb")}, {"DISPLAY", XvfbServer::display()}},
         .ignoredSignals = {}});
}

void stop(tavrin::testing::ChildProgram& child, std::string& output) {
    ::kill(child.pid, SIGTERM);
    // Drained after the exit, so that the last lines the child wrote are in the pipe by then.
    tavrin::testing::waitForExit(child, 10000);
    output += tavrin::testing::drainOutput(child);
}

// The user's hand: press, a walk in small steps, release.
void dragWithButton(tavrin::testing::Desk& desk, int fromX, int fromY, int toX, int toY) {
    auto* connection = desk.connection();
    desk.moveTo(fromX, fromY);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The press lands where moveTo left the pointer, as the coordinates count only for motion; the
    // time here is a delay, and XCB_CURRENT_TIME is 0, so none.
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, desk.root(), 0, 0, 0);
    // xcb queues requests, so without the flush the press could sit unsent through the pauses that
    // follow.
    xcb_flush(connection);
    constexpr int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        // Multiplied before dividing, as i / steps alone would be 0 until the last step. From x
        // 158 to 750 the first step gives 158 + 592 / 40 = 172, and the 40th lands on 750 exactly.
        desk.moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Leaves the target time to answer the last move, since a drop counts only where the drag has
    // been accepted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, desk.root(), 0, 0, 0);
    xcb_flush(connection);
}

TEST(ShelfDragOutX11Test, ACardDraggedToAnotherProgramOffersACopyAndKeepsTheFile) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::TempDir dir;
    const auto file = dir / "report.pdf";
    std::ofstream(file) << "%PDF-1.4 shelf";

    auto target = startHarness({"target"});
    std::string targetOutput;
    ASSERT_TRUE(tavrin::testing::waitForOutput(target, "ready", targetOutput, 30000)) << targetOutput;
    auto card = startHarness({"card", file.string()});
    std::string cardOutput;
    ASSERT_TRUE(tavrin::testing::waitForOutput(card, "ready", cardOutput, 30000)) << cardOutput;

    tavrin::testing::Desk desk;
    // From the card's face (its window at 100, 100) to the target's middle.
    dragWithButton(desk, 100 + 58, 100 + 40, 600 + 150, 100 + 150);

    // EXPECT from here on, so that a failed wait still reaches both stops and their output.
    EXPECT_TRUE(tavrin::testing::waitForOutput(target, "drop action=", targetOutput, 10000)) << targetOutput;
    EXPECT_TRUE(tavrin::testing::waitForOutput(card, "ended", cardOutput, 10000)) << cardOutput;
    stop(target, targetOutput);
    stop(card, cardOutput);

    // Offered as a copy alone (Qt::CopyAction is 1), with the file list and
    // the file manager's copy marker.
    EXPECT_NE(targetOutput.find("enter possible=1 uris=1 copied=1"), std::string::npos) << targetOutput;
    EXPECT_NE(targetOutput.find("drop action=1 urls=" + file.string() + ";"), std::string::npos)
        << targetOutput;
    // The shelf told the detector for the drag's span, and removed nothing.
    EXPECT_NE(cardOutput.find("ended fromShelfDuring=1 after=0 removals=0"), std::string::npos) << cardOutput;
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
