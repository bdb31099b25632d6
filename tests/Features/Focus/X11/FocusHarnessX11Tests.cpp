// The focus page as a user meets it: the harness program (the real
// composition root, task list and timer) on this program's private X
// server, typed into through XTest.
#include "App/ChildProgram.h"
#include "App/X11/ProgramRun.h"
#include "Platform/Linux/Qt/X11/XTestClient.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>

namespace {

using tavrin::testing::ChildProgram;
using tavrin::testing::XTestClient;

// The harness logs this after it has printed both points and a first state line, so a launch that
// has seen it can go on to read them. The text must match the harness's log message exactly.
constexpr const char* kReady = "Arnés del foco listo";

// The last state line of the output, if any.
std::optional<nlohmann::json> lastState(const std::string& output) {
    std::optional<nlohmann::json> last;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) {
            // Parsing without exceptions: a line that has only partly arrived is discarded, and
            // the state before it stays the answer.
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_discarded()) {
                last = std::move(json);
            }
        }
    }
    return last;
}

// Reads a line such as "add-field 640 120" into (640, 120). The space after the name keeps a
// longer name with the same start from matching; a missing line or one without two integers gives
// nothing.
std::optional<std::pair<int, int>> point(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(name + " ")) {
            std::istringstream fields(line.substr(name.size() + 1));
            int x = 0;
            int y = 0;
            if (fields >> x >> y) {
                return std::make_pair(x, y);
            }
        }
    }
    return std::nullopt;
}

class FocusHarnessTest : public ::testing::Test {
protected:
    void SetUp() override { TAVRIN_REQUIRE_XVFB(); }

    void TearDown() override { tavrin::testing::stopIfRunning(harness_, output_); }

    void launch() {
        tavrin::testing::launchUntil(
            harness_, output_, TAVRIN_FOCUS_HARNESS,
            {.arguments = {}, .environment = tavrin::testing::harnessEnvironment(), .ignoredSignals = {}},
            kReady, 20000);
    }

    template <class Done> bool readUntil(Done done, int timeoutMs) {
        // Dereferences the harness, so launch() has to come first.
        return tavrin::testing::readUntil(*harness_, output_, done, timeoutMs);
    }

    bool stateIs(const char* state, std::size_t taskCount) {
        return readUntil(
            [&](const std::string& out) {
                // Judged on the newest state line only. The harness prints at timer and task list
                // changes alike, so states passed on the way don't count.
                const auto last = lastState(out);
                return last && (*last)["state"] == state && (*last)["tasks"].size() == taskCount;
            },
            5000);
    }

    std::optional<ChildProgram> harness_;
    std::string output_;
};

TEST_F(FocusHarnessTest, TypingATitleWithASpaceAddsItAndSpaceElsewhereStartsTheTimer) {
    launch();
    const auto field = point(output_, "add-field");
    const auto blank = point(output_, "page-blank");
    ASSERT_TRUE(field && blank) << output_;
    ASSERT_TRUE(stateIs("pomodoro.state.idle", 0)) << output_;

    XTestClient hand;
    hand.click(field->first, field->second);
    hand.chord({XK_a});
    // This space must end up in the title. Had the page taken it as its shortcut, the timer would
    // leave idle and the title would lack it.
    hand.chord({XK_space});
    hand.chord({XK_b});
    hand.chord({XK_Return});
    ASSERT_TRUE(stateIs("pomodoro.state.idle", 1)) << output_;
    EXPECT_EQ((*lastState(output_))["tasks"][0], "a b");

    // A click on the page itself takes the focus from the field.
    hand.click(blank->first, blank->second);
    // The same key, now with the focus off the field, starts a work block, and the count of one
    // shows that no second task was added.
    hand.chord({XK_space});
    ASSERT_TRUE(stateIs("pomodoro.state.work", 1)) << output_;
}

} // namespace
